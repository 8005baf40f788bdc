// Screenshots as PNG: what libpng reads back is what was written, flat pictures come out small,
// and pixels that do not make an image write nothing.
#include <gtest/gtest.h>

#include <png.h>

#include "engine/render/png_writer.h"
#include "tests/engine/temp_xdg_dirs.h"

namespace engine {
namespace {

std::vector<uint8_t> Decode(const std::vector<uint8_t>& png, int& width, int& height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}

TEST(PngWriter, LibpngReadsBackTheSamePixels) {
    const int width = 37, height = 21; // odd sizes: no row happens to align
    std::vector<uint8_t> rgba(width * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &rgba[(y * width + x) * 4];
            p[0] = static_cast<uint8_t>(x * 7);
            p[1] = static_cast<uint8_t>(y * 11);
            p[2] = static_cast<uint8_t>((x ^ y) * 5);
            p[3] = 255;
        }
    rgba[0] = 1; // the top-left pixel marks the first row: rows run from the top
    int w = 0, h = 0;
    EXPECT_EQ(Decode(EncodePng(width, height, rgba), w, h), rgba);
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
}

TEST(PngWriter, FlatPicturesCompress) {
    const int width = 540, height = 960;
    std::vector<uint8_t> rgba(width * height * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        size_t row = i / 4 / width;
        rgba[i] = static_cast<uint8_t>(row / 8); // a gentle gradient, like the background
        rgba[i + 1] = 40;
        rgba[i + 2] = 90;
        rgba[i + 3] = 255;
    }
    std::vector<uint8_t> png = EncodePng(width, height, rgba);
    ASSERT_FALSE(png.empty());
    EXPECT_LT(png.size(), rgba.size() / 50);
}

TEST(PngWriter, NoImageWritesNothing) {
    test::TempXdgDirs dirs;
    std::vector<uint8_t> two(8, 255);
    EXPECT_TRUE(EncodePng(0, 2, two).empty());
    EXPECT_TRUE(EncodePng(2, 2, two).empty()); // 2 x 2 needs 16 bytes
    EXPECT_FALSE(WritePng(dirs.root / "short.png", 2, 2, two));
    EXPECT_FALSE(std::filesystem::exists(dirs.root / "short.png"));
    EXPECT_FALSE(WritePng(dirs.root / "no-such-folder" / "shot.png", 1, 1, two));
    EXPECT_TRUE(WritePng(dirs.root / "one.png", 1, 2, two));
}

} // namespace
} // namespace engine
