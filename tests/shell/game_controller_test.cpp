// The game controller: what its creation sets for every game, and the template game-state path
// (start, delayed end, restart, gold) that scene bindings may call.
#include "shell/controllers/game_controller.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/analytics.h"
#include "engine/application.h"
#include "engine/prefab.h"
#include "engine/scene_manager.h"
#include "framework/controllers/ui/canvas_event_controller.h"
#include "framework/controllers/ui/ui_controller.h"
#include "framework/pool/i_pool_item_base.h"
#include "framework/pool/pool_controller.h"
#include "framework/save/save_controller.h"
#include "framework/static/debug_handler.h"
#include "shell/controllers/camera_controller.h"
#include "tests/game/game_fixture.h"

using engine::AnalyticsCallKind;
using engine::GameObject;
using engine::Ref;
using Pelta::GameController;
using Pelta::SaveController;

namespace {

// Kept outside the fixture because the elements are created by the scene and hold no link to the
// test. It outlives a test, so the fixture's constructor and LoadScene clear it.
std::vector<std::string> calls; // what the interface elements were asked, in order

class RecordingElement : public Pelta::UIBase {
public:
    void ReAssign() override { calls.push_back("ReAssign " + Tag()); }
    // Not a coroutine itself: the entry is made at the call, whether or not the returned task is
    // ever awaited. The base then does the real showing.
    engine::Task<> Show() override {
        calls.push_back("Show " + Tag());
        return UIBase::Show();
    }
};

// The smallest object a pool can hold. As the sole entry of PoolItems it is what GetPoolItem(0)
// hands out.
const engine::Prefab Spark{"Spark", [](GameObject& go) { go.AddComponent<Pelta::Pool::IPoolItemBase>(); }};

struct SceneOptions {
    bool pool = true;
    int targetFrameRate = -1; // -1: keep the component's default
    int debugMode = -1;       // -1: keep the default; else 0 or 1
};

class GameControllerTest : public game_test::GameFixture {
protected:
    // The frame rate and log switch are static. They start at values the default controller does
    // not set, so a test can tell that it has run.
    GameControllerTest() {
        calls.clear();
        engine::Application::SetTargetFrameRate(-1);
        Pelta::DebugHandler::DebugMode = false;
    }
    ~GameControllerTest() override { Pelta::DebugHandler::DebugMode = true; }

    // A game scene of the template: the interface with its four tags, a pool, the cameras and
    // the controller.
    void LoadScene(SceneOptions options = {}) {
        // The options are captured by value because the scene can be composed again long after
        // LoadScene has returned, as the restart test does. Two entries in the list also set where
        // the level index wraps.
        engine::SceneManager::SetBuildList({{"Loading", [] {}}, {"Game", [this, options] { Compose(options); }}});
        runtime->LoadFirstScene(1);
        // Drops whatever the elements recorded while the scene loaded, so a test sees just the
        // calls it causes.
        calls.clear();
    }

    void Compose(const SceneOptions& options) {
        GameObject* canvas = GameObject::Create("Canvas");
        // The order of the tags matters: the restart test expects the ReAssign calls in this
        // order.
        for (const char* tag : {"PreGame", "InGame", "Win", "Lose"})
            GameObject::Create(tag, &canvas->transform())->AddComponent<RecordingElement>()->SetTag(tag);
        canvas->AddComponent<Pelta::UIController>();

        if (options.pool)
            GameObject::Create("PoolController")->AddComponent<Pelta::Pool::PoolController>()->PoolItems = {Spark};

        auto* cameras = GameObject::Create("CameraController")->AddComponent<CameraController>();
        for (const char* name : {"Game Camera", "Menu Camera", "GameOver Camera"})
            cameras->cameras.emplace_back(GameObject::Create(name));

        auto* game = GameObject::Create("GameController")->AddComponent<GameController>();
        // Written while the scene is still being composed, and expected to be in place when the
        // controller applies them. A negative option leaves the component's own default.
        if (options.targetFrameRate >= 0) game->targetFrameRate = options.targetFrameRate;
        if (options.debugMode >= 0) game->isDebugMode = options.debugMode == 1;
        // Counts scene builds, which is how the restart test sees that the scene was really loaded
        // again.
        ++composed;
    }

