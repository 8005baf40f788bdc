// 200 levels in a row in one process on the shipped table, the wrap past the last level included.
// A seeded plain player turns the table at random between throws, throws at its best or at a
// random turn, sometimes before the board has settled, and presses continue as soon as the panel
// lets it or after a random pause. After every level the books must balance: it ended exactly
// once, a win moved the saved index and number by one (the wrap included) and a loss by neither,
// and the next level starts and can end. At the end the objects, suspended tasks, tweens and
// game-event listeners alive are no more than their peak over levels 10 to 20.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>

#include <fmt/format.h>

#include "engine/analytics.h"
#include "engine/game_object.h"
#include "engine/task.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "framework/save/save_controller.h"
#include "shell/ui/panel/lose_panel.h"
#include "shell/ui/panel/win_panel.h"
#include "tests/game/game_fixture.h"
#include "tests/game/plain_player.h"

namespace {

using engine::Analytics;
using engine::AnalyticsCallKind;
using Pelta::SaveController;

// What is alive at one moment.
struct Census {
    int objects = 0; // game objects and their components in the hierarchy
    int waits = 0;   // suspended tasks
    int tweens = 0;
    int listeners = 0; // on the ten game events

    static Census Take(const engine::Runtime& runtime) {
        Census census;
        std::function<void(const engine::Transform&)> count = [&](const engine::Transform& t) {
            census.objects += 1 + static_cast<int>(t.gameObject().components().size());
            for (int i = 0; i < t.childCount(); ++i)
                count(*t.GetChild(i));
        };
        for (const engine::GameObject* root : runtime.Roots())
            count(root->transform());
        census.waits = engine::TaskScheduler::PendingWaitCount();
        census.tweens = engine::Tween::ActiveCount();
        census.listeners =
            LevelEventHandler::OnTableRotateBegin.ListenerCount() +
            LevelEventHandler::OnTableRotateEnd.ListenerCount() + LevelEventHandler::OnTableRotateFail.ListenerCount() +
            LevelEventHandler::OnTableInitialized.ListenerCount() + LevelEventHandler::OnActionEnd.ListenerCount() +
            LevelEventHandler::OnActionStart.ListenerCount() + LevelEventHandler::OnItemExlode.ListenerCount() +
            LevelEventHandler::OnLevelStart.ListenerCount() + LevelEventHandler::OnLevelEnd.ListenerCount() +
            LevelEventHandler::OnUpdate.ListenerCount();
        return census;
    }
    void Raise(const Census& o) {
        objects = std::max(objects, o.objects);
        waits = std::max(waits, o.waits);
        tweens = std::max(tweens, o.tweens);
        listeners = std::max(listeners, o.listeners);
    }
    std::string Text() const {
        return fmt::format("{} objects, {} waits, {} tweens, {} listeners", objects, waits, tweens, listeners);
    }
};

class Soak : public game_test::GameFixture {
protected:
    Soak() { engine::Log::SetPrintLevel(engine::LogLevel::Error); } // 200 levels of info lines help nobody
    ~Soak() override { engine::Log::SetPrintLevel(engine::LogLevel::Info); }

    static constexpr int Levels = 200;
    static constexpr int MaxThrows = 120;          // then the developer panel's win ends the level
    static constexpr float FrameTime = 1.f / 30.f; // a slower phone's frame: half the frames to run

    bool Chance(double p) { return std::bernoulli_distribution(p)(random); }
    float Uniform(float from, float to) { return std::uniform_real_distribution<float>(from, to)(random); }

    // One level, from its built board to its end. Now and then the developer panel's win cuts
    // it short, with throws, chains and flights still under way.
    void Play(game_test::PlainPlayer& player) {
        const int start = player.Throws();
        const int maxThrows = Chance(0.2) ? std::uniform_int_distribution<int>(2, 12)(random) : MaxThrows;
        int tries = 0;
        while (!LevelManager::IsEnd && player.Throws() - start < maxThrows && tries++ < 4 * maxThrows) {
            const bool settled = Chance(0.2) ? player.WaitUntilSettled() : player.WaitUntilReady();
            if (!settled || LevelManager::IsEnd) break;
            player.Turn(Uniform(0.f, 360.f)); // a turn of the table between throws
            player.Step(std::uniform_int_distribution<int>(0, 8)(random));
            if (LevelManager::IsEnd) break;
            const bool aimed = Chance(0.75) ? player.AimBest() : player.Turn(Uniform(0.f, 360.f));
            if (!aimed) {
                player.StepSeconds(0.5f); // nowhere to land: a merge may free a line, or the level is lost
                continue;
            }
            player.Throw();
        }
        if (!LevelManager::IsEnd) {
            ++forcedWins;
            LevelManager::ForceWin().Forget();
            player.StepUntil([] { return LevelManager::IsEnd; }, 10.f);
        }
    }

