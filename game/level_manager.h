// game/level_manager.h
// The level cycle in the game scene, which stays loaded for the whole play: it loads the level
// at the saved index, builds its board and what stands around it, starts play, ends the level
// once with a win or a loss, reports each step to analytics and haptics, advances the saved
// progress on a win (after the last level it goes back to index 4) and opens the win or lose
// panel. A loss keeps the progress, so continuing replays the level. It also owns the two flags
// the whole game consults: CanPlay (throws, merges and goal flights run) and IsEnd.
// The scene owns the cells; the level manager lists the current board in Grids (creation order).
//   LevelManager::Instance()->LoadNewLevel(false).Forget();   // a continue button
//   LevelManager::Instance()->EndLevel(true);                 // the goal counter reached 0
#pragma once

#include <memory>
#include <vector>

#include "engine/object.h"
#include "engine/task.h"
#include "engine/transform.h"
#include "framework/general/lazy_singleton.h"
#include "game/params/game_parameters.h"
#include "game/params/item_parameters.h"
#include "game/params/level_parameters.h"

class BackgroundController;
class GridItem;
class TableRotater;

class LevelManager : public Pelta::LazySingleton<LevelManager> {
public:
    static inline bool CanPlay = true;
    static inline bool IsEnd = false;

    // --- scene ---------------------------------------------------------------------------------
    std::shared_ptr<LevelParameters> levelParameters;
    std::shared_ptr<GameParameters> gameParameters;
    std::shared_ptr<ItemParameters> itemParameters;
    engine::Ref<BackgroundController> backgroundController;
    engine::Ref<engine::Transform> tablePoint; // the pivot that carries the board
    engine::Ref<TableRotater> tableRotater;

    // The current level's record; throws std::out_of_range for an index outside the table.
    const ::LevelData& LevelData() const;
    // The current board's cells in creation order: column 0 first, each column from row 0.
    const std::vector<engine::Ref<GridItem>>& Grids() const { return _grids; }
    // Started and not yet ended.
    bool IsLevelRunning() const { return _isLevelRunning; }

    // Starts the level at the saved index: background, board, then play. An index past the
    // table is brought back first, as a win past the last level would.
    void StartLevel();
    // Resets the level flags, refreshes the interface, opens the in-game panel and starts the
    // level at the saved index (after 0.25 s unless it is the first load).
    engine::Task<> LoadNewLevel(bool isStart = false);
    // Ends the running level once; later calls do nothing.
    void EndLevel(bool win);
    // Wins the running level as soon as no action is in progress; does nothing while no level
    // runs or while an earlier call still waits.
    static engine::Task<> ForceWin();

    // Where an index past a table of `count` levels goes: 4, or the last level of a shorter table.
    static int WrapLevelIndex(int index, int count);
    // The statics as at start-up.
    static void ResetForTests();

protected:
    void Start() override;

private:
    engine::Task<> CreateLevel();
    engine::Task<> InitHexagonalGrid();
    void BringLevelIndexIntoTable();

    std::vector<engine::Ref<GridItem>> _grids;
    bool _isActionEnd = true;
    bool _isLevelRunning = false;
    int _buildCount = 0; // a superseded board build raises nothing

    static inline bool _winnerWait = false;
};
