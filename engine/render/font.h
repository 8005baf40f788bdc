// engine/render/font.h
// A typeface for text: a TrueType file (DejaVu Sans from the system by default) and its style.
// The window backend rasterises glyphs with SDL2_ttf at the size each text needs on screen;
// headless nothing is loaded. Fonts are shared (std::shared_ptr<const Font>).
//   label->font = Font::Default(FontStyle::Bold);
#pragma once

#include <memory>
#include <string>

namespace engine {

enum class FontStyle { Normal, Bold };

class Font {
public:
    std::string name;
    std::string path; // a .ttf file
    FontStyle style = FontStyle::Normal;

    // DejaVu Sans (or its bold face); the backend falls back to any face it finds.
    static std::shared_ptr<const Font> Default(FontStyle style = FontStyle::Normal);
    static std::shared_ptr<const Font> FromFile(std::string path, FontStyle style = FontStyle::Normal);
};

} // namespace engine
