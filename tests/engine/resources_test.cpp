/*
 * Checks how named JSON resources are found, parsed and turned into records. A file in the user's
 * config folder is tried before the one shipped with the assets, and a bad override falls back to
 * the shipped file. Load passes the parsed node to the record's static FromJson, which returns
 * either the record or an optional with a reason for refusal. Tests write their override files
 * into the fixture's temporary folders, then check both the value read and the lines logged.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/log.h"
#include "engine/paths.h"
#include "engine/resources.h"
#include "tests/engine/temp_xdg_dirs.h"

namespace engine::test {
namespace {

// This reader returns a plain record, so it has no way to refuse a file, unlike PickySettings. The
// braces fill the members in declaration order, so reordering the three strings would silently
// swap their values.
struct SheetSettings {
    std::string link, apiKey, serviceBaseAddress;
    static SheetSettings FromJson(const JsonNode& node) {
        return {node["link"].AsString(), node["apiKey"].AsString(), node["serviceBaseAddress"].AsString()};
    }
};

// A record that refuses a settings file whose link is "refuse me".
struct PickySettings {
    std::string link;
    // Load accepts this second shape of reader too: an empty optional means refused, and the text
    // left in whyNot ends up in the logged line.
    static std::optional<PickySettings> FromJson(const JsonNode& node, std::string* whyNot) {
        if (node["link"].AsString() == "refuse me") {
            *whyNot = "the link asks to be refused";
            return std::nullopt;
        }
        return PickySettings{node["link"].AsString()};
    }
};

class ResourcesTest : public ::testing::Test {
protected:
    // Declared before the log, so the folders are set up first and torn down last, after the
    // capture is gone.
    TempXdgDirs dirs;
    LogCapture log;
};

TEST_F(ResourcesTest, TheShippedSettingsHoldNoKey) {
    std::optional<SheetSettings> settings = Resources::Load<SheetSettings>("GoogleSheetConnectorSettings");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->apiKey, "");
    EXPECT_EQ(settings->link, "");
    EXPECT_EQ(settings->serviceBaseAddress, "https://sheets.googleapis.com");
    EXPECT_EQ(Resources::FindPath("GoogleSheetConnectorSettings"),
              Paths::AssetsDir() / "GoogleSheetConnectorSettings.json");
}

TEST_F(ResourcesTest, TheUsersOverrideWins) {
    TempXdgDirs::WriteFile(dirs.configDir() / "GoogleSheetConnectorSettings.json",
                           R"({"link": "sheet-id", "apiKey": "k", "serviceBaseAddress": "https://127.0.0.1"})");
    std::optional<SheetSettings> settings = Resources::Load<SheetSettings>("GoogleSheetConnectorSettings");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->link, "sheet-id");
    EXPECT_EQ(settings->apiKey, "k");
    // LoadText takes the file name with its extension, while Load takes the bare name. The nine
    // characters compared are the start of the override, up to the space after the colon.
    EXPECT_EQ(Resources::LoadText("GoogleSheetConnectorSettings.json")->substr(0, 9), R"({"link": )");
    EXPECT_FALSE(log.ContainsError(""));
}

TEST_F(ResourcesTest, AMissingOrUnreadableResourceReadsAsNull) {
    struct Case {
        const char* name;
        const char* overrideText; // written to the config folder first, when set
    };
    const Case Cases[] = {
        {"NoSuchResource", nullptr},
        {"../data/hexstack/prefs", nullptr}, // outside the two folders
        {"", nullptr},
        {"Broken", "{\"link\": "},
    };
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.name);
        if (c.overrideText) TempXdgDirs::WriteFile(dirs.configDir() / (std::string(c.name) + ".json"), c.overrideText);
        log.Clear();
        // Load and LoadJson each log one line per failed call, which gives the two lines expected
        // below.
        EXPECT_FALSE(Resources::Load<SheetSettings>(c.name));
        EXPECT_FALSE(Resources::LoadJson(c.name));
        EXPECT_EQ(log.lines.size(), 2u);
        EXPECT_TRUE(log.ContainsError(c.name));
    }
    EXPECT_FALSE(Resources::LoadBytes("NoSuchResource"));
    EXPECT_FALSE(Resources::Exists("NoSuchResource"));
}

// An override that is not JSON, or that its reader refuses, is logged once by its path and the
// shipped file is read in its place; a good override still wins.
TEST_F(ResourcesTest, ABrokenOverrideGivesWayToTheShippedFile) {
    const std::filesystem::path override = dirs.configDir() / "GoogleSheetConnectorSettings.json";
    struct Case {
        const char* overrideText;
        const char* link; // what the picky reader ends with
        const char* logged;
    };
    // The empty link in the last two cases is the shipped file's own value, which shows that the
    // fallback was read. The third text is valid JSON, so it gets past the parser and is turned
    // down only by FromJson.
    const Case Cases[] = {
        {R"({"link": "mine"})", "mine", nullptr},
        {R"({"link": )", "", "is not JSON"},
        {R"({"link": "refuse me"})", "", "is refused (the link asks to be refused)"},
    };
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.overrideText);
        TempXdgDirs::WriteFile(override, c.overrideText);
        log.Clear();
        std::optional<PickySettings> settings = Resources::Load<PickySettings>("GoogleSheetConnectorSettings");
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->link, c.link);
        if (!c.logged) {
            EXPECT_TRUE(log.lines.empty());
            continue;
        }
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Error);
        EXPECT_NE(log.lines[0].text.find(override.string()), std::string::npos) << log.lines[0].text;
        EXPECT_NE(log.lines[0].text.find(c.logged), std::string::npos) << log.lines[0].text;
        EXPECT_NE(log.lines[0].text.find("the shipped"), std::string::npos) << log.lines[0].text;
    }

    // Without a shipped file behind it, a broken override reads as null, once logged.
    TempXdgDirs::WriteFile(dirs.configDir() / "OnlyMine.json", "{");
    log.Clear();
    EXPECT_FALSE(Resources::LoadJson("OnlyMine"));
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(ResourcesTest, TheShippedFileCanBeAskedForPastAGoodOverride) {
    TempXdgDirs::WriteFile(dirs.configDir() / "GoogleSheetConnectorSettings.json", R"({"link": "mine"})");
    EXPECT_TRUE(Resources::IsOverridden("GoogleSheetConnectorSettings"));
    EXPECT_FALSE(Resources::IsOverridden("TweenSettings"));
    EXPECT_EQ((*Resources::LoadJson("GoogleSheetConnectorSettings"))["link"].AsString(), "mine");
    // ShippedOnly skips the override that the previous call has just read. Passing over a good
    // override this way logs nothing.
    EXPECT_EQ((*Resources::LoadJson("GoogleSheetConnectorSettings", ResourceOrigin::ShippedOnly))["link"].AsString(),
              "");
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ResourcesTest, AFolderThatCannotBeMadeIsReportedOnce) {
    // A regular file where the config home should be: no folder can be made below it, even as root.
    TempXdgDirs::WriteFile(dirs.root / "plain-file", "x");
    setenv("XDG_CONFIG_HOME", (dirs.root / "plain-file").c_str(), 1);
    // Six rounds of lookups must add up to a single logged failure, so it is not repeated on later
    // attempts. ConfigDir still returns the path although the folder cannot exist.
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(Resources::Load<SheetSettings>("GoogleSheetConnectorSettings")); // the shipped one still reads
        EXPECT_EQ(Paths::ConfigDir(), dirs.root / "plain-file" / "hexstack");
    }
    EXPECT_EQ(log.Count("cannot create the folder"), 1);
    EXPECT_TRUE(log.ContainsError((dirs.root / "plain-file" / "hexstack").string()));
}

} // namespace
} // namespace engine::test
