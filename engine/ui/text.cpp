#include "engine/ui/text.h"

namespace engine {

const Font& Text::ResolvedFont() const {
    return font ? *font : *Font::Default(fontStyle);
}

float FittedFontSize(const Text& text, Vector2 box, const TextMeasure& measure) {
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
