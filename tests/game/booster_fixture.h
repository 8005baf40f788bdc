// The real game scene on a level of our own, for the lightning booster and its meter: the saved
// level index chosen up front, the booster's tuning set before the scene wakes, and the board
// built and settled. Filled cells, bottom first: Grids 0 (1, 2), 1 (3), 3 (4, 4, 4, 5) and 7
// (6, 6); every other cell is an empty border cell, so nothing merges and the level is not lost.
//   StartLevel(2, {.maxTargets = 2, .counters = {3, 5}});
//   booster().Use(meter().firePoint, [&] { ++ends; }, nullptr).Forget();
#pragma once

#include <string>
#include <vector>

#include "engine/runtime.h"
#include "framework/save/save_controller.h"
#include "game/level_event_handler.h"
#include "game/level_manager.h"
#include "game/lighting_booster.h"
#include "game/objects/grid_item.h"
#include "game/objects/i_item_base.h"
#include "game/ui/lighting_frame.h"
#include "game/ui/target/target_gui_controller.h"
#include "game/ui/target/target_gui_item.h"
#include "tests/game/game_fixture.h"

namespace game_test {

struct BoosterTuning {
    int maxTargets = 10;
    std::vector<int> counters{10, 15, 20};
};

class BoosterFixture : public GameFixture {
protected:
    static constexpr int Goal = 40;

    // Radius 4: column 0 holds Grids 0 to 2, column 1 Grids 3 to 6, column 2 Grids 7 to 10.
    static LevelData BoosterLevel() {
        LevelData level = PlainLevel(4, [](int column, int row) -> std::string {
            if (column == 0 && row == 0) return "2/1"; // top first: 1 at the bottom
            if (column == 0 && row == 1) return "3";
            if (column == 1 && row == 0) return "5/4/4/4";
            if (column == 2 && row == 0) return "6/6";
            return "0-BORD"; // open border cells: the fail check stays quiet
        });
        level.targetCount = Goal;
        return level;
    }

    void StartLevel(int levelIndex, BoosterTuning tuning = {}) {
        std::vector<LevelData> levels(5, BoosterLevel());
        GameAssets::LevelTable()->levelData = levels;
        GameAssets::Tuning()->lightingMaxTargetCount = tuning.maxTargets;
        GameAssets::Tuning()->lightingTargetCounters = tuning.counters;
        Pelta::SaveController::SetLevel(levelIndex);
        LoadGameScene();
        LevelEventHandler::OnTableInitialized.Add([this] { ++built; });
        ASSERT_TRUE(StepUntil([this] { return built == 1; })) << "the board was not built";
        StepSeconds(0.5f);
    }

    // Replays the level (the loss keeps the index) and waits for the new board.
    void LoseAndReplay() {
        const int before = built;
        Level().EndLevel(false);
        Level().LoadNewLevel(false).Forget();
        ASSERT_TRUE(StepUntil([&] { return built > before; })) << "the next board was not built";
    }

    LevelManager& Level() { return *LevelManager::Instance(); }
    LightingBooster& Booster() { return *LightingBooster::Instance(); }
    LightingFrame& Meter() { return *engine::FindObjectOfType<LightingFrame>(true); }
    TargetGUIItem& GoalCounter() { return *TargetGUIController::Instance()->item; }
    GridItem& Cell(size_t index) { return *Level().Grids().at(index); }

    // Pieces cleared by merges, as the meter hears of them.
    static void MergeCleared(int pieces) {
        for (int i = 0; i < pieces; ++i)
            LevelEventHandler::OnItemExlode.Invoke(true);
    }

    int built = 0;
};

} // namespace game_test
