/*
 * The continue press and the pulse are independent: OnContinueButtonClick is gated by two flags,
 * while OnOpened just restarts the button's tween.
 */
#include "shell/ui/panel/level_end_panel.h"

#include "engine/log.h"
#include "engine/tween.h"
#include "framework/static/pelta_haptic.h"
#include "game/level_manager.h"

namespace Pelta {

void LevelEndPanel::OnContinueButtonClick() {
    if (!isAnimationEnded || _clicked) return;
    // Set before the hide starts, so a second press cannot load another level.
    _clicked = true;
    PeltaHaptic::Vibrate(HapticType::Rigid, true);
    Hide().Forget();
    LevelManager* level = LevelManager::Instance();
    if (!level) {
        engine::Log::Error("Continue pressed, but the scene has no LevelManager: no level can load");
        return;
    }
    level->LoadNewLevel(false).Forget();
}

void LevelEndPanel::OnOpened() {
    // Without the kill and the reset, a repeated call would add a second pulse starting from a
    // half-grown scale.
    engine::KillTweens(button.get());
    button->SetLocalScale(engine::Vector3::one());
    engine::Tween::Scale(*button, 1.1f, 1.f).SetLoops(-1, engine::LoopType::Yoyo).SetDelay(0.5f);
}

} // namespace Pelta
