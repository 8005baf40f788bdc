/*
 * Checks the sphere and ray queries of Physics against answers worked out by hand or by plane
 * geometry. Tests build colliders under the fixture's table or under a parent of their own, change
 * poses, shapes or active state and query at once, so such a change must show without a frame
 * passing, while destruction waits for Step. Expected lists are in creation order, which the tests
 * take from rising instance IDs. AddBoard keeps colliders at the same indexes as their positions,
 * so a test can find a cell by its place in the lattice.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "tests/engine/runtime_fixture.h"

using namespace engine;

namespace {

constexpr float Sqrt3 = 1.7320508f;

// The board's lattice: columns 0.866 apart along z, rows 1 apart along x, neighbouring columns
// shifted half a cell, recentred on the table. Radius 5 gives 5 columns of 3, 4, 5, 4, 3.
std::vector<Vector3> BoardPositions(bool withCentre) {
    // k is the middle column. h is the number of cells in column c and goes 3, 4, 5, 4, 3, which
    // makes 19 cells; the centre is the third of the middle column, at index 3 + 4 + 2 = 9.
    const int columns = 5, k = 2;
    std::vector<Vector3> positions;
    int h = k + 1;
    for (int c = 0; c < columns; ++c) {
        for (int i = 0; i < h; ++i) {
            if (!withCentre && c == k && i == h / 2) continue;
            positions.push_back({0.5f + (i - h * 0.5f), 0.f, 0.8660254f + (c * 0.8660254f - columns * 0.5f)});
        }
        h += c < k ? 1 : -1;
    }
    // The raw middle column lies at z = 0.866 + 1.732 - 2.5 = 0.098, so this subtraction is what
    // puts the centre on the table's origin. The lattice is symmetric, so leaving the centre out
    // does not move the mean, and the hole lies at the origin.
    Vector3 mean;
    for (Vector3 p : positions)
        mean += p;
    mean /= static_cast<float>(positions.size());
    for (Vector3& p : positions)
        p -= mean;
    return positions;
}

class PhysicsTest : public test::RuntimeFixture {
protected:
    // A cell as the board makes one: a child of the table with a vertical cylinder of radius 0.5.
    Collider* AddCell(Vector3 local) {
        GameObject* go = GameObject::Create("Cell", &table->transform());
        go->transform().SetLocalPosition(local);
        auto* c = go->AddComponent<CylinderCollider>();
        c->SetRadius(0.5f);
        c->SetHeight(0.2f);
        return c;
    }
    std::vector<Collider*> AddBoard(const std::vector<Vector3>& positions) {
        std::vector<Collider*> cells;
        for (Vector3 p : positions)
            cells.push_back(AddCell(p));
        return cells;
    }

    GameObject* table = GameObject::Create("Table");
};

// Gives the expected cells by distance between centres, without regard to collider shapes. Both
// bounds are exclusive, so a lo of 0 or more leaves out a cell at centre itself, and the input
// order is kept.
std::vector<Collider*> Near(const std::vector<Collider*>& cells, Vector3 centre, float lo, float hi) {
    std::vector<Collider*> out;
    for (Collider* c : cells) {
        float d = Vector3::Distance(c->transform().position(), centre);
        if (d > lo && d < hi) out.push_back(c);
    }
    return out;
}

} // namespace

TEST_F(PhysicsTest, NeighbourSphereFindsTheSixNeighboursInCreationOrder) {
    // Created in a scrambled order, so neither position nor distance order passes for creation order.
    std::vector<Vector3> positions = BoardPositions(true);
    std::reverse(positions.begin(), positions.begin() + 9);
    std::rotate(positions.begin(), positions.begin() + 5, positions.end());
    std::vector<Collider*> cells = AddBoard(positions);
    table->transform().SetPosition({3.f, 1.f, -2.f});
    table->transform().SetRotation(Quaternion::Euler(0.f, 37.f, 0.f));

    for (Collider* self : cells) {
        SCOPED_TRACE(self->GetInstanceID());
        Vector3 centre = self->transform().position();
        // Neighbours are 1 apart and the next ring is at 1.732. A sphere of 1.1 meets a neighbour,
        // whose side is 0.5 away, but not the next ring, whose side is 1.232 away.
        std::vector<Collider*> expected = Near(cells, centre, 0.5f, 1.05f);
        expected.push_back(self); // the query meets the cell's own collider too
        std::sort(expected.begin(), expected.end(),
                  [](Collider* a, Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
        EXPECT_EQ(Physics::OverlapSphere(centre, 1.1f), expected);
    }
    // The middle cell has the full first ring and the second ring at sqrt(3), which stays out.
    Collider* centreCell =
        cells[std::find(positions.begin(), positions.end(), BoardPositions(true)[9]) - positions.begin()];
    Vector3 middle = centreCell->transform().position();
    ASSERT_EQ(Near(cells, middle, Sqrt3 - 0.01f, Sqrt3 + 0.01f).size(), 6u);
    EXPECT_EQ(Physics::OverlapSphere(middle, 1.1f).size(), 7u) << "itself and six";

    // Turning the table between queries changes no order.
    std::vector<Collider*> before = Physics::OverlapSphere(middle, 1.1f);
    table->transform().RotateWorld({0.f, 90.f, 0.f});
    EXPECT_EQ(Physics::OverlapSphere(centreCell->transform().position(), 1.1f), before);
}

TEST_F(PhysicsTest, InactiveDisabledAndDestroyedCellsLeaveTheQuery) {
    std::vector<Vector3> positions = BoardPositions(true);
    std::vector<Collider*> cells = AddBoard(positions);
    Collider* centre = cells[9];
    Vector3 at = centre->transform().position();
    const std::vector<Collider*> all = Physics::OverlapSphere(at, 1.1f);
    ASSERT_EQ(all.size(), 7u);
    // The query returns cells 4, 5, 8, 9, 10, 13 and 14, so first and second are neighbours and
    // the centre itself stays in place.
    Collider* first = all[0];
    Collider* second = all[1];
    // Filters all without reordering it, so the comparisons check the order as well as the
    // membership.
    auto without = [&](std::initializer_list<Collider*> gone) {
        std::vector<Collider*> out;
        for (Collider* c : all)
            if (std::find(gone.begin(), gone.end(), c) == gone.end()) out.push_back(c);
        return out;
    };

    first->gameObject().SetActive(false);
    second->SetEnabled(false);
    EXPECT_EQ(Physics::OverlapSphere(at, 1.1f), without({first, second}));

    // Coming back, each takes its creation place again rather than the end of the list.
    first->gameObject().SetActive(true);
    second->SetEnabled(true);
    EXPECT_EQ(Physics::OverlapSphere(at, 1.1f), all);

    // An inactive parent takes its cells out too.
    table->SetActive(false);
    EXPECT_TRUE(Physics::OverlapSphere(at, 1.1f).empty());
    table->SetActive(true);

    Destroy(&first->gameObject());
    EXPECT_EQ(Physics::OverlapSphere(at, 1.1f), all) << "alive until the end of the frame";
    Step();
    EXPECT_EQ(Physics::OverlapSphere(at, 1.1f), without({first}));
}

TEST_F(PhysicsTest, SphereMeetsEachShapeByItsOwnGeometry) {
    struct Case {
        const char* what;
        ColliderShape::Kind kind;
        Vector3 parentEuler;
        Vector3 query;
        // The radii lie just either side of the gap. The rim query is 0.3 out and 0.3 up from the
        // edge, a gap of 0.424. The corner of the turned box reaches 0.707, which leaves 0.193 up
        // to 0.9. The sphere's gap is 1.039 - 0.5 = 0.539.
        float radius;
        bool meets;
    };
    // Shapes at the origin: a unit sphere and box, a cylinder of radius 0.5 and height 0.2.
    const Case cases[] = {
        {"cylinder side, just reached", ColliderShape::Kind::Cylinder, {}, {1.f, 0.f, 0.f}, 0.51f, true},
        {"cylinder side, short", ColliderShape::Kind::Cylinder, {}, {1.f, 0.f, 0.f}, 0.49f, false},
        {"cylinder top", ColliderShape::Kind::Cylinder, {}, {0.f, 0.5f, 0.f}, 0.41f, true},
        {"cylinder above its top", ColliderShape::Kind::Cylinder, {}, {0.f, 0.5f, 0.f}, 0.39f, false},
        // past the rim both ways: a box or a capsule would answer differently
        {"cylinder rim, short", ColliderShape::Kind::Cylinder, {}, {0.8f, 0.4f, 0.f}, 0.41f, false},
        {"cylinder rim", ColliderShape::Kind::Cylinder, {}, {0.8f, 0.4f, 0.f}, 0.43f, true},
        {"cylinder on its side", ColliderShape::Kind::Cylinder, {90.f, 0.f, 0.f}, {0.f, 0.f, 0.5f}, 0.41f, true},
        {"box face", ColliderShape::Kind::Box, {}, {0.9f, 0.f, 0.f}, 0.41f, true},
        {"turned box, short of its corner", ColliderShape::Kind::Box, {0.f, 45.f, 0.f}, {0.9f, 0.f, 0.f}, 0.18f, false},
        {"turned box corner", ColliderShape::Kind::Box, {0.f, 45.f, 0.f}, {0.9f, 0.f, 0.f}, 0.2f, true},
        {"sphere", ColliderShape::Kind::Sphere, {}, {0.6f, 0.6f, 0.6f}, 0.55f, true},
        {"sphere, short", ColliderShape::Kind::Sphere, {}, {0.6f, 0.6f, 0.6f}, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* parent = GameObject::Create("Parent");
        parent->transform().SetEulerAngles(c.parentEuler);
        GameObject* go = GameObject::Create("Shape", &parent->transform());
        Collider* collider = nullptr;
        if (c.kind == ColliderShape::Kind::Cylinder) {
            auto* cyl = go->AddComponent<CylinderCollider>();
            cyl->SetHeight(0.2f);
            collider = cyl;
        } else if (c.kind == ColliderShape::Kind::Box) {
            collider = go->AddComponent<BoxCollider>();
        } else {
            collider = go->AddComponent<SphereCollider>();
        }
        std::vector<Collider*> found = Physics::OverlapSphere(c.query, c.radius);
        EXPECT_EQ(found.size() == 1 && found[0] == collider, c.meets);
        Destroy(parent);
        // The destroyed shape stays in queries until the frame ends; without this step the next
        // case could find two colliders at the origin.
        Step();
    }
}

TEST_F(PhysicsTest, ShapeAndPoseChangesReachTheNextQuery) {
    Collider* cell = AddCell({});
    auto* cylinder = static_cast<CylinderCollider*>(cell);
    // The query sphere spans x from 1.1 to 1.3, so the cell, with its side at 0.5, must grow or
    // move to be met.
    const Vector3 probe{1.2f, 0.f, 0.f};
    EXPECT_TRUE(Physics::OverlapSphere(probe, 0.1f).empty());
    cylinder->SetRadius(1.15f);
    EXPECT_EQ(Physics::OverlapSphere(probe, 0.1f).size(), 1u);
    cylinder->SetRadius(0.5f);
    table->transform().SetLocalScale({3.f, 1.f, 3.f}); // a scaled parent widens the cylinder
    EXPECT_EQ(Physics::OverlapSphere(probe, 0.1f).size(), 1u);
    table->transform().SetLocalScale(Vector3::one());
    cell->transform().SetLocalPosition({1.f, 0.f, 0.f});
    EXPECT_EQ(Physics::OverlapSphere(probe, 0.1f).size(), 1u);
    // The offset cancels the cell's position of 1, so the cylinder is back at the origin with its
    // side at 0.5.
    cylinder->SetCenter({-1.f, 0.f, 0.f});
    EXPECT_TRUE(Physics::OverlapSphere(probe, 0.1f).empty());
}

TEST_F(PhysicsTest, RayWritesAtMostTheBufferSizeInCreationOrder) {
    // Fifteen cells in a line under the ray, created far to near.
    std::vector<Collider*> cells;
    // cells[i] ends up at z = -(15 - i), so its near side is 15 - i - 0.5 along the ray: 14.5 for
    // the first and 0.5 for the last.
    for (int i = 15; i >= 1; --i)
        cells.push_back(AddCell({0.f, 0.f, -1.f * i}));
    std::array<RaycastHit, 11> records{};
    records[10].distance = -1.f; // past the buffer handed over

    // Fifteen cells are hit and ten fit. The ten kept are the first created, which here are the
    // farthest, so the buffer is not filled nearest first.
    int n = Physics::RaycastNonAlloc(Ray({}, Vector3::back()), std::span(records).first(10), 100.f);
    ASSERT_EQ(n, 10);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].collider.get(), cells[i]);
        EXPECT_NEAR(records[i].distance, 15.f - i - 0.5f, 1e-4f);
    }
    EXPECT_EQ(records[10].distance, -1.f);
    EXPECT_FALSE(records[10].collider);

    EXPECT_EQ(Physics::RaycastNonAlloc(Ray({}, Vector3::back()), std::span(records).first(0), 100.f), 0);
    // The near sides within reach are at 0.5, 1.5, 2.5, 3.5 and 4.5; the next is at 5.5.
    EXPECT_EQ(Physics::RaycastNonAlloc(Ray({}, Vector3::back()), records, 5.f), 5) << "within 5 units";

    RaycastHit nearest;
    ASSERT_TRUE(Physics::Raycast(Ray({}, Vector3::back()), nearest));
    EXPECT_EQ(nearest.collider.get(), cells.back());
    EXPECT_NEAR(nearest.distance, 0.5f, 1e-5f);
    EXPECT_NEAR(nearest.point.z, -0.5f, 1e-5f);
}

TEST_F(PhysicsTest, SelectionRayMeetsTheCellsUnderItAsTheTableTurns) {
    std::vector<Vector3> positions = BoardPositions(false);
    std::vector<Collider*> cells = AddBoard(positions);
    table->transform().SetPosition({2.f, 0.5f, 1.f});
    // The ray starts in the hole left by the missing centre, 1 away from the nearest cell centres,
    // so it begins outside every cell.
    const Ray ray(table->transform().position(), Vector3::back());
    const float maxDistance = 2.f; // reaches into the board, not across it

    for (float angle : {0.f, 10.f, 30.f, 45.f, 90.f, 133.f, 200.f, -71.f}) {
        SCOPED_TRACE(angle);
        table->transform().SetRotation(Quaternion::Euler(0.f, angle, 0.f));
        float s = std::sin(angle * Mathf::Deg2Rad), c = std::cos(angle * Mathf::Deg2Rad);

        std::array<RaycastHit, 10> hits{};
        int n = Physics::RaycastNonAlloc(ray, hits, maxDistance);
        std::vector<Collider*> hitCells;
        for (int i = 0; i < n; ++i)
            hitCells.push_back(hits[i].collider.get());

        int definite = 0;
        for (size_t i = 0; i < cells.size(); ++i) {
            // A positive turn carries +Z toward +X.
            Vector3 p = positions[i];
            // Turns the local position by hand about the y axis. The table's position is left out
            // because the ray starts there: x is the sideways offset from the ray and -z the
            // distance along it.
            float x = p.x * c + p.z * s, z = -p.x * s + p.z * c;
            // A cell centred at x = 0, z = -1.732 is entered at 1.732 - 0.5 = 1.232. The max keeps
            // the root defined for cells more than 0.5 to the side, which expectHit then rules
            // out.
            float entry = -z - std::sqrt(std::max(0.25f - x * x, 0.f));
            // Grazing and end-of-reach cells are left out because rounding decides them: at angle
            // 0 two cells ahead lie at x = -0.5 and 0.5 and are just touched.
            if (std::fabs(std::fabs(x) - 0.5f) < 1e-3f || std::fabs(entry - maxDistance) < 1e-3f) continue;
            bool expectHit = std::fabs(x) < 0.5f && entry >= 0.f && entry <= maxDistance;
            auto found = std::find(hitCells.begin(), hitCells.end(), cells[i]);
            SCOPED_TRACE(i);
            EXPECT_EQ(found != hitCells.end(), expectHit);
            if (expectHit && found != hitCells.end()) {
                const RaycastHit& hit = hits[found - hitCells.begin()];
                EXPECT_NEAR(hit.distance, entry, 1e-4f);
                EXPECT_NEAR(Vector3::Distance(hit.point, ray.GetPoint(entry)), 0.f, 1e-4f);
                ++definite;
            }
        }
        // Guards against an angle at which no cell was both expected and found, which would leave
        // the distances unchecked.
        EXPECT_GT(definite, 0);
        EXPECT_TRUE(std::is_sorted(hitCells.begin(), hitCells.end(),
                                   [](Collider* a, Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); }));
    }
}

TEST_F(PhysicsTest, RayAgainstTurnedAndScaledShapes) {
    struct Case {
        const char* what;
        ColliderShape::Kind kind;
        Vector3 parentEuler;
        float parentScale;
        Vector3 rayOrigin;
        // Measured from the ray's origin to the point of entry: 3 - 0.5 = 2.5 for the sphere, 3 -
        // 1 = 2 at scale 2. The turned box met 0.6 off centre has 0.707 - 0.6 = 0.107 left in
        // front of its middle, so 2.893. A ray that starts inside a shape counts as no hit.
        float distance; // < 0: no hit
    };
    // Each shape sits at (0, 0, -3); rays run along -Z.
    const Case cases[] = {
        {"sphere", ColliderShape::Kind::Sphere, {}, 1.f, {}, 2.5f},
        {"sphere off the ray", ColliderShape::Kind::Sphere, {}, 1.f, {0.6f, 0.f, 0.f}, -1.f},
        {"scaled sphere", ColliderShape::Kind::Sphere, {}, 2.f, {}, 2.f},
        {"ray from inside", ColliderShape::Kind::Sphere, {}, 1.f, {0.f, 0.f, -3.f}, -1.f},
        {"box face", ColliderShape::Kind::Box, {}, 1.f, {}, 2.5f},
        {"ray from inside a box", ColliderShape::Kind::Box, {}, 1.f, {0.f, 0.f, -3.2f}, -1.f},
        {"box edge missed", ColliderShape::Kind::Box, {}, 1.f, {0.6f, 0.f, 0.f}, -1.f},
        {"turned box corner", ColliderShape::Kind::Box, {0.f, 45.f, 0.f}, 1.f, {}, 3.f - 0.70710678f},
        {"turned box off centre", ColliderShape::Kind::Box, {0.f, 45.f, 0.f}, 1.f, {0.6f, 0.f, 0.f}, 2.89289f},
        {"upright cylinder side", ColliderShape::Kind::Cylinder, {}, 1.f, {}, 2.5f},
        {"ray from inside a cylinder", ColliderShape::Kind::Cylinder, {}, 1.f, {0.f, 0.9f, -3.2f}, -1.f},
        {"ray over the cylinder", ColliderShape::Kind::Cylinder, {}, 1.f, {0.f, 1.2f, 0.f}, -1.f},
        {"cylinder turned onto the ray", ColliderShape::Kind::Cylinder, {90.f, 0.f, 0.f}, 1.f, {}, 2.f},
        {"turned cylinder cap edge", ColliderShape::Kind::Cylinder, {90.f, 0.f, 0.f}, 1.f, {0.f, 0.4f, 0.f}, 2.f},
        {"beyond the reach", ColliderShape::Kind::Sphere, {}, 1.f, {0.f, 0.f, 3.f}, -1.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* parent = GameObject::Create("Parent");
        parent->transform().SetPosition({0.f, 0.f, -3.f});
        parent->transform().SetEulerAngles(c.parentEuler);
        parent->transform().SetLocalScale(Vector3::one() * c.parentScale);
        GameObject* go = GameObject::Create("Shape", &parent->transform());
        if (c.kind == ColliderShape::Kind::Cylinder) {
            auto* cyl = go->AddComponent<CylinderCollider>();
            // Half of this is 1, so a ray at y = 0.9 lies within an upright cylinder's height and
            // one at 1.2 passes over it. Turned onto the ray, the cylinder has its cap at 3 - 1 =
            // 2.
            cyl->SetHeight(2.f);
        } else if (c.kind == ColliderShape::Kind::Box) {
            go->AddComponent<BoxCollider>();
        } else {
            go->AddComponent<SphereCollider>();
        }
        RaycastHit hit;
        // The last case depends on the reach of 5: from z = 3 the sphere begins at 5.5.
        bool didHit = Physics::Raycast(Ray(c.rayOrigin, Vector3::back()), hit, 5.f);
        EXPECT_EQ(didHit, c.distance >= 0.f);
        if (didHit && c.distance >= 0.f) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        }
        Destroy(parent);
        Step();
    }
}
