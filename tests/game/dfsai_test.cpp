// The game's route search against the plain enumeration of every simple path, on snapshots, and
// the board codes the benchmark's hunt writes its slow boards in.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>

#include "game/dfsai.h"
#include "tests/game/route_boards.h"

using route_boards::Board;
using route_boards::PlainSearch;

namespace {

std::string Describe(const std::vector<int>& route) {
    std::string text;
    for (int cell : route)
        text += std::to_string(cell) + " ";
    return text;
}

} // namespace

TEST(DFSAISearch, MatchesPlainSearchOnRandomBoards) {
    std::mt19937 rng(20240611);
    const int wanted = 10000;
    int compared = 0, skipped = 0, longRoutes = 0;
    for (int attempt = 0; compared < wanted && attempt < 2 * wanted; ++attempt) {
        const int radius = 2 + attempt % 6;
        const int colours = 3 + (attempt / 6) % 3;
        const double dominance = 0.15 * (attempt % 5);
        route_boards::RandomBoard random = route_boards::MakeRandomBoard(rng, radius, colours, dominance);
        if (random.start < 0) continue;
        const DFSAI::Graph graph = random.board.Snapshot(random.start);
        PlainSearch plain(graph, 200000);
        const std::optional<std::vector<int>> expected = plain.Route();
        if (!expected) {
            ++skipped;
            continue;
        }
        ++compared;
        longRoutes += expected->size() >= 6;
        const std::vector<int> route = DFSAI::FindLongestRoute(graph);
        if (route != *expected) {
            ADD_FAILURE() << "board " << attempt << " (radius " << radius << "): expected " << Describe(*expected)
                          << "got " << Describe(route);
            break;
        }
    }
    EXPECT_GE(compared, wanted);
    // the boards must exercise real chains, not only one-cell routes
    EXPECT_GT(longRoutes, wanted / 20);
    RecordProperty("skipped", skipped);
    std::printf("route search: %d boards compared, %d past the plain search's budget, %d routes of 6+ cells\n",
                compared, skipped, longRoutes);
}

// The first three longest paths are what the choice needs; they must come in the plain order.
TEST(DFSAISearch, KeepsTheFirstLongestPathsInOrder) {
    std::mt19937 rng(7);
    for (int attempt = 0; attempt < 300; ++attempt) {
        SCOPED_TRACE(attempt);
        route_boards::RandomBoard random = route_boards::MakeRandomBoard(rng, 4 + attempt % 4, 3, 0.4);
        if (random.start < 0) continue;
        const DFSAI::Graph graph = random.board.Snapshot(random.start);
        PlainSearch plain(graph, 200000);
        if (!plain.Route()) continue;
        std::vector<std::vector<int>> expected = plain.Paths();
        if (expected.size() > 3) expected.resize(3);
        ASSERT_EQ(DFSAI::FindLongestPaths(graph), expected);
    }
}

// Boards the plain search needs seconds or forever for: the route still covers the whole cluster.
TEST(DFSAISearch, WholeBoardsOfOneColourGiveRoutesOverEveryCell) {
    struct Case {
        Board board;
        size_t cells;
    };
    const Case cases[] = {
        {route_boards::WholeBoard(5), 18},
        {route_boards::WholeBoard(7), 36},
        {route_boards::Cluster(7, 21, 10), 21},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const DFSAI::Graph graph = cases[i].board.Snapshot(0 + (i == 2 ? 10 : 0));
        const std::vector<int> route = DFSAI::FindLongestRoute(graph);
        EXPECT_EQ(route.size(), cases[i].cells);
        std::vector<int> sorted = route;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << "a cell twice on the route";
        for (size_t k = 1; k < route.size(); ++k) {
            const auto& next = graph.nodes[route[k - 1]].next;
            EXPECT_NE(std::find(next.begin(), next.end(), route[k]), next.end()) << "not neighbours at " << k;
        }
    }
}

