#include "engine/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fmt/format.h>
#include <set>
#include <system_error>

#include "engine/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path HomeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return fs::temp_directory_path();
}

// The XDG rule: an unset, empty or relative variable is ignored.
fs::path XdgDir(const char* variable, const fs::path& fallbackBelowHome) {
    const char* value = std::getenv(variable);
    fs::path base = value && *value && fs::path(value).is_absolute() ? fs::path(value) : HomeDir() / fallbackBelowHome;
    fs::path dir = base / "hexstack";
    std::error_code error;
    fs::create_directories(dir, error);
    // Every save and resource lookup asks again: one line a folder says it, the rest is noise.
    static std::set<fs::path> reported;
    if (error && reported.insert(dir).second)
        Log::Error(
            fmt::format("cannot create the folder {}: {}; the game runs without it", dir.string(), error.message()));
    return dir;
}

fs::path FindAssets() {
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (fs::is_directory(dir / "assets", error)) return dir / "assets";
            if (dir == dir.root_path()) break;
        }
    }
#ifdef HEXSTACK_SOURCE_DIR
    return fs::path(HEXSTACK_SOURCE_DIR) / "assets";
#else
    return fs::current_path(error) / "assets";
#endif
}

} // namespace

fs::path Paths::DataDir() {
    return XdgDir("XDG_DATA_HOME", fs::path(".local") / "share");
}

fs::path Paths::ConfigDir() {
    return XdgDir("XDG_CONFIG_HOME", ".config");
}

fs::path Paths::AssetsDir() {
    // The binary does not move while it runs.
    static const fs::path assets = FindAssets();
    return assets;
}

} // namespace engine
