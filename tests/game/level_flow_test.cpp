// Delayed work belongs to the level it started in: a goal flight that lands while the next level
// loads, a clear still shrinking when its level ends, the chain that ends after it, and a board
// that finishes growing in after its level was won reach neither that level nor the next one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/analytics.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "framework/save/save_controller.h"
#include "game/objects/grid_item.h"
#include "game/objects/i_item_base.h"
#include "game/ui/target/target_gui_controller.h"
#include "shell/ui/panel/win_panel.h"
#include "tests/game/game_fixture.h"

namespace {

using engine::Analytics;
using engine::AnalyticsCallKind;
using engine::Ref;
using Pelta::SaveController;

class LevelFlow : public game_test::GameFixture {
protected:
    // Six small levels; the first starts at once and is left to settle.
    void Start(int index = 0) {
        GameAssets::LevelTable()->levelData = std::vector<LevelData>(6, PlainLevel(4));
        SaveController::SetLevel(index);
        SaveController::SetLevelTotal(index + 1);
        LoadGameScene();
        LevelEventHandler::OnLevelStart.Add([this] { ++starts; });
        LevelEventHandler::OnLevelEnd.Add([this](bool won) { won ? ++wins : ++losses; });
        LevelEventHandler::OnActionEnd.Add([this] { ++actionEnds; });
        LevelEventHandler::OnItemExlode.Add([this](bool) { ++explosions; });
        LevelEventHandler::OnTableInitialized.Add([this] { ++built; });
        ASSERT_TRUE(StepUntil([this] { return built == 1; }));
        StepSeconds(0.5f);
    }
    IItemBase* Piece(int value, engine::Vector3 at) {
        IItemBase* piece = LevelManager::Instance()->itemParameters->GetNormalItem(value - 1);
        piece->transform().SetPosition(at);
        return piece;
    }
    int Reported(AnalyticsCallKind kind) {
        int count = 0;
        for (const engine::AnalyticsCall& call : Analytics::Recorded())
            count += call.kind == kind;
        return count;
    }

