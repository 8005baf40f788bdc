/*
 * Adds the wobble parts to templates that are already built. A piece's existing children move
 * under a new upper point and its JellyData keeps references to both points, while a cell only
 * gains a controller.
 */
#include "app/prefabs/jelly_rig.h"

#include <vector>

#include "engine/transform.h"
#include "game/objects/jelly_controller.h"
#include "game/objects/jelly_data.h"

namespace JellyRig {

void AddToPiece(engine::GameObject& piece) {
    engine::Transform& root = piece.transform();
    // Listed before the two points exist, so neither gets moved; reparenting inside this loop
    // would shift the child indices.
    std::vector<engine::Transform*> parts;
    for (int i = 0; i < root.childCount(); ++i)
        parts.push_back(root.GetChild(i));

    engine::GameObject* bottom = engine::GameObject::Create("JellyBottom", &root);
    engine::GameObject* top = engine::GameObject::Create("JellyTop", &root);
    // the upper point rests on the origin, so the parts keep their local poses under it
    for (engine::Transform* part : parts)
        part->SetParent(&top->transform(), engine::WorldPositionStays::No);

    auto* jelly = piece.AddComponent<JellyData>();
    jelly->bottom = engine::Ref<engine::Transform>(&bottom->transform());
    jelly->top = engine::Ref<engine::Transform>(&top->transform());
}

void AddToCell(engine::GameObject& cell) {
    cell.AddComponent<JellyController>();
}

} // namespace JellyRig
