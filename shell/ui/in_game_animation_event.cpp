/*
 * Awake registers two named handlers that forward to the popup's own methods.
 */
#include "shell/ui/in_game_animation_event.h"

#include "engine/animation_events.h"

namespace Pelta::_Game::Scripts::UI {

void InGameAnimationEvent::Awake() {
    engine::Ref<InGameAnimationEvent> self(this);
    // bottomPopup is read when the event fires, not here, so it may be assigned after Awake.
    engine::AnimationEvents::Bind(*this, "OpenBottomPopup", [self] { self->OpenBottomPopup(); });
    engine::AnimationEvents::Bind(*this, "HideBottomPopup", [self] { self->HideBottomPopup(); });
}

void InGameAnimationEvent::OpenBottomPopup() {
    bottomPopup->Open();
}

void InGameAnimationEvent::HideBottomPopup() {
    bottomPopup->Hide();
}

} // namespace Pelta::_Game::Scripts::UI
