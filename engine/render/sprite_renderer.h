// engine/render/sprite_renderer.h
// Draws a sprite as a flat picture in its object's XY plane (facing -Z), tinted by `color`, sized
// by the sprite's pixels / pixelsPerUnit times `size` and the transform's scale. Sprites are
// transparent: they draw after opaque meshes, by sortingOrder, then far to near.
//   auto* bg = go->AddComponent<SpriteRenderer>();
//   bg->sprite = Sprite::FromAsset("sprites/background_1");
//   bg->color = bg->color.WithAlpha(0.f);    // faded in by a tween
#pragma once

#include "engine/color.h"
#include "engine/render/renderer.h"
#include "engine/vector2.h"

namespace engine {

class SpriteRenderer final : public Renderer {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::white();
    Vector2 size{1.f, 1.f}; // a multiplier of the sprite's own size
    bool flipX = false, flipY = false;

    static const std::vector<SpriteRenderer*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
