/*
 * Builds the three special cell children in code. Each Build function adds its component to the
 * object it is given, creates the meshes, effects and count badge under it, and stores references
 * to the parts the component needs later. The accessors at the end wrap these functions in static
 * prefabs. The material helpers make a new material on each call, so built objects do not share
 * theirs, and effects are left unplayed for the component to start.
 */
#include "app/prefabs/box_lock_puppet_prefabs.h"

#include <cmath>

#include <memory>
#include <vector>

#include "app/prefabs/board_badge.h"
#include "engine/game_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/text.h"
#include "game/look_forward.h"
#include "game/objects/box_grid_item.h"
#include "game/objects/locked_grid_item.h"
#include "game/objects/normal_item.h"
#include "game/objects/puppet_grid_item.h"

using namespace engine;

namespace {

constexpr float GlassHeight = 1.1f; // room for five pieces
constexpr float TileHalf = NormalItem::Offset * 0.5f;

GameObject& Child(GameObject& parent, const char* name, Vector3 localPosition = {}) {
    GameObject* child = GameObject::Create(name, &parent.transform());
    child->transform().SetLocalPosition(localPosition);
    return *child;
}

MeshRenderer& AddMesh(GameObject& go, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> look) {
    auto* renderer = go.AddComponent<MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->sharedMaterials = {std::move(look)};
    return *renderer;
}

Text& CountBadge(GameObject& parent, Vector3 localPosition) {
    return BoardBadge::Count(BoardBadge::Add(parent, localPosition, BoardBadge::Upright::Yes));
}

// A point on the corner circle of a cell-sized hexagon, corners at 30 + 60k degrees.
Vector3 Corner(int k, float radius, float y) {
    // Corner 0 at radius 0.53 lies at 30 degrees, x 0.46 and z 0.27; corner 1 lies at 90 degrees,
    // x 0 and z 0.53.
    const float a = (30.f + 60.f * static_cast<float>(k)) * 3.14159265f / 180.f;
    return {std::cos(a) * radius, y, std::sin(a) * radius};
}

std::shared_ptr<Material> Metal(const char* name, uint32_t hex) {
    auto material = Material::Create(name, Color::Hex(hex));
    material->shine = 0.8f;
    material->smoothness = 0.85f;
    return material;
}

std::shared_ptr<Material> Wood(const char* name, uint32_t hex) {
    auto material = Material::Create(name, Color::Hex(hex));
    material->shine = 0.25f;
    material->smoothness = 0.35f;
    return material;
}

std::shared_ptr<Material> Glass(const char* name, Color colour) {
    auto material = Material::Create(name, colour);
    // Goes with the alpha in the colour passed in: 0.24 for the whole glass, 0.5 for the cracked
    // one, 0.8 for the shards.
    material->transparent = true;
    material->shine = 1.f;
    material->smoothness = 0.95f;
    material->emission = Color::Hex(0x0C1A24);
    return material;
}

// A one-shot burst, idle until played.
ParticleSystem& Burst(GameObject& parent, const char* name, Vector3 localPosition, int count, Color colour, float speed,
                      float size) {
    GameObject& go = Child(parent, name, localPosition);
    auto* burst = go.AddComponent<ParticleSystem>();
    burst->playOnAwake = false;
    burst->looping = false;
    burst->duration = 0.6f;
    // No steady stream: the particles all come from the single burst at time 0.
    burst->rateOverTime = 0.f;
    burst->bursts = {{0.f, count}};
    burst->shape = ParticleShape::Sphere;
    burst->shapeRadius = 0.35f;
    burst->startLifetime = {0.45f, 0.9f};
    // The given speed and size are upper limits, with half as the lower one: a speed of 2.2 gives
    // 1.1 to 2.2.
    burst->startSpeed = {speed * 0.5f, speed};
    burst->startSize = {size * 0.5f, size};
    burst->startColor = colour;
    burst->gravityModifier = 0.35f;
    burst->drag = 1.5f;
    burst->sizeOverLifetimeEnd = 0.f;
    // Particles already in the air stay on their own course when the table turns under them.
    burst->simulationSpace = ParticleSpace::World;
    burst->blend = ParticleBlend::Additive;
    return *burst;
}

void BuildBox(GameObject& go) {
    auto* box = go.AddComponent<BoxGridItem>();

    // the glass stands on the cell around the stack; the rim on top frames it
    GameObject& glass = Child(go, "Glass", {0.f, GlassHeight * 0.5f, 0.f});
    // The prism is built around its middle, so the child sits at half the height, 0.55, and the
    // glass runs from 0 to 1.1.
    AddMesh(glass, Mesh::HexPrism(0.47f, GlassHeight, 0.04f), Glass("BoxGlass", Color(0.72f, 0.9f, 1.f, 0.24f)));
    box->glassObject = Ref<Transform>(&glass.transform());

    // Takes up the same space as the whole glass, so it starts inactive; the box holds both
    // transforms to show one or the other.
    GameObject& cracked = Child(go, "BrokenGlass", {0.f, GlassHeight * 0.5f, 0.f});
    AddMesh(cracked, Mesh::HexPrism(0.47f, GlassHeight, 0.04f), Glass("BoxCracked", Color(0.9f, 0.96f, 1.f, 0.5f)));
    // a few shards standing out of the cracked faces
    const Vector3 shards[] = {{0.3f, 0.15f, 0.32f}, {-0.38f, -0.1f, 0.1f}, {0.05f, 0.3f, -0.42f}};
    for (const Vector3& at : shards) {
        GameObject& shard = Child(cracked, "Shard", at);
        // The angles come from the position, so each shard leans its own way without a second
        // table: the first, at x 0.3 and z 0.32, gets 38 and 38.4 degrees.
        shard.transform().SetLocalEulerAngles({20.f + at.x * 60.f, at.z * 120.f, 35.f});
        shard.transform().SetLocalScale({0.02f, 0.34f, 0.12f});
        AddMesh(shard, Mesh::Cube(), Glass("BoxShard", Color(1.f, 1.f, 1.f, 0.8f)));
    }
    cracked.SetActive(false);
    box->brokenGlassObject = Ref<Transform>(&cracked.transform());

    // a wooden crate around the glass: lid and foot frames, a post at every corner
    auto wood = Wood("BoxWood", 0xA8692E);
    AddMesh(Child(go, "Lid", {0.f, GlassHeight + 0.03f, 0.f}), Mesh::HexFrame(0.51f, 0.12f, 0.08f), wood);
    AddMesh(Child(go, "Foot", {0.f, 0.05f, 0.f}), Mesh::HexFrame(0.51f, 0.1f, 0.1f), wood);
    auto post = Wood("BoxPost", 0x7E4A1E);
    // Centred at 0.58 and 1.12 long, the posts run from 0.02 to 1.14, from the foot frame up into
    // the lid at 1.13. Their radius of 0.53 keeps them outside the glass at 0.47.
    for (int corner = 0; corner < 6; ++corner)
        AddMesh(Child(go, "Post", Corner(corner, 0.53f, GlassHeight * 0.5f + 0.03f)),
                Mesh::Cylinder(0.045f, GlassHeight + 0.02f), post);

    ParticleSystem& crack =
        Burst(go, "CrackEffect", {0.f, GlassHeight * 0.6f, 0.f}, 18, Color(0.85f, 0.95f, 1.f), 2.2f, 0.1f);
    // The object itself starts inactive, not just unplayed like the lock's OpenEffect, so it has
    // to be activated for the effect to show. The same goes for BreakEffect.
    crack.gameObject().SetActive(false);
    box->glassParticle = Ref<ParticleSystem>(&crack);
    ParticleSystem& shatter =
        Burst(go, "BreakEffect", {0.f, GlassHeight * 0.5f, 0.f}, 44, Color(0.8f, 0.95f, 1.f), 3.4f, 0.14f);
    shatter.gameObject().SetActive(false);
    box->destroyParticle = Ref<ParticleSystem>(&shatter);

    // About 0.6 up, inside the glass; the badge's canvas is drawn over the scene, so neither glass
    // nor pieces cover the number.
    box->text = Ref<Text>(&CountBadge(go, {0.f, GlassHeight * 0.55f, 0.f}));
}

void BuildLocked(GameObject& go) {
    auto* locked = go.AddComponent<LockedGridItem>();

    // a steel plate bolted over the cell; the count sits on it
    GameObject& plate = Child(go, "Plate", {0.f, 0.05f, 0.f});
    // Centred at 0.05 and 0.1 thick, the plate rests on the cell and its top is at 0.1, where the
    // padlock stands.
    AddMesh(plate, Mesh::HexPrism(0.42f, 0.1f, 0.03f), Metal("LockPlate", 0x6E7487));
    auto rivet = Metal("LockRivet", 0xB8BCC8);
    for (int corner = 0; corner < 6; ++corner) {
        const Quaternion around = Quaternion::Euler(0.f, 30.f + 60.f * static_cast<float>(corner), 0.f);
        // Turning one offset about the vertical axis spaces the six rivets evenly. Its y of 0.05
        // is the plate's top face measured from the plate's middle, so half of each sphere stands
        // out.
        GameObject& bolt = Child(plate, "Rivet", around * Vector3{0.f, 0.05f, 0.33f});
        AddMesh(bolt, Mesh::Sphere(0.04f), rivet);
    }
    // a padlock standing on it, always turned to the player; the count sits on its body
    GameObject& padlock = Child(go, "Padlock", {0.f, 0.1f, 0.f});
    padlock.AddComponent<LookForward>();
    GameObject& body = Child(padlock, "Body", {0.f, 0.28f, 0.f});
    // The scale is on the body alone; on the padlock it would squash the shackle too. At 0.6 high
    // around 0.28 the body reaches down to -0.02, just into the plate, and leaves no gap.
    body.transform().SetLocalScale({0.82f, 0.6f, 0.26f});
    AddMesh(body, Mesh::Cube(), Metal("LockBody", 0xF0B640));
    GameObject& shackle = Child(padlock, "Shackle", {0.f, 0.6f, 0.f});
    // The ring is made lying flat, as the puppet's hopper uses it, so it is turned upright here.
    shackle.transform().SetLocalEulerAngles({90.f, 0.f, 0.f});
    AddMesh(shackle, Mesh::Ring(0.27f, 0.09f, 0.12f), Metal("LockShackle", 0xD5D9E2));
    locked->explosionParticle =
        Ref<ParticleSystem>(&Burst(go, "OpenEffect", {0.f, 0.2f, 0.f}, 36, Color::Hex(0xFFD27A), 3.f, 0.13f));
    // Hangs from the lock, not the padlock, since the badge brings its own LookForward. The
    // padlock's body spans 0.08 to 0.68 from the cell, so 0.36 puts the number on it.
    locked->text = Ref<Text>(&CountBadge(go, {0.f, 0.36f, 0.f}));
}

void BuildPuppet(GameObject& go) {
    auto* puppet = go.AddComponent<PuppetGridItem>();

    GameObject& tower = Child(go, "Tower", {0.f, 0.3f, 0.f});
    AddMesh(tower, Mesh::Cylinder(0.36f, 0.6f, 0.06f), Metal("PuppetTower", 0xC07A4A));
    // a hopper on top: the pieces wait in it
    GameObject& hopper = Child(go, "Hopper", {0.f, 0.68f, 0.f});
    AddMesh(hopper, Mesh::Ring(0.44f, 0.12f, 0.16f), Metal("PuppetCap", 0xE3A870));
    AddMesh(Child(hopper, "Inside", {0.f, -0.02f, 0.f}), Mesh::Cylinder(0.34f, 0.1f), Metal("PuppetInside", 0x3A2418));

    // the pipe lies along the pivot's forward axis, so turning the pivot aims it
    GameObject& pivot = Child(go, "PipePivot", {0.f, 0.42f, 0.f});
    puppet->pipePivot = Ref<Transform>(&pivot.transform());
    // The cylinder is made standing, so it is tipped onto the forward axis. At 0.36 long around
    // 0.34 it runs from 0.16, inside the tower's radius of 0.36, out to 0.52.
    GameObject& pipe = Child(pivot, "Pipe", {0.f, 0.f, 0.34f});
    pipe.transform().SetLocalEulerAngles({90.f, 0.f, 0.f});
    AddMesh(pipe, Mesh::Cylinder(0.1f, 0.36f, 0.03f), Metal("PuppetPipe", 0x8C5532));
    // A child of the pivot, so it swings round with the pipe, just past the pipe's end at 0.52. It
    // is raised by half a piece's slot height.
    GameObject& spout = Child(pivot, "Spout", {0.f, TileHalf, 0.55f});
    puppet->instantiatePoint = Ref<Transform>(&spout.transform());

    puppet->text = Ref<Text>(&CountBadge(go, {0.f, 0.42f, 0.f}));
}

} // namespace

// The prefab pairs a name with the build function and is made once; the parts come into being when
// BuildBox is run on an object. The other two accessors work the same way.
const Prefab& SpecialCellPrefabs::Box() {
    static const Prefab box{"Box", BuildBox};
    return box;
}

const Prefab& SpecialCellPrefabs::Locked() {
    static const Prefab locked{"Locked", BuildLocked};
    return locked;
}

const Prefab& SpecialCellPrefabs::Puppet() {
    static const Prefab puppet{"Puppet", BuildPuppet};
    return puppet;
}
