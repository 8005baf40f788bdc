/*
 * Checks the rotation conventions of Quaternion, then how Transform and GameObject behave in a
 * hierarchy. The quaternion tests are plain calculations, while the TransformTest cases create
 * objects in the runtime that the fixture provides. Positions are compared with a small tolerance,
 * since they pass through float rotations. Only the destruction test needs a frame step; the other
 * results are read straight after the calls.
 */
#include <gtest/gtest.h>

#include "engine/transform.h"
#include "tests/engine/runtime_fixture.h"

using namespace engine;

namespace {

class TransformTest : public engine::test::RuntimeFixture {};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

} // namespace

TEST(QuaternionTest, EulerFollowsTheLeftHandedFrame) {
    struct Case {
        Vector3 euler, in, out;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()}, // yaw turns forward to the right
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},  // pitch tips forward down
        {{0, 0, 90}, Vector3::right(), Vector3::up()},      // roll turns right to up
        {{0, 180, 0}, Vector3::forward(), Vector3::back()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.euler.x) + "," + testing::PrintToString(c.euler.y));
        ExpectNear(Quaternion::Euler(c.euler) * c.in, c.out);
    }
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {45, 0, 0}, {350, 15, 200}};
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        // One rotation can come back as other Euler angles, and q and -q turn alike, so the angles
        // are not compared. An absolute dot product near 1 means the same rotation.
        EXPECT_NEAR(std::fabs(Quaternion::Dot(q, back)), 1.f, 1e-4f);
    }
}

TEST(QuaternionTest, LookRotationToleratesAZeroDirection) {
    // A zero vector has no direction to normalise, so the answer is exactly the identity and not
    // NaN.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    ExpectNear(Quaternion::LookRotation(Vector3::right()) * Vector3::forward(), Vector3::right());
    ExpectNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up());
}

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    Transform& table = GameObject::Create("Table")->transform();
    table.SetPosition({1, 0, 0});
    table.SetRotation(Quaternion::Euler(0, 90, 0));
    table.SetLocalScale({2, 2, 2});
    Transform& cell = GameObject::Create("Cell", &table)->transform();
    cell.SetLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw to (2, 0, 0) and shifted by
    // the table's (1, 0, 0), which gives (3, 0, 0).
    ExpectNear(cell.position(), {3, 0, 0});
    ExpectNear(cell.forward(), Vector3::right());
    ExpectNear(table.InverseTransformPoint(cell.position()), {0, 0, 1});
    ExpectNear(table.TransformPoint(table.InverseTransformPoint({5, 1, -2})), {5, 1, -2});
}

TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    Transform& parent = GameObject::Create("P")->transform();
    parent.SetPosition({0, 5, 0});
    parent.SetRotation(Quaternion::Euler(0, 45, 0));
    for (auto stays : {WorldPositionStays::Yes, WorldPositionStays::No}) {
        Transform& child = GameObject::Create("C")->transform();
        // The child has no parent yet, so its world and local positions are both (1, 2, 3). Yes
        // must keep the first through the reparenting, No the second.
        child.SetPosition({1, 2, 3});
        child.SetParent(&parent, stays);
        if (stays == WorldPositionStays::Yes)
            ExpectNear(child.position(), {1, 2, 3});
        else
            ExpectNear(child.localPosition(), {1, 2, 3});
        EXPECT_EQ(child.parent(), &parent);
    }
    EXPECT_EQ(parent.childCount(), 2);
}

TEST_F(TransformTest, DeactivatingAParentHidesChildrenFromLookups) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("Leaf", &parent->transform());
    EXPECT_TRUE(child->activeInHierarchy());
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // Deactivating the parent leaves the child's own flag alone. The global Find skips the
    // inactive child, but a search from the parent's transform still reaches it.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(GameObject::Find("Leaf"), nullptr);
    EXPECT_EQ(parent->transform().Find("Leaf"), &child->transform());
}

TEST_F(TransformTest, EngineCallsOnADestroyedObjectThrow) {
    GameObject* go = GameObject::Create("Gone");
    // The shared pointer keeps the memory alive past the destruction, so the calls through go
    // below can throw instead of touching freed memory.
    std::shared_ptr<Object> keep = go->shared_from_this();
    Destroy(go);
    Step();
    EXPECT_THROW(go->transform(), MissingReferenceError);
    EXPECT_THROW(go->SetActive(false), MissingReferenceError);
}
