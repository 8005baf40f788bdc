// engine/mathf.h
// Scalar helpers in the engine's units (degrees for angles).
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Stateless helpers, several built on others: the clamped interpolations go through Clamp01,
// LerpAngle through DeltaAngle and PingPong through Repeat.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.f;
    static constexpr float Rad2Deg = 180.f / PI;
    static constexpr float Epsilon = 1e-6f;
    static constexpr float Infinity = INFINITY;

    // `lo` must not exceed `hi`, or std::clamp is undefined.
    static float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
    static int Clamp(int v, int lo, int hi) { return std::clamp(v, lo, hi); }
    static float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Also works on a falling range: (10, 0, 4) gives -6 / -10 = 0.6. Equal ends give 0 instead of
    // dividing by zero.
    static float InverseLerp(float a, float b, float v) { return a == b ? 0.f : Clamp01((v - a) / (b - a)); }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Returning the target itself prevents overshoot: from 0 to 10 by 4, repeated calls give
        // 4, 8, 10.
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    // The signed shortest difference between two angles, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        // fmod keeps the dividend's sign and stays within one turn, so one correction suffices:
        // 350 to 10 gives -340, then 20.
        float d = std::fmod(target - current, 360.f);
        if (d > 180.f) d -= 360.f;
        if (d <= -180.f) d += 360.f;
        return d;
    }
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    // floor wraps negatives upwards: (-1, 3) gives 2. The clamp catches rounding just outside the
    // range.
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.f, length); }
    static float PingPong(float t, float length) {
        // (5, 3) stays 5 within the period of 6, then folds back to 1.
        t = Repeat(t, length * 2.f);
        return length - std::fabs(t - length);
    }
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
    }
    static float Sign(float v) { return v >= 0.f ? 1.f : -1.f; }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.f * t * t * t + 3.f * t * t;
        return to * t + from * (1.f - t);
    }
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    // Rounds halves to even, as the platform's own rounding does.
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
};

} // namespace engine
