// engine/resources.h
// Resources are data files found by name: "GoogleSheetConnectorSettings" is
// GoogleSheetConnectorSettings.json in the shipped assets/ folder, unless the user's config folder
// (Paths::ConfigDir()) holds a file of the same name, which wins; that is where private values such
// as a spreadsheet key live, never in the repository. A name is a relative path with or without
// its extension (.json, .txt, .wav, .ogg, .png, .ttf are tried in that order). Nothing is cached:
// each load reads the file, so an edited override counts at the next load. An override that
// cannot be read, is not JSON (for the JSON loads) or that the record's FromJson refuses is
// logged once, naming it, and the shipped file is read instead; a resource with no good file
// reads as nullopt with one logged error. It does not deserialize records: callers read their
// fields from the JsonNode (or give their type a static FromJson and use Load<T>).
//   std::optional<JsonNode> settings = Resources::LoadJson("GoogleSheetConnectorSettings");
//   std::string key = settings ? (*settings)["apiKey"].AsString() : "";
//   std::optional<SheetConnectorData> data = Resources::Load<SheetConnectorData>("GoogleSheetConnectorSettings");
#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/json.h"

namespace engine {

// A record type that reads itself from a JSON resource: static T FromJson(const JsonNode&), or
// static std::optional<T> FromJson(const JsonNode&, std::string* whyNot) when it may refuse one.
template <class T>
concept JsonRecord = requires(const JsonNode& node) {
    { T::FromJson(node) } -> std::convertible_to<std::optional<T>>;
};
template <class T>
concept RefusingJsonRecord = requires(const JsonNode& node, std::string* whyNot) {
    { T::FromJson(node, whyNot) } -> std::convertible_to<std::optional<T>>;
};

// Which files a load may read: the user's override first, or the shipped file alone (for a
// caller that refuses what several overrides make together).
enum class ResourceOrigin { OverrideFirst, ShippedOnly };

class Resources {
public:
    // The file that holds the resource, override first; nullopt (logged) when there is none.
    static std::optional<std::filesystem::path> FindPath(std::string_view name);
    // Whether the resource exists, without logging.
    static bool Exists(std::string_view name);
    // Whether the user's config folder holds this resource.
    static bool IsOverridden(std::string_view name);

    static std::optional<std::string> LoadText(std::string_view name,
                                               ResourceOrigin origin = ResourceOrigin::OverrideFirst);
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view name);
    static std::optional<JsonNode> LoadJson(std::string_view name,
                                            ResourceOrigin origin = ResourceOrigin::OverrideFirst);

    // std::string: text; std::vector<uint8_t>: bytes; JsonNode: JSON; a record: its FromJson.
    template <class T> static std::optional<T> Load(std::string_view name) {
        if constexpr (std::is_same_v<T, std::string>)
            return LoadText(name);
        else if constexpr (std::is_same_v<T, std::vector<uint8_t>>)
            return LoadBytes(name);
        else if constexpr (std::is_same_v<T, JsonNode>)
            return LoadJson(name);
        else {
            static_assert(JsonRecord<T> || RefusingJsonRecord<T>,
                          "Resources::Load<T> needs static T::FromJson(const JsonNode&[, std::string* whyNot])");
            std::optional<T> record;
            ReadJson(name, ResourceOrigin::OverrideFirst, [&record](const JsonNode& node, std::string& whyNot) {
                if constexpr (RefusingJsonRecord<T>)
                    record = T::FromJson(node, &whyNot);
                else
                    record = T::FromJson(node);
                if (!record && whyNot.empty()) whyNot = "its reader refused it";
                return record.has_value();
            });
            return record;
        }
    }

private:
    // Hands each candidate file's JSON to `accept`, override first, until one is taken; false
    // when none is (every refusal logged).
    static bool ReadJson(std::string_view name, ResourceOrigin origin,
                         const std::function<bool(const JsonNode&, std::string& whyNot)>& accept);
};

} // namespace engine
