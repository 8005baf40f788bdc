/*
 * Encodes RGBA pixels to PNG in memory, then writes the finished bytes to disk. An empty buffer
 * signals an encoding failure to WritePng.
 */
#include "engine/render/png_writer.h"

#include <png.h>

#include <fstream>

namespace engine {

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba) {
    // Widened to size_t before multiplying, so large sizes do not overflow int. A 2 x 2 image
    // needs 16 bytes; extra bytes are ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) return {};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    const png_int_32 stride = width * 4;
    png_alloc_size_t size = 0;
    // The first call measures, the second writes.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), stride, nullptr)) return {};
    std::vector<uint8_t> png(size);
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), stride, nullptr)) return {};
    png.resize(size);
    return png;
}

bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> png = EncodePng(width, height, rgba);
    if (png.empty()) return false;
    // Opened only after encoding succeeds, so rejected pixels leave an existing file untouched.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Flushing first lets the result cover buffered writes, as well as a failed open.
    return static_cast<bool>(file.flush());
}

} // namespace engine
