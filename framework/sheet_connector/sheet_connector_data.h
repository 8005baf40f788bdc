// framework/sheet_connector/sheet_connector_data.h
// The spreadsheet settings asset: which spreadsheet, the API key and the pages to fetch, plus the
// service's base address (the Sheets API v4 host unless a test points it elsewhere). Read from a
// JSON resource; the committed one holds no id or key, the user's config folder supplies them.
//   {"link": "<spreadsheet id>", "apiKey": "<key>", "pageNames": ["Levels", "Throws", "Game"]}
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/json.h"

namespace Pelta::SheetConnector {

struct SheetConnectorData {
    std::string apiKey;
    std::string link; // the spreadsheet id
    std::vector<std::string> pageNames;
    std::string serviceBaseAddress = "https://sheets.googleapis.com";

    // Missing members keep their defaults; nullopt when the node is not an object.
    static std::optional<SheetConnectorData> FromJson(const engine::JsonNode& node);
};

} // namespace Pelta::SheetConnector
