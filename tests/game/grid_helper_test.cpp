// The merge route on small real boards: the match group, the longest path and the choice of its
// direction, through the cells' own neighbour query.
#include <gtest/gtest.h>

#include "app/prefabs/game_assets.h"
#include "game/grid_helper.h"
#include "game/objects/box_grid_item.h"
#include "tests/game/board_fixture.h"

namespace game_test {
namespace {

struct RouteCase {
    const char* name;
    std::vector<std::vector<std::string>> rows;
    size_t start;
    std::vector<size_t> route;
    Vector3 origin = {}; // where the first cell stands; the table centre is the world origin
};

// Codes are written top piece first; "1/2" is a 1 on a 2, a mixed stack.
const RouteCase RouteCases[] = {
    {"a start cell without pieces has no route", {{"0", "1"}}, 0, {}},
    {"a tall stack with no like neighbour stays alone", {{"1/1/1/1/1/1/1/1/1/1/1", "2", "9/3"}}, 0, {0}},
    {"from the middle of a line the route runs end to end, leaving the mixed end", {{"1", "1", "1/2"}}, 1, {2, 1, 0}},
    {"both ends pure: the route leaves the end farther from the centre", {{"1", "1", "1"}}, 1, {2, 1, 0}},
    {"both ends pure, the other way round", {{"1", "1", "1"}}, 1, {0, 1, 2}, {-2.f, 0.f, 0.f}},
    {"only one of two is mixed: it gives", {{"1", "1/2"}}, 0, {1, 0}},
    {"both mixed: the smaller top run gives", {{"1/1/1/2", "1/1/3"}}, 0, {1, 0}},
    {"both mixed with equal runs: the path found first, from the start", {{"1/1/2", "1/1/3"}}, 1, {1, 0}},
    {"both mixed with equal runs, started at the other cell", {{"1/1/2", "1/1/3"}}, 0, {0, 1}},
    {"both pure at equal distance: the path found first", {{"1", "1"}}, 1, {1, 0}, {-0.5f, 0.f, 0.f}},
    {"a route may end in jokers but never leaves one for a colour", {{"1", "1", "9", "1"}}, 0, {0, 1, 2}},
    {"a run of jokers closes the route", {{"1", "9", "9"}}, 0, {0, 1, 2}},
    {"a busy like cell is off the group but on the route", {{"1", "~1", "1"}}, 0, {0, 1, 2}},
    {"a cell with a throw flying in is on the route too", {{"1", "^1", "1"}}, 0, {0, 1, 2}},
    {"a struck cell is neither in the group nor on the route", {{"1", "#1", "1"}}, 0, {0}},
    // three cells that touch each other: from the start alone two longest paths, then more
    {"three or more longest paths: the first found, whatever the stacks", {{"1", "1/2"}, {"1/3"}}, 0, {0, 1, 2}},
};

class GridHelperRoute : public BoardFixture {};

TEST_F(GridHelperRoute, FollowsTheLongestChainInTheChosenDirection) {
    for (const RouteCase& c : RouteCases) {
        SCOPED_TRACE(c.name);
        Board board = MakeBoard(c.rows, c.origin);
        EXPECT_EQ(board.Indices(GridHelper::GetAllMatch(&board[c.start])), c.route);
        for (const auto& cell : board.cells)
            engine::Destroy(&cell->gameObject());
        Step(); // the next board meets none of these cells
    }
}

// A second search must not disturb a route an earlier one returned: chains keep theirs.
TEST_F(GridHelperRoute, ARouteOutlivesLaterSearches) {
    Board board = MakeBoard({{"1", "1/2", "3", "3"}});
    const std::vector<Ref<GridItem>> ones = GridHelper::GetAllMatch(&board[0]);
    const std::vector<Ref<GridItem>> threes = GridHelper::GetAllMatch(&board[3]);
    EXPECT_EQ(board.Indices(ones), (std::vector<size_t>{1, 0}));
    EXPECT_EQ(board.Indices(threes).size(), 2u);
}

// A clear hits every box next to its cell once; a box the booster is striking is left alone, and
// past the call budget nothing is hit.
TEST_F(GridHelperRoute, AClearHitsEachNeighbouringBoxOnce) {
    level->itemParameters = GameAssets::Items();
    Board board = MakeBoard({{"0", "0", "0"}, {"0", "#0"}});
    for (size_t i : {0u, 2u, 4u})
        board[i].Create(0, static_cast<int>(i), GridData("BOX-3-2"), 0.f, {}).Forget();
    Step(Seconds(0.5f));
    std::vector<BoxGridItem*> boxes;
    for (size_t i : {0u, 2u, 4u})
        boxes.push_back(board[i].GetBoxGridItem());
    ASSERT_NE(boxes[2], nullptr);
    GridItem& cleared = board[1]; // touches all three

    GridHelper::count = 0;
    GridHelper::DamageToNearBoxes(&cleared);
    EXPECT_EQ(boxes[0]->boxHealth, 2);
    EXPECT_EQ(boxes[1]->boxHealth, 2);
    EXPECT_EQ(boxes[2]->boxHealth, 3) << "struck by the booster";

    GridHelper::count = 1000;
    GridHelper::DamageToNearBoxes(&cleared);
    EXPECT_TRUE(log.Contains("Count error2"));
    EXPECT_EQ(boxes[0]->boxHealth, 2);
}

} // namespace
} // namespace game_test
