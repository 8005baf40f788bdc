// The saved level index is used brought into the level table and is never written back: a table
// shorter for one run (a refresh) does not rewind the progress, and an index below 0 (a hand-edited
// preference) plays the first level instead of stopping the game.
#include <gtest/gtest.h>

#include <vector>

#include "engine/analytics.h"
#include "engine/preferences.h"
#include "framework/save/save_controller.h"
#include "tests/game/game_fixture.h"

namespace {

using engine::Analytics;
using engine::AnalyticsCallKind;
using Pelta::SaveController;

class SavedProgress : public game_test::GameFixture {
protected:
    // The game scene, until its first board stands.
    void Load() {
        LoadGameScene();
        bool built = false;
        LevelEventHandler::OnTableInitialized.Add([&built] { built = true; });
        ASSERT_TRUE(StepUntil([&built] { return built; }));
    }
    // The next run of the game: what the store wrote is read back, the shipped table afresh.
    void RestartOffline() {
        Step(); // the store writes at the end of a frame
        Restart();
        engine::Preferences::ResetForTests();
        GameAssets::ResetForTests();
    }
    static int StartedLevelNumber() {
        int number = 0;
        for (const engine::AnalyticsCall& call : Analytics::Recorded())
            if (call.kind == AnalyticsCallKind::GameStarted) number = call.level;
        return number;
    }
    static LevelManager& Level() { return *LevelManager::Instance(); }
};

TEST_F(SavedProgress, AShorterTableForOneRunDoesNotRewindIt) {
    const std::vector<LevelData> shipped = GameAssets::LevelTable()->levelData;
    ASSERT_GE(shipped.size(), 9u);
    SaveController::SetLevel(8);
    SaveController::SetLevelTotal(9);

    GameAssets::LevelTable()->levelData.resize(5); // as a refresh to a five-level table leaves it
    Load();
    EXPECT_EQ(Level().LevelIndex(), 4) << "the table's last repeating level";
    EXPECT_EQ(Level().LevelData().targetCount, shipped[4].targetCount);
    Level().EndLevel(false);
    EXPECT_EQ(SaveController::Level(), 8);

    RestartOffline();
    ASSERT_EQ(GameAssets::LevelTable()->levelData.size(), shipped.size());
    Load();
    EXPECT_EQ(SaveController::Level(), 8);
    EXPECT_EQ(Level().LevelIndex(), 8);
    EXPECT_EQ(Level().LevelData().targetCount, shipped[8].targetCount);
    EXPECT_EQ(StartedLevelNumber(), 9);
}

TEST_F(SavedProgress, AnIndexBelowZeroPlaysTheFirstLevel) {
    const int firstGoal = GameAssets::LevelTable()->levelData.at(0).targetCount;
    SaveController::SetLevel(-1);
    RestartOffline();
    Load();
    EXPECT_TRUE(Level().IsLevelRunning());
    EXPECT_TRUE(LevelManager::CanPlay);
    EXPECT_EQ(Level().LevelIndex(), 0);
    EXPECT_EQ(Level().LevelData().targetCount, firstGoal);
    EXPECT_FALSE(log.ContainsError("could not be created"));

    Level().EndLevel(true); // the index played plus one
    EXPECT_EQ(SaveController::Level(), 1);
    EXPECT_EQ(SaveController::LevelTotal(), 2);
}

} // namespace
