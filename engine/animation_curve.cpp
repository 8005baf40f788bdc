/*
 * Builds keyframed curves and evaluates them as cubic Hermite segments. Construction from keys
 * goes through Sort, which leaves them in strictly rising time; Smooth and Linear over points then
 * derive their tangents from the sorted keys, and AddKey keeps the order. Evaluate relies on it
 * for its binary search and for dividing by the time between two keys.
 */
#include "engine/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : _keys(keys) {
    Sort();
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    Sort();
}

void AnimationCurve::Sort() {
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // Two keys at one time would make a zero-length segment; the later one wins.
    auto last = std::unique(_keys.rbegin(), _keys.rend(),
                            [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; });
    // The pass ran from the back, so the survivors sit at the end: times 0, 1, 1, 2 leave the last
    // three slots valid and drop the first.
    _keys.erase(_keys.begin(), last.base());
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // With equal times Sort keeps just the second key, so the slope no longer matters.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
    return {Keyframe(t0, v0, slope, slope), Keyframe(t1, v1, slope, slope)};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return {Keyframe(t0, v0), Keyframe(t1, v1)};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return {Keyframe(t0, value), Keyframe(t1, value)};
}

AnimationCurve AnimationCurve::Linear(std::vector<Keyframe> points) {
    AnimationCurve curve(std::move(points));
    auto& k = curve._keys;
    for (size_t i = 0; i < k.size(); ++i) {
        // Sort has merged equal times, so no segment divides by zero.
        k[i].inTangent = i > 0 ? (k[i].value - k[i - 1].value) / (k[i].time - k[i - 1].time) : 0.f;
        k[i].outTangent = i + 1 < k.size() ? (k[i + 1].value - k[i].value) / (k[i + 1].time - k[i].time) : 0.f;
    }
    return curve;
}

AnimationCurve AnimationCurve::Smooth(std::vector<Keyframe> points) {
    AnimationCurve curve(std::move(points));
    auto& k = curve._keys;
    for (size_t i = 1; i + 1 < k.size(); ++i) {
        // Slope of the line between the two neighbours: for (0, 0), (0.8, 1.1), (1, 1) the middle
        // key gets 1.
        float slope = (k[i + 1].value - k[i - 1].value) / (k[i + 1].time - k[i - 1].time);
        k[i].inTangent = k[i].outTangent = slope;
    }
    if (!k.empty()) {
        k.front().inTangent = k.front().outTangent = 0.f;
        k.back().inTangent = k.back().outTangent = 0.f;
    }
    return curve;
}

void AnimationCurve::AddKey(Keyframe key) {
    auto at =
        std::lower_bound(_keys.begin(), _keys.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
    if (at != _keys.end() && at->time == key.time)
        *at = key;
    else
        _keys.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.f;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // The first key later than `time`; the checks above make sure it has a key before it and is
    // not the end.
    auto next =
        std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    float span = b.time - a.time;
    float u = (time - a.time) / span;
    float u2 = u * u, u3 = u2 * u;
    // Tangents are per time unit while u runs from 0 to 1, hence the factor `span` below.
    // EaseInOut(0, 0, 1, 1) at 0.25 gives 0.15625, all from h01.
    float h00 = 2.f * u3 - 3.f * u2 + 1.f;
    float h10 = u3 - 2.f * u2 + u;
    float h01 = -2.f * u3 + 3.f * u2;
    float h11 = u3 - u2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

} // namespace engine
