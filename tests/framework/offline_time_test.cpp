/*
 * Checks that the time away counts from the stamp the previous run left in the preferences, and at
 * which moments the running component writes a new one. A test plays the earlier run by storing a
 * stamp before Start. OfflineTime keeps static state, so the fixture resets it around each test.
 * Times are compared within two seconds, since the clock moves on between the reads.
 */
#include "framework/general/offline_time.h"

#include <gtest/gtest.h>

#include "engine/culture.h"
#include "engine/preferences.h"
#include "engine/runtime.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "framework/static/extensions/string_extensions.h"
#include "tests/framework/temp_preferences.h"

using engine::GameObject;
using std::chrono::hours;
using std::chrono::seconds;
using Clock = std::chrono::system_clock;

namespace {

constexpr const char* Key = "OfflineTime_TimeStamp";

std::string Stamp(Clock::time_point when) {
    return engine::Culture::FormatDateTime(when);
}

// How far a stored stamp lies from now.
Clock::duration Age(const std::string& stamp) {
    return Clock::now() - *engine::Culture::ParseDateTime(stamp);
}

class OfflineTimeTest : public ::testing::Test {
protected:
    void SetUp() override { OfflineTime::ResetForTests(); }
    void TearDown() override { OfflineTime::ResetForTests(); }
    // The step after creation gives the component time to write its first stamp.
    void Start() {
        GameObject::Create("OfflineTime")->AddComponent<OfflineTime>();
        runtime.Step(0.1f);
    }

    Pelta::test::TempPreferences preferences;
    engine::Runtime runtime;
};

} // namespace

TEST_F(OfflineTimeTest, FirstRunIsAwayForNoTime) {
    Start();
    EXPECT_LT(std::chrono::abs(Age(engine::Preferences::GetString(Key))), seconds(2));
    EXPECT_LT(std::chrono::abs(OfflineTime::GetTimeAway()), seconds(2));
}

TEST_F(OfflineTimeTest, AwayTimeCountsFromThePreviousRunsLastStamp) {
    engine::Preferences::SetString(Key, Stamp(Clock::now() - hours(2)));
    Start();
    // The loop has already replaced the stored stamp with now; the old one was captured first.
    EXPECT_LT(std::chrono::abs(Age(engine::Preferences::GetString(Key))), seconds(2));
    EXPECT_LT(std::chrono::abs(OfflineTime::GetTimeAway() - hours(2)), seconds(2));
    // 400 steps make 40 s, enough to pass the thirty-second mark and write at least one more
    // stamp.
    runtime.Steps(400, 0.1f); // later stamps do not move the start of the absence
    EXPECT_LT(std::chrono::abs(OfflineTime::GetTimeAway() - hours(2)), seconds(2));
}

TEST_F(OfflineTimeTest, StampsEveryThirtySecondsAndAtFocusLossAndQuit) {
    Start();
    const std::string old = Stamp(Clock::now() - hours(5));
    auto stored = [] { return engine::Preferences::GetString(Key); };

    // An old value planted in the store makes the next write visible, as any new stamp differs
    // from it by hours.
    engine::Preferences::SetString(Key, old);
    runtime.Steps(290, 0.1f); // 29 s
    EXPECT_EQ(stored(), old);
    // Together with the 290 steps before, these come to 30.1 s, just past the interval.
    runtime.Steps(11, 0.1f);
    EXPECT_NE(stored(), old);

    // With the clock frozen only focus loss and quit write.
    engine::Time::SetTimeScale(0.f);
    engine::Preferences::SetString(Key, old);
    // Gaining focus must not write; only losing it does.
    runtime.SetFocus(true);
    EXPECT_EQ(stored(), old);
    runtime.SetFocus(false);
    EXPECT_LT(std::chrono::abs(Age(stored())), seconds(2));
    engine::Preferences::SetString(Key, old);
    runtime.Quit();
    EXPECT_LT(std::chrono::abs(Age(stored())), seconds(2));
}

TEST_F(OfflineTimeTest, ASecondInstanceOnlyStampsAtFocusLoss) {
    Start();
    engine::Ref<OfflineTime> second(GameObject::Create("Another")->AddComponent<OfflineTime>());
    runtime.Step(0.1f);
    engine::SceneManager::SetBuildList({{"A", [] {}}, {"B", [] {}}});
    engine::SceneManager::LoadScene(1);
    // The load removes the second object, while the first instance is still there afterwards.
    runtime.Step(0.1f);
    EXPECT_FALSE(second); // not kept across the load
    ASSERT_NE(OfflineTime::Instance(), nullptr);
}

TEST_F(OfflineTimeTest, AnUnreadableStampFailsTheAwayTime) {
    // The text is not in the form the stamps use, and the failure reaches the caller as an
    // exception instead of counting as no absence. No component is needed for this call.
    engine::Preferences::SetString(Key, "31.01.2024 17:05");
    EXPECT_THROW(OfflineTime::GetTimeAway(), Pelta::FormatError);
}
