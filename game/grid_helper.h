// game/grid_helper.h
// Board queries of the merge chain: the route a merge takes from a cell (the match group, the
// idle cells of exactly the cell's top value reachable through neighbours, handed to the
// longest-path search) and the hit that a clear gives to the box cells next to it. Static; its
// one field is a call counter that caps runaway floods. It moves nothing. Main thread only.
//   std::vector<Ref<GridItem>> route = GridHelper::GetAllMatch(cell);   // first cell gives first
//   route = co_await GridHelper::GetAllMatchAsync(cell);                // the same, no frame held up
//   GridHelper::DamageToNearBoxes(lastCell);
#pragma once

#include <vector>

#include "engine/object.h"
#include "engine/task.h"

class GridItem;

class GridHelper {
public:
    GridHelper() = delete;

    // Flood-fill steps of the latest GetAllMatch plus box hits since; at most 100 fill steps do
    // work, and past 1000 counted calls a box hit is refused.
    static inline int count = 0;

    // The route for the merge chain, first cell first: empty for a cell without pieces, one cell
    // when no chain is possible.
    static std::vector<engine::Ref<GridItem>> GetAllMatch(GridItem* gridItem);
    // The same route, the group read at once and the search run within each frame's step budget:
    // it has ended before the call returns when the search fits. Empty too when the level ended
    // before the search did.
    static engine::Task<std::vector<engine::Ref<GridItem>>> GetAllMatchAsync(GridItem* gridItem);
    // One hit on every box cell next to `grid`.
    static void DamageToNearBoxes(GridItem* grid);

private:
    // The match group, each cell once, in the order found; empty for a cell without pieces.
    static std::vector<GridItem*> Group(GridItem* gridItem);
    static void GetNeighbours(GridItem* item, std::vector<GridItem*>& matchItems);
};
