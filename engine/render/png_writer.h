// engine/render/png_writer.h
// Writes RGBA pixels as a PNG file through libpng (compressed, with its row filters). Rows run
// from the top. It reports failure; it does not log.
//   bool ok = WritePng("shot.png", width, height, pixels);   // 4 bytes a pixel
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// The PNG file's bytes; empty when the pixels do not make an image.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgbaTopDown);
bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgbaTopDown);

} // namespace engine
