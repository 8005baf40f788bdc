/*
 * Checks how PoolController finds or makes pools from prefab templates, and how items move between
 * a pool's free list and its list of items in use. GetPool makes the pool for a template on
 * demand, names it "Pool__" plus the template's name and fills it up to ten inactive copies.
 * GetItem takes an item out; Disable or a release of all items brings it back. The runtime is
 * stepped where a test depends on the first frame, on time passing or on destruction taking
 * effect.
 */
#include "framework/pool/pool_controller.h"

#include <gtest/gtest.h>

#include "engine/prefab.h"
#include "engine/render/particle_system.h"
#include "engine/runtime.h"
#include "engine/time.h"
#include "framework/pool/pool_items/particle_pool_item.h"

using namespace Pelta::Pool;
using engine::GameObject;
using engine::Prefab;

namespace {

struct Spark : IPoolItemBase {};

// Counts the copies built from Template prefabs, which tells a pool that was reused or topped up
// from one built anew.
int g_builds = 0;

// The lambda runs once for each copy a pool makes, not when the template itself is created.
Prefab Template(const char* name) {
    return Prefab{name, [](GameObject& go) {
                      ++g_builds;
                      go.AddComponent<Spark>();
                  }};
}

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override { g_builds = 0; }

    // Builds the controller as a scene would: editor values first, then Awake.
    PoolController* MakeController(PoolInitializeEnum method, std::vector<Prefab> templates) {
        // Holds back Awake until the scope closes on return. Without it, Awake would run inside
        // AddComponent, before the method and templates are set, and WhenCreated would find no
        // templates.
        engine::BuildScope scope;
        GameObject* go = GameObject::Create("Pools");
        auto* controller = go->AddComponent<PoolController>();
        controller->initializeMethod = method;
        controller->PoolItems = std::move(templates);
        return controller;
    }
    static int InactiveChildren(const Pool& pool) {
        int count = 0;
        for (int i = 0; i < pool.transform().childCount(); ++i)
            count += !pool.transform().GetChild(i)->gameObject().activeSelf();
        return count;
    }

    engine::Runtime runtime;
};

} // namespace

TEST_F(PoolTest, ANewPoolHoldsTenInactiveCopiesUnderItsKey) {
    PoolController* controller = MakeController(PoolInitializeEnum::Script, {Template("Spark")});
    Pool* pool = controller->GetPool(0);
    EXPECT_EQ(pool->gameObject().name, "Pool__Spark");
    EXPECT_EQ(pool->transform().parent(), &controller->transform());
    EXPECT_EQ(pool->ItemCount(), 10);
    EXPECT_EQ(pool->Items().size(), 10u);
    EXPECT_EQ(InactiveChildren(*pool), 10);
    // Asking again returns the existing pool; an index past the template list throws.
    EXPECT_EQ(controller->GetPool(0), pool);
    EXPECT_THROW(controller->GetPool(1), std::out_of_range);
}

TEST_F(PoolTest, WhenThePoolsAreMade) {
    struct Case {
        PoolInitializeEnum method;
        bool afterCreation, afterFirstFrame;
    };
    const Case cases[] = {
        {PoolInitializeEnum::WhenCreated, true, true},
        {PoolInitializeEnum::WhenStarted, false, true},
        {PoolInitializeEnum::Script, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.method));
        PoolController* controller = MakeController(c.method, {Template("Spark")});
        EXPECT_EQ(GameObject::Find("Pool__Spark") != nullptr, c.afterCreation);
        runtime.Step(0.1f);
        EXPECT_EQ(GameObject::Find("Pool__Spark") != nullptr, c.afterFirstFrame);
        // Destruction takes effect in the next step and includes the pool, a child of the
        // controller. A pool left behind would be found by name in the next case.
        engine::Destroy(&controller->gameObject());
        runtime.Step(0.1f);
    }
}

TEST_F(PoolTest, HandingOutAndTakingBack) {
    PoolController* controller = MakeController(PoolInitializeEnum::Script, {Template("Spark")});
    Pool* pool = controller->GetPool(0);

    // Hand out the ten free ones, then an eleventh made on demand.
    std::vector<IPoolItemBase*> out;
    for (int i = 0; i < 11; ++i)
        out.push_back(pool->GetItem());
    // ItemCount covers only the free items; those handed out are in UsingItems.
    EXPECT_EQ(pool->ItemCount(), 0);
    EXPECT_EQ(pool->UsingItems().size(), 11u);
    EXPECT_FALSE(out.back()->gameObject().activeSelf()); // the caller enables it
    for (IPoolItemBase* item : out)
        item->Enable();

    out[0]->Disable();
    // Were the item added to the free list again, the count would be 2 and two callers could
    // receive the same item.
    out[0]->Disable(); // a second release only deactivates again
    EXPECT_EQ(pool->ItemCount(), 1);
    EXPECT_FALSE(out[0]->gameObject().activeSelf());

    pool->ReleaseAllItems();
    EXPECT_TRUE(pool->UsingItems().empty());
    // Ten items come back and one was free already; the extra item stays, so the pool keeps the
    // size it grew to.
    EXPECT_EQ(pool->ItemCount(), 11);
    EXPECT_EQ(InactiveChildren(*pool), 11);

    // The oldest free item goes out first.
    IPoolItemBase* next = pool->GetItem();
    EXPECT_EQ(next, out[0]);
}

