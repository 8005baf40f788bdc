// An empty preferences store in a fresh temp data directory, for the life of the object; the
// config directory moves along so no user override is read either.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/preferences.h"

namespace Pelta::test {

class TempPreferences {
public:
    TempPreferences() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hexstack-f-XXXXXX").string();
        dir = mkdtemp(pattern.data()) ? pattern : std::string();
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
        engine::Preferences::ResetForTests();
    }
    ~TempPreferences() {
        engine::Preferences::ResetForTests();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    TempPreferences(const TempPreferences&) = delete;
    TempPreferences& operator=(const TempPreferences&) = delete;

    std::filesystem::path dir;
};

} // namespace Pelta::test
