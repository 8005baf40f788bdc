// The level backgrounds and the developer panel in the real game scene.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "framework/save/save_controller.h"
#include "game/ui/background_controller.h"
#include "game/ui/cheat_ui.h"
#include "tests/game/game_fixture.h"

namespace {

using Pelta::SaveController;

class Backgrounds : public game_test::GameFixture {
protected:
    // Swaps the level table before the scene loads, so the scene starts from these 16 levels and
    // not the shipped ones.
    void Start() {
        std::vector<LevelData> levels;
        for (int i = 0; i < 16; ++i) // more levels than pictures
            levels.push_back(PlainLevel(2));
        GameAssets::LevelTable()->levelData = levels;
        LoadGameScene();
        Step();
    }
    // Passing true also finds the controller on an inactive object.
    BackgroundController& Controller() { return *engine::FindObjectOfType<BackgroundController>(true); }
    // Returns the indices of the active pictures in ascending order, so a comparison with a
    // one-element list also proves that no second picture is left on.
    std::vector<int> Shown() {
        std::vector<int> shown;
        const auto& all = Controller().backgrounds;
        for (size_t j = 0; j < all.size(); ++j)
            if (all[j]->gameObject().activeSelf()) shown.push_back(static_cast<int>(j));
        return shown;
    }
};

// Every level the game ships with has a picture of its own (the looks may repeat).
TEST_F(Backgrounds, EveryShippedLevelHasOne) {
    LoadGameScene();
    Step();
    const int shipped = static_cast<int>(GameAssets::LevelTable()->levelData.size());
    ASSERT_GE(shipped, 12);
    for (int index = 0; index < shipped; ++index) {
        SCOPED_TRACE(index);
        SaveController::SetLevel(index);
        Controller().Init();
        EXPECT_EQ(Shown(), std::vector<int>{index});
    }
}

TEST_F(Backgrounds, EachLevelIndexFadesItsOwnIn) {
    Start();
    const int count = static_cast<int>(Controller().backgrounds.size());
    ASSERT_GE(count, 6);
    // Runs two indices past the last picture to cover levels that have none.
    for (int index = 0; index < count + 2; ++index) {
        SCOPED_TRACE(index);
        SaveController::SetLevel(index);
        Controller().Init(); // as every level start does
        if (index >= count) {
            EXPECT_TRUE(Shown().empty()); // an index without a picture shows none
            continue;
        }
        ASSERT_EQ(Shown(), std::vector<int>{index});
        const auto& picture = Controller().backgrounds[index];
        // Init switches the picture on fully transparent. The fade must still be under way after
        // 0.5 s and be at its final alpha after 1.05 s in total.
        EXPECT_FLOAT_EQ(picture->color.a, 0.f);
        StepSeconds(0.5f);
        EXPECT_GT(picture->color.a, 0.f);
        EXPECT_LT(picture->color.a, BackgroundController::ShownAlpha);
        StepSeconds(0.55f);
        EXPECT_FLOAT_EQ(picture->color.a, BackgroundController::ShownAlpha);
    }
}

TEST_F(Backgrounds, TheWrapShowsIndexFourAgain) {
    Start();
    // 15 is the last of the 16 levels, so winning it steps past the end of the table; the level
    // that follows shows picture 4, not picture 0.
    SaveController::SetLevel(15);
    LevelManager::Instance()->StartLevel();
    StepSeconds(1.f);
    LevelManager::Instance()->EndLevel(true);
    LevelManager::Instance()->LoadNewLevel(false).Forget();
    StepSeconds(0.3f);
    EXPECT_EQ(Shown(), std::vector<int>{4});
}

class DeveloperPanel : public game_test::GameFixture {
protected:
    void Start(bool developer) {
        // The flag and the six levels are set before the scene loads, so that its objects find
        // them in place when they start.
        SaveController::SetDevelopment(developer);
        GameAssets::LevelTable()->levelData = {PlainLevel(2), PlainLevel(2), PlainLevel(2),
                                               PlainLevel(2), PlainLevel(2), PlainLevel(2)};
        LoadGameScene();
        StepSeconds(1.f);
        // The search includes inactive objects, because without the developer flag the panel
        // exists but is hidden.
        panel = engine::FindObjectOfType<CheatUI>(true);
        ASSERT_NE(panel, nullptr);
    }
    // Finds a button by its path below the panel. The result is dereferenced unchecked, so the
    // name must exist and carry a Button.
    engine::Button& Control(const char* name) {
        return *panel->transform().Find(name)->gameObject().GetComponent<engine::Button>();
    }

    CheatUI* panel = nullptr;
};

TEST_F(DeveloperPanel, HiddenWithoutTheDeveloperFlag) {
    Start(false);
    EXPECT_FALSE(panel->gameObject().activeInHierarchy());
    // Without the argument the search skips inactive objects, so a hidden panel is not found.
    EXPECT_EQ(engine::FindObjectOfType<CheatUI>(), nullptr);
}

TEST_F(DeveloperPanel, SetsTheLevelAndForcesAWin) {
    Start(true);
    ASSERT_TRUE(panel->gameObject().activeInHierarchy());
    // Three steps lead from 0 to 3, then Previous and Next go to 2 and back to 3. Only the saved
    // index moves; the level being played is still the one at index 0.
    for (int i = 0; i < 3; ++i)
        Control("Next").Click();
    Control("Previous").Click();
    Control("Next").Click();
    EXPECT_EQ(SaveController::Level(), 3);
    EXPECT_EQ(panel->Level(), 3);

    Control("Win").Click(); // wins the running level (index 0) as soon as no action runs
    // The win is not applied within the click, so frames must pass before the end flag and the
    // saved index are read.
    Step(2);
    EXPECT_TRUE(LevelManager::IsEnd);
    EXPECT_EQ(SaveController::Level(), 4); // the chosen index plus the win's step
    LevelManager::Instance()->LoadNewLevel(false).Forget();
    StepSeconds(0.3f);
    EXPECT_EQ(LevelManager::Instance()->IsLevelRunning(), true);
    EXPECT_EQ(SaveController::Level(), 4);
    EXPECT_EQ(SaveController::LevelTotal(), 2);
}

// "<" stops at index 0, and the label shows the index whatever moved it: a forced win moves it a
// frame after its click.
TEST_F(DeveloperPanel, StepsStopAtZeroAndTheLabelFollowsAForcedWin) {
    Start(true);
    // Held by reference, so each check below reads the label's current text.
    const engine::Text& label = *panel->transform().Find("Level/Value")->gameObject().GetComponent<engine::Text>();
    EXPECT_EQ(label.text, "Index 0");
    Control("Previous").Click();
    EXPECT_EQ(SaveController::Level(), 0) << "no index below 0";
    EXPECT_EQ(label.text, "Index 0");
    // The Previous click at 0 left no debt: two steps from there give 2, and the forced win then
    // makes it 3.
    Control("Next").Click();
    Control("Next").Click();
    EXPECT_EQ(label.text, "Index 2");

    Control("Win").Click();
    Step(2);
    ASSERT_TRUE(LevelManager::IsEnd);
    EXPECT_EQ(SaveController::Level(), 3);
    EXPECT_EQ(label.text, "Index 3");
}

} // namespace
