// game/params/level_parameters.h
// The level table: one LevelData per level, indexed by the saved level index. Built in from the
// shipped spreadsheet pages and refilled from a download by the same Load. A load replaces the
// table only when every level parsed and checked, there are at least five (a win past the last
// level goes back to index 4) and the tuning page reads too, so a refresh changes the table and
// the tuning together or not at all; otherwise it logs one error naming the level and cell, and
// the table stays as it was. Shared as an asset (std::shared_ptr) by the scenes that use it.
//   if (!levelParameters->Load(*sheetManager)) { /* the built-in table stays */ }
//   const LevelData& level = levelParameters->levelData.at(index);
#pragma once

#include <vector>

#include "game/params/level_data.h"

class LevelParameters {
public:
    static constexpr int MinimumLevelCount = 5;

    std::vector<LevelData> levelData;

    // Pages 0 (grids) and 1 (throws), when page 2 (tuning) reads too. True when the table was
    // replaced.
    bool Load(const Pelta::SheetConnectorManager& sheetManager);
    bool Load(const SheetPages& pages);

    // Every level of pages 0 and 1, checked. Throws the first LevelDataError; changes nothing.
    static std::vector<LevelData> Parse(const SheetPages& pages);
};
