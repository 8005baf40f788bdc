/*
 * Open and Hide each start a slide coroutine and drop its task, so callers never wait for the
 * movement.
 */
#include "shell/ui/bottom_popup.h"

#include "engine/game_object.h"
#include "engine/tween.h"

void BottomPopup::Open() {
    SlideIn().Forget();
}

void BottomPopup::Hide() {
    SlideOut().Forget();
}

engine::Task<> BottomPopup::SlideIn() {
    transform().SetPosition(off->position());
    // Activated only after the jump, so the panel does not appear at its previous place.
    gameObject().SetActive(true);
    co_await engine::Tween::MoveY(transform(), open->position().y, SlideDuration).SetEase(engine::Ease::Linear);
}

engine::Task<> BottomPopup::SlideOut() {
    co_await engine::Tween::MoveY(transform(), off->position().y, SlideDuration).SetEase(engine::Ease::Linear);
    gameObject().SetActive(false);
}
