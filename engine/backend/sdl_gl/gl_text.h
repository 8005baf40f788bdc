// engine/backend/sdl_gl/gl_text.h
// Text for the GL renderer: glyphs rasterised by SDL2_ttf at the pixel size each label needs,
// packed into one alpha atlas shared by every font and size (a megabyte; when it fills up it
// starts over and glyphs come back as they are drawn), and laid out (wrapping, alignment, line
// spacing) into triangles in the label's own space. It owns its fonts and the atlas texture.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl_gl/gl_api.h"
#include "engine/render/render_frame.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Text;

class GlText {
public:
    GlText();
    ~GlText();
    GlText(const GlText&) = delete;
    GlText& operator=(const GlText&) = delete;

    // Appends the label's triangles (already through cmd.model) to `out`; returns the atlas
    // texture to draw them with (0 when nothing could be drawn).
    GLuint Layout(const DrawCommand& cmd, std::vector<QuadVertex>& out);

private:
    struct Glyph {
        float u0, v0, u1, v1;
        int width, height, minX, maxY, advance;
        bool present;
    };
    struct Face {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
        int ascent = 0, descent = 0, lineSkip = 0;
        std::unordered_map<uint32_t, Glyph> glyphs; // in the atlas
    };
    struct Atlas {
        GLuint texture = 0;
        int penX = 1, penY = 1, rowHeight = 0; // the packing cursor
        bool full = false;
    };
    Face* FaceFor(const std::string& path, int pixelSize);
    // The face for `text` drawn at `size` canvas units; `k` becomes canvas units per raster pixel.
    Face* FaceAt(const Text& text, float size, float pixelScale, float& k);
    const Glyph& GlyphFor(Face& face, uint32_t codepoint);
    // Breaks _codepoints into _lines no wider than `maxWidth`; returns the widest line's width.
    float BreakLines(Face& face, float k, float maxWidth);
    void StartAtlasOver();

    std::map<std::pair<std::string, int>, std::unique_ptr<Face>> _faces;
    Atlas _atlas;
    bool _ttfReady = false;
    struct Line {
        size_t begin, end;
        float width;
    };
    std::vector<uint32_t> _codepoints; // scratch of the label being laid out
    std::vector<Line> _lines;
};

} // namespace engine
