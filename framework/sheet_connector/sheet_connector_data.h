// framework/sheet_connector/sheet_connector_data.h
// The spreadsheet settings asset: which spreadsheet, the API key and the pages to fetch, the
// service's base address (the Sheets API v4 host unless a test points it elsewhere), how long one
// page request may take in all, and how long start-up waits for the whole refresh. Read from a
// JSON resource; the committed one holds no id or key, the user's config folder supplies them.
//   {"link": "<spreadsheet id>", "apiKey": "<key>", "pageNames": ["Levels", "Throws", "Parameters"]}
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
    float requestDeadlineSeconds = 30.f; // one page's request, start to last byte
    float startUpDeadlineSeconds = 8.f;  // the whole start-up refresh, on the unscaled frame clock

    // Missing members keep their defaults. nullopt, with the reason in `whyNot`, when the node is
    // not an object or a deadline is not a number above 0.
    static std::optional<SheetConnectorData> FromJson(const engine::JsonNode& node, std::string* whyNot = nullptr);
};

} // namespace Pelta::SheetConnector
