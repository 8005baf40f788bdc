// engine/ui/text.h
// A UI text label: UTF-8 text in a font at `fontSize` canvas units, coloured and aligned in the
// element's rectangle, wrapped at word breaks when `wrap` is set, with an optional drop shadow
// for readability over busy backgrounds. Explicit "\n" breaks lines.
//   auto* label = go->AddComponent<Text>();
//   label->text = "Level 07";
//   label->fontSize = 56;
//   label->alignment = TextAnchor::MiddleCenter;
#pragma once

#include <memory>
#include <string>

#include "engine/render/font.h"
#include "engine/ui/graphic.h"
#include "engine/vector2.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
public:
    std::string text;
    std::shared_ptr<const Font> font; // null: DejaVu Sans in fontStyle
    FontStyle fontStyle = FontStyle::Normal;
    float fontSize = 32.f; // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.f;
    bool shadow = false;
    Color shadowColor = Color(0.f, 0.f, 0.f, 0.5f);
    Vector2 shadowOffset{2.f, -2.f}; // canvas units
    bool fitToRect = false;          // shrink the size until the text fits its rectangle

    const Font& ResolvedFont() const;
};

// The size `text` is drawn at in its rectangle of `box` canvas units: its fontSize, or with
// fitToRect the largest smaller size at which it fits (down to a tenth of fontSize).
// `measure(size)` gives the width and height the text takes laid out at `size` canvas units
// (lines wrapped, when the label wraps, at its rectangle's width). A template, not a
// std::function: the renderer calls it for every fitted label every frame, and must not allocate.
template <class Measure> float FittedFontSize(const Text& text, Vector2 box, const Measure& measure) {
    auto fits = [&](float size) {
        const Vector2 used = measure(size);
        return used.x <= box.x + 1e-3f && used.y <= box.y + 1e-3f;
    };
    if (!text.fitToRect || text.fontSize <= 0.f || fits(text.fontSize)) return text.fontSize;
    // Wrapping makes the used size jump as words move between lines: search, do not scale.
    float low = text.fontSize * 0.1f, high = text.fontSize;
    if (!fits(low)) return low;
    for (int step = 0; step < 14; ++step) {
        const float middle = (low + high) * 0.5f;
        (fits(middle) ? low : high) = middle;
    }
    return low;
}

} // namespace engine
