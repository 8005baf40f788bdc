/*
 * Checks SaveController's properties against the preference entries beneath them. A table gives
 * each property its entry name, default, test value and accessors, and two tests loop over it: one
 * reads an empty store, the other writes one property at a time and looks for side effects on the
 * rest. The last test changes entries directly, to show that reads are not cached.
 */
#include "framework/save/save_controller.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/preferences.h"
#include "tests/framework/temp_preferences.h"

using engine::Preferences;
using Pelta::SaveController;

namespace {

// Booleans are read and written as 0 and 1 so that one table holds every property.
struct Property {
    const char* name;
    // The key plus the type name that PeltaSave appends, such as "Level" + "int".
    const char* entry;
    int defaultValue;
    // Differs from the default in each row, so a read that merely gives the default cannot pass
    // for the written value.
    int written;
    std::variant<int, std::string> stored; // what `written` looks like in the entry
    std::function<int()> read;
    std::function<void(int)> write;
};

const std::vector<Property>& Properties() {
    // Built on the first call and shared afterwards, so a row keeps its address, which the
    // comparison of rows by address relies on.
    static const std::vector<Property> properties = {
        {"Development", "Cheatbool", 0, 1, std::string("1"), [] { return int(SaveController::Development()); },
         [](int v) { SaveController::SetDevelopment(v != 0); }},
        {"LevelTotal", "Level_Totalint", 1, 7, 7, [] { return SaveController::LevelTotal(); },
         [](int v) { SaveController::SetLevelTotal(v); }},
        {"Level", "Levelint", 0, 3, 3, [] { return SaveController::Level(); },
         [](int v) { SaveController::SetLevel(v); }},
        {"Money", "Moneyint", 0, 250, 250, [] { return SaveController::Money(); },
         [](int v) { SaveController::SetMoney(v); }},
        {"Haptic", "SettingsHapticbool", 1, 0, std::string("0"), [] { return int(SaveController::Haptic()); },
         [](int v) { SaveController::SetHaptic(v != 0); }},
        {"Sound", "SettingsSoundbool", 1, 0, std::string("0"), [] { return int(SaveController::Sound()); },
         [](int v) { SaveController::SetSound(v != 0); }},
        {"Vfx", "SettingsVfxbool", 1, 0, std::string("0"), [] { return int(SaveController::Vfx()); },
         [](int v) { SaveController::SetVfx(v != 0); }},
    };
    return properties;
}

class SaveControllerTest : public ::testing::Test {
protected:
    Pelta::test::TempPreferences prefs;
};

TEST_F(SaveControllerTest, EmptyStoreGivesTheDefaults) {
    for (const Property& p : Properties()) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.read(), p.defaultValue);
    }
}

TEST_F(SaveControllerTest, EachWriteReachesOnlyItsOwnEntry) {
    for (const Property& written : Properties()) {
        SCOPED_TRACE(written.name);
        // Entries written for earlier rows would otherwise be taken for side effects of this one.
        Preferences::DeleteAll();
        written.write(written.written);

        ASSERT_TRUE(Preferences::HasKey(written.entry));
        if (auto* number = std::get_if<int>(&written.stored))
            EXPECT_EQ(Preferences::GetInt(written.entry), *number);
        else
            EXPECT_EQ(Preferences::GetString(written.entry), std::get<std::string>(written.stored));
        EXPECT_EQ(written.read(), written.written);

        for (const Property& other : Properties()) {
            if (&other == &written) continue;
            EXPECT_FALSE(Preferences::HasKey(other.entry)) << other.entry;
            EXPECT_EQ(other.read(), other.defaultValue) << other.name;
        }
    }
}

TEST_F(SaveControllerTest, EveryReadGoesToTheStore) {
    SaveController::SetLevel(3);
    Preferences::SetInt("Levelint", 5); // changed behind its back
    // A value remembered by SetLevel would still be 3.
    EXPECT_EQ(SaveController::Level(), 5);

    SaveController::SetHaptic(true);
    Preferences::SetString("SettingsHapticbool", "yes"); // only "1" is true
    // Haptic defaults to true, so false shows that the text was read and rejected, not replaced by
    // the default.
    EXPECT_FALSE(SaveController::Haptic());

    SaveController::SetDevelopment(true);
    Preferences::DeleteKey("Cheatbool");
    // With the entry gone, the default false returns although true was set before.
    EXPECT_FALSE(SaveController::Development());
}

} // namespace