TEST_F(PoolTest, ReleaseAllItemsInPoolsCoversEveryPool) {
    PoolController* controller = MakeController(PoolInitializeEnum::WhenCreated, {Template("A"), Template("B")});
    // Takes two items from pool 0 and three from pool 1, leaving 8 and 7 free before the release.
    for (int index : {0, 1, 1, 0, 1})
        controller->GetPoolItem(index)->Enable();
    controller->ReleaseAllItemsInPools();
    EXPECT_EQ(controller->GetPool(0)->ItemCount(), 10);
    EXPECT_EQ(controller->GetPool(1)->ItemCount(), 10);
    EXPECT_TRUE(controller->GetPool(1)->UsingItems().empty());
}

TEST_F(PoolTest, TemplatesWithOneNameShareAPool) {
    Prefab first = Template("Spark");
    bool secondBuilt = false;
    Prefab second{"Spark", [&](GameObject& go) {
                      secondBuilt = true;
                      go.AddComponent<Spark>();
                  }};
    PoolController* controller = MakeController(PoolInitializeEnum::Script, {first, second});
    // Pools are looked up by name, so the second template gets the pool already filled from the
    // first and its own builder never runs.
    EXPECT_EQ(controller->GetPool(1), controller->GetPool(0));
    EXPECT_FALSE(secondBuilt);
    EXPECT_EQ(g_builds, 10);
}

TEST_F(PoolTest, APoolObjectInTheSceneIsUsedWhereItLies) {
    struct Case {
        const char* name;
        bool hasPool;
        int itemsBefore;
    };
    const Case cases[] = {{"placed pool with three items", true, 3}, {"placed object without a Pool", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shelf has no tie to the controller, so the pool has to be found in the scene at
        // large and must not be moved under the controller.
        GameObject* shelf = GameObject::Create("Shelf");
        GameObject* placed = GameObject::Create("Pool__Spark", &shelf->transform());
        if (c.hasPool) {
            Pool* pool = placed->AddComponent<Pool>();
            // Fills the pool before the controller exists, as if its items had been placed by
            // hand.
            pool->CheckToCreateBullet(Template("Spark"), c.itemsBefore);
        }
        PoolController* controller = MakeController(PoolInitializeEnum::Script, {Template("Spark")});
        // Reset after the filling above, so that only copies made by GetPool count: 10 - 3 = 7 for
        // the placed pool, and 10 for the object without one.
        g_builds = 0;
        Pool* pool = controller->GetPool(0);
        EXPECT_EQ(&pool->gameObject(), placed);
        EXPECT_EQ(pool->transform().parent(), &shelf->transform());
        EXPECT_EQ(pool->ItemCount(), 10);
        EXPECT_EQ(g_builds, 10 - c.itemsBefore); // only topped up
        engine::Destroy(shelf);
        engine::Destroy(&controller->gameObject());
        runtime.Step(0.1f);
    }
}

TEST_F(PoolTest, AParticleItemPlaysOnceAndReturnsItself) {
    // Each copy runs this builder, so its particleItem refers to its own particle system. The
    // system loops and would not end by itself; particleDuration decides when the item goes back.
    Prefab effect{"Hit", [](GameObject& go) {
                      auto* particles = go.AddComponent<engine::ParticleSystem>();
                      particles->looping = true;
                      auto* item = go.AddComponent<ParticlePoolItem>();
                      item->particleItem = engine::Ref<engine::ParticleSystem>(particles);
                      item->stopOnDisable = true;
                      item->particleDuration = 0.5f;
                  }};
    PoolController* controller = MakeController(PoolInitializeEnum::Script, {effect});
    Pool* pool = controller->GetPool(0);
    auto* item = static_cast<ParticlePoolItem*>(pool->GetItem());
    auto* particles = item->particleItem.get();

    item->Enable();
    EXPECT_TRUE(item->gameObject().activeSelf());
    EXPECT_TRUE(particles->isPlaying());
    runtime.Steps(5, 0.1f); // the half second runs out in the fifth frame's task pass
    EXPECT_TRUE(item->gameObject().activeSelf());
    runtime.Step(0.1f); // one more frame, then it goes back
    EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_FALSE(particles->isPlaying());
    EXPECT_EQ(pool->ItemCount(), 10);
    EXPECT_TRUE(pool->UsingItems().empty());
}

TEST_F(PoolTest, ADestroyedItemIsDroppedFromItsPool) {
    PoolController* controller = MakeController(PoolInitializeEnum::Script, {Template("Spark")});
    Pool* pool = controller->GetPool(0);
    IPoolItemBase* lost = pool->GetItem();
    IPoolItemBase* kept = pool->GetItem();
    // Destroyed while still in use, so the pool's list holds an item that no longer exists when
    // everything is released.
    engine::Destroy(&lost->gameObject());
    runtime.Step(0.1f);
    pool->ReleaseAllItems();
    // The lost item is neither returned nor replaced: eight were still free and only the kept one
    // comes back.
    EXPECT_EQ(pool->ItemCount(), 9);
    // Released items join at the back, the end opposite to the one GetItem takes from.
    EXPECT_TRUE(pool->Items().back().Is(kept));
}
