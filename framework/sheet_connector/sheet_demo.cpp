/*
 * Reads one dictionary column and one cell through the manager; it starts no request itself, so it
 * finds only what a load has already stored.
 */
#include "framework/sheet_connector/sheet_demo.h"

#include "engine/log.h"
#include "framework/sheet_connector/sheet_connector_manager.h"

namespace Pelta::SheetConnector {

void SheetDemo::Start() {
    l = SheetConnectorManager::Instance()->GetListOnTheData("Test_2");
}

void SheetDemo::Load() {
    l = SheetConnectorManager::Instance()->GetListOnTheData("Test_2");
    engine::Log::Info(SheetConnectorManager::Instance()->GetCellOnTheData(1, 3).value_or("Null"));
}

} // namespace Pelta::SheetConnector
