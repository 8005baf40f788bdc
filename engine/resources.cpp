/*
 * Finds data files by name in the config and assets folders and hands out their contents as text,
 * bytes or parsed JSON. The loads all go through ReadFirstGood, which offers each candidate file's
 * text to a callback; the callback takes it or gives a reason, which goes into the log before the
 * next file, if there is one, is tried. FindPath, Exists and IsOverridden look for a file without
 * reading it. No state is kept between calls.
 */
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
    // Joining an absolute path onto a folder would discard the folder, and on Windows C:data has a
    // root name without being absolute, so both are tested.
    if (path.is_absolute() || path.has_root_name()) return false;
    // Whole path parts are compared: a..b passes, while maps/../a is refused even though it would
    // stay inside.
    for (const fs::path& part : path)
        if (part == "..") return false;
    return true;
}

std::optional<fs::path> SearchIn(const fs::path& root, std::string_view name) {
    std::error_code error;
    for (const char* extension : Extensions) {
        fs::path candidate = root / (std::string(name) + extension);
        // With the error code, a failed status query counts as no file instead of throwing; a
        // directory of that name is passed over too.
        if (fs::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

// One folder is tried with every extension before the next, so data.txt in the config folder wins
// over data.json in the assets.
std::optional<fs::path> Search(std::string_view name) {
    if (std::optional<fs::path> path = SearchIn(Paths::ConfigDir(), name)) return path;
    return SearchIn(Paths::AssetsDir(), name);
}

std::optional<std::string> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text;
    char buffer[16384];
    // The last, short read sets the fail bit but still has bytes to keep, hence the gcount test:
    // 40000 bytes arrive as 16384, 16384 and 7232.
    while (in && (in.read(buffer, sizeof buffer), in.gcount() > 0))
        text.append(buffer, static_cast<size_t>(in.gcount()));
    // Reaching the end also sets fail, so only a file that did not open or a bad stream is an
    // error; an empty file gives an empty string.
    if (!in.is_open() || in.bad()) return std::nullopt;
    return text;
}

// Takes a file's text, or says why not ("cannot be read", or what `accept` said).
using TextReader = std::function<bool(std::string text, std::string& whyNot)>;

bool Take(const fs::path& path, const TextReader& accept, std::string& whyNot) {
    std::optional<std::string> text = ReadFile(path);
    if (!text) {
        whyNot = "cannot be read";
        return false;
    }
    // Drops the reason left by a refused override, so it cannot show up in the shipped file's
    // message.
    whyNot.clear();
    return accept(std::move(*text), whyNot);
}

// The override when there is one and `accept` takes it, else the shipped file; each file that
// is not taken is logged once, with what happens next.
bool ReadFirstGood(std::string_view name, ResourceOrigin origin, const TextReader& accept) {
    if (!IsPlainName(name)) {
        Log::Error(
            fmt::format("resource name \"{}\" is not a relative name inside the assets; reading it as null", name));
        return false;
    }
    std::optional<fs::path> override =
        origin == ResourceOrigin::OverrideFirst ? SearchIn(Paths::ConfigDir(), name) : std::nullopt;
    std::optional<fs::path> shipped = SearchIn(Paths::AssetsDir(), name);
    if (!override && !shipped) {
        Log::Error(fmt::format("resource \"{}\" is in neither {} nor {}; reading it as null", name,
                               Paths::ConfigDir().string(), Paths::AssetsDir().string()));
        return false;
    }
    std::string whyNot;
    if (override) {
        if (Take(*override, accept, whyNot)) return true;
        if (!shipped) {
            Log::Error(fmt::format("the override {} {}, and no file of that name is shipped; reading \"{}\" as null",
                                   override->string(), whyNot, name));
            return false;
        }
        Log::Error(fmt::format("the override {} {}; the shipped {} is used instead", override->string(), whyNot,
                               shipped->string()));
    }
    // shipped holds a value here: without an override the check above proved it, and a refused
    // override with nothing shipped has already returned.
    if (Take(*shipped, accept, whyNot)) return true;
    Log::Error(fmt::format("resource \"{}\" ({}) {}; reading it as null", name, shipped->string(), whyNot));
    return false;
}

} // namespace

// Reports where the file is without trying it, so the path may be an override that a load would
// refuse and pass over.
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

bool Resources::IsOverridden(std::string_view name) {
    return IsPlainName(name) && SearchIn(Paths::ConfigDir(), name).has_value();
}

std::optional<std::string> Resources::LoadText(std::string_view name, ResourceOrigin origin) {
    std::optional<std::string> out;
    ReadFirstGood(name, origin, [&out](std::string text, std::string&) {
        out = std::move(text);
        return true;
    });
    return out;
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view name) {
    std::optional<std::string> bytes = LoadText(name);
    if (!bytes) return std::nullopt;
    return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

std::optional<JsonNode> Resources::LoadJson(std::string_view name, ResourceOrigin origin) {
    std::optional<JsonNode> out;
    ReadJson(name, origin, [&out](const JsonNode& node, std::string&) {
        out = node;
        return true;
    });
    return out;
}

bool Resources::ReadJson(std::string_view name, ResourceOrigin origin,
                         const std::function<bool(const JsonNode&, std::string& whyNot)>& accept) {
    return ReadFirstGood(name, origin, [&accept](std::string text, std::string& whyNot) {
        std::string parseError;
        std::optional<JsonNode> node = JsonNode::Parse(text, &parseError);
        if (!node) {
            // Worded to follow the file's path in the log line; a parse failure moves on to the
            // next file just as a refusal does.
            whyNot = "is not JSON (" + parseError + ")";
            return false;
        }
        std::string refusal;
        if (accept(*node, refusal)) return true;
        whyNot = "is refused (" + refusal + ")";
        return false;
    });
}

} // namespace engine
