// engine/paths.h
// Where the game keeps things on this machine: the user's data (preferences, analytics lines),
// the user's configuration (resource overrides such as the spreadsheet key) and the shipped assets.
// It follows the XDG base-directory convention and adds no variable of its own; the variables are
// read on every call, so tests can point them at temp dirs. It does not read or write files.
// Data and config dirs are created on demand; a failure to create one is logged once a folder and
// the path is still returned (the caller's own open then fails and logs what it could not do).
//   std::filesystem::path prefs = Paths::DataDir() / "prefs.json";
//   std::filesystem::path settings = Paths::AssetsDir() / "GoogleSheetConnectorSettings.json";
#pragma once

#include <filesystem>

namespace engine {

class Paths {
public:
    // $XDG_DATA_HOME/hexstack, else ~/.local/share/hexstack.
    static std::filesystem::path DataDir();
    // $XDG_CONFIG_HOME/hexstack, else ~/.config/hexstack.
    static std::filesystem::path ConfigDir();
    // The assets/ folder next to the binary or in a folder above it, else the source tree's.
    static std::filesystem::path AssetsDir();
};

} // namespace engine
