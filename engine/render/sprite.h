// engine/render/sprite.h
// A picture for sprite renderers, UI images and particles: RGBA pixels made in code (soft
// circles, rounded boxes, stars, rings) or an image file of the assets, loaded by the window
// backend. Sprites are shared and immutable (std::shared_ptr<const Sprite>); the generators cache
// by their arguments. A sliced sprite's border (pixels) keeps its corners unstretched.
// 1 sprite pixel is 1 canvas unit in the UI and 1 / pixelsPerUnit world units on a renderer.
//   image->sprite = Sprite::RoundedRect(64, 24);          // a 9-sliced panel background
//   particles->sprite = Sprite::SoftDot();
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct SpriteBorder {
    float left = 0.f, bottom = 0.f, right = 0.f, top = 0.f; // pixels
};

class Sprite {
public:
    std::string name;
    int width = 0, height = 0;
    std::vector<uint8_t> pixels; // RGBA, rows from the bottom; empty for a file not yet loaded
    std::string assetName;       // an image of the assets that the backend loads (BMP)
    SpriteBorder border;
    float pixelsPerUnit = 100.f;
    uint64_t serial = NextSerial(); // the GPU copy is keyed by it

    static uint64_t NextSerial();

    // Opaque white, 4 x 4: images and renderers without a picture use it.
    static std::shared_ptr<const Sprite> White();
    // A disc with a one-pixel soft edge.
    static std::shared_ptr<const Sprite> Circle(int diameter = 64);
    // A round dot fading out to its edge: the default particle.
    static std::shared_ptr<const Sprite> SoftDot(int diameter = 64);
    // A box with round corners, sliced at the corner radius.
    static std::shared_ptr<const Sprite> RoundedRect(int size = 64, int radius = 20);
    // A circle outline of the given thickness.
    static std::shared_ptr<const Sprite> Ring(int diameter = 64, int thickness = 6);
    static std::shared_ptr<const Sprite> Star(int diameter = 64, int points = 5);
    // A hexagon, pointy at the top.
    static std::shared_ptr<const Sprite> Hexagon(int diameter = 64);
    // An image file of the assets (e.g. "sprites/background"): pixels come when first drawn.
    static std::shared_ptr<const Sprite> FromAsset(std::string name);

    // From a coverage function over the unit square (x, y in 0..1): alpha = coverage.
    static std::shared_ptr<Sprite> FromCoverage(std::string name, int width, int height,
                                                float (*coverage)(float x, float y, const float* args),
                                                const float* args);
};

} // namespace engine
