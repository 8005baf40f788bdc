// The goal counter: flights count when they land, the last one stops play as it starts and wins
// on landing, and nothing counts for a level other than the one it started in.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/save/save_controller.h"
#include "game/params/level_data.h"
#include "tests/game/board_fixture.h"

namespace game_test {
namespace {

class GoalCounter : public BoardFixture {
protected:
    void Init(int goalCount) {
        LevelData data;
        data.targetCount = goalCount;
        flights->Init(data);
    }
    IItemBase* Piece() {
        auto* piece = engine::Instantiate<IItemBase>(BoardPrefabs::Piece(3));
        piece->transform().SetPosition({1.f, 0.2f, -1.f});
        return piece;
    }
    void Land() { Step(Seconds(6)); }
};

TEST_F(GoalCounter, CountsOnLandingAndTheWinningFlightStopsPlayAsItStarts) {
    Init(100);
    EXPECT_EQ(goal->counterText->text, "0 / 100");
    EXPECT_FLOAT_EQ(goal->barSlider->value(), 0.f);

    flights->Collect(10, Piece());
    EXPECT_TRUE(LevelManager::CanPlay);
    EXPECT_EQ(goal->LeftCount(), 100) << "counted on landing, not at the start";
    Land();
    EXPECT_EQ(goal->counterText->text, "10 / 100");
    EXPECT_NEAR(goal->barSlider->value(), 0.28f, 1e-4f) << "20 % plus 80 % of the share collected";

    flights->Collect(85, Piece());
    Land();
    ASSERT_EQ(goal->LeftCount(), 5);

    flights->Collect(12, Piece());
    EXPECT_FALSE(LevelManager::CanPlay) << "nothing is thrown while the last piece flies";
    EXPECT_FALSE(LevelManager::IsEnd);
    Land();
    EXPECT_EQ(goal->counterText->text, "107 / 100");
    EXPECT_FLOAT_EQ(goal->barSlider->value(), 1.f);
    EXPECT_TRUE(LevelManager::IsEnd);
    EXPECT_EQ(Pelta::SaveController::Level(), 1) << "won";
}

// Play stops for the flight that brings the pieces left below 1: exactly the number left does,
// one fewer does not; that landing, and only that one, wins.
TEST_F(GoalCounter, TheFlightOfTheLastGoalPieceStopsPlay) {
    struct Case {
        const char* name;
        int landedBefore; // of a goal of 10
        int sent;
        bool last;
        const char* text; // once it has landed
    };
    const Case cases[] = {
        {"the whole goal in one clear", 0, 10, true, "10 / 10"},
        {"one fewer than the whole goal", 0, 9, false, "9 / 10"},
        {"the one piece left", 9, 1, true, "10 / 10"},
        {"one of two left", 8, 1, false, "9 / 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelManager::ResetForTests();
        Init(10);
        if (c.landedBefore > 0) {
            flights->Collect(c.landedBefore, Piece());
            Land();
            ASSERT_TRUE(LevelManager::CanPlay);
        }

        flights->Collect(c.sent, Piece());
        EXPECT_EQ(LevelManager::CanPlay, !c.last) << "as the flight starts";
        Step(Seconds(0.5f));
        EXPECT_EQ(LevelManager::CanPlay, !c.last) << "while it is in the air";
        EXPECT_FALSE(LevelManager::IsEnd);
        Land();
        EXPECT_EQ(goal->counterText->text, c.text);
        EXPECT_EQ(LevelManager::IsEnd, c.last) << "won on landing";
        EXPECT_EQ(LevelManager::CanPlay, !c.last);
    }
}

TEST_F(GoalCounter, FlightsThatReachTheGoalOnlyTogetherWinWithTheSecondLanding) {
    Init(10);
    flights->Collect(6, Piece());
    flights->Collect(6, Piece());
    EXPECT_TRUE(LevelManager::CanPlay);
    Land();
    EXPECT_TRUE(LevelManager::IsEnd);
    EXPECT_EQ(goal->counterText->text, "12 / 10");
}

// A clear while play is stopped or after the end sends nothing; a flight that was in the air when
// its level ended counts neither for it nor for the next one.
TEST_F(GoalCounter, CountsNothingForAnotherLevel) {
    struct Case {
        const char* name;
        std::function<void()> before; // before the clear
        std::function<void()> during; // while its flight would be in the air
    };
    const Case cases[] = {
        {"play is stopped", [] { LevelManager::CanPlay = false; }, [] {}},
        {"the level has ended", [] { LevelManager::IsEnd = true; }, [] {}},
        {"the level ends and the next one loads meanwhile", [] {},
         [this] {
             level->EndLevel(false);
             LevelManager::IsEnd = false; // as the next level's load clears it
             Init(30);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelManager::ResetForTests();
        Init(30);
        c.before();
        IItemBase* piece = Piece();
        flights->Collect(10, piece);
        Step(Seconds(0.5f));
        c.during();
        Land();
        LevelManager::IsEnd = false;
        EXPECT_EQ(goal->LeftCount(), 30);
        EXPECT_EQ(goal->counterText->text, "0 / 30");
    }
}

// A goal of nothing must never reach the bar as a division by zero: the bar shows it full.
TEST_F(GoalCounter, AGoalOfNothingShowsAFullBar) {
    std::vector<float> shown;
    goal->barSlider->onValueChanged.Add([&](float v) { shown.push_back(v); });
    Init(0);
    EXPECT_FLOAT_EQ(goal->barSlider->value(), 1.f);
    goal->Collect(3);
    Step(Seconds(1));
    for (float v : shown)
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_FLOAT_EQ(goal->barSlider->value(), 1.f);
    EXPECT_EQ(goal->counterText->text, "3 / 0");
}

} // namespace
} // namespace game_test
