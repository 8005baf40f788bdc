// shell/sheet_loader/sheet_loader.h
// Refreshes the level table and the game tuning from the spreadsheet: the connector fetches
// every configured page, then pages 0 and 1 refill `levelParameters` and page 2 `gameParameters`.
// It refills only these in-memory assets (nothing is saved), so the scenes that should see a
// refresh must share the same two objects. Whether a bad page keeps the old table is the parsers'
// rule. It keeps no state of its own; the connector and the assets are shared, not owned.
//   loader->sheetConnectorManager = SheetConnectorManager::Instance();
//   loader->levelParameters = levels; loader->gameParameters = tuning;
//   co_await loader->Load();
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"
#include "framework/sheet_connector/sheet_connector_data.h"
#include "framework/sheet_connector/sheet_connector_manager.h"
#include "game/params/game_parameters.h"
#include "game/params/level_parameters.h"

namespace Pelta {

class SheetLoader : public engine::Component {
public:
    std::shared_ptr<SheetConnector::SheetConnectorData> sheetConnectorData; // only pageNames uses it
    engine::Ref<SheetConnectorManager> sheetConnectorManager;
    std::shared_ptr<LevelParameters> levelParameters;
    std::shared_ptr<GameParameters> gameParameters;
    bool loadOnStart = false; // start a load by itself when it starts, awaited by nobody

    // The settings asset's page list; nullopt without an asset. For tools that edit the list.
    std::optional<std::vector<std::string>> pageNames() const;
    // Replaces the asset's page list; does nothing without an asset.
    void SetPageNames(std::vector<std::string> names);

    // Every page fetched, then both assets refilled. An unset reference throws
    // MissingReferenceError, before anything is fetched for the connector, after for the assets.
    engine::Task<> Load();

protected:
    void Start() override;

private:
    void DataLoaded();
};

} // namespace Pelta