    int starts = 0, wins = 0, losses = 0, actionEnds = 0, explosions = 0, built = 0;
};

// Two goal flights in the air: the near one wins the level, the far one lands just after continue
// was pressed, while the next level loads. The level is won once.
TEST_F(LevelFlow, AGoalFlightLandingWhileTheNextLevelLoadsDoesNotWinAgain) {
    Start();
    TargetGUIController& flights = *TargetGUIController::Instance();
    const int goal = LevelManager::Instance()->LevelData().targetCount;
    IItemBase* far = Piece(2, {0.f, 0.5f, -40.f});
    flights.Collect(5, far); // short of the goal: play goes on
    ASSERT_TRUE(LevelManager::CanPlay);
    flights.Collect(goal, Piece(3, {0.f, 0.5f, 0.f})); // reaches it
    const Ref<engine::Transform> farCarrier(far->transform().parent());
    ASSERT_TRUE(farCarrier);

    ASSERT_TRUE(StepUntil([this] { return wins == 1; }));
    ASSERT_TRUE(farCarrier) << "the far flight is still in the air at the win";
    EXPECT_EQ(SaveController::Level(), 1);
    EXPECT_EQ(SaveController::LevelTotal(), 2);

    // its last shrink takes 0.4 s: continue 0.25 s into it, while the panel already allows it
    ASSERT_TRUE(StepUntil([&] { return !farCarrier || farCarrier->localScale().x != 1.f; }, 10.f));
    ASSERT_TRUE(farCarrier);
    StepSeconds(0.25f);
    ASSERT_TRUE(farCarrier) << "the far flight lands after continue is pressed";
    Pelta::WinPanel& panel = *engine::FindObjectOfType<Pelta::WinPanel>(true);
    panel.button->GetComponent<engine::Button>()->Click();
    ASSERT_FALSE(LevelManager::IsEnd) << "continue acted";

    ASSERT_TRUE(StepUntil([this] { return built == 2; }));
    EXPECT_FALSE(farCarrier) << "landed meanwhile";
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(Reported(AnalyticsCallKind::GameFinished), 1);
    EXPECT_EQ(SaveController::Level(), 1) << "no level skipped";
    EXPECT_EQ(SaveController::LevelTotal(), 2);
    EXPECT_FALSE(LevelManager::IsEnd);
    EXPECT_TRUE(LevelManager::CanPlay);

    // the next level plays and can be won
    flights.Collect(goal, Piece(4, {0.f, 0.5f, 0.f}));
    ASSERT_TRUE(StepUntil([this] { return wins == 2; }));
    EXPECT_EQ(SaveController::Level(), 2);
    EXPECT_EQ(SaveController::LevelTotal(), 3);
}

// A clear of ten, and the level ends as its run starts to shrink; continue at once. The shrinks
// that end afterwards open no lock and charge no meter, the run's goal flight is not sent, and
// the chain's end raises no action end into the next level's build.
TEST_F(LevelFlow, AClearUnderWayWhenTheLevelEndsReachesNoLevel) {
    GameAssets::Tuning()->lightingTargetCounters = {2}; // two counted pieces would fire the booster
    Start(2);                                           // the meter counts from index 2
    const auto& grids = LevelManager::Instance()->Grids();
    GridItem* a = nullptr;
    GridItem* b = nullptr;
    for (const Ref<GridItem>& cell : grids)
        for (GridItem* next : cell->GetNeighbours(false, true, false, false))
            if (!a && !cell->isBorder && !next->isBorder) a = cell.get(), b = next;
    ASSERT_TRUE(a && b);
    for (GridItem* cell : {a, b})
        for (int i = 0; i < 5; ++i) {
            IItemBase* piece = Piece(6, cell->transform().position());
            piece->transform().SetParent(&cell->transform(), engine::WorldPositionStays::No);
            cell->AddItem(piece);
            piece->transform().SetLocalPosition(piece->GetLocalTargetPosition(cell));
        }
    // a filled cell elsewhere gives the booster a target
    IItemBase* other = Piece(1, grids.front()->transform().position());
    other->transform().SetParent(&grids.front()->transform(), engine::WorldPositionStays::No);
    grids.front()->AddItem(other);

    actionEnds = explosions = 0;
    a->CheckMatch(true).Forget();
    ASSERT_TRUE(StepUntil([&] { return a->IsEmpty() && b->IsEmpty(); }, 5.f)) << "the run of ten leaves its cell";
    ASSERT_EQ(explosions, 0);
    log.Clear();
    LevelManager::Instance()->EndLevel(false);
    LevelManager::Instance()->LoadNewLevel(false).Forget();

    ASSERT_TRUE(StepUntil([this] { return built == 2; }));
    EXPECT_EQ(actionEnds, 1) << "only the new board's own";
    StepSeconds(2.f);
    EXPECT_EQ(explosions, 0);
    EXPECT_EQ(log.Count("SendEvent(LightingBooster"), 0) << "the booster did not fire";
    EXPECT_EQ(TargetGUIController::Instance()->item->LeftCount(), LevelManager::Instance()->LevelData().targetCount);
}

// A level won before its board has finished growing in: the build's end announces nothing for
// it, so no puppet, fail check or landing selection starts on an ended level.
TEST_F(LevelFlow, ABoardBuiltAfterItsLevelEndedAnnouncesNothing) {
    GameAssets::LevelTable()->levelData = std::vector<LevelData>(6, PlainLevel(4));
    LoadGameScene();
    LevelEventHandler::OnTableInitialized.Add([this] { ++built; });
    LevelEventHandler::OnActionEnd.Add([this] { ++actionEnds; });
    Step();
    LevelManager::ForceWin().Forget(); // no action runs: it wins at the next frame's test
    Step(2);
    ASSERT_TRUE(LevelManager::IsEnd);
    StepSeconds(3.f);
    EXPECT_EQ(built, 0);
    EXPECT_EQ(actionEnds, 0);

    LevelManager::Instance()->LoadNewLevel(false).Forget();
    ASSERT_TRUE(StepUntil([this] { return built == 1; }));
    EXPECT_EQ(actionEnds, 1) << "the next board's own";
}

} // namespace
