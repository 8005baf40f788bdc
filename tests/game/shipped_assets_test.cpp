// The shipped data files and their overrides in the config folder: a broken override is logged
// once, naming the file, and the shipped file is read instead, so a bad edit never leaves the game
// without levels, squeezes the board or flattens its motion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/prefabs/game_assets.h"
#include "engine/game_object.h"
#include "engine/paths.h"
#include "game/params/sheet_page_files.h"
#include "game/tween_settings.h"
#include "tests/game/game_fixture.h"

namespace {

using Json = engine::JsonNode::Json;

// Reads straight from the assets folder, past any file in the config folder, so the text stays the
// shipped one while a test has an override in place.
std::string ShippedText(const std::string& file) {
    return engine::test::TempXdgDirs::ReadFile(engine::Paths::AssetsDir() / file);
}

// A shipped JSON file with one value replaced: at[path] = value.
std::string ShippedWith(const std::string& file, const Json::json_pointer& at, Json value) {
    // parse throws on malformed text, so a damaged shipped file stops the test here instead of
    // yielding an odd override.
    Json page = Json::parse(ShippedText(file));
    // Indexing with a pointer creates a missing object key rather than failing, so the path has to
    // match the shipped layout. "/values/0/1" is the second cell of the first row.
    page[at] = std::move(value);
    return page.dump();
}

// Each test writes files under the fixture's config folder, calls LoadAll and compares the copied
// values. Errors then reads the fixture's captured log, which keeps growing until a test clears
// it.
class ShippedAssets : public game_test::GameFixture {
protected:
    // Holds copies, not pointers into the loaded assets, so the first load can still be compared
    // after later calls have reset GameAssets.
    struct Loaded {
        std::vector<int> goals;
        std::vector<int> radii;
        float hexSideLength;
        std::vector<int> lightingTargetCounters;
        float tableRotateSpeed;
        std::vector<float> curvePoints; // each curve at a few times
    };

    // Everything GameAssets reads, as a new run reads it.
    Loaded LoadAll() {
        // Has to come before the first read: each call must go back to the files, or an override
        // written since the last load would go unnoticed.
        GameAssets::ResetForTests();
        Loaded loaded;
        for (const LevelData& level : GameAssets::LevelTable()->levelData) {
            loaded.goals.push_back(level.targetCount);
            loaded.radii.push_back(level.radius);
        }
        const GameParameters& tuning = *GameAssets::Tuning();
        loaded.hexSideLength = tuning.hexSideLength;
        loaded.lightingTargetCounters = tuning.lightingTargetCounters;
        loaded.tableRotateSpeed = tuning.tableRotateSpeed;
        // A new component for each load, so curves applied by an earlier call cannot pass for the
        // ones read now.
        auto* settings = engine::GameObject::Create("TweenSettings")->AddComponent<TweenSettings>();
        GameAssets::ApplyCurves(*settings);
        // Five curves at three times give 15 points, in curve order and then time order. Times
        // inside the curve show its shape, which the two ends alone would not.
        for (const engine::AnimationCurve* curve : {&settings->throwPathCurve, &settings->flipJumpEase,
                                                    &settings->lightingPathEase, &settings->targetAnimationPathEase,
                                                    &settings->itemDestroyEase})
            for (float t : {0.25f, 0.5f, 0.75f})
                loaded.curvePoints.push_back(curve->Evaluate(t));
        return loaded;
    }

