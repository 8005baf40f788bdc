/*
 * Reads the whole level table and the tuning into locals first and replaces the live ones only
 * when both have succeeded. Parse reports the first fault by throwing, and Load turns that into a
 * return value.
 */
#include "game/params/level_parameters.h"

#include <fmt/format.h>

#include "game/params/game_parameters.h"
#include "game/params/sheet_rows.h"

std::optional<LevelDataError> LevelParameters::Load(const SheetPages& pages, GameParameters& tuning) {
    try {
        std::vector<LevelData> levels = Parse(pages);
        GameParameters tuned = GameParameters::Parse(pages, tuning);
        // Nothing live is touched before this line, so a fault in either parse leaves table and
        // tuning a matching pair.
        levelData = std::move(levels);
        tuning = std::move(tuned);
    } catch (const LevelDataError& e) {
        return e;
    }
    return std::nullopt;
}

std::vector<LevelData> LevelParameters::Parse(const SheetPages& pages) {
    const Pelta::Page& grids = SheetRows::PageAt(pages, 0);
    // Only the check matters here: a missing throws page is reported before any level is read.
    SheetRows::PageAt(pages, 1);

    // Each row whose first cell holds "Level" counts as one level; its header is due there.
    std::vector<size_t> levelRows;
    for (size_t r = 0; r < grids.columns.size(); ++r)
        if (SheetRows::Contains(SheetRows::FirstCell(grids, r), "Level")) levelRows.push_back(r);
    if (levelRows.size() < static_cast<size_t>(MinimumLevelCount))
        throw LevelDataError(LevelDataProblem::TooFewLevels,
                             fmt::format("at least {} levels, found {}", MinimumLevelCount, levelRows.size()))
            .At(grids.name);

    std::vector<LevelData> levels;
    levels.reserve(levelRows.size());
    for (size_t i = 0; i < levelRows.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        // The i-th counted row stands for level i + 1. If nothing heads level 4, the error points
        // at the fourth counted row, whatever number it carries.
        LevelData& level = levels.emplace_back(static_cast<int>(i), pages);
        // Without its header a level keeps the record's defaults and has no board.
        if (level.gridColumnDatas.empty())
            throw LevelDataError(LevelDataProblem::NotALevelHeader, fmt::format("the header \"Level {}\"", number),
                                 SheetRows::FirstCell(grids, levelRows[i]))
                .At(grids.name, static_cast<int>(levelRows[i]), 0)
                .InLevel(number);
    }
    return levels;
}
