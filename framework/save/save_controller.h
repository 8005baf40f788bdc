// framework/save/save_controller.h
// The values the game keeps between runs, one static property each, with its key, type and
// default. Nothing is cached: every read goes to the preferences store through PeltaSave and
// every write reaches it at once. Integers live in "<key>int" entries, booleans as "1"/"0" in
// "<key>bool" text entries. Main thread only.
//   int level = Pelta::SaveController::Level();       // 0 on a first run
//   Pelta::SaveController::SetLevelTotal(Pelta::SaveController::LevelTotal() + 1);
#pragma once

namespace Pelta {

class SaveController {
public:
    // The developer cheat panel shows only while this is set ("Cheat", default false).
    static bool Development();
    static void SetDevelopment(bool value);
    // The 1-based level number shown and reported ("Level_Total", default 1).
    static int LevelTotal();
    static void SetLevelTotal(int value);
    // The 0-based index into the level table ("Level", default 0).
    static int Level();
    static void SetLevel(int value);
    static int Money();
    static void SetMoney(int value);
    // Settings ("SettingsHaptic", "SettingsSound", "SettingsVfx"), all on by default.
    static bool Haptic();
    static void SetHaptic(bool value);
    static bool Sound();
    static void SetSound(bool value);
    static bool Vfx();
    static void SetVfx(bool value);
};

} // namespace Pelta
