// app/prefabs/game_assets.h
// The game's data assets, one instance each for the whole run, shared by every scene that sets
// them on its components (as an edited asset is shared): the level table and the tuning, read
// from the shipped spreadsheet pages in assets/levels (a user override of those files wins), the
// factory with the board's templates, and the five motion curves. A spreadsheet refresh writes
// into the same level table and tuning, so the next level load plays it.
//   levelManager->levelParameters = GameAssets::LevelTable();
//   GameAssets::ApplyCurves(*tweenSettings);
#pragma once

#include <memory>

#include "game/params/game_parameters.h"
#include "game/params/item_parameters.h"
#include "game/params/level_parameters.h"

class TweenSettings;

class GameAssets {
public:
    GameAssets() = delete;

    static std::shared_ptr<LevelParameters> LevelTable();
    static std::shared_ptr<GameParameters> Tuning();
    static std::shared_ptr<ItemParameters> Items();
    // The curves of assets/TweenSettings.json onto the component's five fields.
    static void ApplyCurves(TweenSettings& settings);

    // Reads the shipped files again on next use, as a new run would.
    static void ResetForTests();
};
