// shell/sheet_loader/sheet_loader.h
// Refreshes the level table and the game tuning from the spreadsheet: the connector fetches
// every configured page, then pages 0 and 1 refill `levelParameters` and page 2 `gameParameters`,
// each page read once, both assets or neither. A refresh that fails writes one error line naming
// each page that failed and why (its HTTP status, time-out, cap or unreadable reply), or the page
// and cell that the level check refused ("Levels!B3"); the two assets then stay as they were.
// It refills only these in-memory assets (nothing is saved), so the scenes that should see a
// refresh must share the same two objects. It keeps no state of its own; the connector and the
// assets are shared, not owned.
//   loader->sheetConnectorManager = SheetConnectorManager::Instance();
//   loader->levelParameters = levels; loader->gameParameters = tuning;
//   co_await loader->Load();
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/cancellation.h"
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
    std::shared_ptr<SheetConnector::SheetConnectorData> sheetConnectorData; // the page list and start-up deadline
    engine::Ref<SheetConnectorManager> sheetConnectorManager;
    std::shared_ptr<LevelParameters> levelParameters;
    std::shared_ptr<GameParameters> gameParameters;
    bool loadOnStart = false; // start a load by itself when it starts, awaited by nobody

    // The settings asset's page list; nullopt without an asset. For tools that edit the list.
    std::optional<std::vector<std::string>> pageNames() const;
    // Replaces the asset's page list; does nothing without an asset.
    void SetPageNames(std::vector<std::string> names);
    // How long start-up waits for a refresh: the settings asset's, or its default without one.
    float StartUpDeadlineSeconds() const;

    // Every page fetched, then both assets refilled. An unset reference throws
    // MissingReferenceError, before anything is fetched for the connector, after for the assets.
    // A cancelled token ends it with OperationCanceled: the requests stop and nothing is read.
    engine::Task<> Load(engine::CancellationToken token = {});

protected:
    void Start() override;

private:
    void DataLoaded();
};

} // namespace Pelta
