/*
 * Load awaits the connector's fetch of the pages, then DataLoaded decides whether they may replace
 * the tables. A page that failed to load stops it before the assets are touched; otherwise both go
 * to one LevelParameters load, which can still refuse the data. Failed pages and refused data are
 * logged, not thrown, so whoever awaits Load continues normally.
 */
#include "shell/sheet_loader/sheet_loader.h"

#include <fmt/format.h>

#include "engine/log.h"

namespace Pelta {

std::optional<std::vector<std::string>> SheetLoader::pageNames() const {
    if (!sheetConnectorData) return std::nullopt;
    return sheetConnectorData->pageNames;
}

void SheetLoader::SetPageNames(std::vector<std::string> names) {
    if (sheetConnectorData) sheetConnectorData->pageNames = std::move(names);
}

float SheetLoader::StartUpDeadlineSeconds() const {
    // Without an asset, a temporary default-constructed settings object supplies the deadline.
    return (sheetConnectorData ? *sheetConnectorData : SheetConnector::SheetConnectorData{}).startUpDeadlineSeconds;
}

void SheetLoader::Start() {
    if (loadOnStart) Load().Forget();
}

engine::Task<> SheetLoader::Load(engine::CancellationToken token) {
    if (!sheetConnectorManager) throw engine::MissingReferenceError("SheetLoader: no SheetConnectorManager is set");
    co_await sheetConnectorManager->LoadAllDatas(token);
    DataLoaded();
}

void SheetLoader::DataLoaded() {
    if (!levelParameters) throw engine::MissingReferenceError("SheetLoader: no LevelParameters asset is set");
    if (!gameParameters) throw engine::MissingReferenceError("SheetLoader: no GameParameters asset is set");
    constexpr const char* Kept = "the level table and the tuning stay as they were";

    // Failures are collected across all pages before returning, so two bad pages appear in one
    // message, separated by a semicolon.
    std::string failed;
    for (const std::shared_ptr<Page>& page : sheetConnectorManager->pages)
        if (!page->loaded)
            failed += fmt::format("{}page \"{}\": {}", failed.empty() ? "" : "; ", page->name, page->failure);
    if (!failed.empty()) {
        engine::Log::Error(fmt::format("Spreadsheet refresh failed: {}; {}", failed, Kept));
        return;
    }
    // A returned error means refusal, and an empty optional means success. The call dereferences
    // gameParameters, so the null check above must come first.
    if (std::optional<LevelDataError> error = levelParameters->Load(sheetConnectorManager->pages, *gameParameters)) {
        engine::Log::Error(fmt::format("Spreadsheet refresh refused: {}; {}", error->what(), Kept));
        return;
    }
    engine::Log::Info(
        fmt::format("Spreadsheet refresh: {} levels and the tuning loaded", levelParameters->levelData.size()));
}

} // namespace Pelta
