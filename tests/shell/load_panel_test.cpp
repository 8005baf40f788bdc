// The loading-hint panel: which hint each level number shows, and how long the panel stays.
#include "shell/ui/load_panel.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation.h"
#include "engine/animation_clip.h"
#include "engine/random.h"
#include "framework/controllers/ui/ui_controller.h"
#include "framework/save/save_controller.h"
#include "tests/shell/shell_ui_fixture.h"

using engine::GameObject;
using engine::Task;
using Pelta::SaveController;

namespace {

// Builds a LoadPanel with as many hint children as a test asks for, stores a level number through
// SaveController, shows the panel and reads back which hint object is active. Make has to run
// before ShowFor, since both work on the shared panel pointer, and a second Make points it at the
// new panel.
class LoadPanelTest : public shell_test::ShellUiFixture {
protected:
    LoadPanel* Make(int hintCount, bool animated = false) {
        GameObject& go = Object("LoadPanel");
        panel = go.AddComponent<LoadPanel>();
        // A hint's place in this list is the index that ShowFor reports.
        for (int i = 0; i < hintCount; ++i)
            panel->hints.emplace_back(&Object("Hint" + std::to_string(i), &go));
        if (animated) {
            animation = go.AddComponent<engine::Animation>();
            // With automatic play off, a clip runs only when the panel starts it, so the clip name
            // checked later tells which phase the panel is in.
            animation->playAutomatically = false;
            panel->animationComponent = animation;
            panel->showAnimation = Clip("Show");
            panel->hideAnimation = Clip("Hide");
        }
        // Switched off up front, so a panel found active later was switched on by Show.
        go.SetActive(false);
        panel->Initialize();
        return panel;
    }
    static std::shared_ptr<const engine::AnimationClip> Clip(const char* name) {
        auto clip = std::make_shared<engine::AnimationClip>(name);
        // Both clips get these keys and so last 1 s each, which the duration test counts on.
        clip->SetKeys("", engine::AnimatedProperty::LocalScale, {{0.f, {0, 0, 0}}, {1.f, {1, 1, 1}}});
        return clip;
    }

    // Shows the panel for `levelTotal` and returns the one hint shown (-1 for none or several).
    int ShowFor(int levelTotal) {
        SaveController::SetLevelTotal(levelTotal);
        // No frame is stepped before the hints are read, so Show must choose its hint before it
        // first waits.
        panel->Show().Forget();
        int shown = -1;
        // The first active hint gives its index and a further one turns the result to -2, where it
        // stays: hints 0 and 2 both active go -1, 0, -2 and return -1.
        for (int i = 0; i < static_cast<int>(panel->hints.size()); ++i)
            if (panel->hints[i]->activeSelf()) shown = shown == -1 ? i : -2;
        return shown < 0 ? -1 : shown;
    }

    LoadPanel* panel = nullptr;
    engine::Animation* animation = nullptr;
};

TEST_F(LoadPanelTest, LevelsTwoToFourAlwaysShowTheirOwnHint) {
    Make(4);
    struct Case {
        int levelTotal, hint;
    };
    // Level n maps to hint n - 2, so level 4 gives index 2. The mixed order catches a hint that
    // depends on the show before it.
    const Case cases[] = {{2, 0}, {3, 1}, {4, 2}, {3, 1}, {2, 0}, {4, 2}}; // replays too
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelTotal);
        EXPECT_EQ(ShowFor(c.levelTotal), c.hint);
        EXPECT_TRUE(panel->gameObject().activeSelf());
    }
}

