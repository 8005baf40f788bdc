// How big a label is drawn: a caption that would not fit its box shrinks, whole, to the largest
// size that fits; one that fits, or that does not ask to fit, keeps its size.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/text.h"

namespace engine {
namespace {

// A stand-in for a font: every character 0.6 of the size wide, lines 1.2 of it high; wrapping
// labels break between words where a line would pass the box.
struct MonospaceLayout {
    std::string text;
    float boxWidth = 0.f;
    bool wrap = false;

    Vector2 operator()(float size) const {
        const float advance = 0.6f * size;
        float widest = 0.f, line = 0.f;
        int lines = 1;
        size_t at = 0;
        while (at <= text.size()) {
            size_t end = text.find(' ', at);
            if (end == std::string::npos) end = text.size();
            const float word = static_cast<float>(end - at) * advance;
            const float withSpace = line > 0.f ? line + advance + word : word;
            if (wrap && line > 0.f && withSpace > boxWidth) {
                widest = std::max(widest, line);
                line = word;
                ++lines;
            } else {
                line = withSpace;
            }
            at = end + 1;
        }
        widest = std::max(widest, line);
        return {widest, 1.2f * size * static_cast<float>(lines)};
    }
};

TEST(TextFit, ACaptionTooBigForItsBoxShrinksToTheLargestSizeThatFits) {
    struct Case {
        const char* text;
        Vector2 box;
        bool wrap;
        bool fits; // at the full size of 40
    };
    const Case cases[] = {
        {"Level 07", {220.f, 88.f}, false, true},
        {"Level 1000", {192.f, 88.f}, false, false},
        {"Level 2147483647", {192.f, 88.f}, false, false},
        {"1234567", {124.f, 70.f}, false, false},
        {"0 / 40", {520.f, 70.f}, false, true},
        // a wrapping label may take more lines, but then it must fit their height too
        {"No free border cell is left", {300.f, 120.f}, true, false},
        {"Level 1000", {60.f, 300.f}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Text label;
        label.text = c.text;
        label.fontSize = 40.f;
        label.wrap = c.wrap;
        label.fitToRect = true;
        const MonospaceLayout layout{c.text, c.box.x, c.wrap};
        const float size = FittedFontSize(label, c.box, layout);
        const Vector2 used = layout(size);
        EXPECT_LE(used.x, c.box.x + 0.01f);
        EXPECT_LE(used.y, c.box.y + 0.01f);
        if (c.fits) {
            EXPECT_EQ(size, 40.f);
            continue;
        }
        EXPECT_LT(size, 40.f);
        // no needless shrinking: a little larger would no longer fit
        const Vector2 larger = layout(size * 1.02f);
        EXPECT_TRUE(larger.x > c.box.x || larger.y > c.box.y);
    }
}

TEST(TextFit, OnlyLabelsThatAskToFitShrink) {
    Text label;
    label.text = "Level 2147483647";
    label.fontSize = 40.f;
    const MonospaceLayout layout{label.text};
    EXPECT_EQ(FittedFontSize(label, {100.f, 40.f}, layout), 40.f);
    label.fitToRect = true;
    EXPECT_LT(FittedFontSize(label, {100.f, 40.f}, layout), 40.f);
    // a box too small for any size: the smallest size tried, not nothing and not the full one
    const float tiny = FittedFontSize(label, {1.f, 1.f}, layout);
    EXPECT_GT(tiny, 0.f);
    EXPECT_LT(tiny, 40.f);
}

} // namespace
} // namespace engine
