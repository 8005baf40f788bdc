/*
 * Awake copies the component's curves into the statics that tweens read, and ResetForTests puts
 * the same statics back to straight lines, so a new curve needs an entry in both.
 */
#include "game/tween_settings.h"

void TweenSettings::Awake() {
    ThrowPathCurve = throwPathCurve;
    FlipJumpEase = flipJumpEase;
    LightingPathEase = lightingPathEase;
    TargetAnimationPathEase = targetAnimationPathEase;
    ItemDestroyEase = itemDestroyEase;
}

void TweenSettings::ResetForTests() {
    for (engine::AnimationCurve* curve :
         {&ThrowPathCurve, &FlipJumpEase, &LightingPathEase, &TargetAnimationPathEase, &ItemDestroyEase})
        *curve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
}
