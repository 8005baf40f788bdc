// game/match_handler.h
// The merge chain that runs after a landing: the longest same-value route from a cell, the runs
// travelling along it and the clear of ten or more. Static, no state of its own.
// For now only what the board cells call; the merge chain itself is still to come, and until
// then nothing merges.
//   if (top->itemType == ItemType::Joker) MatchHandler::JokerConvert(cell, -1);
//   co_await MatchHandler::Match(cell);
#pragma once

#include "engine/task.h"

class GridItem;

class MatchHandler {
public:
    MatchHandler() = delete;

    // Gives the joker on top of `target` a value (-1: from its surroundings).
    static void JokerConvert(GridItem* target, int targetValue);
    // The whole chain that starts at `target`, nested chains included.
    static engine::Task<> Match(GridItem* target);
};
