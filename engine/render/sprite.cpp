/*
 * Makes sprites in code and shares them through one cache. A generator builds a key from its
 * arguments and asks Cached, which on a miss runs the maker; most makers give FromCoverage a shape
 * function that measures the distance to the outline in pixels, and Edge turns that into alpha.
 * Asset sprites carry just a name, with no pixels yet.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <functional>
#include <map>

#include "engine/mathf.h"

namespace engine {
namespace {

// The key must hold every argument that affects the picture, or different sprites would share an
// entry. The cache keeps its sprites for the rest of the program. No lock guards the map, so calls
// must come from one thread.
std::shared_ptr<const Sprite> Cached(const std::string& key, const std::function<std::shared_ptr<Sprite>()>& make) {
    static std::map<std::string, std::shared_ptr<const Sprite>> cache;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<Sprite> sprite = make();
    sprite->name = key;
    cache[key] = sprite;
    return sprite;
}

// Coverage of a signed distance (pixels, negative inside) with a one-pixel soft edge.
float Edge(float distance) {
    return Mathf::Clamp01(0.5f - distance);
}

} // namespace

// Starts at 1, so 0 is free to mean no sprite. Copying a Sprite copies its serial too.
uint64_t Sprite::NextSerial() {
    static uint64_t counter = 0;
    return ++counter;
}

// Samples at pixel centres, so a width of 4 asks for x = 0.125, 0.375, 0.625 and 0.875. The colour
// stays white and the shape lives in alpha, ready for tinting. `args` is read during the call and
// not kept.
std::shared_ptr<Sprite> Sprite::FromCoverage(std::string name, int width, int height,
                                             float (*coverage)(float, float, const float*), const float* args) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->width = width;
    sprite->height = height;
    sprite->pixels.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float a = Mathf::Clamp01(coverage((x + 0.5f) / width, (y + 0.5f) / height, args));
            uint8_t* p = &sprite->pixels[(static_cast<size_t>(y) * width + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::lround(a * 255.f));
        }
    return sprite;
}

std::shared_ptr<const Sprite> Sprite::White() {
    return Cached("White", [] {
        auto s = std::make_shared<Sprite>();
        s->width = s->height = 4;
        s->pixels.assign(4 * 4 * 4, 255);
        return s;
    });
}

std::shared_ptr<const Sprite> Sprite::Circle(int d) {
    return Cached(fmt::format("Circle {}", d), [d] {
        float args[] = {static_cast<float>(d)};
        return FromCoverage(
            "", d, d,
            [](float x, float y, const float* a) {
                float r = a[0] * 0.5f;
                // The radius is one pixel short of the half size, leaving room for the soft edge:
                // 31 for a diameter of 64.
                return Edge(std::hypot((x - 0.5f) * a[0], (y - 0.5f) * a[0]) - (r - 1.f));
            },
            args);
    });
}

std::shared_ptr<const Sprite> Sprite::SoftDot(int d) {
    return Cached(fmt::format("SoftDot {}", d), [d] {
        return FromCoverage(
            "", d, d,
            [](float x, float y, const float*) {
                float r = std::hypot(x - 0.5f, y - 0.5f) * 2.f;
                float t = Mathf::Clamp01(1.f - r);
                // Smoothstep, flat at both ends, so neither centre nor rim shows a crease; halfway
                // out, t = 0.5 gives 0.5.
                return t * t * (3.f - 2.f * t);
            },
            nullptr);
    });
}

std::shared_ptr<const Sprite> Sprite::RoundedRect(int size, int radius) {
    // Clamping before the key is made lets equal results share an entry: size 64 with radius 40 or
    // 32 is one sprite. The size must be at least 2 for the range to be valid.
    radius = std::clamp(radius, 1, size / 2);
    auto sprite = Cached(fmt::format("RoundedRect {} {}", size, radius), [size, radius] {
        float args[] = {static_cast<float>(size), static_cast<float>(radius)};
        auto s = FromCoverage(
            "", size, size,
            [](float x, float y, const float* a) {
                float px = x * a[0], py = y * a[0], half = a[0] * 0.5f, r = a[1];
                // Distances beyond the inner box that remains once the radius is taken off. For
                // size 64 and radius 20, the middle of the left edge has qx = 31.5 - 12 = 19.5, so
                // the distance is -0.5 and the pixel is opaque.
                float qx = std::fabs(px - half) - (half - r), qy = std::fabs(py - half) - (half - r);
                float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f);
                return Edge(outside - r);
            },
            args);
        float b = static_cast<float>(radius);
        s->border = {b, b, b, b};
        return s;
    });
    return sprite;
}

std::shared_ptr<const Sprite> Sprite::Ring(int d, int thickness) {
    return Cached(fmt::format("Ring {} {}", d, thickness), [d, thickness] {
        float args[] = {static_cast<float>(d), static_cast<float>(thickness)};
        return FromCoverage(
            "", d, d,
            [](float x, float y, const float* a) {
                float dist = std::hypot((x - 0.5f) * a[0], (y - 0.5f) * a[0]);
                // Centre line of the band: diameter 64 and thickness 6 give 32 - 1 - 3 = 28, a
                // ring from 25 to 31.
                float mid = a[0] * 0.5f - 1.f - a[1] * 0.5f;
                return Edge(std::fabs(dist - mid) - a[1] * 0.5f);
            },
            args);
    });
}

std::shared_ptr<const Sprite> Sprite::Star(int d, int points) {
    return Cached(fmt::format("Star {} {}", d, points), [d, points] {
        float args[] = {static_cast<float>(d), static_cast<float>(points)};
        return FromCoverage(
            "", d, d,
            [](float x, float y, const float* a) {
                float px = (x - 0.5f) * a[0], py = (y - 0.5f) * a[0];
                float angle = std::atan2(px, py); // 0 at the top
                float sector = 2.f * Mathf::PI / a[1];
                // Folds the angle into one sector, with t = 0 at a tip and 1 in a notch. Adding a
                // full turn keeps the fmod argument positive, since atan2 can return negative
                // angles.
                float t = std::fabs(std::fmod(angle + 2.f * Mathf::PI + sector * 0.5f, sector) - sector * 0.5f) /
                          (sector * 0.5f);
                float outer = a[0] * 0.5f - 1.f, inner = outer * 0.45f;
                float limit = inner + (outer - inner) * (1.f - t);
                return Edge(std::hypot(px, py) - limit);
            },
            args);
    });
}

std::shared_ptr<const Sprite> Sprite::Hexagon(int d) {
    return Cached(fmt::format("Hexagon {}", d), [d] {
        float args[] = {static_cast<float>(d)};
        return FromCoverage(
            "", d, d,
            [](float x, float y, const float* a) {
                // Mirroring into one quadrant lets two edge tests stand for six sides.
                float px = std::fabs((x - 0.5f) * a[0]), py = std::fabs((y - 0.5f) * a[0]);
                float r = a[0] * 0.5f - 1.f; // circumradius, corners at top and bottom
                float apothem = r * 0.8660254f;
                float distance = std::max(px - apothem, px * 0.5f + py * 0.8660254f - apothem);
                return Edge(distance);
            },
            args);
    });
}

std::shared_ptr<const Sprite> Sprite::FromAsset(std::string name) {
    // The prefix keeps asset names apart from generated keys, so an asset called "White" gets its
    // own entry.
    return Cached("Asset " + name, [&] {
        auto s = std::make_shared<Sprite>();
        s->assetName = name;
        return s;
    });
}

} // namespace engine
