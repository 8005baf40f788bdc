// engine/render/material.h
// How a surface looks under the light: its colour, a glow that needs no light (emission), the
// strength and tightness of its highlight, an optional picture, and a rainbow sheen for special
// pieces. Materials are shared: renderers hold std::shared_ptr<Material>, so changing one changes
// every renderer that uses it (make a copy for a look of your own). Colours are linear 0..1.
//   auto gold = Material::Create("Joker", Color::Hex(0xFFD54A));
//   gold->shine = 1.f; gold->iridescence = 0.6f;
#pragma once

#include <memory>
#include <string>

#include "engine/color.h"
#include "engine/render/sprite.h"

namespace engine {

class Material {
public:
    std::string name;
    Color color = Color::white();
    Color emission = Color::black();       // added after lighting
    float shine = 0.35f;                   // highlight strength, 0..1
    float smoothness = 0.6f;               // 0 broad highlight .. 1 tight
    float iridescence = 0.f;               // 0..1: a hue that shifts with the view angle and time
    std::shared_ptr<const Sprite> texture; // null: plain colour
    bool transparent = false;              // drawn after opaque geometry, blended by colour alpha

    static std::shared_ptr<Material> Create(std::string name, Color color) {
        auto m = std::make_shared<Material>();
        m->name = std::move(name);
        m->color = color;
        return m;
    }
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
    bool operator==(const Material&) const = default;
};

} // namespace engine
