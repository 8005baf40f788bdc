// engine/resources.h
// Resources are data files found by name: "GoogleSheetConnectorSettings" is
// GoogleSheetConnectorSettings.json in the shipped assets/ folder, unless the user's config folder
// (Paths::ConfigDir()) holds a file of the same name, which wins; that is where private values such
// as a spreadsheet key live, never in the repository. A name is a relative path with or without
// its extension (.json, .txt, .wav, .ogg, .png, .ttf are tried in that order). Nothing is cached:
// each load reads the file, so an edited override counts at the next load. A missing or unreadable
// resource reads as nullopt with one logged error. It does not deserialize records: callers read
// their fields from the JsonNode (or give their type a static FromJson and use Load<T>).
//   std::optional<JsonNode> settings = Resources::LoadJson("GoogleSheetConnectorSettings");
//   std::string key = settings ? (*settings)["apiKey"].AsString() : "";
//   std::optional<SheetConnectorData> data = Resources::Load<SheetConnectorData>("GoogleSheetConnectorSettings");
#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/json.h"

namespace engine {

// A record type that reads itself from a JSON resource: static T FromJson(const JsonNode&).
template <class T>
concept JsonRecord = requires(const JsonNode& node) {
    { T::FromJson(node) } -> std::convertible_to<std::optional<T>>;
};

class Resources {
public:
    // The file that holds the resource, override first; nullopt (logged) when there is none.
    static std::optional<std::filesystem::path> FindPath(std::string_view name);
    // Whether the resource exists, without logging.
    static bool Exists(std::string_view name);

    static std::optional<std::string> LoadText(std::string_view name);
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view name);
    // nullopt (logged) as well when the file is not JSON.
    static std::optional<JsonNode> LoadJson(std::string_view name);

    // std::string: text; std::vector<uint8_t>: bytes; JsonNode: JSON; a JsonRecord: its FromJson.
    template <class T> static std::optional<T> Load(std::string_view name) {
        if constexpr (std::is_same_v<T, std::string>)
            return LoadText(name);
        else if constexpr (std::is_same_v<T, std::vector<uint8_t>>)
            return LoadBytes(name);
        else if constexpr (std::is_same_v<T, JsonNode>)
            return LoadJson(name);
        else {
            static_assert(JsonRecord<T>, "Resources::Load<T> needs static T::FromJson(const JsonNode&)");
            std::optional<JsonNode> node = LoadJson(name);
            if (!node) return std::nullopt;
            return std::optional<T>(T::FromJson(*node));
        }
    }
};

} // namespace engine