    // Counts the recorded analytics calls of one kind; the comparison adds 1 for a match and 0
    // otherwise.
    static int Reports(AnalyticsCallKind kind) {
        int n = 0;
        for (const auto& call : engine::Analytics::Recorded())
            n += call.kind == kind;
        return n;
    }

    int composed = 0;
};

struct CreationCase {
    const char* name;
    SceneOptions options;
    int frameRate;
    bool debugMode;
};

TEST_F(GameControllerTest, CreationCapsTheFrameRateAndSetsTheLogSwitch) {
    const CreationCase cases[] = {
        {"scene keeps the defaults", {}, 60, true},
        {"scene sets both", {.targetFrameRate = 30, .debugMode = 0}, 30, false},
    };
    for (const CreationCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        engine::Application::SetTargetFrameRate(-1);
        // Set to the opposite of the expected value, and the frame rate to -1, so both checks fail
        // if creation leaves them alone. This has to come before LoadScene, which creates the
        // controller.
        Pelta::DebugHandler::DebugMode = !c.debugMode;
        LoadScene(c.options);
        EXPECT_EQ(engine::Application::targetFrameRate(), c.frameRate);
        EXPECT_EQ(Pelta::DebugHandler::DebugMode, c.debugMode);
        EXPECT_FALSE(GameController::IsGamePlaying());
    }
}

// The duplicate's own steps still run after it has asked for its object's removal.
TEST_F(GameControllerTest, ALaterControllerLeavesButItsValuesStay) {
    LoadScene();
    GameController* first = GameController::Instance();
    first->GameStarted();
    ASSERT_TRUE(GameController::IsGamePlaying());

    GameObject* second = GameObject::Create("Second");
    second->SetActive(false); // so the scene can set its values before it wakes
    second->AddComponent<GameController>()->targetFrameRate = 45;
    // Waking happens inside this call, so the checks below need no frame. The newcomer overwrites
    // the frame rate and also clears the playing flag that the first controller had set.
    second->SetActive(true);
    EXPECT_EQ(engine::Application::targetFrameRate(), 45);
    EXPECT_FALSE(GameController::IsGamePlaying());
    // A Ref turns false once its object is gone, where the raw pointer would dangle after the
    // Step.
    Ref<GameObject> secondRef(second);
    Step();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(GameController::Instance(), first);
}

TEST_F(GameControllerTest, AGameStartsOnceAndShowsTheGameCameras) {
    LoadScene();
    SaveController::SetLevelTotal(7);
    GameController::Instance()->GameStarted();
    GameController::Instance()->GameStarted();

    // Two starts but one report: the second call finds the game already playing. The level
    // reported is the saved total, 7.
    ASSERT_EQ(Reports(AnalyticsCallKind::GameStarted), 1);
    EXPECT_EQ(engine::Analytics::Recorded().front().level, 7);
    EXPECT_TRUE(GameObject::Find("Game Camera"));
    // Compose created all three cameras, so one that Find no longer returns was taken out by the
    // start. The GameOver Camera is left as it was.
    EXPECT_FALSE(GameObject::Find("Menu Camera"));
    EXPECT_TRUE(GameObject::Find("GameOver Camera"));
}

// level is the scene index, which wraps; levelTotal is the running number shown to the player,
// which keeps rising. A win on level 1 with total 2 would go to index 2, past the last scene, so
// it becomes 1 while the total becomes 3.
struct EndCase {
    const char* name;
    bool win;
    int level, levelTotal;
    int levelAfter, levelTotalAfter;
    const char* panel;
};

// Two scenes in the build: past the last scene the template goes back to scene 1, never 0.
TEST_F(GameControllerTest, AGameEndsOnceWithItsPanelAfterTheDelay) {
    const EndCase cases[] = {
        {"win moves on", true, 0, 1, 1, 2, "Show Win"},
        {"win past the last scene goes to 1", true, 1, 2, 1, 3, "Show Win"},
        {"loss keeps the level", false, 1, 2, 1, 2, "Show Lose"},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        LoadScene();
        SaveController::SetLevel(c.level);
        SaveController::SetLevelTotal(c.levelTotal);
        GameController* game = GameController::Instance();
        game->GameStarted();
        // An item in use when the game ends. It must be enabled first, or the inactive check after
        // GameEnded would prove nothing.
        auto* spark = Pelta::Pool::PoolController::Instance()->GetPoolItem(0);
        spark->Enable();
        // Removes the start report, so the counts and front() below refer to the end alone.
        engine::Analytics::ClearRecorded();

        game->GameEnded(c.win);
        // If this call got through, the reports and the panel would come twice and a win would
        // raise the total by 2.
        game->GameEnded(c.win); // the game has ended already
        EXPECT_FALSE(GameController::IsGamePlaying());
        EXPECT_FALSE(spark->gameObject().activeSelf()) << "pooled items return at once";

        // 1.9 s and then 0.2 s more bracket the two-second delay: nothing may happen before it,
        // and everything must have happened just after.
        StepSeconds(1.9f);
        EXPECT_TRUE(engine::Analytics::Recorded().empty());
        EXPECT_TRUE(calls.empty());
        StepSeconds(0.2f);

        ASSERT_EQ(engine::Analytics::Recorded().size(), c.win ? 2u : 1u); // a win adds its custom event
        EXPECT_EQ(engine::Analytics::Recorded().front().won, c.win);
        EXPECT_EQ(engine::Analytics::Recorded().front().level, c.levelTotal) << "the number before the increment";
        EXPECT_EQ(SaveController::Level(), c.levelAfter);
        EXPECT_EQ(SaveController::LevelTotal(), c.levelTotalAfter);
        EXPECT_EQ(calls, std::vector<std::string>{c.panel});
    }
}

TEST_F(GameControllerTest, WithoutAPoolTheEndStopsBeforeAnyReport) {
    LoadScene({.pool = false});
    GameController::Instance()->GameStarted();
    engine::Analytics::ClearRecorded();

    GameController::Instance()->GameEnded(true);
    // Longer than the delay of a normal end, so the missing report, level change and panel are not
    // merely late. The error naming the pool is the one trace left.
    StepSeconds(3.f);

    EXPECT_TRUE(log.ContainsError("PoolController"));
    EXPECT_TRUE(engine::Analytics::Recorded().empty());
    EXPECT_EQ(SaveController::LevelTotal(), 1);
    EXPECT_TRUE(calls.empty());
}

// The load asked for comes at the frame's end, so the interface steps reach the current scene.
TEST_F(GameControllerTest, RestartReassignsAndOpensPreGameBeforeInGame) {
    LoadScene();
    GameController::Instance()->Restart();

    // Every element is reassigned before the first one is shown. No frame has run yet, so these
    // calls come from Restart itself.
    EXPECT_EQ(calls, (std::vector<std::string>{"ReAssign PreGame", "ReAssign InGame", "ReAssign Win", "ReAssign Lose",
                                               "Show PreGame", "Show InGame"}));
    EXPECT_TRUE(log.Contains("SDKEventController.Restart(1)"));
    Step();
    // LoadScene composed the scene once; the second time is the reload that Restart asked for.
    EXPECT_EQ(composed, 2);
}

struct GoldCase {
    float amount;
    int total; // starting from 10
};

TEST_F(GameControllerTest, GoldIsRoundedHalfToEvenAndAnnounced) {
    // From 10, 2.5 counts as 2 and gives 12, 3.5 counts as 4 and gives 14, and -2.5 counts as -2
    // and gives 8. 0.5 and -0.4 both come to 0 and leave 10.
    const GoldCase cases[] = {{2.5f, 12}, {3.5f, 14}, {-2.5f, 8}, {0.5f, 10}, {2.6f, 13}, {-0.4f, 10}};
    std::vector<int> announced;
    Pelta::CanvasEventController::onGoldChanged.Add([&announced](int total) { announced.push_back(total); });
    for (const GoldCase& c : cases) {
        SCOPED_TRACE(c.amount);
        SaveController::SetMoney(10);
        announced.clear();
        GameController::AddGold(c.amount);
        EXPECT_EQ(SaveController::Money(), c.total);
        // One announcement per call, carrying the new total and not the amount added.
        EXPECT_EQ(announced, std::vector<int>{c.total}) << "announced even when nothing was added";
    }
    // The listener holds a reference to the local vector and the event is static, so it must go
    // before the test returns. The last case left 10 saved, which makes the final total 11.
    Pelta::CanvasEventController::RemoveAllListeners();
    GameController::AddGold(1.f); // nobody listens: still saved
    EXPECT_EQ(SaveController::Money(), 11);
}

} // namespace
