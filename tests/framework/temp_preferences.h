// An empty preferences store in a fresh temp data directory, for the life of the object; the
// config directory moves along so no user override is read either, and both come back afterwards.
#pragma once

#include "engine/preferences.h"
#include "tests/engine/temp_xdg_dirs.h"

namespace Pelta::test {

class TempPreferences {
public:
    TempPreferences() { engine::Preferences::ResetForTests(); }
    // The store forgets its entries before the folders go, so no later test sees them.
    ~TempPreferences() { engine::Preferences::ResetForTests(); }
    TempPreferences(const TempPreferences&) = delete;
    TempPreferences& operator=(const TempPreferences&) = delete;

private:
    engine::test::TempXdgDirs _dirs; // made before the store is reset, removed after
};

} // namespace Pelta::test
