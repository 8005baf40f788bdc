// engine/render/renderer.h
// The base of everything that draws in the world: a shared material list and the sorting order
// of transparent things (higher draws later, over lower). Disabled renderers, and renderers on
// inactive objects, draw nothing. A renderer does not own its materials.
//   renderer->sharedMaterials = lockedMaterials;  // swap the whole look
//   renderer->SetMaterial(normalMaterials[3]);    // the first entry only
#pragma once

#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/render/material.h"

namespace engine {

class Renderer : public Component {
public:
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    int sortingOrder = 0;

    // The first material, or null.
    Material* material() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front().get(); }
    // Replaces the first material (adds one to an empty list).
    void SetMaterial(std::shared_ptr<Material> m) {
        if (sharedMaterials.empty())
            sharedMaterials.push_back(std::move(m));
        else
            sharedMaterials.front() = std::move(m);
    }
};

} // namespace engine
