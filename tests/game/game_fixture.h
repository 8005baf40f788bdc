// A headless game for tests: a runtime stepped at a fixed 60 frames a second, an empty
// preferences store and no user overrides (temp data and config folders), analytics and haptics
// recorded but quiet, the game's statics as at start-up, the shipped assets read afresh, and the
// log captured. Compose the real game scene with LoadGameScene, or build only what a test needs.
//   class LevelCycle : public game_test::GameFixture {};
//   TEST_F(LevelCycle, Starts) { LoadGameScene(); Step(); EXPECT_TRUE(LevelManager::CanPlay); }
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/prefabs/game_assets.h"
#include "app/scenes/scenes.h"
#include "engine/analytics.h"
#include "engine/haptics.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "framework/static/pelta_haptic.h"
#include "game/game_fail_checker.h"
#include "game/hex_board_layout.h"
#include "game/level_event_handler.h"
#include "game/level_manager.h"
#include "game/tween_settings.h"
#include "game/params/level_data.h"
#include "tests/engine/temp_xdg_dirs.h"

namespace game_test {

class GameFixture : public ::testing::Test {
protected:
    static constexpr float Dt = 1.f / 60.f;

    GameFixture() {
        engine::Preferences::ResetForTests(); // reads the temp folders
        GameAssets::ResetForTests();
        Restart();
    }
    ~GameFixture() override {
        runtime.reset();
        engine::Preferences::ResetForTests();
        GameAssets::ResetForTests();
    }

    // A new run: a fresh runtime and statics; the saved preferences stay.
    void Restart() {
        runtime.reset();
        engine::Analytics::ResetForTests();
        engine::Haptics::ClearPlayed();
        engine::Random::InitState(7);
        engine::Time::SetTimeScale(1.f);
        Pelta::PeltaHaptic::ResetForTests();
        LevelEventHandler::RecreateEvents();
        LevelManager::ResetForTests();
        TweenSettings::ResetForTests(); // a scene loaded by an earlier test set the shipped curves
        GameFailChecker::ResetForTests();
        engine::SceneManager::SetBuildList(Scenes::BuildList());
        runtime = std::make_unique<engine::Runtime>();
    }

    void Step(int frames = 1) { runtime->Steps(frames, Dt); }
    // Whole frames that cover `seconds` of game time.
    void StepSeconds(float seconds) { Step(static_cast<int>(std::ceil(seconds / Dt - 1e-3f))); }
    // Steps until `done` holds (tested after each frame); false when `maxSeconds` ran out first.
    bool StepUntil(const std::function<bool()>& done, float maxSeconds = 5.f) {
        for (int frame = 0; frame < static_cast<int>(maxSeconds / Dt); ++frame) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // The real game scene, composed as the first scene; its level starts in the first frame.
    void LoadGameScene() { runtime->LoadFirstScene(Scenes::Game); }

    // A level of `radius` whose cells all read `code(column, row)` (by default an empty cell,
    // a border cell on the rim), with a goal and a throw list.
    static LevelData PlainLevel(int radius, std::function<std::string(int column, int row)> code = {}) {
        LevelData level;
        level.radius = radius;
        level.targetCount = 20;
        const int columns = HexBoardLayout::ColumnCount(radius);
        for (int c = 0; c < columns; ++c) {
            std::vector<std::string> codes;
            const int height = HexBoardLayout::ColumnHeight(radius, c);
            for (int i = 0; i < height; ++i) {
                const bool rim = c == 0 || c == columns - 1 || i == 0 || i == height - 1;
                codes.push_back(code ? code(c, i) : (rim ? "0-BORD" : "0"));
            }
            level.gridColumnDatas.emplace_back(codes);
        }
        level.throwDatas = {ThrowData("1/1"), ThrowData("2")};
        return level;
    }

    engine::test::TempXdgDirs dirs; // before the runtime: the store reads these folders
    engine::LogCapture log;
    std::unique_ptr<engine::Runtime> runtime;
};

} // namespace game_test
