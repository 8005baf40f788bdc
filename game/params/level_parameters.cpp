#include "game/params/level_parameters.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "framework/sheet_connector/sheet_connector_manager.h"
#include "game/params/game_parameters.h"
#include "game/params/level_data_error.h"
#include "game/params/sheet_rows.h"

bool LevelParameters::Load(const Pelta::SheetConnectorManager& sheetManager) {
    return Load(sheetManager.pages);
}

bool LevelParameters::Load(const SheetPages& pages) {
    try {
        std::vector<LevelData> loaded = Parse(pages);
        GameParameters::Parse(pages, {}); // the table and the tuning change together
        levelData = std::move(loaded);
    } catch (const LevelDataError& e) {
        engine::Log::Error(fmt::format("Level table not loaded: {}. The current table of {} levels stays.", e.what(),
                                       levelData.size()));
        return false;
    }
    engine::Log::Info(fmt::format("Level table loaded: {} levels", levelData.size()));
    return true;
}

std::vector<LevelData> LevelParameters::Parse(const SheetPages& pages) {
    const Pelta::Page& grids = SheetRows::PageAt(pages, 0);
    SheetRows::PageAt(pages, 1);

    int count = 0;
    for (size_t r = 0; r < grids.columns.size(); ++r)
        if (SheetRows::Contains(SheetRows::FirstCell(grids, 0, r), "Level")) ++count;

    std::vector<LevelData> levels;
    levels.reserve(count);
    for (int i = 0; i < count; ++i) {
        levels.emplace_back(i, pages);
        levels.back().Validate(i + 1);
    }
    if (count < MinimumLevelCount)
        throw LevelDataError(LevelDataProblem::TooFewLevels,
                             fmt::format("{} levels, at least {} needed", count, MinimumLevelCount));
    return levels;
}
