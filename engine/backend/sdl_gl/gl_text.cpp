/*
 * Turns each label into textured triangles by decoding its UTF-8, picking a font face at a raster
 * size, breaking the text into lines and walking those lines to emit quads. Measuring a line
 * already rasterises its glyphs, so the atlas fills during line breaking and not only during
 * emission. Decoding and breaking leave their results in the shared scratch vectors, so one label
 * must be finished before the next begins. When the atlas runs out, the request to restart it
 * waits in a flag until a face is next looked up, which keeps a restart out of the middle of a
 * label's triangles.
 */
#include "engine/backend/sdl_gl/gl_text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/log.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

constexpr int AtlasSize = 1024;

// Malformed input never stops the decode: a bad lead byte, a sequence cut off by the end of the
// string or a wrong continuation byte yields U+FFFD and skips one byte, so the bytes after it are
// read afresh.
void DecodeUtf8(const std::string& s, std::vector<uint32_t>& out) {
    out.clear();
    for (size_t i = 0; i < s.size();) {
        uint8_t c = static_cast<uint8_t>(s[i]);
        uint32_t cp = 0xFFFD;
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        bool truncated = extra > 0 && i + static_cast<size_t>(extra) >= s.size();
        if (extra < 0 || truncated) {
            ++i;
            out.push_back(cp);
            continue;
        }
        // The mask strips the length bits of the lead byte. For C3 A9, extra is 1, C3 & 1F gives
        // 3, and 3 << 6 | 29 gives E9.
        cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            uint8_t next = static_cast<uint8_t>(s[i + k]);
            if ((next & 0xC0) != 0x80) ok = false;
            cp = cp << 6 | (next & 0x3F);
        }
        i += ok ? extra + 1 : 1;
        out.push_back(ok ? cp : 0xFFFD);
    }
}

} // namespace

GlText::GlText() {
    _ttfReady = TTF_WasInit() || TTF_Init() == 0;
    if (!_ttfReady) Log::Error(fmt::format("text cannot be drawn: SDL_ttf did not start ({})", TTF_GetError()));
}

GlText::~GlText() {
    // Fonts must be closed before TTF_Quit. Entries whose font failed to open hold null and are
    // skipped. Deleting the texture needs the GL context to be current still.
    for (auto& [key, face] : _faces)
        if (face->font) TTF_CloseFont(face->font);
    _faces.clear();
    if (_atlas.texture) glDeleteTextures(1, &_atlas.texture);
    if (_ttfReady) TTF_Quit();
}

