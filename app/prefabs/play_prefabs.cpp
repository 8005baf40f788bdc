/*
 * Supplies two templates and one scene object for play. Throwable and GoalCarrier return prefabs
 * made on first use, each wrapping a build function that adds the components and wires their
 * references. AddBlockedMark instead creates a new hidden object on every call, so a caller should
 * keep the transform it gets.
 */
#include "app/prefabs/play_prefabs.h"

#include "app/prefabs/board_badge.h"
#include "engine/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/image.h"
#include "game/objects/throwable_object.h"

using namespace engine;

namespace {

GameObject& Child(GameObject& parent, const char* name, Vector3 localPosition = {}) {
    GameObject* child = GameObject::Create(name, &parent.transform());
    child->transform().SetLocalPosition(localPosition);
    return *child;
}

std::shared_ptr<Material> Plate(const char* name, Color colour) {
    auto material = Material::Create(name, colour);
    // Only colours with alpha below 1 are marked transparent; both plates here are, at 0.35 and
    // 0.6.
    material->transparent = colour.a < 1.f;
    material->shine = 0.15f;
    return material;
}

// A flat disc under the stack; its top face sits just below the first piece.
void AddPlate(GameObject& parent, const char* name, float radius, Color colour, Ref<Transform>& slot) {
    GameObject& plate = Child(parent, name, {0.f, -0.04f, 0.f});
    auto* renderer = plate.AddComponent<MeshRenderer>();
    renderer->mesh = Mesh::Cylinder(radius, 0.05f, 0.02f);
    renderer->sharedMaterials = {Plate(name, colour)};
    // The slot is the caller's own field on ThrowableObject, filled in here so that the plate and
    // its reference cannot be mismatched.
    slot = Ref<Transform>(&plate.transform());
}

void BuildThrowable(GameObject& go) {
    auto* stack = go.AddComponent<ThrowableObject>();
    // The template leaves both plates active; choosing between them is not done here.
    AddPlate(go, "MinimalBackground", 0.42f, Color(0.75f, 0.82f, 1.f, 0.35f), stack->minimalBackground);
    AddPlate(go, "NormalBackground", 0.58f, Color(0.95f, 0.97f, 1.f, 0.6f), stack->normalBackground);
    GameObject& pivot = Child(go, "Pivot");
    stack->pivot = Ref<Transform>(&pivot.transform());
}

void BuildGoalCarrier(GameObject& go) {
    auto* trail = go.AddComponent<TrailRenderer>();
    trail->time = 0.35f;
    trail->startWidth = 0.28f;
    trail->endWidth = 0.f;
    trail->additive = true;

    auto* sparks = go.AddComponent<ParticleSystem>();
    sparks->rateOverTime = 40.f;
    sparks->shape = ParticleShape::Sphere;
    sparks->shapeRadius = 0.15f;
    sparks->startLifetime = {0.25f, 0.45f};
    sparks->startSpeed = {0.2f, 0.6f};
    sparks->startSize = {0.08f, 0.16f};
    sparks->startColor = Color(1.f, 0.96f, 0.85f, 0.9f);
    sparks->sizeOverLifetimeEnd = 0.f;
    // World space leaves the sparks behind along the flight path. At 40 a second living 0.35 s on
    // average, about 14 are alive at once.
    sparks->simulationSpace = ParticleSpace::World;
    sparks->blend = ParticleBlend::Additive;
}

} // namespace

const Prefab& PlayPrefabs::Throwable() {
    static const Prefab throwable{"Throwable", BuildThrowable};
    return throwable;
}

const Prefab& PlayPrefabs::GoalCarrier() {
    static const Prefab carrier{"GoalCarrier", BuildGoalCarrier};
    return carrier;
}

Transform& PlayPrefabs::AddBlockedMark() {
    GameObject* mark = GameObject::Create("BlockedMark");
    RectTransform& face = BoardBadge::Add(*mark, {0.f, 0.5f, 0.f}, BoardBadge::Upright::No);
    // Relies on BoardBadge::Add leaving an Image on the face it returns, since the result is used
    // without a check.
    face.GetComponent<Image>()->color = Color::Hex(0xFF1F3D);
    GameObject* bar = GameObject::Create("Bar", &face);
    auto* rect = bar->AddComponent<RectTransform>();
    // Both anchors are the face's middle, so the size delta is the bar's full size, 58 by 16.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta({58.f, 16.f});
    auto* image = bar->AddComponent<Image>();
    image->sprite = Sprite::RoundedRect(32, 8);
    image->type = ImageType::Sliced;
    image->color = Color::white();
    image->raycastTarget = false;
    // Hidden last, once everything is built; the returned transform belongs to an inactive object.
    mark->SetActive(false);
    return mark->transform();
}
