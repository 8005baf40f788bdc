/*
 * Decides when the board is lost. SetBorders stores the border cells and hooks CheckFail to the
 * action end; CheckFail then repeats IsFail across timed waits and ends the level only if each
 * test fails.
 */
#include "game/game_fail_checker.h"

#include "game/level_event_handler.h"
#include "game/level_manager.h"
#include "game/objects/grid_item.h"

namespace {
constexpr float CheckInterval = 0.45f; // seconds between the tests of one check
constexpr int RepeatedTests = 3;       // after the first
} // namespace

void GameFailChecker::SetBorders(const std::vector<GridItem*>& borderItems) {
    BorderGrids.clear();
    for (GridItem* cell : borderItems)
        if (engine::IsAlive(cell) && cell->isBorder) BorderGrids.emplace_back(cell);

    // The stored generation starts at -1, so the first board subscribes; later boards on the same
    // events skip this, since a second listener would start two checks per action.
    if (_subscribedGeneration != LevelEventHandler::EventsGeneration()) {
        LevelEventHandler::OnActionEnd.Add([] { CheckFail().Forget(); });
        _subscribedGeneration = LevelEventHandler::EventsGeneration();
    }
}

bool GameFailChecker::IsFail() {
    // A cell whose reference has gone empty counts as not free.
    for (const engine::Ref<GridItem>& cell : BorderGrids)
        if (cell && !cell->IsClosed && cell->GetItemValue == -1) return false;
    return true;
}

engine::Task<> GameFailChecker::CheckFail() {
    if (!IsFail()) co_return;
    const int round = LevelManager::LevelRound();
    for (int count = 0; count < RepeatedTests; ++count) {
        co_await engine::WaitForSeconds(CheckInterval);
        // the goal is won in the air, or the level it began in is over
        if (!LevelManager::CanPlay || !LevelManager::IsCurrentRound(round)) co_return;
        if (!IsFail()) co_return;
    }
    if (LevelManager* level = LevelManager::Instance()) level->EndLevel(false);
}

void GameFailChecker::ResetForTests() {
    BorderGrids.clear();
    _subscribedGeneration = -1;
}
