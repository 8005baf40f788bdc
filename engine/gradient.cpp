/*
 * Evaluates a gradient by sampling two independent key lists, colour and alpha, with the same
 * routine. SetKeys establishes the time order that sampling relies on.
 */
#include "engine/gradient.h"

#include <algorithm>

#include "engine/mathf.h"

namespace engine {
namespace {

template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float t, GradientMode mode, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().time) return get(keys.front());
    for (size_t i = 1; i < keys.size(); ++i) {
        // Finds the first key at or after t. With keys at 0.2 and 0.6, t = 0.3 gives u = 0.25 in
        // Blend; Fixed returns the key at 0.6, the end of the span.
        if (t > keys[i].time) continue;
        if (mode == GradientMode::Fixed) return get(keys[i]);
        float span = keys[i].time - keys[i - 1].time;
        float u = span > 0.f ? (t - keys[i - 1].time) / span : 1.f;
        return get(keys[i - 1]) + (get(keys[i]) - get(keys[i - 1])) * u;
    }
    return get(keys.back());
}

} // namespace

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    // Stable, so keys sharing a time keep the caller's order and form a hard step from the first
    // to the last.
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    std::stable_sort(colors.begin(), colors.end(), byTime);
    std::stable_sort(alphas.begin(), alphas.end(), byTime);
    _colorKeys = std::move(colors);
    _alphaKeys = std::move(alphas);
}

Color Gradient::Evaluate(float t) const {
    t = Mathf::Clamp01(t);
    Color c = Sample(_colorKeys, t, mode, Color::white(), [](const GradientColorKey& k) { return k.color; });
    float a = Sample(_alphaKeys, t, mode, 1.f, [](const GradientAlphaKey& k) { return k.alpha; });
    // Alpha comes from the alpha keys alone; the one inside a colour key is overwritten.
    return c.WithAlpha(a);
}

Gradient Gradient::Constant(Color color) {
    return Gradient({{color, 0.f}}, {{color.a, 0.f}});
}

Gradient Gradient::Between(Color from, Color to) {
    return Gradient({{from, 0.f}, {to, 1.f}}, {{from.a, 0.f}, {to.a, 1.f}});
}

} // namespace engine
