// game/params/level_data.h
// One level of the level table: board radius, the throw queue's z position, the goal count, the
// board columns (column 0 first) and the throw list (dealt in order, again from the first after
// the last). Read from the spreadsheet's page 0 (a header row "Level N" with radius, throw
// offset and goal, then one row per column, last column first) and page 1 (a row "Level N"
// followed by throw codes). Reading also checks that the game can play what it read, so a
// level that would crash, hang or be lost before the first throw never reaches the table. A
// plain value record.
//   LevelData level(2, manager.pages);   // level 3: rows "Level 3" of pages 0 and 1
//   // throws LevelDataError naming the page and cell: "Levels!B14: radius out of range: ..."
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
    // The board sizes the game plays: radius 2 is the smallest with a cell (3 columns, 6
    // cells); the shipped boards stop at 7, and a radius past 12 no screen shows.
    static constexpr int MinRadius = 2;
    static constexpr int MaxRadius = 12;
    static constexpr float MaxThrowOffset = 20.f; // world units from the table's centre, either way

    // The record's defaults, with no columns and no throws.
    LevelData() = default;
    // Level `levelIndex` (0-based) from pages 0 and 1. A level without a header row keeps the
    // defaults with no columns and no throws. Otherwise every value is checked as it is read: a
    // radius from 2 to 12, a finite throw offset within 20, a goal from 1, enough columns and
    // codes for the radius, piece codes 1 to 9, an open empty border cell to land on, and
    // throws; the first fault throws LevelDataError placed at its page and cell.
    LevelData(int levelIndex, const Pelta::SheetConnectorManager& sheetManager);
    LevelData(int levelIndex, const SheetPages& pages);

    int radius = 5;
    float throwableOffset = 0.f; // world z of the throw queue
    int targetCount = 100;       // pieces to clear to win
    std::vector<GridColumnData> gridColumnDatas;
    std::vector<ThrowData> throwDatas;
};
