// The level cycle in the real game scene: a level loads at the saved index, ends once, reports
// start, win and loss with the level number before the increment, advances and wraps to index 4
// after the last level, and a loss replays the level; a saved index past the table plays wrapped
// and stays saved; a level that cannot be created does not start; a forced win needs a running level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/analytics.h"
#include "engine/haptics.h"
#include "framework/save/save_controller.h"
#include "tests/game/game_fixture.h"

namespace {

using engine::Analytics;
using engine::AnalyticsCall;
using engine::AnalyticsCallKind;
using Pelta::SaveController;

class LevelCycle : public game_test::GameFixture {
protected:
    // Six small levels told apart by their goal (10, 20, ... 60).
    static std::vector<LevelData> SixLevels(int count = 6) {
        std::vector<LevelData> levels;
        for (int i = 0; i < count; ++i) {
            levels.push_back(PlainLevel(2));
            levels.back().targetCount = 10 * (i + 1);
        }
        return levels;
    }
    void Start(int index, int number, int levelCount = 6) {
        GameAssets::LevelTable()->levelData = SixLevels(levelCount);
        SaveController::SetLevel(index);
        SaveController::SetLevelTotal(number);
        LoadGameScene();
        LevelEventHandler::OnLevelStart.Add([this] { events.push_back("start"); });
        LevelEventHandler::OnTableInitialized.Add([this] { events.push_back("built"); });
        LevelEventHandler::OnLevelEnd.Add([this](bool win) { events.push_back(win ? "won" : "lost"); });
        Step();
    }
    // Started, with its board built and the start's haptics spaced out.
    void StartSettled(int index, int number) {
        Start(index, number);
        ASSERT_TRUE(StepUntil([&] { return events.size() == 2; }));
        StepSeconds(0.1f);
        events.clear();
        engine::Haptics::ClearPlayed();
        Analytics::ClearRecorded();
    }
    LevelManager& Level() { return *LevelManager::Instance(); }
    int PlayingGoal() { return Level().LevelData().targetCount; }
    std::vector<AnalyticsCall> Reports(AnalyticsCallKind kind) {
        std::vector<AnalyticsCall> found;
        for (const AnalyticsCall& call : Analytics::Recorded())
            if (call.kind == kind) found.push_back(call);
        return found;
    }
    int Played(engine::HapticPreset preset) {
        int count = 0;
        for (const engine::HapticPlay& play : engine::Haptics::Played())
            count += play.preset == preset;
        return count;
    }

