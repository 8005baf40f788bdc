/*
 * Generates the engine's basic solids as indexed triangles. The public builders go through Cached,
 * which runs a build function once per key, calls Finish and keeps the mesh for the rest of the
 * run. The build functions append through AddVertex, AddTriangle and AddQuad, which settle normals
 * and winding, so a builder needs to supply just positions and an outward direction. Prism shapes
 * share BuildPrism, while HexFrame and Ring share BuildFrame.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <functional>
#include <map>

#include "engine/mathf.h"

namespace engine {
namespace {

// A cache by name: the builders' arguments printed into the name.
std::shared_ptr<const Mesh> Cached(const std::string& key, const std::function<void(Mesh&)>& build) {
    // The key must contain each argument that affects the geometry, since a hit returns the stored
    // mesh without calling build. The map holds a reference, so a mesh outlives the renderers that
    // use it.
    static std::map<std::string, std::shared_ptr<const Mesh>> cache;
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = key;
    build(*mesh);
    // Finish has to follow build because it measures the vertices and fills in a missing submesh.
    mesh->Finish();
    cache[key] = mesh;
    return mesh;
}

uint32_t AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 uv) {
    // Callers may pass sums of directions as the normal; it is brought to unit length here.
    m.vertices.push_back({p, n.normalized(), uv});
    return static_cast<uint32_t>(m.vertices.size() - 1);
}

// Winds the triangle so it faces `outward`: the renderer culls by screen winding, and in our
// left-handed frame a face seen from outside runs clockwise in the algebraic sense.
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c, Vector3 outward) {
    Vector3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
    // Callers may give corners in either direction. For (0,0,0), (1,0,0), (0,1,0) the cross
    // product is +Z, so with outward +Z the last two are swapped.
    if (Vector3::Dot(Vector3::Cross(pb - pa, pc - pa), outward) > 0.f) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

void AddQuad(Mesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vector3 outward) {
    // The quad is split along a-c, so the corners must follow its rim in order, in either
    // direction; a crossed order would fold it.
    AddTriangle(m, a, b, c, outward);
    AddTriangle(m, a, c, d, outward);
}

// One point of the cross-section, from the top centre outward and down: its distance from the
// axis (an apothem for flat sides), its height and its normal in (outward, up) terms.
struct ProfilePoint {
    float offset, y, normalOut, normalUp;
};

std::vector<ProfilePoint> RoundedEdge(float apothem, float yEdge, float radius, int segments, bool top) {
    std::vector<ProfilePoint> points;
    for (int i = 0; i <= segments; ++i) {
        // phi sweeps a quarter circle in segments + 1 points, so segments must be at least 1. With
        // apothem 1, top edge 0.5, radius 0.2 and two segments, the middle point is at offset 0.8
        // + 0.141 = 0.941 and height 0.3 + 0.141 = 0.441.
        float phi = (Mathf::PI * 0.5f) * static_cast<float>(i) / static_cast<float>(segments);
        float s = std::sin(phi), c = std::cos(phi);
        // Both cases run downward: the top one starts at the cap's rim and ends on the wall, the
        // bottom one starts on the wall and ends at the underside.
        if (top)
            points.push_back({apothem - radius + radius * s, yEdge - radius + radius * c, s, c});
        else
            points.push_back({apothem - radius + radius * c, yEdge + radius - radius * s, c, -s});
    }
    return points;
}

void BuildPrism(Mesh& m, const PrismShape& shape) {
    const int n = std::max(shape.sides, 3);
    // From 32 sides on, the prism is shaded as a smooth round body and the apothem serves as its
    // radius.
    const bool round = n >= 32;
    const float half = shape.height * 0.5f;
    // Each bevel is limited to half the height, so the two cannot overlap, and to the apothem, so
    // a cap's radius cannot go negative.
    const float topBevel = std::clamp(shape.bevel, 0.f, std::min(shape.apothem, half));
    const float bottomBevel = std::clamp(shape.bottomBevel, 0.f, std::min(shape.apothem, half));
    const int segments = std::max(shape.bevelSegments, 1);
    // Hexagon corners at 30 + 60k degrees from +X in the XZ plane: pointy along Z.
    const float startAngle = Mathf::PI / static_cast<float>(n) * (n == 6 ? 1.f : 0.f);
    // The apothem reaches the middle of a flat side and corners lie farther out: for a hexagon 1 /
    // cos(30 degrees) = 1.155 times as far.
    const float cornerScale = round ? 1.f : 1.f / std::cos(Mathf::PI / static_cast<float>(n));
    auto cornerDir = [&](int k) {
        float a = startAngle + 2.f * Mathf::PI * static_cast<float>(k) / static_cast<float>(n);
        return Vector3{std::cos(a), 0.f, std::sin(a)};
    };

    // Strips of the profile; quads join consecutive points of a strip only, so walls keep hard
    // edges where the bevel is zero.
    std::vector<std::vector<ProfilePoint>> bodyStrips;
    // The top bevel is kept apart from the body strips because it belongs to the second submesh.
    std::vector<ProfilePoint> topStrip;
    if (topBevel > 0.f) topStrip = RoundedEdge(shape.apothem, half, topBevel, segments, true);
    std::vector<ProfilePoint> wall{{shape.apothem, half - topBevel, 1.f, 0.f},
                                   {shape.apothem, -half + bottomBevel, 1.f, 0.f}};
    bodyStrips.push_back(wall);
    if (bottomBevel > 0.f) bodyStrips.push_back(RoundedEdge(shape.apothem, -half, bottomBevel, segments, false));

    auto emitStrip = [&](const std::vector<ProfilePoint>& strip) {
        // Without a top bevel the strip is empty and nothing is added.
        if (strip.size() < 2) return;
        if (round) {
            std::vector<uint32_t> prev, cur;
            for (size_t j = 0; j < strip.size(); ++j) {
                cur.clear();
                // One extra column repeats the first position with u = 1; sharing column 0 would
                // squeeze the whole texture backwards into the last side.
                for (int k = 0; k <= n; ++k) {
                    Vector3 d = cornerDir(k % n);
                    const ProfilePoint& p = strip[j];
                    cur.push_back(AddVertex(m, d * p.offset + Vector3{0, p.y, 0},
                                            d * p.normalOut + Vector3{0, p.normalUp, 0},
                                            {static_cast<float>(k) / n, p.y / shape.height + 0.5f}));
                }
                if (j > 0)
                    for (int k = 0; k < n; ++k) {
                        // This average direction is used for winding alone; the shading normals
                        // were stored with the vertices.
                        Vector3 out = (cornerDir(k) + cornerDir(k + 1)) * 0.5f * strip[j].normalOut +
                                      Vector3{0, strip[j].normalUp + strip[j - 1].normalUp, 0} * 0.5f;
                        AddQuad(m, prev[k], prev[k + 1], cur[k + 1], cur[k], out);
                    }
                std::swap(prev, cur);
            }
            return;
        }
        // Each flat side gets vertices of its own, so its normals are not shared with the
        // neighbours and the vertical edges stay sharp. Along the bevel the normal still turns
        // from row to row, which makes it look rounded.
        for (int s = 0; s < n; ++s) {
            Vector3 c0 = cornerDir(s), c1 = cornerDir(s + 1);
            Vector3 faceOut = ((c0 + c1) * 0.5f).normalized();
            uint32_t p0 = 0, p1 = 0;
            for (size_t j = 0; j < strip.size(); ++j) {
                const ProfilePoint& p = strip[j];
                float r = p.offset * cornerScale;
                Vector3 normal = faceOut * p.normalOut + Vector3{0, p.normalUp, 0};
                float v = p.y / shape.height + 0.5f;
                uint32_t a = AddVertex(m, c0 * r + Vector3{0, p.y, 0}, normal, {0.f, v});
                uint32_t b = AddVertex(m, c1 * r + Vector3{0, p.y, 0}, normal, {1.f, v});
                if (j > 0) AddQuad(m, p0, p1, b, a, normal);
                p0 = a;
                p1 = b;
            }
        }
    };
    auto emitCap = [&](float offset, float y, bool up) {
        Vector3 normal{0, up ? 1.f : -1.f, 0};
        float r = offset * cornerScale;
        // Caps use fresh vertices with a straight up or down normal, joined as a fan around the
        // centre. The picture is laid over the corner circle, so a corner in direction +X has u =
        // 1 whatever the size.
        uint32_t centre = AddVertex(m, {0, y, 0}, normal, {0.5f, 0.5f});
        std::vector<uint32_t> ring;
        for (int k = 0; k < n; ++k) {
            Vector3 d = cornerDir(k);
            ring.push_back(AddVertex(m, d * r + Vector3{0, y, 0}, normal, {0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f}));
        }
        for (int k = 0; k < n; ++k)
            AddTriangle(m, centre, ring[k], ring[(k + 1) % n], normal);
    };

    // The order of emission defines the submeshes, which are index ranges: first walls, bottom
    // bevel and bottom cap, then top bevel and top cap. Moving a call across topStart would change
    // which submesh its triangles belong to.
    uint32_t bodyStart = static_cast<uint32_t>(m.indices.size());
    for (const auto& strip : bodyStrips)
        emitStrip(strip);
    emitCap(shape.apothem - bottomBevel, -half, false);
    uint32_t topStart = static_cast<uint32_t>(m.indices.size());
    emitStrip(topStrip);
    emitCap(shape.apothem - topBevel, half, true);
    uint32_t end = static_cast<uint32_t>(m.indices.size());
    m.subMeshes = {{bodyStart, topStart - bodyStart}, {topStart, end - topStart}};
}

} // namespace

void Mesh::Finish() {
    static uint64_t counter = 0;
    // Serials start at 1, which leaves 0 free for LastDrawnFrame to mean no mesh.
    serial = ++counter;
    // A builder that set no submeshes gets one covering all indices; BuildPrism sets two and they
    // are kept.
    if (subMeshes.empty()) subMeshes.push_back({0, static_cast<uint32_t>(indices.size())});
    // front() on an empty vector is undefined, so an empty mesh leaves here with its bounds
    // untouched.
    if (vertices.empty()) return;
    // The bounds start from a real vertex, not from zero, so a mesh away from the origin does not
    // get a box stretched to it.
    boundsMin = boundsMax = vertices.front().position;
    for (const MeshVertex& v : vertices) {
        boundsMin = {std::min(boundsMin.x, v.position.x), std::min(boundsMin.y, v.position.y),
                     std::min(boundsMin.z, v.position.z)};
        boundsMax = {std::max(boundsMax.x, v.position.x), std::max(boundsMax.y, v.position.y),
                     std::max(boundsMax.z, v.position.z)};
    }
}

std::shared_ptr<const Mesh> Mesh::Prism(const PrismShape& s) {
    // Sizes are printed to four decimals, so 0.50001 and 0.50002 give the same key and share
    // whichever mesh was built first.
    std::string key = fmt::format("Prism {} {:.4f} {:.4f} {:.4f} {:.4f} {}", s.sides, s.apothem, s.height, s.bevel,
                                  s.bottomBevel, s.bevelSegments);
    return Cached(key, [&](Mesh& m) { BuildPrism(m, s); });
}

std::shared_ptr<const Mesh> Mesh::HexPrism(float apothem, float height, float bevel) {
    // No bottomBevel is passed, so PrismShape's own default applies; HexTile sets both bevels.
    return Prism({.sides = 6, .apothem = apothem, .height = height, .bevel = bevel, .bevelSegments = 3});
}

std::shared_ptr<const Mesh> Mesh::HexTile(float apothem, float height, float bevel) {
    return Prism(
        {.sides = 6, .apothem = apothem, .height = height, .bevel = bevel, .bottomBevel = bevel, .bevelSegments = 3});
}

std::shared_ptr<const Mesh> Mesh::Cylinder(float radius, float height, float bevel) {
    // 48 sides is above the limit of 32 in BuildPrism, so the wall is shaded smoothly.
    return Prism({.sides = 48, .apothem = radius, .height = height, .bevel = bevel, .bevelSegments = 4});
}

// A flat frame over a regular polygon (corners as the prisms', pointy along Z for a hexagon):
// the top, bottom, outer and inner walls of each side.
static void BuildFrame(Mesh& m, int sides, float apothem, float width, float height) {
    const float half = height * 0.5f;
    const float step = 2.f * Mathf::PI / static_cast<float>(sides);
    const float toCorner = 1.f / std::cos(step * 0.5f);
    // A width of the apothem or more brings the inner edge to 0 and closes the hole instead of
    // turning it inside out.
    const float outer = apothem * toCorner, inner = std::max(apothem - width, 0.f) * toCorner;
    const float startAngle = sides == 6 ? step * 0.5f : 0.f;
    const Vector3 up = Vector3::up(), down = -up;
    auto face = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 normal) {
        // Four new vertices per face keep the edges hard. The order in which the AddVertex
        // arguments run is unspecified, but that changes just the numbering, as each returned
        // index stays with its corner.
        AddQuad(m, AddVertex(m, a, normal, {0, 0}), AddVertex(m, b, normal, {1, 0}), AddVertex(m, c, normal, {1, 1}),
                AddVertex(m, d, normal, {0, 1}), normal);
    };
    for (int k = 0; k < sides; ++k) {
        const float a0 = startAngle + step * static_cast<float>(k), a1 = a0 + step;
        const Vector3 d0{std::cos(a0), 0.f, std::sin(a0)}, d1{std::cos(a1), 0.f, std::sin(a1)};
        // The sum of the two corner directions points through the middle of the side; it serves
        // the outer wall, and negated the inner wall, which faces the axis.
        const Vector3 side = (d0 + d1).normalized();
        const Vector3 o0 = d0 * outer, o1 = d1 * outer, i0 = d0 * inner, i1 = d1 * inner;
        face(o0 + up * half, o1 + up * half, i1 + up * half, i0 + up * half, up);
        face(o0 + down * half, o1 + down * half, i1 + down * half, i0 + down * half, down);
        face(o0 + down * half, o1 + down * half, o1 + up * half, o0 + up * half, side);
        face(i0 + down * half, i1 + down * half, i1 + up * half, i0 + up * half, -side);
    }
}

std::shared_ptr<const Mesh> Mesh::HexFrame(float apothem, float width, float height) {
    return Cached(fmt::format("HexFrame {:.4f} {:.4f} {:.4f}", apothem, width, height),
                  [&](Mesh& m) { BuildFrame(m, 6, apothem, width, height); });
}

std::shared_ptr<const Mesh> Mesh::Ring(float radius, float width, float height) {
    // The radius is measured to the middle of each of the 32 flat sides; the corners lie about 0.5
    // percent farther out.
    return Cached(fmt::format("Ring {:.4f} {:.4f} {:.4f}", radius, width, height),
                  [&](Mesh& m) { BuildFrame(m, 32, radius, width, height); });
}

std::shared_ptr<const Mesh> Mesh::Sphere(float radius) {
    return Cached(fmt::format("Sphere {:.4f}", radius), [&](Mesh& m) {
        const int rings = 16, segments = 24;
        for (int i = 0; i <= rings; ++i) {
            float v = static_cast<float>(i) / rings;
            float theta = v * Mathf::PI;
            // Each of the 17 rows has 25 vertices, the last repeating the first position with u =
            // 1 for the texture seam.
            for (int j = 0; j <= segments; ++j) {
                float u = static_cast<float>(j) / segments;
                float phi = u * 2.f * Mathf::PI;
                Vector3 n{std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)};
                AddVertex(m, n * radius, n, {u, 1.f - v});
            }
        }
        for (int i = 0; i < rings; ++i)
            for (int j = 0; j < segments; ++j) {
                // b is the next vertex in the row, c and d are the ones below: for i = 1, j = 2
                // the four are 27, 28, 52 and 53.
                uint32_t a = i * (segments + 1) + j, b = a + 1, c = a + segments + 1, d = c + 1;
                Vector3 out = m.vertices[a].normal + m.vertices[d].normal;
                // At a pole one edge of the cell shrinks to a point, so the triangle containing
                // that edge would have no area and is left out.
                if (i > 0) AddTriangle(m, a, b, d, out);
                if (i < rings - 1) AddTriangle(m, a, d, c, out);
            }
    });
}

std::shared_ptr<const Mesh> Mesh::Quad() {
    return Cached("Quad", [](Mesh& m) {
        // The quad faces -Z, towards a camera that looks along +Z, so it is visible without being
        // turned.
        Vector3 n{0, 0, -1};
        uint32_t a = AddVertex(m, {-0.5f, -0.5f, 0}, n, {0, 0});
        uint32_t b = AddVertex(m, {0.5f, -0.5f, 0}, n, {1, 0});
        uint32_t c = AddVertex(m, {0.5f, 0.5f, 0}, n, {1, 1});
        uint32_t d = AddVertex(m, {-0.5f, 0.5f, 0}, n, {0, 1});
        AddQuad(m, a, b, c, d, n);
    });
}

std::shared_ptr<const Mesh> Mesh::Cube() {
    return Cached("Cube", [](Mesh& m) {
        const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
        for (Vector3 n : normals) {
            // u must not be parallel to n, or the cross product would be zero; the Y faces
            // therefore use X. The four corners are not shared between faces, which gives 24
            // vertices and sharp edges.
            Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
            Vector3 v = Vector3::Cross(n, u);
            Vector3 c = n * 0.5f;
            uint32_t a = AddVertex(m, c - u * 0.5f - v * 0.5f, n, {0, 0});
            uint32_t b = AddVertex(m, c + u * 0.5f - v * 0.5f, n, {1, 0});
            uint32_t d = AddVertex(m, c + u * 0.5f + v * 0.5f, n, {1, 1});
            uint32_t e = AddVertex(m, c - u * 0.5f + v * 0.5f, n, {0, 1});
            AddQuad(m, a, b, d, e, n);
        }
    });
}

} // namespace engine