    // Presses the shown panel's continue button, at once or after a pause, until it acts.
    bool Continue(game_test::PlainPlayer& player, bool won) {
        Pelta::LevelEndPanel* panel = won ? static_cast<Pelta::LevelEndPanel*>(win) : lose;
        if (Chance(0.5)) player.StepSeconds(Uniform(0.f, 3.f));
        return player.StepUntil(
            [&] {
                panel->button->GetComponent<engine::Button>()->Click(); // acts once the show is over
                return !LevelManager::IsEnd;
            },
            5.f);
    }

    std::mt19937 random{20240613};
    Pelta::WinPanel* win = nullptr;
    Pelta::LosePanel* lose = nullptr;
    int forcedWins = 0;
};

TEST_F(Soak, TwoHundredLevelsInARowKeepTheirBooks) {
    const auto wallStart = std::chrono::steady_clock::now();
    const int tableCount = static_cast<int>(GameAssets::LevelTable()->levelData.size());
    ASSERT_GE(tableCount, 5);
    LoadGameScene();
    game_test::PlainPlayer player(*runtime, FrameTime);
    win = engine::FindObjectOfType<Pelta::WinPanel>(true);
    lose = engine::FindObjectOfType<Pelta::LosePanel>(true);
    ASSERT_TRUE(win && lose);

    int starts = 0, ends = 0, wins = 0, wraps = 0, losses = 0;
    LevelEventHandler::OnLevelStart.Add([&] { ++starts; });
    LevelEventHandler::OnLevelEnd.Add([&](bool won) {
        ++ends;
        wins += won;
    });
    // the peak is sampled ten times a second over levels 10 to 20
    bool sampling = false;
    Census peak;
    int frame = 0;
    LevelEventHandler::OnUpdate.Add([&] {
        if (sampling && ++frame % 3 == 0) peak.Raise(Census::Take(*runtime));
    });

    for (int level = 1; level <= Levels; ++level) {
        SCOPED_TRACE(fmt::format("level {} of the run, index {}", level, SaveController::Level()));
        ASSERT_TRUE(player.StepUntil([&] { return player.IsBuilt(); }, 10.f)) << "the level starts and is built";
        ASSERT_EQ(starts, level);
        ASSERT_FALSE(LevelManager::IsEnd);
        sampling = level >= 10 && level <= 20;
        const int index = SaveController::Level();
        const int number = SaveController::LevelTotal();
        ends = wins = 0;
        Analytics::ClearRecorded();
        log.Clear();

        Play(player);
        ASSERT_TRUE(LevelManager::IsEnd) << "the level can end";
        const bool won = wins == 1;
        losses += !won;
        ASSERT_TRUE(Continue(player, won)) << "continue acts";
        // late flights, chains and checks of the ended level land while the next one loads
        ASSERT_TRUE(player.StepUntil([&] { return starts == level + 1; }, 5.f)) << "the next level starts";

        EXPECT_EQ(ends, 1) << "the level ends exactly once";
        int finished = 0;
        for (const engine::AnalyticsCall& call : Analytics::Recorded())
            finished += call.kind == AnalyticsCallKind::GameFinished;
        EXPECT_EQ(finished, 1) << "one win or loss reported";
        const int expectedIndex = won ? (index + 1 > tableCount - 1 ? 4 : index + 1) : index;
        wraps += won && expectedIndex < index;
        EXPECT_EQ(SaveController::Level(), expectedIndex);
        EXPECT_EQ(SaveController::LevelTotal(), won ? number + 1 : number);
        EXPECT_FALSE(log.ContainsError("")) << "no error logged";
        if (HasFailure()) return;
    }

    // the level after the run: it starts, settles and can end
    ASSERT_TRUE(player.StepUntil([&] { return player.IsBuilt(); }, 10.f));
    player.StepSeconds(1.f);
    const Census end = Census::Take(*runtime);
    std::printf("soak: %d levels, %d lost, %d forced wins, %d wraps; at the end %s; peak over levels 10 to 20 %s; "
                "%.0f s of game time in %.1f s\n",
                Levels, losses, forcedWins, wraps, end.Text().c_str(), peak.Text().c_str(), engine::Time::time(),
                std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
    EXPECT_GT(wraps, 0) << "the run passes the end of the table";
    EXPECT_LE(end.objects, peak.objects);
    EXPECT_LE(end.waits, peak.waits);
    EXPECT_LE(end.tweens, peak.tweens);
    EXPECT_LE(end.listeners, peak.listeners);

    LevelManager::ForceWin().Forget();
    EXPECT_TRUE(player.StepUntil([] { return LevelManager::IsEnd; }, 5.f)) << "the level after the run can end";
}

} // namespace
