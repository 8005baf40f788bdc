#include "app/prefabs/board_prefabs.h"

#include <array>
#include <string>

#include "app/prefabs/board_look.h"
#include "app/prefabs/jelly_rig.h"
#include "engine/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/objects/grid_item.h"
#include "game/objects/joker_item.h"
#include "game/objects/normal_item.h"

using namespace engine;

namespace {

constexpr float CellHeight = 0.3f;
constexpr float TileHeight = 0.17f;
constexpr float TileLift = NormalItem::Offset * 0.5f; // a tile's middle above its slot

GameObject& Child(GameObject& parent, const char* name, Vector3 localPosition = {}) {
    GameObject* child = GameObject::Create(name, &parent.transform());
    child->transform().SetLocalPosition(localPosition);
    return *child;
}

MeshRenderer& AddMesh(GameObject& go, std::shared_ptr<const Mesh> mesh, std::vector<std::shared_ptr<Material>> look) {
    auto* renderer = go.AddComponent<MeshRenderer>();
    renderer->mesh = std::move(mesh);
    renderer->sharedMaterials = std::move(look);
    return *renderer;
}

// A tile that turns over its own middle: the pivot rests at -90 about X, the tile undoes it.
MeshRenderer& AddFlippingTile(GameObject& piece, NormalItem& item, std::shared_ptr<Material> look) {
    GameObject& pivot = Child(piece, "Flip", {0.f, TileLift, 0.f});
    pivot.transform().SetLocalEulerAngles({-90.f, 0.f, 0.f});
    item.flipPivot = Ref<Transform>(&pivot.transform());
    GameObject& tile = Child(pivot, "Tile");
    tile.transform().SetLocalEulerAngles({90.f, 0.f, 0.f});
    return AddMesh(tile, Mesh::HexTile(0.42f, TileHeight, 0.05f), {std::move(look)});
}

void BuildCell(GameObject& go) {
    auto* cell = go.AddComponent<GridItem>();
    auto* collider = go.AddComponent<CylinderCollider>();
    collider->SetRadius(0.5f); // neighbours 1 apart meet a 1.1 sphere, the second ring does not
    // around the cell's origin (its top face), where the throw selection's ray runs
    collider->SetHeight(CellHeight + 0.1f);
    collider->SetCenter({0.f, -0.05f, 0.f});

    GameObject& opening = Child(go, "Opening");
    cell->openningObject = Ref<Transform>(&opening.transform());
    GameObject& body = Child(opening, "Body", {0.f, -CellHeight * 0.5f, 0.f});
    MeshRenderer& renderer = AddMesh(body, Mesh::HexPrism(0.47f, CellHeight, 0.05f), BoardLook::OpenCell());
    cell->renderer = Ref<Renderer>(&renderer);
    cell->normalMaterials = BoardLook::OpenCell();
    cell->lockedMaterials = BoardLook::LockedCell();

    GameObject& marker = Child(go, "Marker", {0.f, 0.01f, 0.f});
    auto* sparkle = marker.AddComponent<ParticleSystem>();
    sparkle->shape = ParticleShape::Circle;
    sparkle->shapeRadius = 0.4f;
    sparkle->rateOverTime = 14.f;
    sparkle->startLifetime = {0.6f, 1.f};
    sparkle->startSpeed = {0.4f, 0.8f};
    sparkle->startSize = {0.06f, 0.12f};
    sparkle->startColor = Color(1.f, 0.97f, 0.8f, 0.9f);
    sparkle->sizeOverLifetimeEnd = 0.f;
    sparkle->blend = ParticleBlend::Additive;
    GameObject& ring = Child(marker, "Ring");
    AddMesh(ring, Mesh::HexTile(0.44f, 0.02f, 0.01f), {BoardLook::Marker()});
    cell->selectableObject = Ref<ParticleSystem>(sparkle);
    marker.SetActive(false);
    JellyRig::AddToCell(go);
}

void BuildPiece(GameObject& go, int value) {
    auto* piece = go.AddComponent<NormalItem>();
    piece->itemType = ItemType::Normal;
    piece->Value = value;
    piece->gradient = BoardLook::Trail(BoardLook::PieceColour(value));
    AddFlippingTile(go, *piece, BoardLook::Piece(value));
    JellyRig::AddToPiece(go);
}

void BuildJoker(GameObject& go) {
    auto* joker = go.AddComponent<JokerItem>();
    joker->itemType = ItemType::Joker;
    joker->Value = 9;
    joker->gradient = BoardLook::Trail(Color::Hex(0xFFF1C4));
    MeshRenderer& tile = AddFlippingTile(go, *joker, BoardLook::Joker());
    joker->renderer = Ref<Renderer>(&tile);
    joker->normalMaterials = BoardLook::PieceMaterials();

    GameObject& burst = Child(go, "Convert", {0.f, TileLift, 0.f});
    auto* particle = burst.AddComponent<ParticleSystem>();
    particle->playOnAwake = false;
    particle->looping = false;
    particle->duration = 0.5f;
    particle->rateOverTime = 0.f;
    particle->bursts = {{0.f, 24}};
    particle->shape = ParticleShape::Sphere;
    particle->shapeRadius = 0.3f;
    particle->startLifetime = {0.4f, 0.7f};
    particle->startSpeed = {1.f, 2.f};
    particle->startSize = {0.08f, 0.16f};
    particle->blend = ParticleBlend::Additive;
    joker->particle = Ref<ParticleSystem>(particle);
    JellyRig::AddToPiece(go);
}

} // namespace

const Prefab& BoardPrefabs::Cell() {
    static const Prefab cell{"Grid", BuildCell};
    return cell;
}

const Prefab& BoardPrefabs::Piece(int value) {
    static const std::array<Prefab, BoardLook::ColourCount> pieces = [] {
        std::array<Prefab, BoardLook::ColourCount> made;
        for (int v = 1; v <= BoardLook::ColourCount; ++v)
            made[v - 1] = Prefab{"Piece_" + std::to_string(v), [v](GameObject& go) { BuildPiece(go, v); }};
        return made;
    }();
    return pieces.at(static_cast<size_t>(value - 1));
}

const Prefab& BoardPrefabs::Joker() {
    static const Prefab joker{"Joker", BuildJoker};
    return joker;
}
