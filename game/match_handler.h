// game/match_handler.h
// The merge chain, the heart of the game. From a cell where pieces just landed it takes the
// longest same-value route (GridHelper), hops the top run of each route cell onto the next so
// the runs gather as they travel, and on the route's last cell clears a top run of ten or more:
// neighbouring boxes take a hit, the run shrinks away one piece after another and its lowest
// piece flies to the goal counter, which counts the whole run. A cell left with pieces of
// another colour is matched again; jokers take a colour on the way. A slow route search is
// waited for over frames while the board goes on (RouteSearchQueue). Static and stateless: each
// chain lives in its own task, and overlapping chains meet only through the cells' busy flags
// and LevelManager::CanPlay. A chain whose level has ended moves nothing more, and a run still
// shrinking then sends no goal flight.
//   if (top->itemType == ItemType::Joker) MatchHandler::JokerConvert(cell, -1);
//   co_await MatchHandler::Match(cell);   // the chain, its nested chains and the pause after a clear
#pragma once

#include <vector>

#include "engine/object.h"
#include "engine/task.h"

class GridItem;
class IItemBase;

class MatchHandler {
public:
    MatchHandler() = delete;

    // A run this long on a route's last cell clears.
    static constexpr int ClearCount = 10;

    // The whole chain that starts at `target`, nested chains included.
    static engine::Task<> Match(GridItem* target);
    // Turns every joker of `target` into a piece of `targetValue`; with -1 the value comes from
    // the fullest neighbour that holds a colour, else from the cell's own lowest colour. Logs
    // "JokerConvert target value is {0}".
    static void JokerConvert(GridItem* target, int targetValue);

private:
    // One step: `currentGrid`'s top run onto `nextGrid`, or (no next cell) the clear test.
    static engine::Task<> SendGridItemsToMatch(GridItem* currentGrid, GridItem* nextGrid);
    // The shrink of a cleared run, topmost first, and the flight of its lowest piece.
    static engine::Task<> DestroyTask(std::vector<engine::Ref<IItemBase>> items);
};