    // The error lines besides a bad throw code's own "EXCELL PARSE ERROR" line.
    std::vector<std::string> Errors() const {
        // rfind with position 0 can match at the very start and nowhere else, so this is a prefix
        // test. Lines below error level are left out as well.
        std::vector<std::string> errors;
        for (const engine::LogLine& line : log.lines)
            if (line.level == engine::LogLevel::Error && line.text.rfind("EXCELL PARSE ERROR: ", 0) != 0)
                errors.push_back(line.text);
        return errors;
    }
};

// The relative path serves three ends: it picks the shipped file to alter, places the override in
// the config folder, and is the text the error line must contain.
struct BrokenOverride {
    const char* what;
    std::string file; // under assets/ and the config folder alike
    std::string text;
};

TEST_F(ShippedAssets, ABrokenOverrideIsLoggedOnceByNameAndTheShippedFileIsUsed) {
    // Loaded before any override is written. Each case below is measured against this result.
    const Loaded shipped = LoadAll();
    // The message after << is built on failure alone, so front() is not called on an empty list.
    ASSERT_TRUE(Errors().empty()) << Errors().front();
    ASSERT_EQ(shipped.hexSideLength, 1.f);
    // The brackets balance, 100000 opening and 100000 closing, so the text is well formed and its
    // depth is what the loader has to refuse.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');

    // Some texts fail to parse, others parse but hold a wrong type or range. ShippedWith keeps the
    // rest of a page as shipped, so the one altered value is the cause of the error.
    const BrokenOverride cases[] = {
        {"levels: not JSON", "levels/Levels.json", "{\"values\": [["},
        {"levels: empty", "levels/Levels.json", ""},
        {"levels: a number past the double range", "levels/Levels.json", R"({"values": [["Level 1", 1e999]]})"},
        {"levels: nesting 100000 deep", "levels/Levels.json", "{\"values\": " + deep + "}"},
        {"levels: a radius of 1", "levels/Levels.json", ShippedWith("levels/Levels.json", "/values/0/1"_json_pointer, "1")},
        {"levels: four levels", "levels/Levels.json", R"({"values": [["Level 1", "2", "0", "5"]]})"},
        {"throws: not JSON", "levels/Throws.json", "<html>"},
        {"throws: a bad throw code", "levels/Throws.json",
         ShippedWith("levels/Throws.json", "/values/0/1"_json_pointer, "x")},
        {"tuning page: not JSON", "levels/Parameters.json", "]"},
        {"tuning page: a speed that is no number", "levels/Parameters.json",
         ShippedWith("levels/Parameters.json", "/values/1/1"_json_pointer, "fast")},
        {"game parameters: not JSON", "GameParameters.json", "{\"hexSideLength\": "},
        {"game parameters: a side length of 0", "GameParameters.json",
         ShippedWith("GameParameters.json", "/hexSideLength"_json_pointer, 0)},
        {"game parameters: a side length as text", "GameParameters.json",
         ShippedWith("GameParameters.json", "/hexSideLength"_json_pointer, "1")},
        {"game parameters: not an object", "GameParameters.json", "[1, 2]"},
        {"curves: not JSON", "TweenSettings.json", "{"},
        {"curves: a curve of one key", "TweenSettings.json",
         ShippedWith("TweenSettings.json", "/flipJumpEase"_json_pointer, Json::parse("[[0, 0, 0, 1]]"))},
        {"curves: a key of text", "TweenSettings.json",
         ShippedWith("TweenSettings.json", "/itemDestroyEase/1"_json_pointer, Json::parse(R"(["a", 1, 0, 0])"))},
    };
    for (const BrokenOverride& c : cases) {
        SCOPED_TRACE(c.what);
        // The order matters: write the override, clear the log, load, then remove the override, so
        // each case sees one broken file and its own log lines.
        engine::test::TempXdgDirs::WriteFile(dirs.configDir() / c.file, c.text);
        log.Clear();
        const Loaded loaded = LoadAll();
        // Removed before the checks, since a file left behind would break later cases too: a
        // leftover Levels.json would add a second error to the first Throws.json case.
        std::filesystem::remove(dirs.configDir() / c.file);

        // All values are compared in every case, not just those of the broken file, so one bad
        // file may not disturb what the others supply. Exact float comparison works because equal
        // input goes through the same arithmetic.
        EXPECT_EQ(loaded.goals, shipped.goals);
        EXPECT_EQ(loaded.radii, shipped.radii);
        EXPECT_EQ(loaded.hexSideLength, shipped.hexSideLength);
        EXPECT_EQ(loaded.lightingTargetCounters, shipped.lightingTargetCounters);
        EXPECT_EQ(loaded.tableRotateSpeed, shipped.tableRotateSpeed);
        EXPECT_EQ(loaded.curvePoints, shipped.curvePoints);
        const std::vector<std::string> errors = Errors();
        // ASSERT rather than EXPECT, because the next line reads errors[0]. Zero errors would mean
        // a silent fallback, two a repeated message.
        ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
        EXPECT_NE(errors[0].find(c.file), std::string::npos) << errors[0];
    }
}

// A good override still wins, and overrides are read file by file.
TEST_F(ShippedAssets, AGoodOverrideWins) {
    // The fourth cell of a level row is its goal, kept as text: "77" here must come out as the
    // number 77 in goals[0].
    engine::test::TempXdgDirs::WriteFile(dirs.configDir() / "levels/Levels.json",
                                         ShippedWith("levels/Levels.json", "/values/0/3"_json_pointer, "77"));
    engine::test::TempXdgDirs::WriteFile(dirs.configDir() / "GameParameters.json",
                                         ShippedWith("GameParameters.json", "/tableRotateSpeed"_json_pointer, 9));
    // One load reads both overrides together, and the empty error list shows that neither was
    // refused.
    const Loaded loaded = LoadAll();
    EXPECT_TRUE(Errors().empty());
    ASSERT_FALSE(loaded.goals.empty());
    EXPECT_EQ(loaded.goals[0], 77);
    // the tuning page sets the turning speed after the asset file: the shipped page wins over it
    EXPECT_EQ(loaded.tableRotateSpeed, 3.5f);
    // The override is the whole shipped page with one value changed, so the side length stays at
    // 1.
    EXPECT_EQ(loaded.hexSideLength, 1.f);
}

} // namespace
