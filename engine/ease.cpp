/*
 * Maps normalised time to progress by one formula per ease. ApplyEase limits t and returns the
 * exact ends first, so the formulas see only values strictly between 0 and 1. The power eases
 * share three helpers, and the bounce eases are all built from OutBounce. An Out form is its In
 * form mirrored, 1 - In(1 - t), and an InOut form joins two half-size pieces at t = 0.5.
 */
#include "engine/ease.h"

#include <cmath>

#include "engine/mathf.h"

namespace engine {
namespace {

// Sets how far the Back eases overshoot: with this value InBack dips to about -0.1, near t = 0.42.
constexpr float BackOvershoot = 1.70158f;
constexpr float BackInOutOvershoot = BackOvershoot * 1.525f;
// A multiplier for the sine's argument: InElastic and OutElastic feed it t * 10, so the wave
// repeats whenever t grows by 0.3.
constexpr float ElasticPeriod = 2.f * Mathf::PI / 3.f;
constexpr float ElasticInOutPeriod = 2.f * Mathf::PI / 4.5f;

float Power(float t, int n) {
    float r = 1.f;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}

float InPower(float t, int n) {
    return Power(t, n);
}
float OutPower(float t, int n) {
    return 1.f - Power(1.f - t, n);
}
// Power(2, n - 1) brings the first half to 0.5 at the middle: for n = 3, 4 * 0.125 = 0.5. The
// second half starts there too, at 1 - 1 * 0.5, so the halves meet without a jump.
float InOutPower(float t, int n) {
    return t < 0.5f ? Power(2.f, n - 1) * Power(t, n) : 1.f - Power(-2.f * t + 2.f, n) * 0.5f;
}

// Four parabolas that touch 1 where they join, since n equals d * d. Each later branch shifts t to
// its arc's lowest point: for t = 0.5, t becomes about -0.0455 and the result is 0.0156 + 0.75 =
// 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

} // namespace

float ApplyEase(Ease ease, float t) {
    // Clamping comes before the end test, so 1.2 returns exactly 1, and it keeps the square roots
    // below from getting negative arguments.
    t = Mathf::Clamp01(t);
    // The exponential and elastic forms only approach their ends; pin them.
    if (t == 0.f || t == 1.f) return t;
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.f - std::cos(t * Mathf::PI * 0.5f);
    case Ease::OutSine:
        return std::sin(t * Mathf::PI * 0.5f);
    case Ease::InOutSine:
        return -(std::cos(Mathf::PI * t) - 1.f) * 0.5f;
    case Ease::InQuad:
        return InPower(t, 2);
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return InPower(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InExpo:
        return std::pow(2.f, 10.f * t - 10.f);
    case Ease::OutExpo:
        return 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) * 0.5f : (2.f - std::pow(2.f, -20.f * t + 10.f)) * 0.5f;
    case Ease::InCirc:
        return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc:
        return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
    case Ease::InOutCirc:
        return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) * 0.5f
                        : (std::sqrt(1.f - Power(-2.f * t + 2.f, 2)) + 1.f) * 0.5f;
    case Ease::InElastic:
        // The 10.75 offset puts the sine at -1 when t = 1, so with the leading minus the curve
        // arrives at 1.
        return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * ElasticPeriod);
    case Ease::OutElastic:
        return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * ElasticPeriod) + 1.f;
    case Ease::InOutElastic:
        return t < 0.5f
                   ? -(std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * ElasticInOutPeriod)) * 0.5f
                   : std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * ElasticInOutPeriod) * 0.5f + 1.f;
    case Ease::InBack:
        return (BackOvershoot + 1.f) * t * t * t - BackOvershoot * t * t;
    case Ease::OutBack: {
        float u = t - 1.f;
        return 1.f + (BackOvershoot + 1.f) * u * u * u + BackOvershoot * u * u;
    }
    case Ease::InOutBack: {
        constexpr float c = BackInOutOvershoot;
        // At t = 0.5 the bracket reduces to (c + 1) - c = 1, giving 0.5, where the second half
        // begins.
        if (t < 0.5f) return (4.f * t * t * ((c + 1.f) * 2.f * t - c)) * 0.5f;
        float u = 2.f * t - 2.f;
        return (u * u * ((c + 1.f) * u + c) + 2.f) * 0.5f;
    }
    case Ease::InBounce:
        return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        // Each half runs a whole bounce at double speed and half height: t = 0.25 gives (1 -
        // OutBounce(0.5)) / 2, about 0.117.
        return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) * 0.5f : (1.f + OutBounce(2.f * t - 1.f)) * 0.5f;
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; it then
    // acts as Linear.
    return t;
}

} // namespace engine
