// game/game_fail_checker.h
// The loss: a level is lost when no border cell is free (open, value -1) to take a stack. Every
// action end starts a check; only four failing tests 0.45 s apart end the level (1.35 s after
// the action), so merges still running can free a border cell first. A check gives no verdict
// once play has stopped (the last goal piece is in the air) or once the level it began in has
// ended or been replaced. Static; the cells belong to the scene.
//   GameFailChecker::SetBorders(cells);   // at every board build
//   bool lost = GameFailChecker::IsFail();
#pragma once

#include <vector>

#include "engine/object.h"
#include "engine/task.h"

class GridItem;

class GameFailChecker {
public:
    GameFailChecker() = delete;

    // The current board's border cells in creation order.
    static inline std::vector<engine::Ref<GridItem>> BorderGrids;

    // Keeps the border cells of `borderItems` and listens to OnActionEnd, once per event object.
    static void SetBorders(const std::vector<GridItem*>& borderItems);
    // True when no border cell is free; an empty list is always a fail.
    static bool IsFail();

    // Forgets the board and the subscription, as at start-up.
    static void ResetForTests();

private:
    static engine::Task<> CheckFail();

    static inline int _subscribedGeneration = -1; // LevelEventHandler::EventsGeneration() listened to
};
