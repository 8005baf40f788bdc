// game/dfsai.h
// The longest-path search behind the merge route. From the cells of a match group it finds the
// longest chain of neighbouring cells a run can travel along (same top value, jokers only at the
// end), and of the longest chains found first picks the one whose first cell should give its run
// away. It neither reads the group itself (GridHelper does) nor moves anything.
//
// The search runs over a snapshot: each cell's neighbour list is taken once, since nothing on the
// board changes while it runs. It returns exactly the paths a plain enumeration of every simple
// path would find first, in its order, without enumerating them: it learns the greatest length
// first, then walks the plain order entering only branches that reach it. How far a path can still
// go is bounded by the board's block structure and answered outright where a path must take all
// (or all but one) of the cells of the block it stands in (a Hamiltonian path question, settled by
// forcing links), with what hangs below the block's cut cells learnt first; the answers are
// remembered per cell and free cells. A run of jokers is searched once per joker it is entered by,
// since a path enters it with all of it free. The worst case stays exponential (it is the
// longest-path problem); bench/dfsai_bench.cpp hunts for slow boards.
//
// The merge asks through FindLongestPathAsync, which reads the board at once and searches that copy
// on the frame loop within each frame's step budget (RouteSearchQueue), so a slow board costs a few
// frames' waiting instead of one long frame, and the route is the one found had it run at once.
//
// Static scratch state (`Paths`) holds the last search's candidates; the returned lists are new
// every time, so a caller may keep a route while other searches run. Main thread only.
//   DFSAI::Graph graph = ...;                      // or FindLongestPath(group) on real cells
//   std::vector<int> route = DFSAI::FindLongestRoute(graph);
#pragma once

#include <vector>

#include "engine/object.h"
#include "engine/task.h"

class GridItem;

class DFSAI {
public:
    // One search's view of the board, by cell index.
    struct Graph {
        struct Node {
            std::vector<int> next;      // the cells the search may step to from here, in query order
            int topRun = 0;             // size of the top run of equal pieces
            int height = 0;             // pieces in the stack
            float centreDistance = 0.f; // world distance to the table centre; NaN when unknown
        };
        std::vector<Node> nodes;
        std::vector<int> starts; // the match group, in its order
    };

    // What the choice needs of a route's first cell.
    struct RouteStart {
        int topRun = 0;
        int height = 0;
        float centreDistance = 0.f;
    };

    class Path {
    public:
        Path() = default;
        explicit Path(std::vector<engine::Ref<GridItem>> items) : Items(std::move(items)) {}
        // Throw std::out_of_range on an empty path.
        GridItem& FirstItem() const;
        GridItem& LastItem() const;

        std::vector<engine::Ref<GridItem>> Items; // travel order: pieces leave Items[0]
    };

    // The first three longest paths of the last search, in the order found (fewer when fewer exist).
    static std::vector<Path> Paths;

    // The route from the match group's cells; empty only for an empty group.
    static std::vector<engine::Ref<GridItem>> FindLongestPath(const std::vector<GridItem*>& items);
    // The same route from the board as it is now, searched within each frame's step budget; it has
    // ended before the call returns when the search fits. Empty when its level ended first.
    static engine::Task<std::vector<engine::Ref<GridItem>>> FindLongestPathAsync(const std::vector<GridItem*>& items);

    // The same search on a snapshot: the first longest paths in the order a full enumeration finds
    // them, at most `kept` of them, and the route chosen among them. A snapshot of more than 4094
    // cells throws std::length_error.
    static std::vector<std::vector<int>> FindLongestPaths(const Graph& graph, int kept = 3);
    static std::vector<int> FindLongestRoute(const Graph& graph);

    // Of two longest paths with different first cells: true when the second is the route. The route
    // leaves a mixed stack rather than a pure one, the smaller top run when both are mixed, and the
    // cell farther from the table centre when both are pure; else the path found first.
    static bool PrefersSecond(const RouteStart& first, const RouteStart& second);

private:
    // What a search reads of the board, taken when it starts; the search and the choice use nothing
    // else, so a search that goes on over frames finds what it would have found at once.
    struct Snapshot {
        Graph graph;                              // start cells carry what the choice needs
        std::vector<engine::Ref<GridItem>> cells; // by index
    };

    static Snapshot TakeSnapshot(const std::vector<GridItem*>& items);
    static engine::Task<std::vector<engine::Ref<GridItem>>> SearchOverFrames(Snapshot snapshot);
    static std::vector<GridItem*> GetNeighbors(GridItem& current);
    // Keeps `found` in Paths and returns the route among them.
    static Path OrderSamePath(const Snapshot& snapshot, const std::vector<std::vector<int>>& found);
    // Which of the first longest paths is the route.
    static size_t ChoosePath(const Graph& graph, const std::vector<std::vector<int>>& found);
};
