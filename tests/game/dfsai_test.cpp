// The game's route search against the plain enumeration of every simple path, on snapshots.
#include <gtest/gtest.h>

#include <random>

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
