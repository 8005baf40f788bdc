#include "game/tween_settings.h"

void TweenSettings::Awake() {
    ThrowPathCurve = throwPathCurve;
    FlipJumpEase = flipJumpEase;
    LightingPathEase = lightingPathEase;
    TargetAnimationPathEase = targetAnimationPathEase;
    ItemDestroyEase = itemDestroyEase;
}