    std::vector<std::string> events;
};

TEST_F(LevelCycle, FirstLoadStartsAtTheSavedIndexWithoutWaiting) {
    Start(2, 3);
    EXPECT_EQ(PlayingGoal(), 30);
    EXPECT_TRUE(LevelManager::CanPlay);
    EXPECT_TRUE(Level().IsLevelRunning());
    ASSERT_EQ(Reports(AnalyticsCallKind::GameStarted).size(), 1u);
    EXPECT_EQ(Reports(AnalyticsCallKind::GameStarted)[0].level, 3);

    // the level starts while its cells are still growing in; the build ends after
    ASSERT_EQ(events, std::vector<std::string>{"start"});
    EXPECT_EQ(Level().Grids().size(), 6u);
    ASSERT_TRUE(StepUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events[1], "built");
}

TEST_F(LevelCycle, AWinEndsOnceReportsAndAdvances) {
    StartSettled(2, 3);
    Level().EndLevel(true);
    Level().EndLevel(true);
    Level().EndLevel(false);

    EXPECT_EQ(events.back(), "won");
    EXPECT_EQ(std::count(events.begin(), events.end(), "won") + std::count(events.begin(), events.end(), "lost"), 1);
    const auto finished = Reports(AnalyticsCallKind::GameFinished);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_TRUE(finished[0].won);
    EXPECT_EQ(finished[0].level, 3); // the number before the increment
    ASSERT_EQ(Reports(AnalyticsCallKind::CustomEvent).size(), 1u);
    EXPECT_EQ(Reports(AnalyticsCallKind::CustomEvent)[0].name, "Win:Level:3");
    EXPECT_EQ(Played(engine::HapticPreset::Success), 1);
    EXPECT_EQ(SaveController::Level(), 3);
    EXPECT_EQ(SaveController::LevelTotal(), 4);
    EXPECT_FALSE(LevelManager::CanPlay);
    EXPECT_TRUE(LevelManager::IsEnd);

    // continue: the next level starts after 0.25 s
    Level().LoadNewLevel(false).Forget();
    EXPECT_FALSE(LevelManager::IsEnd);
    StepSeconds(0.2f);
    EXPECT_TRUE(Reports(AnalyticsCallKind::GameStarted).empty());
    EXPECT_FALSE(LevelManager::CanPlay);
    StepSeconds(0.1f);
    ASSERT_EQ(Reports(AnalyticsCallKind::GameStarted).size(), 1u);
    EXPECT_EQ(Reports(AnalyticsCallKind::GameStarted)[0].level, 4);
    EXPECT_EQ(PlayingGoal(), 40);
    EXPECT_TRUE(LevelManager::CanPlay);
}

TEST_F(LevelCycle, WinningTheLastLevelGoesBackToIndexFour) {
    struct Case {
        int levels, index;
    };
    for (Case c : {Case{6, 5}, Case{5, 4}, Case{8, 7}}) {
        SCOPED_TRACE(c.levels);
        Restart();
        Start(c.index, c.index + 1, c.levels);
        Level().EndLevel(true);
        EXPECT_EQ(SaveController::Level(), 4);
        EXPECT_EQ(SaveController::LevelTotal(), c.index + 2); // the number keeps counting
        Level().LoadNewLevel(false).Forget();
        StepSeconds(0.3f);
        EXPECT_EQ(PlayingGoal(), 50);
    }
}

TEST_F(LevelCycle, ALossKeepsTheProgressAndReplays) {
    Start(1, 2);
    Level().EndLevel(false);
    const auto finished = Reports(AnalyticsCallKind::GameFinished);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_FALSE(finished[0].won);
    EXPECT_EQ(finished[0].level, 2);
    EXPECT_TRUE(Reports(AnalyticsCallKind::CustomEvent).empty());
    EXPECT_EQ(SaveController::Level(), 1);
    EXPECT_EQ(SaveController::LevelTotal(), 2);

    Level().LoadNewLevel(false).Forget();
    StepSeconds(0.3f);
    ASSERT_EQ(Reports(AnalyticsCallKind::GameStarted).size(), 2u);
    EXPECT_EQ(Reports(AnalyticsCallKind::GameStarted)[1].level, 2);
    EXPECT_EQ(PlayingGoal(), 20);
}

TEST(LevelIndex, PastTheTableWrapsAsAWinWould) {
    struct Case {
        int index, count, expected;
    };
    const Case cases[] = {
        {0, 6, 0},  {5, 6, 5},   {6, 6, 4}, {40, 6, 4}, // past the table: the fifth level
        {7, 3, 2},                                      // a shorter table: its last level
        {-1, 6, 0}, {-40, 6, 0},                        // below the table: the first level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(LevelManager::WrapLevelIndex(c.index, c.count), c.expected);
    }
}

TEST_F(LevelCycle, ASavedIndexPastTheTableIsPlayedWrappedAndKept) {
    Start(9, 10);
    EXPECT_EQ(PlayingGoal(), 50);
    EXPECT_TRUE(LevelManager::CanPlay);
    Step();
    EXPECT_EQ(SaveController::Level(), 9) << "a table that grows again plays the saved level";
}

TEST_F(LevelCycle, ALevelThatCannotBeCreatedDoesNotStart) {
    StartSettled(0, 1);
    Level().EndLevel(false);
    Analytics::ClearRecorded();
    engine::Haptics::ClearPlayed();
    events.clear();

    GameAssets::LevelTable()->levelData.clear(); // no record for any index
    Level().LoadNewLevel(false).Forget();
    StepSeconds(0.5f);

    EXPECT_TRUE(log.ContainsError("could not be created"));
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(LevelManager::CanPlay);
    EXPECT_FALSE(Level().IsLevelRunning());
    EXPECT_TRUE(Reports(AnalyticsCallKind::GameStarted).empty());
    EXPECT_EQ(Played(engine::HapticPreset::SoftImpact), 0);
}

TEST_F(LevelCycle, AForcedWinNeedsARunningLevel) {
    Start(0, 1);
    StepSeconds(1.f);

    // an action in progress holds the win back until it ends
    LevelEventHandler::OnActionStart.Invoke();
    LevelManager::ForceWin().Forget();
    StepSeconds(0.5f);
    EXPECT_FALSE(LevelManager::IsEnd);
    LevelEventHandler::OnActionEnd.Invoke();
    Step(2);
    EXPECT_TRUE(LevelManager::IsEnd);
    EXPECT_EQ(SaveController::Level(), 1);

    // while the next level loads nothing is won, and nothing stays armed
    Level().LoadNewLevel(false).Forget();
    LevelManager::ForceWin().Forget();
    StepSeconds(0.6f);
    EXPECT_FALSE(LevelManager::IsEnd);
    EXPECT_EQ(SaveController::Level(), 1);

    LevelManager::ForceWin().Forget();
    Step(2);
    EXPECT_TRUE(LevelManager::IsEnd);
    EXPECT_EQ(SaveController::Level(), 2);

    // after the end another forced win changes nothing
    LevelManager::ForceWin().Forget();
    Step(2);
    EXPECT_EQ(SaveController::Level(), 2);
    EXPECT_EQ(Reports(AnalyticsCallKind::GameFinished).size(), 2u);
}

// A restart while a forced win waits: the wait wins nothing of the new board, and the next forced
// win is not refused for it.
TEST_F(LevelCycle, ARestartWhileAForcedWinWaitsLeavesTheNextOneWorking) {
    Start(0, 1);
    StepSeconds(1.f);
    LevelEventHandler::OnActionStart.Invoke();
    LevelManager::ForceWin().Forget();
    StepSeconds(0.5f);
    Level().StartLevel(); // its board's build ends the action the win waited for
    StepSeconds(1.f);
    EXPECT_FALSE(LevelManager::IsEnd);
    EXPECT_EQ(SaveController::Level(), 0);

    LevelManager::ForceWin().Forget();
    Step(2);
    EXPECT_TRUE(LevelManager::IsEnd);
    EXPECT_EQ(SaveController::Level(), 1);
}

TEST_F(LevelCycle, TheHandlerDropsEarlierListenersAndTicks) {
    int early = 0, updates = 0;
    LevelEventHandler::OnActionEnd.Add([&early] { ++early; });
    Start(0, 1); // the scene's handler makes the events anew
    LevelEventHandler::OnUpdate.Add([&updates] { ++updates; });
    StepSeconds(1.f);
    EXPECT_EQ(early, 0);
    EXPECT_EQ(updates, 60);
}

} // namespace
