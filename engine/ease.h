// engine/ease.h
// Named easing functions: they map a tween's normalised time (0..1) to its progress. Progress
// starts at 0 and ends at 1; Back and Elastic overshoot in between. Editor-made eases are
// AnimationCurves (engine/animation_curve.h), not these. Pure functions, no state.
//   float p = ApplyEase(Ease::OutBack, 0.5f);   // about 1.09: past the end, then back
//   tween.SetEase(Ease::InBack);
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The ease of every tween that sets none.
inline constexpr Ease DefaultEase = Ease::OutQuad;

// Progress at normalised time t. Exact 0 at t = 0 and 1 at t = 1 for every ease.
float ApplyEase(Ease ease, float t);

} // namespace engine
