// engine/animation_curve.h
// An editor-style curve: keyframes {time, value, inTangent, outTangent} joined by cubic Hermite
// segments. Between the first and last key the curve is evaluated as is, so a curve used as an
// ease may overshoot below 0 or above 1; before the first key it holds the first value, after the
// last key the last one. An infinite tangent makes the segment a step. A value type; no state.
//   AnimationCurve hop = AnimationCurve::EaseInOut(0, 0, 1, 1);
//   hop.AddKey({0.8f, 1.1f});                 // overshoots, then settles on the last key
//   float p = hop.Evaluate(0.5f);
#pragma once

#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    float inTangent = 0.f;  // slope arriving at the key, value units per time unit
    float outTangent = 0.f; // slope leaving the key

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_, float inTangent_ = 0.f, float outTangent_ = 0.f)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

class AnimationCurve {
public:
    AnimationCurve() = default; // no keys: evaluates to 0
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // Straight from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Straight lines through the points (their tangents are ignored).
    static AnimationCurve Linear(std::vector<Keyframe> points);
    // Flat at both ends: slow out of the first key, slow into the last.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float t0, float t1, float value);
    // Keys joined with Catmull-Rom slopes (flat at the two ends), so the curve passes through
    // every value smoothly: the quick way to write an overshooting ease.
    static AnimationCurve Smooth(std::vector<Keyframe> points);

    float Evaluate(float time) const;

    // Inserts a key in time order; a key at an existing time replaces it.
    void AddKey(Keyframe key);
    const std::vector<Keyframe>& keys() const { return _keys; }
    int length() const { return static_cast<int>(_keys.size()); }

private:
    void Sort();
    std::vector<Keyframe> _keys; // by time
};

} // namespace engine
