#include "framework/ui/internal/animated_ui_base.h"

#include "engine/game_object.h"

namespace Pelta {

void AnimatedUIBase::Initialize() {
    cancellationToken = destroyCancellationToken();
    isAnimationEnded = true;
    if (deActiveObjectOnCreate) gameObject().SetActive(false);
}

engine::Task<> AnimatedUIBase::Show() {
    isAnimationEnded = false;
    gameObject().SetActive(true);
    co_await PlayAndWait(showAnimation, showDuration);
    isAnimationEnded = true;
}

engine::Task<> AnimatedUIBase::Hide() {
    isAnimationEnded = false; // a hide does not activate the object first
    co_await PlayAndWait(hideAnimation, hideDuration);
    isAnimationEnded = true;
    if (deActivateObjectWhenHide) gameObject().SetActive(false);
}

engine::Task<> AnimatedUIBase::PlayAndWait(std::shared_ptr<const engine::AnimationClip> clip, float seconds) {
    if (!animationComponent) co_return;
    // A missing clip plays nothing, but the wait runs all the same.
    animationComponent->clip = std::move(clip);
    animationComponent->Play();
    co_await engine::WaitForSeconds(seconds, cancellationToken);
}

} // namespace Pelta
