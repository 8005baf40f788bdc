// The fail check on the real game scene: four tests 0.45 s apart after an action end, any free
// border cell among them means no loss; no loss once play has stopped for the last goal flight;
// a check begun on one board gives no verdict on the next.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "framework/save/save_controller.h"
#include "game/objects/grid_item.h"
#include "tests/game/game_fixture.h"

namespace {

class FailCheck : public game_test::GameFixture {
protected:
    void SetUp() override {
        GameAssets::LevelTable()->levelData = {PlainLevel(2), PlainLevel(2)};
        LoadGameScene();
        StepSeconds(1.f); // built, and the build's own check found free border cells
        ASSERT_FALSE(LevelManager::IsEnd);
        LevelEventHandler::OnLevelEnd.Add([this](bool win) { lost += !win; });
    }
    // Every border cell of the current board filled (or freed).
    static void FillBorders(bool filled) {
        for (const auto& cell : GameFailChecker::BorderGrids)
            cell->GetItemValue = filled ? 4 : -1;
    }

    int lost = 0;
};

TEST_F(FailCheck, AFreeBorderCellAtAnyOfTheFourTestsMeansNoLoss) {
    ASSERT_EQ(GameFailChecker::BorderGrids.size(), 6u);
    // -1: never free; k: one border cell free around test k only (tests at 0, 0.45, 0.9, 1.35 s)
    for (int freeAt : {-1, 0, 1, 2, 3}) {
        SCOPED_TRACE(fmt::format("free at test {}", freeAt));
        FillBorders(true);
        GridItem& cell = *GameFailChecker::BorderGrids[freeAt < 0 ? 0 : freeAt];
        if (freeAt == 0) cell.GetItemValue = -1;
        LevelEventHandler::OnActionEnd.Invoke();
        if (freeAt == 0) cell.GetItemValue = 4;

        float now = 0.f;
        if (freeAt > 0) {
            StepSeconds(0.45f * freeAt - 0.1f);
            cell.GetItemValue = -1;
            StepSeconds(0.2f);
            cell.GetItemValue = 4;
            now = 0.45f * freeAt + 0.1f;
        }
        StepSeconds(1.3f - now);
        EXPECT_EQ(lost, 0) << "lost before the fourth test";
        StepSeconds(0.1f);
        EXPECT_EQ(lost, freeAt < 0 ? 1 : 0);
        if (lost) return;
    }
}

TEST_F(FailCheck, NoLossOnceTheLastGoalPieceFlies) {
    FillBorders(true);
    LevelEventHandler::OnActionEnd.Invoke();
    StepSeconds(0.6f);
    LevelManager::CanPlay = false; // the goal counter's last flight has started
    StepSeconds(1.f);
    EXPECT_EQ(lost, 0);
    EXPECT_FALSE(LevelManager::IsEnd);
}

TEST_F(FailCheck, ACheckOfAnEarlierBoardGivesNoVerdictOnTheNext) {
    FillBorders(true);
    LevelEventHandler::OnActionEnd.Invoke(); // a check of board 1 begins
    StepSeconds(0.2f);

    LevelManager::Instance()->StartLevel(); // board 2, filled at once: only its own check may end it
    FillBorders(true);
    StepSeconds(1.3f);
    EXPECT_EQ(lost, 0);

    // board 2's own check began at its build's action end, 0.4 s or so into the build
    ASSERT_TRUE(StepUntil([this] { return lost == 1; }, 2.f));
}

TEST_F(FailCheck, ABoardWithoutBorderCellsIsLostAfterItsBuild) {
    GameAssets::LevelTable()->levelData[1] = PlainLevel(2, [](int, int) { return std::string("0"); });
    engine::Ref<GridItem> first = LevelManager::Instance()->Grids()[0];
    LevelManager::Instance()->StartLevel();
    ASSERT_TRUE(GameFailChecker::BorderGrids.size() == 6u); // index 0 again: with borders
    Pelta::SaveController::SetLevel(1);
    LevelManager::Instance()->StartLevel();
    EXPECT_TRUE(GameFailChecker::BorderGrids.empty());
    EXPECT_TRUE(GameFailChecker::IsFail());
    ASSERT_TRUE(StepUntil([this] { return lost == 1; }, 3.f));
}

TEST_F(FailCheck, SpecialAndClosedCellsAreNeverFree) {
    FillBorders(true);
    GridItem& cell = *GameFailChecker::BorderGrids[0];
    for (int special : {101, 201, 301}) {
        cell.GetItemValue = special;
        EXPECT_TRUE(GameFailChecker::IsFail()) << special;
    }
    cell.GetItemValue = -1;
    EXPECT_FALSE(GameFailChecker::IsFail());
    cell.IsClosed = true;
    EXPECT_TRUE(GameFailChecker::IsFail());
}

TEST_F(FailCheck, EachActionEndStartsOneCheckAfterManyBoards) {
    for (int board = 0; board < 4; ++board) {
        LevelManager::Instance()->StartLevel();
        StepSeconds(0.8f);
    }
    EXPECT_EQ(LevelEventHandler::OnActionEnd.ListenerCount(), 2); // the level manager's and one check
}

} // namespace
