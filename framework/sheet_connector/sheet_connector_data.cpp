#include "framework/sheet_connector/sheet_connector_data.h"

namespace Pelta::SheetConnector {

std::optional<SheetConnectorData> SheetConnectorData::FromJson(const engine::JsonNode& node) {
    if (!node.IsObject()) return std::nullopt;
    SheetConnectorData data;
    data.apiKey = node["apiKey"].AsString();
    data.link = node["link"].AsString();
    for (engine::JsonNode name : node["pageNames"])
        data.pageNames.push_back(name.AsString());
    data.serviceBaseAddress = node["serviceBaseAddress"].AsString(data.serviceBaseAddress);
    return data;
}

} // namespace Pelta::SheetConnector
