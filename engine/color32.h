// engine/color32.h
// A colour as four bytes (red, green, blue, alpha), for data that stores colours compactly.
// From a float Color each component is clamped to 0..1, scaled by 255 and rounded half to even,
// as the platform rounds (0.5 gives 128).
//   Color32 grey = Color32::FromColor(Color(0.5f, 0.5f, 0.5f));   // 128, 128, 128, 255
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/color.h"

namespace engine {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr bool operator==(const Color32&) const = default;

    static Color32 FromColor(Color c) {
        auto byte = [](float v) {
            v = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
            return static_cast<uint8_t>(std::nearbyint(v * 255.f));
        };
        return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    }
    Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

} // namespace engine
