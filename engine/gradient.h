// engine/gradient.h
// A colour gradient over 0..1: colour keys and alpha keys, each sorted by time, blended linearly
// (or held, in Fixed mode). Trails colour their length by it, particles their life. A value type:
// copying a gradient copies its keys. With no keys it is opaque white.
//   Gradient g;
//   g.SetKeys({{Color::red(), 0.f}, {Color::yellow(), 1.f}}, {{1.f, 0.f}, {0.f, 1.f}});
//   Color mid = g.Evaluate(0.5f);
#pragma once

#include <vector>

#include "engine/color.h"

namespace engine {

struct GradientColorKey {
    Color color;
    float time = 0.f; // 0..1
};

struct GradientAlphaKey {
    float alpha = 1.f;
    float time = 0.f; // 0..1
};

enum class GradientMode { Blend, Fixed };

class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
        SetKeys(std::move(colors), std::move(alphas));
    }
    // Keys are sorted by time here.
    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    const std::vector<GradientColorKey>& colorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return _alphaKeys; }

    GradientMode mode = GradientMode::Blend;

    // t is clamped to 0..1.
    Color Evaluate(float t) const;

    static Gradient Constant(Color color);
    static Gradient Between(Color from, Color to);

private:
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
};

} // namespace engine
