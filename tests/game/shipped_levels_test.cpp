// Every shipped level is winnable: a plain player on the real game scene turns the table to the
// landing cell that best joins the front stack's colour, throws, waits for the board to settle,
// and wins each level within a bounded number of throws.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/quaternion.h"
#include "framework/save/save_controller.h"
#include "game/objects/grid_item.h"
#include "game/objects/throwable_object.h"
#include "game/table_rotater.h"
#include "game/throwable_manager.h"
#include "game/throwable_selector.h"
#include "tests/game/game_fixture.h"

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

    // How good a landing on `cell` is for a stack whose top piece is `top`: next to the same
    // colour (the taller the better), away from the rim while the inside has room.
    static float Score(GridItem& cell, int top) {
        float score = 0.f;
        for (GridItem* next : cell.GetNeighbours(false, true, false, false)) {
            const int value = next->GetItemValue;
            if (value == top || value == 9 || top == 9)
                score += 2.f + 0.3f * next->GetSameItemCount();
            else if (value != -1)
                score -= 0.4f;
        }
        if (cell.isBorder) score -= 1.f;
        return score;
    }

    Outcome Play(int index) {
        Restart();
        SaveController::SetLevel(index);
        LoadGameScene();
        int pendingActions = 0;
        bool won = false;
        Outcome outcome;
        LevelEventHandler::OnActionStart.Add([&] {
            ++pendingActions;
            ++outcome.throws;
        });
        LevelEventHandler::OnActionEnd.Add([&] { pendingActions = std::max(0, pendingActions - 1); });
        LevelEventHandler::OnLevelEnd.Add([&](bool win) { won = win; });
        bool built = false;
        LevelEventHandler::OnTableInitialized.Add([&] { built = true; });
        EXPECT_TRUE(StepUntil([&] { return built; }));
        StepSeconds(1.1f); // the landing selection starts a second after the build

        ThrowableManager& queue = *ThrowableManager::Instance();
        ThrowableSelector& selector = *engine::FindObjectOfType<ThrowableSelector>();
        engine::Transform& table = TableRotater::Instance()->transform();
        int tries = 0;
        while (!LevelManager::IsEnd && outcome.throws < MaxThrows && tries++ < 4 * MaxThrows) {
            const bool ready = StepUntil(
                [&] {
                    return LevelManager::IsEnd ||
                           (pendingActions == 0 && !queue.throwableObjects.empty() && queue.throwableObjects.front() &&
                            queue.throwableObjects.front()->CanThrow);
                },
                10.f);
            if (!ready || LevelManager::IsEnd) break;
            const int top = queue.throwableObjects.front()->items.back()->Value;

            float bestScore = -1e9f, bestAngle = 0.f;
            for (float angle = 0.f; angle < 360.f; angle += 10.f) {
                table.SetRotation(engine::Quaternion::Euler(0.f, angle, 0.f));
                selector.UpdateList();
                if (selector.output.empty()) continue;
                const float score = Score(*selector.output.back(), top);
                if (score > bestScore) bestScore = score, bestAngle = angle;
            }
            table.SetRotation(engine::Quaternion::Euler(0.f, bestAngle, 0.f));
            selector.UpdateList();
            if (selector.output.empty()) {
                StepSeconds(0.5f); // nowhere to land yet: a merge may free a line, or the fail check ends it
                continue;
            }
            queue.Throw().Forget();
            Step();
        }
        StepUntil([] { return LevelManager::IsEnd; }, 5.f);
        outcome.won = LevelManager::IsEnd && won;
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
