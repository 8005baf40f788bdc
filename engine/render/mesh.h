// engine/render/mesh.h
// Triangle meshes made in code: the hex prism and hex tile of the board, a cylinder (the table),
// a sphere, a quad, a cube, and flat hexagonal or round frames. A mesh is immutable once built
// and shared by every renderer that draws it (std::shared_ptr<const Mesh>); the builders cache by
// their arguments, so asking twice gives the same mesh and the GPU keeps one copy. A mesh may
// have sub-meshes, each drawn with the renderer's material of the same index. Units: world
// units, centred on the origin.
//   renderer->mesh = Mesh::HexPrism({.apothem = 0.48f, .height = 0.3f, .bevel = 0.05f});
//   renderer->sharedMaterials = {rim, top};   // sub-mesh 0 body, 1 top face
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/vector3.h"

namespace engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

struct SubMesh {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

// A prism over a regular polygon, with optionally rounded top and bottom edges. Hexagons are
// pointy along Z, so their flat sides face +-X: cells 2 x apothem apart along X touch.
struct PrismShape {
    int sides = 6;           // 6 for a hexagon; 32 and more read as round
    float apothem = 0.5f;    // centre to the middle of a side (the radius when round)
    float height = 0.3f;     // from -height/2 to +height/2
    float bevel = 0.f;       // radius of the rounded top edge
    float bottomBevel = 0.f; // radius of the rounded bottom edge
    int bevelSegments = 3;   // steps along each rounded edge
    bool operator==(const PrismShape&) const = default;
};

class Mesh {
public:
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    Vector3 boundsMin, boundsMax;
    uint64_t serial = 0; // set by Finish: the GPU copy is keyed by it

    // Sub-mesh 0: walls, rounded edges below the top and the bottom face; 1: the top face and
    // its rounded edge.
    static std::shared_ptr<const Mesh> Prism(const PrismShape& shape);
    // A board cell: a hexagon with a rounded top edge.
    static std::shared_ptr<const Mesh> HexPrism(float apothem = 0.5f, float height = 0.3f, float bevel = 0.04f);
    // A stacked piece: a thick hexagonal tile rounded at both edges.
    static std::shared_ptr<const Mesh> HexTile(float apothem = 0.45f, float height = 0.17f, float bevel = 0.05f);
    static std::shared_ptr<const Mesh> Cylinder(float radius = 0.5f, float height = 1.f, float bevel = 0.f);
    // A hexagonal frame lying flat, corners as a cell's: `apothem` to its outer sides, `width`
    // inward from there, from -height/2 to +height/2. Outlines a cell.
    static std::shared_ptr<const Mesh> HexFrame(float apothem = 0.5f, float width = 0.06f, float height = 0.02f);
    // The same frame round: a flat ring of outer `radius`.
    static std::shared_ptr<const Mesh> Ring(float radius = 0.5f, float width = 0.06f, float height = 0.02f);
    static std::shared_ptr<const Mesh> Sphere(float radius = 0.5f);
    // 1 x 1 in the XY plane, facing -Z (towards a camera that looks along +Z).
    static std::shared_ptr<const Mesh> Quad();
    static std::shared_ptr<const Mesh> Cube();

    // Builds from the vertices and indices: one sub-mesh over all when none was given, bounds.
    void Finish();
};

} // namespace engine
