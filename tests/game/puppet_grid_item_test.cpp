// The puppet cell: its neighbour chosen among the open cells around it (special ones too, closed
// and struck ones never), its pieces fed in written order, one each time that neighbour is empty
// after an action, and what it does with no neighbour to feed.
#include <gtest/gtest.h>

#include <set>

#include "engine/random.h"
#include "game/level_event_handler.h"
#include "game/objects/grid_item.h"
#include "game/objects/puppet_grid_item.h"
#include "tests/game/box_lock_puppet_fixture.h"

namespace {

using engine::Ref;
using game_test::Empty;
using game_test::Values;

class PuppetCell : public game_test::SpecialCellsFixture {
protected:
    // The puppet at index 2 with its five neighbours around it:
    //   row 2:   [5] [6]
    //   row 1:     [2] [3]        the puppet is [2]
    //   row 0:   [0] [1]
    std::vector<Ref<GridItem>> Around(const char* puppet, std::vector<std::string> n, bool settle = true) {
        return Build({{n[0], n[1]}, {puppet, n[2]}, {n[3], n[4]}}, settle);
    }
    static PuppetGridItem* PuppetOf(GridItem& cell) { return cell.GetComponentInChildren<PuppetGridItem>(true); }
    static size_t IndexOf(const std::vector<Ref<GridItem>>& cells, const GridItem* cell) {
        for (size_t i = 0; i < cells.size(); ++i)
            if (cells[i].get() == cell) return i;
        return SIZE_MAX;
    }
};

TEST_F(PuppetCell, ChoosesAnOpenNeighbourThatIsNotStruck) {
    struct Case {
        const char* name;
        std::vector<std::string> neighbours; // indices 0, 1, 3, 4, 5 of the board
        std::set<size_t> allowed;
    };
    const Case cases[] = {
        {"one open cell", {"!", "#0", "0", "!", "!"}, {3}},
        {"a locked cell is a neighbour too", {"!", "#1", "LOCKED-5", "!", "!"}, {3}},
        {"open cells with and without pieces", {"!", "1/2", "!", "0", "#0"}, {1, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<size_t> chosen;
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            engine::Random::InitState(seed);
            std::vector<Ref<GridItem>> cells = Around("PUPPET-4", c.neighbours);
            const PuppetGridItem* puppet = PuppetOf(*cells[2]);
            ASSERT_NE(puppet, nullptr);
            chosen.insert(IndexOf(cells, puppet->SelectedNeighbour()));
            Clear(cells);
        }
        EXPECT_EQ(chosen, c.allowed);
    }
}

// The choice waits one frame after the puppet is made: a neighbour struck meanwhile is out.
TEST_F(PuppetCell, ChoosesOneFrameAfterItsBuild) {
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::InitState(seed);
        std::vector<Ref<GridItem>> cells = Around("PUPPET-4", {"!", "0", "0", "!", "!"}, false);
        ASSERT_TRUE(StepUntil([&] { return PuppetOf(*cells[2]) != nullptr; }, 1.f));
        EXPECT_EQ(PuppetOf(*cells[2])->SelectedNeighbour(), nullptr);
        cells[1]->BlockMatch = true;
        Step();
        EXPECT_EQ(PuppetOf(*cells[2])->SelectedNeighbour(), cells[3].get());
        Clear(cells);
    }
}

// One piece when the build ends, the next after an action that leaves the neighbour empty; spent,
// the puppet becomes a plain empty cell.
TEST_F(PuppetCell, FeedsInWrittenOrderWheneverTheNeighbourIsEmpty) {
    std::vector<Ref<GridItem>> cells = Around("PUPPET-2/5", {"!", "!", "0", "!", "!"});
    GridItem& puppetCell = *cells[2];
    GridItem& fed = *cells[3];
    int actionEnds = 0;
    LevelEventHandler::OnActionEnd.Add([&] { ++actionEnds; });

    StepSeconds(1.f);
    EXPECT_EQ(Values(fed.items), (std::vector<int>{2}));
    EXPECT_EQ(PuppetOf(puppetCell)->text->text, "1");
    EXPECT_GE(actionEnds, 1) << "the landing runs the neighbour's match check";

    LevelEventHandler::OnActionEnd.Invoke(); // the neighbour still holds the piece
    StepSeconds(1.f);
    EXPECT_EQ(Values(fed.items), (std::vector<int>{2}));

    Empty(fed); // say a merge carried the piece away
    LevelEventHandler::OnActionEnd.Invoke();
    StepSeconds(1.f);
    EXPECT_EQ(Values(fed.items), (std::vector<int>{5}));
    EXPECT_FALSE(puppetCell.IsPuppet);
    EXPECT_EQ(puppetCell.GetItemValue, -1);
    EXPECT_EQ(PuppetOf(puppetCell), nullptr) << "the spent puppet is removed";

    Empty(fed);
    LevelEventHandler::OnActionEnd.Invoke();
    StepSeconds(1.f);
    EXPECT_TRUE(fed.IsEmpty()) << "nothing more to give";
}

// A neighbour that is special is not fed until it has become an open, empty cell.
TEST_F(PuppetCell, WaitsForASpecialNeighbourToOpen) {
    std::vector<Ref<GridItem>> cells = Around("PUPPET-6", {"!", "!", "LOCKED-1", "!", "!"});
    GridItem& locked = *cells[3];
    StepSeconds(1.f);
    LevelEventHandler::OnActionEnd.Invoke();
    StepSeconds(1.f);
    EXPECT_TRUE(locked.IsEmpty());

    IItemBase* piece = AddPiece(*cells[0], 1); // one destroyed piece opens the lock
    piece->DestroySelf(0.1f, false);
    StepSeconds(0.3f);
    ASSERT_FALSE(locked.IsLocked);
    LevelEventHandler::OnActionEnd.Invoke();
    StepSeconds(1.f);
    EXPECT_EQ(Values(locked.items), (std::vector<int>{6}));
}

// An action end during the first feed's pulse (the board build ending just then) starts a second
// attempt while the neighbour still reads empty: only one piece goes over.
TEST_F(PuppetCell, FeedsOnePieceAtATime) {
    std::vector<Ref<GridItem>> cells = Around("PUPPET-1/2/3", {"!", "!", "0", "!", "!"});
    LevelEventHandler::OnActionEnd.Invoke();
    LevelEventHandler::OnActionEnd.Invoke();
    StepSeconds(1.5f);
    EXPECT_EQ(Values(cells[3]->items), (std::vector<int>{1}));
    EXPECT_EQ(PuppetOf(*cells[2])->text->text, "2");
}

// With every neighbour closed or struck there is nothing to feed: the cell stays a puppet, says
// why once, and action ends leave it alone.
TEST_F(PuppetCell, WithoutAnOpenNeighbourStaysInert) {
    std::vector<Ref<GridItem>> cells = Around("PUPPET-1/2", {"!", "#0", "!", "!", "!"});
    LevelEventHandler::OnActionEnd.Invoke();
    StepSeconds(1.f);
    GridItem& puppetCell = *cells[2];
    EXPECT_TRUE(puppetCell.IsPuppet);
    EXPECT_EQ(puppetCell.GetItemValue, 201);
    EXPECT_EQ(PuppetOf(puppetCell)->SelectedNeighbour(), nullptr);
    EXPECT_EQ(PuppetOf(puppetCell)->text->text, "2");
    EXPECT_TRUE(cells[1]->IsEmpty());
    EXPECT_EQ(log.Count("no open neighbour"), 1);
}

} // namespace
