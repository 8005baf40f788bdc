// engine/render/mesh_renderer.h
// Draws a mesh at its object's transform, lit by the scene's light. Sub-mesh i takes material i;
// a shorter list repeats its last entry, an empty list draws in plain white. Renderers that share
// a mesh and a material are drawn together in one batch.
//   auto* r = go->AddComponent<MeshRenderer>();
//   r->mesh = Mesh::HexTile();
//   r->SetMaterial(palette[value - 1]);
#pragma once

#include "engine/render/component_list.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
public:
    std::shared_ptr<const Mesh> mesh;

    static const std::vector<MeshRenderer*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
