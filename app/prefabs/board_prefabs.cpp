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
constexpr float BeamHeight = 2.4f;                    // over a tall neighbour's top

// Shows the border rim once the cell has been built from its code (before its first frame).
class BorderMark : public Component {
public:
    Ref<GameObject> rim;

protected:
    void Start() override {
        const GridItem* cell = GetComponent<GridItem>();
        if (rim && cell) rim->SetActive(cell->isBorder && !cell->IsClosed);
    }
};

// A burst in the piece's colour when it shrinks away in a clear: the piece had stood at full
// size, then falls under a third of it (a goal flight only halves it).
class ClearBurst : public Component {
public:
    Color colour;

protected:
    void LateUpdate() override {
        const float size = transform().localScale().x;
        if (size >= 0.95f) _stood = true;
        if (!_stood || _burst || size > 0.35f) return;
        _burst = true;
        GameObject* effect = GameObject::Create("ClearBurst");
        effect->transform().SetPosition(transform().position() + Vector3{0.f, TileLift, 0.f});
        auto* burst = effect->AddComponent<ParticleSystem>();
        burst->looping = false;
        burst->duration = 0.3f;
        burst->rateOverTime = 0.f;
        burst->bursts = {{0.f, 30}};
        burst->shape = ParticleShape::Sphere;
        burst->shapeRadius = 0.35f;
        burst->startLifetime = {0.5f, 0.9f};
        burst->startSpeed = {1.8f, 3.8f};
        burst->startSize = {0.2f, 0.38f};
        burst->startColor = Color::Lerp(colour, Color::white(), 0.2f);
        burst->gravityModifier = 0.5f;
        burst->drag = 1.8f;
        burst->sizeOverLifetimeEnd = 0.f;
        burst->simulationSpace = ParticleSpace::World;
        burst->blend = ParticleBlend::Additive;
        Destroy(effect, 1.2f);
    }

private:
    bool _stood = false, _burst = false;
};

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

    // The landing marker: a glowing outline, a soft fill and a beam that stands out above the
    // stacks around the cell, so the landing cell reads at a glance from anywhere on the board.
    GameObject& marker = Child(go, "Marker", {0.f, 0.01f, 0.f});
    auto* motes = marker.AddComponent<ParticleSystem>();
    motes->shape = ParticleShape::Circle;
    motes->shapeRadius = 0.35f;
    motes->rateOverTime = 10.f;
    motes->startLifetime = {0.6f, 1.f};
    motes->startSpeed = {0.6f, 1.2f};
    motes->startSize = {0.08f, 0.14f};
    motes->startColor = BoardLook::MarkerColour();
    motes->sizeOverLifetimeEnd = 0.f;
    motes->blend = ParticleBlend::Additive;
    AddMesh(Child(marker, "Outline", {0.f, 0.02f, 0.f}), Mesh::HexFrame(0.48f, 0.12f, 0.05f), {BoardLook::Marker()});
    AddMesh(Child(marker, "Fill"), Mesh::HexTile(0.38f, 0.02f, 0.01f), {BoardLook::MarkerFill()});
    AddMesh(Child(marker, "Beam", {0.f, BeamHeight * 0.5f, 0.f}), Mesh::Cylinder(0.2f, BeamHeight),
            {BoardLook::Beam()});
    cell->selectableObject = Ref<ParticleSystem>(motes);
    marker.SetActive(false);

    // A thin rim on border cells: the cells whose filling loses the level.
    GameObject& rim = Child(opening, "BorderRim", {0.f, 0.006f, 0.f}); // grows in with the cell
    AddMesh(rim, Mesh::HexFrame(0.41f, 0.035f, 0.012f), {BoardLook::BorderRim()});
    rim.SetActive(false);
    go.AddComponent<BorderMark>()->rim = Ref<GameObject>(&rim);
    JellyRig::AddToCell(go);
}

void BuildPiece(GameObject& go, int value) {
    auto* piece = go.AddComponent<NormalItem>();
    piece->itemType = ItemType::Normal;
    piece->Value = value;
    piece->gradient = BoardLook::Trail(BoardLook::PieceColour(value));
    AddFlippingTile(go, *piece, BoardLook::Piece(value));
    JellyRig::AddToPiece(go);
    go.AddComponent<ClearBurst>()->colour = BoardLook::PieceColour(value);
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
    go.AddComponent<ClearBurst>()->colour = Color::Hex(0xFFF1C4);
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
