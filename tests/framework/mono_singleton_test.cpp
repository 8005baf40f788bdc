/*
 * Exercises three singleton bases through one small type each: Registry looks for an active object
 * and logs each miss, Timer also accepts an inactive one or creates its own, and Manager caches
 * what it finds and leaves rivals alone. The typed tests apply the same duplicate rules to the two
 * bases that register in Awake. Each test starts in a fresh runtime with an empty first scene
 * loaded.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/runtime.h"
#include "engine/scene_manager.h"
#include "framework/general/lazy_singleton.h"
#include "framework/general/mono_creatable_singleton.h"
#include "framework/general/mono_singleton.h"

namespace {

using engine::GameObject;

struct Registry : Pelta::MonoSingleton<Registry> {
    int awakeCalls = 0;
    void Awake() override {
        MonoSingleton::Awake();
        ++awakeCalls; // an override goes on after the base, duplicate or not
    }
};
struct Timer : Pelta::MonoCreatableSingleton<Timer> {};
struct Manager : Pelta::LazySingleton<Manager> {};

constexpr const char* RegistryMissing = "Registry is not found in scene. Please add PInstance typed object to scene.";

class SingletonTest : public ::testing::Test {
protected:
    SingletonTest() {
        // The list has to be in place before LoadFirstScene, which loads from it.
        engine::SceneManager::SetBuildList({{"First", [] {}}, {"Second", [] {}}});
        runtime.LoadFirstScene();
    }
    void Frame() { runtime.Step(1.f / 60.f); }

    engine::Runtime runtime;
    engine::LogCapture log;
};

TEST_F(SingletonTest, MonoSingletonNeverCreatesAndLogsEveryMiss) {
    EXPECT_EQ(Registry::Instance(), nullptr);
    EXPECT_EQ(Registry::Instance(), nullptr);
    // Two lookups give two lines: a miss is not remembered, and it is reported again.
    EXPECT_EQ(log.Count(RegistryMissing), 2);

    // An inactive one is not found either.
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false); // so it never wakes and registers itself
    hidden->AddComponent<Registry>();
    Frame();
    log.Clear();
    EXPECT_EQ(Registry::Instance(), nullptr);
    EXPECT_TRUE(log.ContainsError(RegistryMissing));
    // The one root is Hidden itself.
    EXPECT_EQ(runtime.Roots().size(), 1u); // nothing was created
}

TEST_F(SingletonTest, MonoCreatableSingletonFindsInactiveOrCreatesOne) {
    {
        SCOPED_TRACE("none in the scene");
        Timer* created = Timer::Instance();
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->gameObject().name, "Timer");
        EXPECT_TRUE(created->gameObject().activeSelf());
        EXPECT_EQ(Timer::Instance(), created);
        EXPECT_EQ(engine::FindObjectsOfType<Timer>(true).size(), 1u);
        EXPECT_TRUE(log.lines.empty());
        // The created timer has to go before the next block, or the lookup there would return it
        // and never reach the inactive one.
        engine::Destroy(&created->gameObject());
        Frame();
    }
    {
        SCOPED_TRACE("only an inactive one");
        GameObject* hidden = GameObject::Create("Hidden");
        Timer* timer = hidden->AddComponent<Timer>();
        hidden->SetActive(false);
        EXPECT_EQ(Timer::Instance(), timer);
        // Being found does not switch the object on.
        EXPECT_FALSE(hidden->activeSelf());
        EXPECT_EQ(engine::FindObjectsOfType<Timer>(true).size(), 1u);
    }
}

TEST_F(SingletonTest, LazySingletonCachesFindsInactiveAndNeverCreates) {
    EXPECT_EQ(Manager::Instance(), nullptr);
    // A miss is silent here, unlike with MonoSingleton.
    EXPECT_TRUE(log.lines.empty());

    GameObject* first = GameObject::Create("First");
    Manager* kept = first->AddComponent<Manager>();
    first->SetActive(false);
    // This lookup fills the cache, which the checks on the second manager below rely on.
    EXPECT_EQ(Manager::Instance(), kept);

    // A second one is neither removed nor preferred while the cached one lives.
    GameObject* second = GameObject::Create("Second");
    Manager* other = second->AddComponent<Manager>();
    Frame();
    EXPECT_FALSE(second->IsDestroyQueued());
    EXPECT_EQ(Manager::Instance(), kept);

    engine::Destroy(first);
    Frame();
    // The cached manager died with its object, so the lookup searches again and finds the
    // remaining one.
    EXPECT_EQ(Manager::Instance(), other);
}

// Typed tests need a class template as fixture. Its members then depend on T, hence this->Frame()
// and the template keyword before AddComponent in the tests below.
template <class T> class DuplicateTest : public SingletonTest {};
using RegisteringBases = ::testing::Types<Registry, Timer>;
TYPED_TEST_SUITE(DuplicateTest, RegisteringBases);

TYPED_TEST(DuplicateTest, LaterInstanceDestroysItsWholeObject) {
    GameObject* first = GameObject::Create("First");
    TypeParam* original = first->template AddComponent<TypeParam>();

    GameObject* second = GameObject::Create("Second");
    GameObject* child = GameObject::Create("Child", &second->transform());
    // References turn false once their object is destroyed, which raw pointers could not show. The
    // child is tracked too, because the whole object has to go, not just the component.
    engine::Ref<GameObject> secondRef(second), childRef(child);
    // On an active object Awake runs inside AddComponent, so the duplicate is already queued for
    // destruction when this returns.
    second->template AddComponent<TypeParam>();
    EXPECT_TRUE(second->IsDestroyQueued()); // alive until the end of the frame
    this->Frame();

    EXPECT_FALSE(secondRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(TypeParam::Instance(), original);
}

TYPED_TEST(DuplicateTest, LookupBeforeAwakeDecidesTheWinner) {
    // Built as a scene is: both exist before either wakes, and a lookup runs in between.
    engine::Ref<GameObject> a, b;
    {
        // The scope holds back every Awake until it closes, which leaves room for a lookup while
        // neither instance has registered.
        engine::BuildScope build;
        b = GameObject::Create("B"); // first in the hierarchy, so the lookup picks it
        a = GameObject::Create("A");
        a->template AddComponent<TypeParam>(); // first created, so it wakes first
        auto* found = b->template AddComponent<TypeParam>();
        EXPECT_EQ(TypeParam::Instance(), found);
    }
    this->Frame();
    // a woke first, saw b registered and went; b then found itself and stayed.
    EXPECT_FALSE(a);
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->IsDestroyQueued());
    EXPECT_EQ(TypeParam::Instance(), b->template GetComponent<TypeParam>());
}

TYPED_TEST(DuplicateTest, SceneLoadFreesTheSlotForTheNextScene) {
    // Takes the place of the fixture's empty scenes, so that each scene brings an instance of its
    // own.
    engine::SceneManager::SetBuildList({{"First", [] { GameObject::Create("Old")->AddComponent<TypeParam>(); }},
                                        {"Second", [] { GameObject::Create("New")->AddComponent<TypeParam>(); }}});
    this->runtime.LoadFirstScene(0);
    this->Frame();
    TypeParam* old = TypeParam::Instance();
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->gameObject().name, "Old");

    engine::SceneManager::LoadScene(1);
    this->Frame();
    TypeParam* fresh = TypeParam::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->gameObject().name, "New");
    EXPECT_FALSE(fresh->IsDestroyQueued()); // its own Awake did not take it for a duplicate
}

TEST_F(SingletonTest, OverrideRunsOnTheDuplicateToo) {
    GameObject::Create("First")->AddComponent<Registry>();
    Registry* duplicate = GameObject::Create("Second")->AddComponent<Registry>();
    // The duplicate is queued but lives until the end of the frame, so its counter can still be
    // read. A count of 1 shows that the override ran on after the base had turned the instance
    // away.
    EXPECT_EQ(duplicate->awakeCalls, 1);
}

} // namespace
