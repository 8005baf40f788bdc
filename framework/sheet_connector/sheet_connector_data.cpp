/*
 * Builds the settings from a JSON object, checking the deadlines last; a refusal returns nothing
 * at all, so callers do not see half-filled settings.
 */
#include "framework/sheet_connector/sheet_connector_data.h"

#include <cmath>

#include <fmt/format.h>

namespace Pelta::SheetConnector {

std::optional<SheetConnectorData> SheetConnectorData::FromJson(const engine::JsonNode& node, std::string* whyNot) {
    auto refuse = [whyNot](std::string why) {
        if (whyNot) *whyNot = std::move(why);
        return std::nullopt;
    };
    if (!node.IsObject()) return refuse("it is not a JSON object");
    SheetConnectorData data;
    data.apiKey = node["apiKey"].AsString();
    data.link = node["link"].AsString();
    for (engine::JsonNode name : node["pageNames"])
        data.pageNames.push_back(name.AsString());
    // The current value is passed as the fallback, which keeps the default address when the member
    // is absent.
    data.serviceBaseAddress = node["serviceBaseAddress"].AsString(data.serviceBaseAddress);
    // A deadline of 0 or less would drop every request at once, so it is no setting at all.
    for (auto [member, seconds] : {std::pair{"requestDeadlineSeconds", &data.requestDeadlineSeconds},
                                   std::pair{"startUpDeadlineSeconds", &data.startUpDeadlineSeconds}}) {
        if (!node.Has(member)) continue;
        const engine::JsonNode value = node[member];
        // The negated comparison also refuses NaN, and the finite check refuses a number too large
        // for float, such as 1e39. So 0.5 is accepted, while 0, -1 and a quoted "8" are refused.
        if (!value.IsNumber() || !(value.AsFloat() > 0.f) || !std::isfinite(value.AsFloat()))
            return refuse(fmt::format("\"{}\" is not a number of seconds above 0", member));
        *seconds = value.AsFloat();
    }
    return data;
}

} // namespace Pelta::SheetConnector
