/*
 * Steps a runtime in fixed frames and records the frame number of each raise of the static
 * OnIntervalElapsed event, so whole lists of frames can be compared. The event outlives a test,
 * which is why the fixture empties it on both sides. Listeners go in after the updater is created,
 * since its start drops earlier ones.
 */
#include "framework/general/interval_updater.h"

#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "engine/scene_manager.h"
#include "engine/time.h"

using engine::GameObject;
using engine::Time;

namespace {

// 1/16 s frames: a one-second wait made at time 0 ends in frame 16, the next in frame 32.
constexpr float Dt = 1.f / 16.f;

class IntervalUpdaterTest : public ::testing::Test {
protected:
    void SetUp() override { IntervalUpdater::OnIntervalElapsed.RemoveAll(); }
    void TearDown() override { IntervalUpdater::OnIntervalElapsed.RemoveAll(); }
    // The target is an absolute frame number, so StepTo(34) after StepTo(33) runs one more frame.
    void StepTo(int64_t frame) {
        while (Time::frameCount() < frame)
            runtime.Step(Dt);
    }
    void Listen() {
        // The listener captures this fixture, so it must be gone before the fixture is; TearDown
        // sees to that.
        IntervalUpdater::OnIntervalElapsed.Add([this] { raises.push_back(Time::frameCount()); });
    }

    engine::Runtime runtime;
    std::vector<int64_t> raises;
};

} // namespace

TEST_F(IntervalUpdaterTest, RaisesOnceASecondFromOneIntervalAfterCreation) {
    Listen(); // before the updater exists: dropped when it starts
    GameObject::Create("Updater")->AddComponent<IntervalUpdater>();
    EXPECT_FALSE(IntervalUpdater::OnIntervalElapsed.HasListeners());
    Listen();
    StepTo(50);
    EXPECT_EQ(raises, (std::vector<int64_t>{16, 32, 48}));
}

TEST_F(IntervalUpdaterTest, ASecondUpdaterStaysWhereItIsAndAddsNoRaises) {
    GameObject* parent = GameObject::Create("Systems");
    IntervalUpdater* first = GameObject::Create("First", &parent->transform())->AddComponent<IntervalUpdater>();
    IntervalUpdater* second = GameObject::Create("Second", &parent->transform())->AddComponent<IntervalUpdater>();
    EXPECT_EQ(first->transform().parent(), nullptr); // the running one moved to the root
    EXPECT_EQ(second->transform().parent(), &parent->transform());
    Listen();
    StepTo(33);
    EXPECT_EQ(raises, (std::vector<int64_t>{16, 32}));

    engine::Ref<IntervalUpdater> kept(first), left(second);
    engine::SceneManager::SetBuildList({{"A", [] {}}, {"B", [] {}}});
    engine::SceneManager::LoadScene(1);
    // One frame lets the load take effect: the updater at the root survives it, the one still
    // under its parent does not.
    StepTo(34);
    EXPECT_TRUE(kept);
    EXPECT_FALSE(left);
}

TEST_F(IntervalUpdaterTest, ADestroyedUpdaterRaisesNoMore) {
    IntervalUpdater* updater = GameObject::Create("Updater")->AddComponent<IntervalUpdater>();
    Listen();
    StepTo(20);
    engine::Destroy(&updater->gameObject());
    StepTo(80);
    // Frame 16 came before the destroy at frame 20; a live updater would have raised again at 32,
    // 48, 64 and 80.
    EXPECT_EQ(raises, std::vector<int64_t>{16});
}

TEST_F(IntervalUpdaterTest, FrozenTimeRaisesNothing) {
    GameObject::Create("Updater")->AddComponent<IntervalUpdater>();
    Listen();
    Time::SetTimeScale(0.f);
    // At normal speed 100 frames would hold six raises, the last in frame 96.
    StepTo(100);
    EXPECT_TRUE(raises.empty());
}
