// engine/rect.h
// An axis-aligned rectangle: a corner (x, y) and a size, for UI rectangles (canvas units, in the
// element's own space) and camera viewports (fractions of the screen). y grows upward.
//   Rect r{-50, -20, 100, 40};
//   bool inside = r.Contains({10, 5});
#pragma once

#include "engine/vector2.h"

namespace engine {

struct Rect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;

    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

} // namespace engine