TEST_F(LoadPanelTest, OtherLevelsDrawAHintOtherThanTheLastOne) {
    Make(4);
    std::vector<int> shown;
    for (int i = 0; i < 60; ++i) {
        // Gives 7, 1, 7, 1 and so on, both outside 2 to 4, so each show is a random draw.
        shown.push_back(ShowFor(i % 2 ? 1 : 7));
        ASSERT_GE(shown.back(), 0);
        if (i > 0) {
            EXPECT_NE(shown[i], shown[i - 1]) << "draw " << i;
        }
    }
    // If a draw picks evenly among the three other hints, a given hint is missed by all 59 later
    // draws with a chance of (2/3)^59, far below one in a billion.
    for (int hint = 0; hint < 4; ++hint)
        EXPECT_NE(std::count(shown.begin(), shown.end(), hint), 0) << "hint " << hint << " never drawn";
}

// The draw skips the hint recorded last: the fourth level's or the previous draw's. The second
// and third levels show their own hints without recording them. Over many seeds, since a draw
// that could repeat the hint would still often miss it.
TEST_F(LoadPanelTest, ADrawSkipsTheLastRecordedHint) {
    struct Case {
        const char* name;
        std::vector<int> before; // level numbers shown first
        int draw;                // the level number drawn for
    };
    const Case cases[] = {
        {"after level four, the third hint", {4}, 5},
        {"after level four, levels two and three leave its record alone", {4, 2, 3}, 1},
        {"after a draw, levels two and three leave its record alone", {1, 3, 2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A draw that could repeat would pass one seed three times in four, but all 40 only about
        // once in 100,000.
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(seed);
            engine::Random::InitState(seed);
            Make(4);
            int recorded = -1;
            for (int levelTotal : c.before) {
                const int shown = ShowFor(levelTotal);
                // For {4, 2, 3} the hints shown are 2, 0, 1 while recorded stays 2, so the draw
                // may give 1 again but not 2.
                if (levelTotal != 2 && levelTotal != 3) recorded = shown;
            }
            // A failed show returns -1, which would let the inequality below pass without proving
            // anything.
            ASSERT_GE(recorded, 0);
            const int drawn = ShowFor(c.draw);
            EXPECT_GE(drawn, 0);
            EXPECT_NE(drawn, recorded);
            engine::Destroy(&panel->gameObject());
        }
    }
}

TEST_F(LoadPanelTest, StaysUpForItsDurationAfterTheShowAnimationThenHides) {
    Make(4, true);
    panel->SetTag("LoadPanel");
    GameObject& canvas = Object("Canvas");
    panel->transform().SetParent(&canvas.transform());
    auto* registry = canvas.AddComponent<Pelta::UIController>();
    SaveController::SetLevelTotal(2);

    Task<> open = registry->Open("LoadPanel"); // 1 s of show, then 3 s up
    // Just short of the full 1 + 3 = 4 s; the next 0.1 s crosses it.
    StepSeconds(3.95f);
    EXPECT_FALSE(open.IsCompleted());
    EXPECT_EQ(animation->clip->name, "Show");
    StepSeconds(0.1f);
    EXPECT_TRUE(open.IsCompleted());
    EXPECT_EQ(animation->clip->name, "Hide");
    // Open completes when the hide begins, not when it ends, so the panel is still active here for
    // the 1 s of the hide clip.
    EXPECT_TRUE(panel->gameObject().activeSelf());
    StepSeconds(1.f);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_TRUE(panel->hints[0]->activeSelf()); // the last hint stays chosen
}

TEST_F(LoadPanelTest, ASingleHintIsShownAgainRatherThanDrawnForEver) {
    Make(1);
    EXPECT_EQ(ShowFor(1), 0);
    // The first draw recorded hint 0, so skipping it now would leave nothing to draw; with one
    // hint the repeat has to be allowed.
    EXPECT_EQ(ShowFor(1), 0);
}

TEST_F(LoadPanelTest, AMissingFixedHintFailsTheShowBeforeThePanelAppears) {
    Make(1);
    SaveController::SetLevelTotal(3);
    Task<> show = panel->Show();
    // Level 3 needs the hint at index 1 and the list ends at 0. The error lands in the task, with
    // no frame stepped, instead of being thrown at the caller.
    EXPECT_TRUE(show.IsFaulted());
    EXPECT_FALSE(show.IsCanceled());
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

} // namespace
