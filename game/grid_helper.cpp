/*
 * Collects the match group by a depth-first flood and hands it to DFSAI, which turns it into a
 * route. Group resets the shared counter, GetNeighbours raises it per call, and DamageToNearBoxes
 * goes on counting from there.
 */
#include "game/grid_helper.h"

#include <algorithm>

#include "engine/log.h"
#include "game/dfsai.h"
#include "game/objects/box_grid_item.h"
#include "game/objects/grid_item.h"

std::vector<engine::Ref<GridItem>> GridHelper::GetAllMatch(GridItem* gridItem) {
    const std::vector<GridItem*> group = Group(gridItem);
    if (group.empty()) return {};
    return DFSAI::FindLongestPath(group);
}

engine::Task<std::vector<engine::Ref<GridItem>>> GridHelper::GetAllMatchAsync(GridItem* gridItem) {
    const std::vector<GridItem*> group = Group(gridItem);
    if (group.empty()) return {}; // an empty task: awaited, it gives the empty route
    return DFSAI::FindLongestPathAsync(group);
}

std::vector<GridItem*> GridHelper::Group(GridItem* gridItem) {
    count = 0;
    std::vector<GridItem*> group;
    if (gridItem->items.empty()) return {};
    group.push_back(gridItem);
    GetNeighbours(gridItem, group);

    std::vector<GridItem*> distinct;
    // A cell listed twice by one neighbour query passes the matchItems test both times, because
    // kept is merged only after that loop.
    for (GridItem* cell : group)
        if (std::find(distinct.begin(), distinct.end(), cell) == distinct.end()) distinct.push_back(cell);
    return distinct;
}

void GridHelper::GetNeighbours(GridItem* item, std::vector<GridItem*>& matchItems) {
    // Cells already added stay in the group past the cap; only their own neighbours go unexplored.
    if (++count > 100) return;
    std::vector<GridItem*> kept;
    for (GridItem* p : item->GetNeighbours(false, true, false, true)) {
        if (p->GetItemValue == -1 || p->items.empty()) continue;
        if (std::find(matchItems.begin(), matchItems.end(), p) != matchItems.end()) continue;
        // exactly the same value: a joker-topped neighbour joins only a group of jokers
        if (p->GetItemValue != item->GetItemValue) continue;
        // busy cells stay out of the group, though the route may still pass them
        if (p->Throwing || p->Animating > 0 || p->BlockMatch) continue;
        if (p->IsLocked || p->IsPuppet || p->IsBox) continue;
        kept.push_back(p);
    }
    // The kept cells join before the first recursion, so a deeper call cannot add a sibling again.
    // If A finds B and C, and B finds D, the order is A, B, C, D.
    matchItems.insert(matchItems.end(), kept.begin(), kept.end());
    for (GridItem* p : kept)
        GetNeighbours(p, matchItems);
}

void GridHelper::DamageToNearBoxes(GridItem* grid) {
    if (++count > 1000) {
        engine::Log::Info("Count error2");
        return;
    }
    for (GridItem* neighbour : grid->GetNeighbours(false, false, false, true))
        if (neighbour->IsBox)
            if (BoxGridItem* box = neighbour->GetBoxGridItem()) box->Damage().Forget();
}
