// game/objects/joker_item.h
// The joker piece: value 9 until joker conversion gives it a colour; Convert then shows that
// colour's look once, with a short effect. A joker that still holds 9 when Convert runs keeps the
// joker look. It hops and stacks like any piece.
//   if (auto* joker = dynamic_cast<JokerItem*>(piece)) joker->Convert().Forget();
#pragma once

#include <memory>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "game/objects/normal_item.h"

class JokerItem : public NormalItem {
public:
    engine::Ref<engine::ParticleSystem> particle;                   // template: the conversion effect
    engine::Ref<engine::Renderer> renderer;                         // template
    std::vector<std::shared_ptr<engine::Material>> normalMaterials; // template: entry v - 1 is colour v

    // Once per joker: the colour look and a 500 ms JokerConverting window.
    engine::Task<> Convert();

private:
    bool _isConverted = false;
};
