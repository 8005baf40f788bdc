// game/params/level_parameters.h
// The level table: one LevelData per level, indexed by the saved level index. Built in from the
// shipped spreadsheet pages and refilled from a download by the same Load, which reads pages 0
// and 1 into the table and page 2 into the tuning, each page once. A load replaces both only
// when every level reads and passes its checks, there are at least five levels (a win past the
// last level goes back to index 4) and the tuning reads too, so the table and the tuning change
// together or not at all; otherwise the first fault comes back, placed at its page and cell, and
// both stay as they were. Load logs nothing of its own (a bad throw code logs its "EXCELL PARSE
// ERROR" line): the caller says which refresh failed. Shared as an asset (std::shared_ptr) by the
// scenes that use it.
//   if (std::optional<LevelDataError> error = levelParameters->Load(pages, *gameParameters))
//       Log::Error(fmt::format("refresh refused: {}", error->what()));   // "Levels!B3: ..."
//   const LevelData& level = levelParameters->levelData.at(index);
#pragma once

#include <optional>
#include <vector>

#include "game/params/level_data.h"
#include "game/params/level_data_error.h"

class GameParameters;

class LevelParameters {
public:
    static constexpr int MinimumLevelCount = 5;

    std::vector<LevelData> levelData;

    // Pages 0 (grids) and 1 (throws) into this table and page 2 into `tuning` (all but its side
    // length), both or neither. nullopt when both were replaced.
    std::optional<LevelDataError> Load(const SheetPages& pages, GameParameters& tuning);

    // Every level of pages 0 and 1, checked. Throws the first LevelDataError; changes nothing.
    static std::vector<LevelData> Parse(const SheetPages& pages);
};
