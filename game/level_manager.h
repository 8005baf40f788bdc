// game/level_manager.h
// The level cycle in the game scene, which stays loaded for the whole play: it loads the level
// at the saved index, builds its board and what stands around it, starts play, ends the level
// once with a win or a loss, reports each step to analytics and haptics, advances the saved
// progress on a win (after the last level it goes back to index 4) and opens the win or lose
// panel. A loss keeps the progress, so continuing replays the level. It also owns the two flags
// the whole game consults: CanPlay (throws, merges and goal flights run) and IsEnd.
// Delayed work (a flight, a landing, a merge chain, a strike, a puppet feed, a fail check) takes
// the level round it started in and acts only while that round is current: the round moves on
// when a level ends and when one starts, so nothing from an ended level reaches the next.
// The saved index is used brought into the table (below 0 is 0, past the end wraps as a win
// would) and never written back: only a win and the developer panel change it.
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

    // The current level's record; throws std::out_of_range when the table is empty.
    const ::LevelData& LevelData() const;
    // The index the saved one plays in this table.
    int LevelIndex() const;
    // The current board's cells in creation order: column 0 first, each column from row 0.
    const std::vector<engine::Ref<GridItem>>& Grids() const { return _grids; }
    // Started and not yet ended.
    bool IsLevelRunning() const { return _isLevelRunning; }
    // The current level's board is still growing in: a puppet feeds only once it is whole.
    bool IsBuildingBoard() const { return _buildingRound == _levelRound; }

    // The round that delayed work takes when it starts and tests before it acts.
    static int LevelRound() { return _levelRound; }
    static bool IsCurrentRound(int round) { return round == _levelRound; }

    // Starts the level at the saved index: background, board, then play.
    void StartLevel();
    // Resets the level flags, refreshes the interface, opens the in-game panel and starts the
    // level at the saved index (after 0.25 s unless it is the first load).
    engine::Task<> LoadNewLevel(bool isStart = false);
    // Ends the running level once; later calls do nothing.
    void EndLevel(bool win);
    // Wins the running level as soon as no action is in progress; does nothing while no level
    // runs or while an earlier call still waits.
    static engine::Task<> ForceWin();

    // Where a saved index plays in a table of `count` levels: below 0 the first level; past the
    // end 4, or the last level of a shorter table.
    static int WrapLevelIndex(int index, int count);
    // The statics as at start-up.
    static void ResetForTests();

protected:
    void Start() override;

private:
    engine::Task<> CreateLevel();
    engine::Task<> InitHexagonalGrid();
    int TableCount() const;

    std::vector<engine::Ref<GridItem>> _grids;
    bool _isActionEnd = true;
    bool _isLevelRunning = false;
    int _buildingRound = -1; // the round whose board is growing in, -1 when none

    static inline bool _winnerWait = false;
    static inline int _levelRound = 0;
};