// Failures are cached too, as a face with a null font, so a missing file is neither opened nor
// logged again for that size. The faces sit behind unique_ptr, so the returned pointer survives
// later insertions into the map.
GlText::Face* GlText::FaceFor(const std::string& path, int pixelSize) {
    auto key = std::make_pair(path, pixelSize);
    if (auto it = _faces.find(key); it != _faces.end()) return it->second->font ? it->second.get() : nullptr;
    auto face = std::make_unique<Face>();
    face->pixelSize = pixelSize;
    face->font = _ttfReady ? TTF_OpenFont(path.c_str(), pixelSize) : nullptr;
    if (!face->font) {
        // Logged once per font and size; the label stays blank.
        Log::Error(fmt::format("cannot open the font {} at {} px: {}; texts in it stay blank", path, pixelSize,
                               TTF_GetError()));
        _faces[key] = std::move(face);
        return nullptr;
    }
    TTF_SetFontHinting(face->font, TTF_HINTING_LIGHT);
    face->ascent = TTF_FontAscent(face->font);
    face->descent = TTF_FontDescent(face->font);
    face->lineSkip = TTF_FontLineSkip(face->font);
    if (!_atlas.texture) {
        glGenTextures(1, &_atlas.texture);
        glBindTexture(GL_TEXTURE_2D, _atlas.texture);
        // The texels start at zero so that linear filtering at a glyph's edge blends with empty
        // space and not with undefined memory.
        std::vector<uint8_t> zero(static_cast<size_t>(AtlasSize) * AtlasSize, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, AtlasSize, AtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, zero.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    Face* raw = face.get();
    _faces[key] = std::move(face);
    return raw;
}

// The result is cached even when the glyph has no metrics or found no room; it then has present ==
// false and is not tried again until the atlas starts over. The reference stays valid while other
// glyphs are added, but not once the face's glyphs are cleared.
const GlText::Glyph& GlText::GlyphFor(Face& face, uint32_t cp) {
    if (auto it = face.glyphs.find(cp); it != face.glyphs.end()) return it->second;
    Glyph g{};
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(face.font, cp, &minX, &maxX, &minY, &maxY, &advance) == 0) {
        g.advance = advance;
        g.minX = minX;
        g.maxY = maxY;
        // Spaces and control characters get an advance but no bitmap, so they take no atlas room.
        SDL_Surface* surface =
            cp > 32 ? TTF_RenderGlyph32_Blended(face.font, cp, SDL_Color{255, 255, 255, 255}) : nullptr;
        if (surface) {
            SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(surface);
            if (argb) {
                int w = argb->w, h = argb->h;
                Atlas& atlas = _atlas;
                // Glyphs are packed in rows with a one-texel gap, so filtering does not pick up a
                // neighbour. With penX at 1000 and a glyph 30 wide, 1031 passes the edge, so the
                // pen returns to 1, below the tallest glyph of the row.
                if (atlas.penX + w + 1 >= AtlasSize) {
                    atlas.penX = 1;
                    atlas.penY += atlas.rowHeight + 1;
                    atlas.rowHeight = 0;
                }
                if (atlas.penY + h + 1 < AtlasSize && w + 2 < AtlasSize) {
                    std::vector<uint8_t> alpha(static_cast<size_t>(w) * h);
                    for (int y = 0; y < h; ++y) {
                        // Rows are stepped by pitch, in bytes, because a surface may pad them. In
                        // ARGB8888 the top byte of each pixel is alpha, the coverage of the white
                        // glyph.
                        const uint32_t* row = reinterpret_cast<const uint32_t*>(
                            static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
                        for (int x = 0; x < w; ++x)
                            alpha[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(row[x] >> 24);
                    }
                    glBindTexture(GL_TEXTURE_2D, atlas.texture);
                    // The rows are tightly packed single bytes. With the default alignment of 4, a
                    // 13-wide glyph would be read as if its rows were 16 bytes apart.
                    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
                    glTexSubImage2D(GL_TEXTURE_2D, 0, atlas.penX, atlas.penY, w, h, GL_RED, GL_UNSIGNED_BYTE,
                                    alpha.data());
                    g.u0 = static_cast<float>(atlas.penX) / AtlasSize;
                    g.v0 = static_cast<float>(atlas.penY) / AtlasSize;
                    g.u1 = static_cast<float>(atlas.penX + w) / AtlasSize;
                    g.v1 = static_cast<float>(atlas.penY + h) / AtlasSize;
                    g.width = w;
                    g.height = h;
                    g.present = true;
                    atlas.penX += w + 1;
                    atlas.rowHeight = std::max(atlas.rowHeight, h);
                } else {
                    atlas.full = true;
                }
                SDL_FreeSurface(argb);
            }
        }
    }
    return face.glyphs[cp] = g;
}

// Greedy wrapping: a line that grows too wide is cut at its last space, and that space belongs to
// neither line. A word with no space before it on its line is not split and may exceed maxWidth.
// With advances of 10 and a maxWidth of 50, "aaa bbb" overflows at the second b and becomes two
// lines of width 30.
float GlText::BreakLines(Face& face, float k, float maxWidth) {
    std::vector<Line>& lines = _lines;
    lines.clear();
    // The advance from a glyph to the next, kerning included (0 after a line's last glyph).
    auto kerning = [&](uint32_t a, uint32_t b) {
        return a && b && b != '\n' ? TTF_GetFontKerningSizeGlyphs32(face.font, a, b) * k : 0.f;
    };
    auto advanceOf = [&](size_t i) {
        uint32_t next = i + 1 < _codepoints.size() ? _codepoints[i + 1] : 0;
        return GlyphFor(face, _codepoints[i]).advance * k + kerning(_codepoints[i], next);
    };
    size_t lineStart = 0, lastSpace = std::string::npos;
    float width = 0.f, widthAtSpace = 0.f;
    for (size_t i = 0; i < _codepoints.size(); ++i) {
        uint32_t cp = _codepoints[i];
        if (cp == '\n') {
            lines.push_back({lineStart, i, width});
            lineStart = i + 1;
            width = 0.f;
            lastSpace = std::string::npos;
            continue;
        }
        if (cp == ' ') {
            lastSpace = i;
            widthAtSpace = width;
        }
        float a = advanceOf(i);
        if (width + a > maxWidth && cp != ' ' && lastSpace != std::string::npos && lastSpace >= lineStart) {
            lines.push_back({lineStart, lastSpace, widthAtSpace});
            lineStart = lastSpace + 1;
            width = 0.f;
            // The part of the word already passed moves to the new line, so its width is summed
            // again.
            for (size_t j = lineStart; j < i; ++j)
                width += advanceOf(j);
            lastSpace = std::string::npos;
        }
        width += a;
    }
    // The last line is pushed even for empty text, so there is at least one line and size() - 1 in
    // the callers cannot wrap around.
    lines.push_back({lineStart, _codepoints.size(), width});
    float widest = 0.f;
    for (const Line& line : lines)
        widest = std::max(widest, line.width);
    return widest;
}

GlText::Face* GlText::FaceAt(const Text& text, float size, float pixelScale, float& k) {
    // The clamp limits only the raster size; k makes up the difference. A size of 200 at scale 1
    // rasterises at 160 with k = 1.25, so the label keeps its size and is just magnified.
    int px = std::clamp(static_cast<int>(std::lround(size * pixelScale)), 6, 160);
    Face* face = FaceFor(text.ResolvedFont().path, px);
    if (!face) face = FaceFor(Font::Default(text.fontStyle)->path, px);
    if (!face) return nullptr;
    // Only glyph maps are cleared here, so the face just found stays usable.
    if (_atlas.full) StartAtlasOver(); // glyphs come back as they are drawn
    k = size / static_cast<float>(px); // local units per raster pixel
    return face;
}

GLuint GlText::Layout(const DrawCommand& cmd, std::vector<QuadVertex>& out) {
    const Text& text = *cmd.text;
    // This also keeps the division by fontSize in the fitting below away from zero.
    if (text.fontSize <= 0.f) return 0;
    DecodeUtf8(text.text, _codepoints);
    float k = 1.f;
    Face* face = FaceAt(text, text.fontSize, cmd.pixelScale, k);
    if (!face) return 0;
    float size = text.fontSize;
    if (text.fitToRect) {
        // Measured once at the full size: a smaller size is the same layout in a wider box.
        Face& full = *face;
        const float fullK = k;
        size = FittedFontSize(text, {cmd.rect.width, cmd.rect.height}, [&](float at) {
            const float shrink = at / text.fontSize;
            // At half size in a box 100 wide, the lines break as they do at full size in a box 200
            // wide; the measured width and height are then halved.
            const float widest = BreakLines(full, fullK, text.wrap ? cmd.rect.width / std::max(shrink, 1e-3f) : 1e30f);
            const float height =
                ((_lines.size() - 1) * full.lineSkip * text.lineSpacing + full.ascent - full.descent) * fullK;
            return Vector2{widest * shrink, height * shrink};
        });
        if (size != text.fontSize) face = FaceAt(text, size, cmd.pixelScale, k);
        if (!face) return 0;
    }
    std::vector<Line>& lines = _lines;
    // The fitting leaves _lines broken for whichever size it tried last, so the lines are broken
    // again with the final face and k.
    BreakLines(*face, k, text.wrap ? cmd.rect.width : 1e30f);
    auto kerning = [&](uint32_t a, uint32_t b) {
        return a && b && b != '\n' ? TTF_GetFontKerningSizeGlyphs32(face->font, a, b) * k : 0.f;
    };

    const float lineHeight = face->lineSkip * k * text.lineSpacing;
    // SDL_ttf reports the descent as a negative number, hence the sign change.
    const float ascent = face->ascent * k, descent = -face->descent * k;
    const float block = (lines.size() - 1) * lineHeight + ascent + descent;
    const Rect& r = cmd.rect;
    // The alignment counts row by row through a 3 by 3 grid: 5 gives column 2, right, and row 1,
    // middle.
    int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
    // Here y points up and top is the upper edge of the block. With a height of 100 and a block of
    // 60, the middle row starts at r.y + 80 and ends at r.y + 20.
    float top = row == 0 ? r.y + r.height : row == 1 ? r.y + r.height * 0.5f + block * 0.5f : r.y + block;

    auto emit = [&](Vector2 offset, uint32_t color) {
        for (size_t li = 0; li < lines.size(); ++li) {
            const Line& line = lines[li];
            float x = column == 0   ? r.x
                      : column == 1 ? r.x + (r.width - line.width) * 0.5f
                                    : r.x + r.width - line.width;
            float boxTop = top - li * lineHeight; // the glyph boxes hang from here
            x += offset.x;
            boxTop += offset.y;
            for (size_t i = line.begin; i < line.end; ++i) {
                const Glyph& g = GlyphFor(*face, _codepoints[i]);
                if (g.present) {
                    float x0 = x, x1 = x + g.width * k, y1 = boxTop, y0 = boxTop - g.height * k;
                    Vector3 p[4] = {cmd.model.MultiplyPoint({x0, y0, 0}), cmd.model.MultiplyPoint({x1, y0, 0}),
                                    cmd.model.MultiplyPoint({x1, y1, 0}), cmd.model.MultiplyPoint({x0, y1, 0})};
                    // Two triangles share the diagonal from p[0] to p[2]. The bitmap was uploaded
                    // top row first, so v1 goes with the lower edge.
                    out.push_back({p[0], {g.u0, g.v1}, color});
                    out.push_back({p[1], {g.u1, g.v1}, color});
                    out.push_back({p[2], {g.u1, g.v0}, color});
                    out.push_back({p[0], {g.u0, g.v1}, color});
                    out.push_back({p[2], {g.u1, g.v0}, color});
                    out.push_back({p[3], {g.u0, g.v0}, color});
                }
                x += g.advance * k + (i + 1 < line.end ? kerning(_codepoints[i], _codepoints[i + 1]) : 0.f);
            }
        }
    };
    // The shadow goes into the vertices first so that the text lands over it, and its alpha is
    // scaled by the label's so both fade together.
    if (text.shadow) {
        Color s = text.shadowColor;
        s.a *= cmd.color.a;
        emit(text.shadowOffset, PackColor(s));
    }
    emit({0.f, 0.f}, PackColor(cmd.color));
    return _atlas.texture;
}

// Labels laid out earlier in this frame may show a stale glyph once; the next frame's layout
// differs, so it is drawn again.
void GlText::StartAtlasOver() {
    // Every face shares the atlas, so all of them must forget their texture coordinates before the
    // cursor goes back. The old texels stay until new glyphs overwrite them.
    for (auto& [key, face] : _faces)
        face->glyphs.clear();
    _atlas.penX = _atlas.penY = 1;
    _atlas.rowHeight = 0;
    _atlas.full = false;
}

} // namespace engine