// The shapes that are slow for the search: colour 1 on most cells with a patch of jokers next to
// it, or colour 1 on 70 to 100 % of the cells with jokers scattered, holes, closed and busy cells,
// on every shipped radius. The first three longest paths must be the plain search's, in its order.
TEST(DFSAISearch, MatchesPlainSearchOnBoardsOfOneColourWithJokers) {
    std::mt19937 rng(20250101);
    int compared = 0, longRoutes = 0, endInJokers = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const int radius = 2 + attempt % 6;
        route_boards::RandomBoard random =
            attempt % 2 ? route_boards::MakeJokerPatchBoard(rng, radius, 1 + attempt % 8)
                        : route_boards::MakeDominatedBoard(rng, radius, 0.7 + 0.1 * (attempt % 4), attempt % 9);
        if (random.start < 0) continue;
        const DFSAI::Graph graph = random.board.Snapshot(random.start);
        PlainSearch plain(graph, 200000);
        if (!plain.Route()) continue;
        ++compared;
        std::vector<std::vector<int>> expected = plain.Paths();
        if (expected.size() > 3) expected.resize(3);
        longRoutes += expected[0].size() >= 12;
        endInJokers += graph.nodes[expected[0].back()].next.empty() && expected[0].size() > 1;
        const std::vector<std::vector<int>> paths = DFSAI::FindLongestPaths(graph);
        ASSERT_EQ(paths, expected) << "board " << route_boards::Code(random.board, random.start);
    }
    EXPECT_GT(compared, 400);
    // real chains over most of a board, many of them ending on a lone joker
    EXPECT_GT(longRoutes, compared / 10);
    EXPECT_GT(endInJokers, compared / 20);
}

// Boards that hunts found slow, on which the plain search still ends: each a different way a
// path over every cell is ruled out (dead ends, busy cells no route may start on, jokers that
// pay only at a few cells).
TEST(DFSAISearch, MatchesPlainSearchOnBoardsHuntsFoundSlow) {
    const char* const codes[] = {
        "6:6:1,1,9,0,1,1,1,!,1/4,1/3,1/4,1/2,1/4,~1,0,1,1,1/3,9,~1,9,1/3,9,0,1,1,1,~1,1/3,~1,9,1/4,9,~1,~1,~1",
        "7:33:1/3,~1,~1,1,1,1/4,3,!,1,~1,4,1,1/3,1,1,9,1/1,!,4,1,!,1,1,1,1,~1,1,1,1,1/3,1,0,1/4,1,1,9",
    };
    for (const char* code : codes) {
        SCOPED_TRACE(code);
        const std::optional<route_boards::CodedBoard> board = route_boards::FromCode(code);
        ASSERT_TRUE(board.has_value());
        const DFSAI::Graph graph = board->board.Snapshot(board->start);
        PlainSearch plain(graph);
        ASSERT_TRUE(plain.Route().has_value());
        std::vector<std::vector<int>> expected = plain.Paths();
        if (expected.size() > 3) expected.resize(3);
        EXPECT_EQ(DFSAI::FindLongestPaths(graph), expected);
    }
}

TEST(RouteBoards, CodesRebuildTheBoard) {
    std::mt19937 rng(3);
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(i);
        route_boards::RandomBoard random = route_boards::MakeRandomBoard(rng, 2 + i % 6, 4, 0.5);
        const std::string code = route_boards::Code(random.board, random.start);
        const std::optional<route_boards::CodedBoard> rebuilt = route_boards::FromCode(code);
        ASSERT_TRUE(rebuilt.has_value()) << code;
        EXPECT_EQ(route_boards::Code(rebuilt->board, rebuilt->start), code);
        EXPECT_EQ(rebuilt->board.Snapshot(rebuilt->start).starts, random.board.Snapshot(random.start).starts);
    }
    const char* const malformed[] = {
        "",
        "7:0",
        "x:0:1",
        "2:0:1,1,1,1,1",         // radius 2 has six cells
        "2:0:1,1,1,1,1,1,1",     // and not seven
        "2:6:1,1,1,1,1,1",       // the start is not a cell
        "2:0:1,1,1,1,1,0/",      // a piece missing
        "2:0:1,1,1,1,1,10",      // no such piece
        "2:0:1,1,1,1,1,",        // an empty cell code
    };
    for (const char* code : malformed) {
        SCOPED_TRACE(code);
        EXPECT_FALSE(route_boards::FromCode(code).has_value());
    }
}
