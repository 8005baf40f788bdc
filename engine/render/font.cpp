/*
 * Hands out shared font descriptions, one for each path and style pair, without opening the file,
 * so a wrong path is not noticed here.
 */
#include "engine/render/font.h"

#include <map>

namespace engine {

std::shared_ptr<const Font> Font::Default(FontStyle style) {
    static const auto normal = FromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", FontStyle::Normal);
    static const auto bold = FromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", FontStyle::Bold);
    return style == FontStyle::Bold ? bold : normal;
}

std::shared_ptr<const Font> Font::FromFile(std::string path, FontStyle style) {
    static std::map<std::pair<std::string, FontStyle>, std::shared_ptr<const Font>> cache;
    auto key = std::make_pair(path, style);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto font = std::make_shared<Font>();
    // Without a slash, find_last_of returns npos and adding 1 wraps to 0, so the whole path
    // becomes the name. This must run before path is moved from.
    font->name = path.substr(path.find_last_of('/') + 1);
    font->path = std::move(path);
    font->style = style;
    cache[key] = font;
    return font;
}

} // namespace engine
