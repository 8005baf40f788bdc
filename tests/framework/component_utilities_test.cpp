/*
 * Checks small helpers for components, transforms, vectors, rigid bodies and canvas groups against
 * real engine objects. The fixture owns a runtime for each test, and the objects a test creates
 * live in it. Time passes only when a test steps that runtime, so destruction and fades can be
 * followed frame by frame with exact frame times.
 */
#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/runtime.h"
#include "framework/static/extensions/canvas_extensions.h"
#include "framework/static/extensions/component_extensions.h"
#include "framework/static/extensions/object_extensions.h"
#include "framework/static/extensions/rigidbody_extensions.h"
#include "framework/static/extensions/transform_extensions.h"
#include "framework/static/extensions/vector_extensions.h"

using namespace Pelta;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Has no state: the tests care only about the type and about which instance is found. Other is a
// second such type, so a lookup for one can't be satisfied by the other.
struct Marker : engine::Component {};

constexpr float Dt = 1.f / 16.f; // exact in binary, below the frame cap
struct Other : engine::Component {};

class ComponentUtilities : public ::testing::Test {
protected:
    // For tests that need a frame to pass, as after Destroy, but don't care how long it is. The
    // fade tests step with Dt instead because their numbers depend on it.
    void Frame() { runtime.Step(1.f / 60.f); }
    engine::Runtime runtime;
};

} // namespace

TEST_F(ComponentUtilities, GetOrAddComponentAddsOnce) {
    GameObject* go = GameObject::Create("Holder");
    EXPECT_FALSE(ObjectExtensions::HasComponent<Marker>(go));
    Marker* added = ObjectExtensions::GetOrAddComponent<Marker>(go);
    // The same pointer and a count of one rule out both a second component and a replacement of
    // the first.
    EXPECT_EQ(ObjectExtensions::GetOrAddComponent<Marker>(go), added);
    EXPECT_EQ(go->GetComponents<Marker>().size(), 1u);
    EXPECT_TRUE(ObjectExtensions::HasComponent<Marker>(go));

    engine::Destroy(added);
    Frame();
    EXPECT_FALSE(ObjectExtensions::HasComponent<Marker>(go)); // a destroyed component counts as none
    // A missing object is an error, not an object without the component, so callers must check for
    // null first.
    EXPECT_THROW(ObjectExtensions::HasComponent<Marker>(nullptr), engine::MissingReferenceError);
}

TEST_F(ComponentUtilities, PeGetReferenceLooksUpOnlyWhenEmptyOrForced) {
    GameObject* go = GameObject::Create("Holder");
    Other* self = go->AddComponent<Other>();
    Marker* first = go->AddComponent<Marker>();

    engine::Ref<Marker> cached;
    // The lookup starts from the component passed in and searches its own object, so an Other
    // finds the Marker beside it.
    ComponentExtensions::PeGetReference(*self, cached);
    EXPECT_TRUE(cached.Is(first));

    // A valid cache is kept, even when it points elsewhere.
    GameObject* elsewhere = GameObject::Create("Elsewhere");
    Marker* foreign = elsewhere->AddComponent<Marker>();
    cached = engine::Ref<Marker>(foreign);
    ComponentExtensions::PeGetReference(*self, cached);
    EXPECT_TRUE(cached.Is(foreign));
    ComponentExtensions::PeGetReference(*self, cached, true);
    EXPECT_TRUE(cached.Is(first));

    // A destroyed target counts as empty; a forced lookup on an object without one empties it.
    cached = engine::Ref<Marker>(foreign);
    engine::Destroy(foreign);
    Frame();
    ComponentExtensions::PeGetReference(*self, cached);
    EXPECT_TRUE(cached.Is(first));
    // Starts out valid, and the bare object has no Other, so only the forced lookup can have
    // emptied it. Forcing therefore can lose a good reference.
    engine::Ref<Other> other(self);
    Marker* bare = GameObject::Create("Bare")->AddComponent<Marker>();
    ComponentExtensions::PeGetReference(*bare, other, true);
    EXPECT_FALSE(other);
}

