#include "engine/resources.h"

#include <fmt/format.h>
#include <fstream>
#include <system_error>

#include "engine/log.h"
#include "engine/paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* Extensions[] = {"", ".json", ".txt", ".wav", ".ogg", ".png", ".ttf"};

// A resource name may not reach outside the two folders.
bool IsPlainName(std::string_view name) {
    if (name.empty()) return false;
    fs::path path(name);
    if (path.is_absolute() || path.has_root_name()) return false;
    for (const fs::path& part : path)
        if (part == "..") return false;
    return true;
}

std::optional<fs::path> Search(std::string_view name) {
    std::error_code error;
    for (const fs::path& root : {Paths::ConfigDir(), Paths::AssetsDir()}) {
        for (const char* extension : Extensions) {
            fs::path candidate = root / (std::string(name) + extension);
            if (fs::is_regular_file(candidate, error)) return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ReadWhole(std::string_view name) {
    std::optional<fs::path> path = Resources::FindPath(name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    std::string text;
    char buffer[16384];
    while (in && (in.read(buffer, sizeof buffer), in.gcount() > 0))
        text.append(buffer, static_cast<size_t>(in.gcount()));
    if (!in.is_open() || in.bad()) {
        Log::Error(fmt::format("cannot read the resource file {}; reading \"{}\" as null", path->string(), name));
        return std::nullopt;
    }
    return text;
}

} // namespace

std::optional<fs::path> Resources::FindPath(std::string_view name) {
    if (!IsPlainName(name)) {
        Log::Error(
            fmt::format("resource name \"{}\" is not a relative name inside the assets; reading it as null", name));
        return std::nullopt;
    }
    std::optional<fs::path> path = Search(name);
    if (!path)
        Log::Error(fmt::format("resource \"{}\" is in neither {} nor {}; reading it as null", name,
                               Paths::ConfigDir().string(), Paths::AssetsDir().string()));
    return path;
}

bool Resources::Exists(std::string_view name) {
    return IsPlainName(name) && Search(name).has_value();
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    return ReadWhole(name);
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view name) {
    std::optional<std::string> bytes = ReadWhole(name);
    if (!bytes) return std::nullopt;
    return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

std::optional<JsonNode> Resources::LoadJson(std::string_view name) {
    std::optional<std::string> text = ReadWhole(name);
    if (!text) return std::nullopt;
    std::string why;
    std::optional<JsonNode> node = JsonNode::Parse(*text, &why);
    if (!node)
        Log::Error(fmt::format("resource \"{}\" ({}) is not JSON: {}; reading it as null", name,
                               Search(name).value_or(fs::path()).string(), why));
    return node;
}

} // namespace engine
