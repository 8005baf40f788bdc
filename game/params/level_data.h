// game/params/level_data.h
// One level of the level table: board radius, the throw queue's z position, the goal count, the
// board columns (column 0 first) and the throw list (dealt in order, again from the first after
// the last). Read from the spreadsheet's page 0 (a header row "Level N" with radius, throw
// offset and goal, then one row per column, last column first) and page 1 (a row "Level N"
// followed by throw codes). A plain value record.
//   LevelData level(2, manager.pages);   // level 3: rows "Level 3" of pages 0 and 1
//   level.Validate(3);                   // throws LevelDataError naming level, column and row
#pragma once

#include <memory>
#include <vector>

#include "framework/sheet_connector/page.h"
#include "game/params/grid_column_data.h"
#include "game/params/throw_data.h"

namespace Pelta {
class SheetConnectorManager;
}

using SheetPages = std::vector<std::shared_ptr<Pelta::Page>>;

struct LevelData {
    // The record's defaults, with no columns and no throws.
    LevelData() = default;
    // Level `levelIndex` (0-based) from pages 0 and 1. Throws LevelDataError naming the level and,
    // where there is one, the cell. A level without a header row keeps the defaults; one without
    // a throw row has no throws (Validate rejects both).
    LevelData(int levelIndex, const Pelta::SheetConnectorManager& sheetManager);
    LevelData(int levelIndex, const SheetPages& pages);

    // Whether the board builder and the throw queue can play this level: enough columns and
    // codes for the radius, piece codes 1 to 9, a goal of at least 1, and throws. Throws the
    // first LevelDataError found.
    void Validate(int levelNumber) const;

    int radius = 5;
    float throwableOffset = 0.f; // world z of the throw queue
    int targetCount = 100;       // pieces to clear to win
    std::vector<GridColumnData> gridColumnDatas;
    std::vector<ThrowData> throwDatas;
};
