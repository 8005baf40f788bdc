// The interstitial timer on a fixed step, and the camera switcher by index and by name.
#include "shell/controllers/camera_controller.h"
#include "shell/static/ads_controller.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene_manager.h"
#include "engine/time.h"
#include "tests/game/game_fixture.h"

using engine::GameObject;
using engine::Ref;
using Pelta::ADSController;

namespace {

// These tests read the timer from the log: an interstitial counts as shown when a line with that
// word appears. Time passes only by stepping frames, so a minute of spacing is simulated exactly
// and without waiting.
class AdTimer : public game_test::GameFixture {
protected:
    // Both scenes hold a timer: the loading scene's under a parent object, as scenes group them.
    void LoadScenes(bool autoInterstitial) {
        engine::SceneManager::SetBuildList(
            {{"Loading",
              [autoInterstitial] {
                  // Built under a parent on purpose: the test of the scene change checks that the
                  // controller leaves it.
                  GameObject* services = GameObject::Create("Services");
                  GameObject::Create("ADSController", &services->transform())
                      ->AddComponent<ADSController>()
                      ->autoInterstitial = autoInterstitial;
              }},
             {"Game", [] { GameObject::Create("ADSController")->AddComponent<ADSController>(); }}});
        runtime->LoadFirstScene(0);
    }

    // Game times of the "Interstitial" lines written while stepping `seconds`.
    std::vector<double> StepAndCollect(float seconds) {
        std::vector<double> times;
        for (int frame = 0; frame < static_cast<int>(seconds / Dt); ++frame) {
            int before = log.Count("Interstitial");
            Step();
            // A frame adds one time however many lines it wrote, stamped with the game time after
            // the step.
            if (log.Count("Interstitial") > before) times.push_back(engine::Time::timeAsDouble());
        }
        return times;
    }
};

// Checks run at start-up and every 5 s; an interstitial is due once more than 45 s passed since
// the last one, so after the first at 45 s the next check that qualifies comes at 95 s.
TEST_F(AdTimer, TheLoopShowsAnInterstitialAtTheFirstCheckPastEach45Seconds) {
    LoadScenes(true);
    // The window ends before a third could be due: after 95 s the spacing runs until 140 s.
    std::vector<double> times = StepAndCollect(121.f);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0], 45.0, 2 * Dt);
    EXPECT_NEAR(times[1], 95.0, 2 * Dt);
}

TEST_F(AdTimer, KeptAcrossTheSceneChangeWhileTheLaterCopyLeavesWithoutALoop) {
    LoadScenes(true);
    Step();
    ADSController* first = ADSController::Instance();
    EXPECT_EQ(first->transform().parent(), nullptr) << "detached to the root to be kept";

    engine::SceneManager::LoadScene(1);
    Step(2);
    EXPECT_EQ(engine::FindObjectsOfType<ADSController>(true).size(), 1u);
    EXPECT_EQ(ADSController::Instance(), first);
    // Sixty seconds hold one showing of a single loop, near 45 s; its next would come near 95 s.
    EXPECT_EQ(StepAndCollect(60.f).size(), 1u) << "one loop, not two";
}

TEST_F(AdTimer, WithoutTheLoopADirectCheckRespectsTheSpacing) {
    LoadScenes(false);
    // With the loop off, even 50 s bring nothing by themselves, but they do exceed the spacing, so
    // the first direct call below shows one.
    EXPECT_TRUE(StepAndCollect(50.f).empty());

    ADSController::ShowInterstitial();
    // No time has passed since the call before, so this one is refused and the count stays at 1.
    ADSController::ShowInterstitial();
    EXPECT_EQ(log.Count("Interstitial"), 1);
    StepAndCollect(44.f);
    ADSController::ShowInterstitial();
    EXPECT_EQ(log.Count("Interstitial"), 1);
    // 44 s after the last interstitial was too early; these 2 s bring the gap to about 46 s, past
    // the 45 s limit.
    StepAndCollect(2.f);
    ADSController::ShowInterstitial();
    EXPECT_EQ(log.Count("Interstitial"), 2);
}

TEST_F(AdTimer, DestroyingTheControllerEndsItsLoop) {
    LoadScenes(true);
    // The loop gets some frames to run before its controller is destroyed; the 60 s after that
    // would include the showing due at 45 s.
    Step(60);
    engine::Destroy(&ADSController::Instance()->gameObject());
    EXPECT_TRUE(StepAndCollect(60.f).empty());
    EXPECT_FALSE(log.ContainsError(""));
}

class CameraSwitch : public game_test::GameFixture {
protected:
    // Three cameras, made before the switcher, as the scene lists them.
    CameraController& Compose(int startCamera) {
        for (const char* name : {"Game Camera", "Menu Camera", "Game Over Camera"})
            objects.emplace_back(GameObject::Create(name));
        auto* cameras = GameObject::Create("CameraController")->AddComponent<CameraController>();
        // The switcher gets its own copy of the list. A test can insert an entry there while
        // Active still reports the three cameras made here, in creation order.
        cameras->cameras = objects;
        cameras->startCamera = startCamera;
        return *cameras;
    }
    std::vector<bool> Active() const {
        std::vector<bool> active;
        for (const auto& camera : objects)
            active.push_back(camera->activeSelf());
        return active;
    }
    std::vector<Ref<GameObject>> objects;
};

// A row with an index switches by index, any other by name. The fragment may be null only beside
// an index, since a std::string cannot be built from a null pointer.
struct SwitchCase {
    const char* name;
    std::optional<int> index;
    const char* fragment;
    std::vector<bool> active;
};

TEST_F(CameraSwitch, ByIndexAndByNameFragment) {
    const SwitchCase cases[] = {
        {"index 1", 1, nullptr, {false, true, false}},
        {"index past the list", 3, nullptr, {false, false, false}},
        {"negative index", -1, nullptr, {false, false, false}},
        {"fragment in two names", std::nullopt, "Game", {true, false, true}},
        {"fragment is case-sensitive", std::nullopt, "game", {false, false, false}},
        {"whole name", std::nullopt, "Menu Camera", {false, true, false}},
        {"empty fragment matches all", std::nullopt, "", {true, true, true}},
    };
    CameraController& cameras = Compose(2);
    Step();
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, true})) << "the start camera only";
    // The rows share one switcher and are not reset, so each starts from the cameras the previous
    // row left on. The first row, for example, must also turn off camera 2, which the start left
    // active.
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.index)
            cameras.SetCamera(*c.index);
        else
            cameras.SetCamera(std::string(c.fragment));
        EXPECT_EQ(Active(), c.active);
    }
}

TEST_F(CameraSwitch, AnEmptyEntryStopsTheSwitchThere) {
    CameraController& cameras = Compose(1);
    Step();
    // The switcher's list becomes Game, empty, Menu, Game Over, with Menu active from the start.
    // Switching to "Game" turns the first on and throws at the empty entry. Menu therefore stays
    // on although its name does not match, and Game Over stays off although its name does.
    cameras.cameras.insert(cameras.cameras.begin() + 1, Ref<GameObject>());
    EXPECT_THROW(cameras.SetCamera(std::string("Game")), engine::MissingReferenceError);
    EXPECT_EQ(Active(), (std::vector<bool>{true, true, false})) << "switched before the entry, untouched after it";
}

} // namespace
