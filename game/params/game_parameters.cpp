#include "game/params/game_parameters.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "framework/sheet_connector/sheet_connector_manager.h"
#include "framework/static/extensions/string_extensions.h"
#include "game/params/level_data_error.h"
#include "game/params/level_parameters.h"
#include "game/params/sheet_rows.h"

namespace {

const std::string& Cell(const Pelta::Page& page, size_t row, size_t cell) {
    if (row >= page.columns.size() || cell >= page.columns[row].value.size() || !page.columns[row].value[cell])
        throw LevelDataError(LevelDataProblem::BadTuning, fmt::format("no cell {} in row {} of page 2", cell, row));
    return *page.columns[row].value[cell];
}

} // namespace

bool GameParameters::Load(const Pelta::SheetConnectorManager& manager) {
    return Load(manager.pages);
}

bool GameParameters::Load(const SheetPages& pages) {
    try {
        GameParameters loaded = Parse(pages, *this);
        LevelParameters::Parse(pages); // the table and the tuning change together
        *this = std::move(loaded);
    } catch (const LevelDataError& e) {
        engine::Log::Error(fmt::format("Game parameters not loaded: {}. The current values stay.", e.what()));
        return false;
    }
    return true;
}

GameParameters GameParameters::Parse(const SheetPages& pages, GameParameters base) {
    using namespace Pelta::StringExtensions;
    const Pelta::Page& page = SheetRows::PageAt(pages, 2);
    auto read = [&page](size_t row, size_t cell, auto parse) {
        const std::string& text = Cell(page, row, cell);
        try {
            return parse(text);
        } catch (const std::exception& e) {
            throw LevelDataError(LevelDataProblem::BadTuning, e.what(), text);
        }
    };
    base.lightingMaxTargetCount = read(0, 1, [](const std::string& t) { return PeToInt(t); });
    base.lightingTargetCounters = read(0, 2, [](const std::string& t) { return PeToArray<int>(t, "/"); });
    base.tableRotateSpeed = read(1, 1, [](const std::string& t) { return PeToFloat(t); });
    base.throwMatchDelay = read(2, 1, [](const std::string& t) { return PeToInt(t); });
    return base;
}

GameParameters GameParameters::FromJson(const engine::JsonNode& node) {
    GameParameters p;
    p.throwMatchDelay = node["throwMatchDelay"].AsInt(p.throwMatchDelay);
    p.hexSideLength = node["hexSideLength"].AsFloat(p.hexSideLength);
    p.lightingMaxTargetCount = node["lightingMaxTargetCount"].AsInt(p.lightingMaxTargetCount);
    if (node["lightingTargetCounters"].IsArray()) {
        p.lightingTargetCounters.clear();
        for (engine::JsonNode counter : node["lightingTargetCounters"])
            p.lightingTargetCounters.push_back(counter.AsInt());
    }
    p.tableRotateSpeed = node["tableRotateSpeed"].AsFloat(p.tableRotateSpeed);
    return p;
}
