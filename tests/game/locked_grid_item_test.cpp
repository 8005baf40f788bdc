// The locked cell: its count falls with every piece destroyed anywhere on the board, merge clears
// and booster strikes alike, and at zero it opens as an open, empty cell.
#include <gtest/gtest.h>

#include "game/level_event_handler.h"
#include "game/objects/grid_item.h"
#include "game/objects/locked_grid_item.h"
#include "tests/game/box_lock_puppet_fixture.h"

namespace {

using engine::Ref;

class LockedCell : public game_test::SpecialCellsFixture {
protected:
    // Shrinks `count` pieces off `cell` one after another, as booster strikes do.
    void Strike(GridItem& cell, int count) {
        for (int i = 0; i < count; ++i) {
            IItemBase* piece = AddPiece(cell, 7);
            cell.RemoveItem(piece);
            piece->DestroySelf(0.1f, false);
            StepSeconds(0.15f);
        }
    }
    static const engine::Text& CountText(GridItem& lockedCell) {
        return *lockedCell.GetComponentInChildren<LockedGridItem>()->text;
    }
    static bool Opened(GridItem& cell) {
        return !cell.IsLocked && cell.GetItemValue == -1 && cell.IsEmpty() &&
               !cell.GetComponentInChildren<LockedGridItem>(true) &&
               cell.renderer->sharedMaterials == cell.normalMaterials;
    }
};

// The count from the level data, how many destroyed pieces open it: a count of 0 or less opens
// at the first.
TEST_F(LockedCell, OpensAtZero) {
    struct Case {
        const char* code;
        int opensAfter;
    };
    const Case cases[] = {{"LOCKED-3", 3}, {"LOCKED-1", 1}, {"LOCKED-0", 1}, {"LOCKED--2", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        std::vector<Ref<GridItem>> cells = Build({{c.code, "0"}});
        GridItem& locked = *cells[0];
        ASSERT_TRUE(locked.IsLocked);
        EXPECT_EQ(locked.GetItemValue, 101);
        EXPECT_EQ(locked.renderer->sharedMaterials, locked.lockedMaterials);

        Strike(*cells[1], c.opensAfter - 1);
        ASSERT_TRUE(locked.IsLocked) << "opened early";
        EXPECT_EQ(CountText(locked).text, std::to_string(GridData(c.code).lockedObjectValue - (c.opensAfter - 1)));
        const int listeners = LevelEventHandler::OnItemExlode.ListenerCount();

        Strike(*cells[1], 1);
        Step();
        EXPECT_TRUE(Opened(locked));
        EXPECT_EQ(LevelEventHandler::OnItemExlode.ListenerCount(), listeners - 1) << "still counting after opening";
        Strike(*cells[1], 2); // later pieces change nothing
        EXPECT_TRUE(Opened(locked));
        Clear(cells);
    }
}

// A merge clear of ten lowers the count by nine: the tenth piece flies to the goal instead of
// shrinking. Pieces destroyed far from the lock count as much as those next to it.
TEST_F(LockedCell, CountsEveryShrinkAnywhereOnTheBoard) {
    std::vector<Ref<GridItem>> cells = Build({{"1/1/1/1/1", "1/1/1/1/1", "0", "0", "LOCKED-12"}});
    GridItem& locked = *cells[4];

    cells[0]->CheckMatch(true).Forget();
    StepSeconds(4.f);
    EXPECT_EQ(CountText(locked).text, "3");
    EXPECT_TRUE(locked.IsLocked);

    Strike(*cells[2], 2);
    EXPECT_EQ(CountText(locked).text, "1");
    Strike(*cells[3], 1);
    Step();
    EXPECT_TRUE(Opened(locked));
}

// A lock that goes with its board stops listening.
TEST_F(LockedCell, LeavesTheEventWithItsBoard) {
    const int before = LevelEventHandler::OnItemExlode.ListenerCount();
    std::vector<Ref<GridItem>> cells = Build({{"LOCKED-5", "LOCKED-5"}});
    EXPECT_EQ(LevelEventHandler::OnItemExlode.ListenerCount(), before + 2);
    Clear(cells);
    EXPECT_EQ(LevelEventHandler::OnItemExlode.ListenerCount(), before);
}

} // namespace
