// The first level's drag and arrow hints, in the game scene as composed.
#include <gtest/gtest.h>

#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/time.h"
#include "framework/save/save_controller.h"
#include "game/level_event_handler.h"
#include "game/level_manager.h"
#include "game/objects/grid_item.h"
#include "game/tutorial/arrow_tutorial.h"
#include "game/tutorial/drag_tutorial.h"
#include "tests/game/game_fixture.h"

using engine::Animator;
using engine::Vector3;

namespace {

// Each test calls Load first, because both hint pointers are null until then. The tests then step
// game time and watch the hints from outside: whether their objects are active and which animator
// state they are in.
class TutorialTest : public game_test::GameFixture {
protected:
    // Two tests end with a button or finger still down. Input is fed through static calls, so it
    // is reset here instead of being left for the next test.
    ~TutorialTest() override { engine::Input::Reset(); }

    void Load(int savedLevel) {
        // The level is saved before the scene loads, so that loading starts from it: 0 is the
        // first level, 1 a later one.
        Pelta::SaveController::SetLevel(savedLevel);
        LoadGameScene();
        drag = engine::FindObjectOfType<DragTutorial>(true)->tutorialObject.get();
        arrow = engine::FindObjectOfType<ArrowTutorial>(true)->tutorialObject.get();
    }
    static bool Shown(const Animator* hint) { return hint->gameObject().activeSelf(); }
    // Seconds of game time until `done` holds; -1 when it did not within `limit`.
    float SecondsUntil(const std::function<bool()>& done, float limit) {
        const float start = engine::Time::time();
        // The -1 fails both kinds of check used below, a time above 0 and a time near a positive
        // value, so a timeout cannot pass as a quick result.
        return StepUntil(done, limit) ? engine::Time::time() - start : -1.f;
    }

    Animator* drag = nullptr;
    Animator* arrow = nullptr;
};

TEST_F(TutorialTest, TheDragHintShowsAfterTheFirstLevelStartsAndWaitsForTheFinger) {
    Load(0);
    EXPECT_FALSE(Shown(drag));
    // The condition is sampled once per frame, hence a tolerance counted in frames.
    EXPECT_NEAR(SecondsUntil([&] { return Shown(drag); }, 3.f), 1.25f, 2.5f * Dt);
    EXPECT_TRUE(drag->IsInState("Play"));

    StepSeconds(4.f); // no time limit
    EXPECT_TRUE(drag->IsInState("Play"));

    engine::Input::FeedButtonDown(0);
    EXPECT_NEAR(SecondsUntil([&] { return drag->IsInState("Stop"); }, 2.f), 0.5f, 2.5f * Dt);
    EXPECT_TRUE(Shown(drag));
    // This second starts when Stop is seen, so the hint goes about 1.5 s after the press.
    EXPECT_NEAR(SecondsUntil([&] { return !Shown(drag); }, 2.f), 1.f, 2.5f * Dt);
}

TEST_F(TutorialTest, AFingerAlreadyDownEndsTheDragHintsWaitAtOnce) {
    Load(0);
    // The finger goes down before the hint is visible, so only the half second before Stop remains
    // once it shows.
    engine::Input::FeedTouchBegin(0, {200.f, 300.f});
    EXPECT_GT(SecondsUntil([&] { return Shown(drag); }, 3.f), 0.f);
    EXPECT_NEAR(SecondsUntil([&] { return drag->IsInState("Stop"); }, 2.f), 0.5f, 2.5f * Dt);
}

TEST_F(TutorialTest, TheArrowSitsOnTheFifteenthCellUntilTheFirstThrowStarts) {
    Load(0);
    ASSERT_GT(SecondsUntil([&] { return Shown(arrow); }, 5.f), 0.f);
    const auto& grids = LevelManager::Instance()->Grids();
    ASSERT_GT(grids.size(), 14u);
    EXPECT_EQ(arrow->transform().position(), grids[14]->transform().position());
    EXPECT_TRUE(arrow->IsInState("Play"));

    // Only the event is raised; no stack is thrown and the board stays as it was.
    LevelEventHandler::OnActionStart.Invoke(); // as a throw does
    Step();
    EXPECT_TRUE(arrow->IsInState("Stop"));
    EXPECT_NEAR(SecondsUntil([&] { return !Shown(arrow); }, 2.f), 1.f, 2.5f * Dt);

    LevelEventHandler::OnActionStart.Invoke(); // later throws leave it hidden
    StepSeconds(1.5f);
    EXPECT_FALSE(Shown(arrow));
}

TEST_F(TutorialTest, AReplayOfTheFirstLevelShowsNeitherHintAgain) {
    Load(0);
    ASSERT_GT(SecondsUntil([&] { return Shown(drag) && Shown(arrow); }, 3.f), 0.f);
    engine::Input::FeedButtonDown(0);
    LevelEventHandler::OnActionStart.Invoke();
    // Two seconds cover both endings: about 1.5 s for the drag hint and 1 s for the arrow.
    StepSeconds(2.f);
    // Released before the replay, so that a drag hint shown again would still be waiting when
    // checked. With the button down it could come and go unseen within the 4 s: 1.25 s to show
    // plus 1.5 s to end.
    engine::Input::FeedButtonUp(0);
    ASSERT_FALSE(Shown(drag));
    ASSERT_FALSE(Shown(arrow));

    LevelManager::Instance()->LoadNewLevel(false).Forget(); // as the lose panel's button does
    StepSeconds(4.f);
    EXPECT_FALSE(Shown(drag));
    EXPECT_FALSE(Shown(arrow));
}

TEST_F(TutorialTest, LaterLevelsShowNoHint) {
    Load(1);
    StepSeconds(4.f);
    LevelEventHandler::OnActionStart.Invoke();
    StepSeconds(1.5f);
    EXPECT_FALSE(Shown(drag));
    EXPECT_FALSE(Shown(arrow));
}

} // namespace
