// Every shipped level is winnable: a plain player on the real game scene turns the table to the
// landing cell that best joins the front stack's colour, throws, waits for the board to settle,
// and wins each level within a bounded number of throws.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "framework/save/save_controller.h"
#include "tests/game/game_fixture.h"
#include "tests/game/plain_player.h"

namespace {

using Pelta::SaveController;

class ShippedLevels : public game_test::GameFixture {
protected:
    static constexpr int MaxThrows = 80;

    struct Outcome {
        bool won = false;
        int throws = 0;
        float seconds = 0.f;
    };

    Outcome Play(int index) {
        Restart();
        SaveController::SetLevel(index);
        LoadGameScene();
        game_test::PlainPlayer player(*runtime, Dt);
        bool won = false;
        LevelEventHandler::OnLevelEnd.Add([&](bool win) { won = win; });
        EXPECT_TRUE(player.StepUntil([&] { return player.IsBuilt(); }, 5.f));
        player.StepSeconds(1.1f); // the landing selection starts a second after the build

        int tries = 0;
        while (!LevelManager::IsEnd && player.Throws() < MaxThrows && tries++ < 4 * MaxThrows) {
            if (!player.WaitUntilSettled(10.f) || LevelManager::IsEnd) break;
            if (!player.AimBest()) {
                player.StepSeconds(0.5f); // nowhere to land yet: a merge may free a line, or the fail check ends it
                continue;
            }
            player.Throw();
        }
        player.StepUntil([] { return LevelManager::IsEnd; }, 5.f);
        Outcome outcome;
        outcome.won = LevelManager::IsEnd && won;
        outcome.throws = player.Throws();
        outcome.seconds = engine::Time::time();
        return outcome;
    }
};

TEST_F(ShippedLevels, APlainPlayerWinsEveryLevel) {
    const int count = static_cast<int>(GameAssets::LevelTable()->levelData.size());
    ASSERT_GE(count, 6);
    for (int index = 0; index < count; ++index) {
        SCOPED_TRACE(fmt::format("level {}", index + 1));
        const Outcome outcome = Play(index);
        std::printf("level %d: %s after %d throws, %.0f s\n", index + 1, outcome.won ? "won" : "not won",
                    outcome.throws, outcome.seconds);
        EXPECT_TRUE(outcome.won);
    }
}

} // namespace