// The parent is moved, turned and scaled so that world and local values differ. The child ends at
// the world origin, a local offset of length 2.5 (5 divided by the parent's scale of 2), while its
// rotation and scale become neutral relative to the parent, so it still looks turned and doubled.
TEST_F(ComponentUtilities, ResetPositionIsWorldRotationAndScaleAreLocal) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({5, 0, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    parent->transform().SetLocalRotation(Quaternion::Euler({0, 90, 0}));
    GameObject* child = GameObject::Create("Child", &parent->transform());
    child->transform().SetLocalPosition({1, 1, 1});
    child->transform().SetLocalRotation(Quaternion::Euler({30, 0, 0}));
    child->transform().SetLocalScale({3, 3, 3});

    TransformExtensions::ResetTransformation(child->transform());
    Vector3 world = child->transform().position();
    EXPECT_NEAR(world.magnitude(), 0.f, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(child->transform().localRotation(), Quaternion::identity()), 0.f, 1e-3f);
    EXPECT_EQ(child->transform().localScale(), Vector3::one());
}

TEST(VectorExtensions, NewFormsCopySetAndAddFormsEditInPlace) {
    const Vector3 v{1, 2, 3};
    EXPECT_EQ(VectorExtensions::SetNewX(v, 9), Vector3(9, 2, 3));
    EXPECT_EQ(VectorExtensions::SetNewY(v, 9), Vector3(1, 9, 3));
    EXPECT_EQ(VectorExtensions::AddNewX(v, 1), Vector3(2, 2, 3));
    EXPECT_EQ(VectorExtensions::AddNewY(v, 1), Vector3(1, 3, 3));
    EXPECT_EQ(VectorExtensions::AddNewZ(v, 1), Vector3(1, 2, 4));

    // Edited through the reference, unlike the forms above, which take a constant and return the
    // change: (1, 2, 3) becomes (1, 2, 7) and then (2, 2, 7).
    Vector3 w = v;
    VectorExtensions::SetZ(w, 7);
    VectorExtensions::AddX(w, 1);
    EXPECT_EQ(w, Vector3(2, 2, 7));
}

TEST_F(ComponentUtilities, VelocityKeepsSpeedOrDirection) {
    auto* rb = GameObject::Create("Body")->AddComponent<engine::Rigidbody>();
    rb->velocity = {3, 4, 0};
    // The speed is the length of (3, 4, 0), which is 5. The new direction's own length of 10 does
    // not count, so the result is 5 along z. NormalizeVelocity does the reverse: it keeps the
    // direction and sets the speed to 2.
    RigidbodyExtensions::ChangeDirection(*rb, {0, 0, 10});
    EXPECT_EQ(rb->velocity, Vector3(0, 0, 5));
    RigidbodyExtensions::NormalizeVelocity(*rb, 2);
    EXPECT_EQ(rb->velocity, Vector3(0, 0, 2));

    // A zero direction has no length to divide by; it stops the body instead of producing NaN.
    RigidbodyExtensions::ChangeDirection(*rb, Vector3::zero());
    EXPECT_EQ(rb->velocity, Vector3::zero());
    RigidbodyExtensions::NormalizeVelocity(*rb, 9); // at rest stays at rest
    EXPECT_EQ(rb->velocity, Vector3::zero());
}

TEST_F(ComponentUtilities, PeFadeWritesAlphaEachFrameAndSetsTheFlagsAtTheEnd) {
    struct Case {
        bool open;
        float startAlpha;
        std::vector<float> alphas; // at the call, then after each frame
    };
    // The fade lasts four frames of Dt, so alpha moves by 0.25 a frame. The values and the frame
    // time are exact in binary, which allows comparing them for equality.
    const Case cases[] = {
        {true, 0.f, {0.25f, 0.5f, 0.75f, 1.f}},
        {false, 1.f, {0.75f, 0.5f, 0.25f, 0.f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.open);
        auto* group = GameObject::Create("Panel")->AddComponent<engine::CanvasGroup>();
        group->alpha = c.startAlpha;
        // Both flags start opposite to their final values, so a fade that never set them would be
        // noticed.
        group->interactable = !c.open;
        group->blocksRaycasts = !c.open;
        runtime.Step(Dt); // the frame time the first write uses

        // The first write happens inside the call, before any new frame, using the time of the
        // last one: opening goes from 0 to 0.25 here. That is why a frame of Dt is run beforehand.
        engine::Task<> fade = CanvasExtensions::PeFade(*group, c.open, 4 * Dt);
        std::vector<float> alphas{group->alpha};
        // Input is off while the fade runs in either direction; a closing panel loses it at the
        // call, not when it has vanished.
        EXPECT_FALSE(group->interactable);
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_EQ(group->blocksRaycasts, !c.open); // pointer catching changes only at the end
            runtime.Step(Dt);
            alphas.push_back(group->alpha);
        }
        EXPECT_EQ(alphas, c.alphas);
        // Alpha reached its goal in the previous frame. The task needs this further frame to leave
        // its loop, set the flags and complete.
        runtime.Step(Dt);
        EXPECT_TRUE(fade.IsCompleted());
        EXPECT_EQ(group->interactable, c.open);
        EXPECT_EQ(group->blocksRaycasts, c.open);
    }
}

// With no duration the task completes inside the call, without a frame. Alpha keeps its 0.3 and
// does not jump to 1, so a caller who wants it opaque has to set it.
TEST_F(ComponentUtilities, PeFadeWithNoTimeOnlySetsTheFlags) {
    auto* group = GameObject::Create("Panel")->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.3f;
    group->blocksRaycasts = false;
    engine::Task<> fade = CanvasExtensions::PeFade(*group, true, 0.f);
    EXPECT_TRUE(fade.IsCompleted());
    EXPECT_EQ(group->alpha, 0.3f);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
}

TEST_F(ComponentUtilities, PeFadeEndsQuietlyWhenItsGroupIsDestroyed) {
    engine::LogCapture log;
    auto* group = GameObject::Create("Panel")->AddComponent<engine::CanvasGroup>();
    runtime.Step(Dt);
    engine::Task<> fade = CanvasExtensions::PeFade(*group, true, 1.f);
    engine::Destroy(&group->gameObject());
    // Three frames cover 3/16 s of a one second fade, so the task can only have completed because
    // its group is gone. It has to end without a fault and without a log line, as closing a scene
    // in the middle of a fade is ordinary.
    runtime.Steps(3, Dt);
    EXPECT_TRUE(fade.IsCompleted());
    EXPECT_FALSE(fade.IsFaulted());
    EXPECT_TRUE(log.lines.empty());
}
