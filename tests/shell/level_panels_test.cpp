// The level panels in the real game scene: the win and lose panels' continue buttons act once
// per showing, after the show, and run the next level beside their hide; the in-game panel's
// canvas settles at its playing distance; the pre-game panel shows the level number.
#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "framework/controllers/ui/ui_controller.h"
#include "framework/save/save_controller.h"
#include "shell/ui/panel/in_game_panel.h"
#include "shell/ui/panel/lose_panel.h"
#include "shell/ui/panel/pre_game_panel.h"
#include "shell/ui/panel/win_panel.h"
#include "tests/game/game_fixture.h"
#include "tests/shell/shell_ui_fixture.h"

namespace {

using Pelta::SaveController;

class LevelPanels : public game_test::GameFixture {
protected:
    LevelPanels() {
        LoadGameScene();
        LevelEventHandler::OnLevelStart.Add([this] { ++started; });
        StepSeconds(2.f); // the first board stands
    }
    template <class Panel> Panel& Find() {
        Panel* panel = engine::FindObjectOfType<Panel>(true);
        EXPECT_NE(panel, nullptr);
        return *panel;
    }
    // The panel's continue button, pressed as the event system would.
    static void PressContinue(Pelta::LevelEndPanel& panel) { panel.button->GetComponent<engine::Button>()->Click(); }

    int started = 0;
};

TEST_F(LevelPanels, ContinueActsOncePerShowingAndOnlyAfterTheShow) {
    struct Case {
        const char* name;
        bool win;
        int level, levelTotal; // saved after the continue
    };
    const Case cases[] = {
        {"a win plays the next level", true, 1, 2},
        {"a loss replays the same level", false, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelManager::Instance()->EndLevel(c.win);
        Pelta::LevelEndPanel& panel =
            c.win ? static_cast<Pelta::LevelEndPanel&>(Find<Pelta::WinPanel>()) : Find<Pelta::LosePanel>();
        Step();
        ASSERT_TRUE(panel.gameObject().activeSelf());
        const int before = started;

        PressContinue(panel); // during the show: nothing
        StepSeconds(1.f);
        EXPECT_EQ(started, before);

        PressContinue(panel);
        PressContinue(panel); // once per showing
        EXPECT_TRUE(panel.gameObject().activeSelf()) << "its hide runs beside the next level";
        StepSeconds(1.f);
        EXPECT_EQ(started, before + 1);
        EXPECT_FALSE(panel.gameObject().activeSelf()) << "deactivated at the end of its hide";
        EXPECT_TRUE(Find<Pelta::InGamePanel>().gameObject().activeSelf());
        EXPECT_EQ(SaveController::Level(), c.level);
        EXPECT_EQ(SaveController::LevelTotal(), c.levelTotal);

        PressContinue(panel);
        StepSeconds(1.f);
        EXPECT_EQ(started, before + 1) << "a hidden panel's button waits for the next show";
        StepSeconds(2.f);
    }
}

TEST_F(LevelPanels, TheWinPanelRestartsItsLoopsAtEveryShow) {
    Pelta::WinPanel& panel = Find<Pelta::WinPanel>();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        LevelManager::Instance()->EndLevel(true);
        StepSeconds(0.25f);
        const float ribbon = panel.ribbon->localScale().x;
        EXPECT_GT(ribbon, 1.f);
        EXPECT_LT(ribbon, 1.1f);
        StepSeconds(1.f);
        PressContinue(panel);
        StepSeconds(2.f);
    }
}

// Shown twice within its delay and duration, the in-game canvas runs two distance tweens; the
// later sets the last value.
TEST_F(LevelPanels, TheInGameCanvasSettlesAtItsPlayingDistance) {
    Pelta::InGamePanel& panel = Find<Pelta::InGamePanel>();
    Pelta::UIController::Instance()->Open("InGamePanel").Forget();
    EXPECT_FLOAT_EQ(panel.inGameCanvas->planeDistance, Pelta::InGamePanel::NearPlane);
    StepSeconds(0.7f);
    Pelta::UIController::Instance()->Open("InGamePanel").Forget();
    EXPECT_FLOAT_EQ(panel.inGameCanvas->planeDistance, Pelta::InGamePanel::NearPlane);
    StepSeconds(0.5f);
    EXPECT_LT(panel.inGameCanvas->planeDistance, Pelta::InGamePanel::PlayingPlane) << "the later one still runs";
    StepSeconds(1.f);
    EXPECT_FLOAT_EQ(panel.inGameCanvas->planeDistance, Pelta::InGamePanel::PlayingPlane);
}

class PreGame : public shell_test::ShellUiFixture {};

TEST_F(PreGame, ShowsTheLevelNumberNotTheIndex) {
    SaveController::SetLevel(0);
    SaveController::SetLevelTotal(7);
    GameAssets::LevelTable()->levelData = std::vector<LevelData>(5, PlainLevel(4));
    engine::GameObject& levelObject = Object("LevelManager");
    levelObject.SetActive(false); // only its level record is read
    levelObject.AddComponent<LevelManager>()->levelParameters = GameAssets::LevelTable();

    engine::GameObject& root = Object("PreGamePanel");
    auto* panel = root.AddComponent<Pelta::PreGamePanel>();
    panel->levelTag = engine::Ref<engine::Text>(Label(root, "LevelTag"));
    panel->goalCounterText = engine::Ref<engine::Text>(Label(root, "Goal"));
    panel->Show().Forget();
    EXPECT_EQ(panel->levelTag->text, "Level 7");
    EXPECT_EQ(panel->goalCounterText->text, "20");
}

} // namespace
