#include "shell/sheet_loader/sheet_loader.h"

namespace Pelta {

std::optional<std::vector<std::string>> SheetLoader::pageNames() const {
    if (!sheetConnectorData) return std::nullopt;
    return sheetConnectorData->pageNames;
}

void SheetLoader::SetPageNames(std::vector<std::string> names) {
    if (sheetConnectorData) sheetConnectorData->pageNames = std::move(names);
}

void SheetLoader::Start() {
    if (loadOnStart) Load().Forget();
}

engine::Task<> SheetLoader::Load() {
    if (!sheetConnectorManager) throw engine::MissingReferenceError("SheetLoader: no SheetConnectorManager is set");
    co_await sheetConnectorManager->LoadAllDatas();
    DataLoaded();
}

void SheetLoader::DataLoaded() {
    if (!levelParameters) throw engine::MissingReferenceError("SheetLoader: no LevelParameters asset is set");
    levelParameters->Load(*sheetConnectorManager);
    if (!gameParameters) throw engine::MissingReferenceError("SheetLoader: no GameParameters asset is set");
    gameParameters->Load(*sheetConnectorManager);
}

} // namespace Pelta
