/*
 * Pins down the order in which a frame runs its phases, and when components wake, start, update
 * and die. Recorder components, frame hooks and small tasks append their names to the shared
 * g_trace, which the tests compare with an expected list. SetUp clears that list and adds the
 * hooks; TearDown removes them. Destroy and LoadScene only make a request that a later Step
 * carries out, so the tests act first, then step, then look.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/frame_hooks.h"
#include "engine/prefab.h"
#include "engine/scene_manager.h"
#include "engine/task.h"
#include "engine/time.h"
#include "tests/engine/runtime_fixture.h"

using namespace engine;

namespace {

// Kept at namespace scope so that it outlives each fixture: a component still alive when its
// runtime is torn down can write here, and the next SetUp clears that away.
std::vector<std::string> g_trace;

class Recorder : public Component {
public:
    explicit Recorder(std::string tag, int order = 0) : _tag(std::move(tag)), _order(order) {}
    int ExecutionOrder() const override { return _order; }

protected:
    void Awake() override { g_trace.push_back(_tag + ".Awake"); }
    void OnEnable() override { g_trace.push_back(_tag + ".OnEnable"); }
    void Start() override { g_trace.push_back(_tag + ".Start"); }
    void Update() override { g_trace.push_back(_tag + ".Update"); }
    void LateUpdate() override { g_trace.push_back(_tag + ".LateUpdate"); }
    void OnDisable() override { g_trace.push_back(_tag + ".OnDisable"); }
    void OnDestroy() override { g_trace.push_back(_tag + ".OnDestroy"); }

private:
    std::string _tag;
    int _order;
};

class FrameOrderTest : public engine::test::RuntimeFixture {
protected:
    void SetUp() override {
        g_trace.clear();
        // The hooks are added through static calls and not on the runtime, so their ids are kept
        // for TearDown to remove.
        _hooks = {FrameHooks::Add(FramePhase::Input, [] { g_trace.push_back("input"); }),
                  FrameHooks::Add(FramePhase::Tweens, [] { g_trace.push_back("tweens"); }),
                  FrameHooks::Add(FramePhase::Render, [] { g_trace.push_back("render"); }),
                  FrameHooks::Add(FramePhase::EndOfFrame, [] { g_trace.push_back("end"); })};
    }
    void TearDown() override {
        for (int id : _hooks)
            FrameHooks::Remove(id);
    }
    std::vector<int> _hooks;
};

// Runs up to its wait inside the call, so the tag is written when a step resumes it, not when it
// is called.
Task<> TraceNextFrame(std::string tag) {
    co_await NextFrame();
    g_trace.push_back(tag);
}

Task<> TraceLate(std::string tag) {
    co_await LateFrame();
    g_trace.push_back(tag);
}

} // namespace

TEST_F(FrameOrderTest, OneFrameRunsEveryPhaseInOrder) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>("a");         // order 0, created first
    go->AddComponent<Recorder>("late", 10);  // updates last despite its creation
    go->AddComponent<Recorder>("early", -5); // updates first
    GameObject* doomed = GameObject::Create("Doomed");
    doomed->AddComponent<Recorder>("doomed");
    // This frame uses up Awake, OnEnable and Start, so after the clear the trace holds only a
    // settled frame.
    Step();
    g_trace.clear();

    TraceNextFrame("task").Forget();
    TraceLate("lateTask").Forget();
    // Both this and the scene load are requested before the frame, yet doomed still updates in it:
    // destroys are carried out between render and end, and the load follows after end.
    Destroy(doomed);
    SceneManager::SetBuildList({{"Next", [] { g_trace.push_back("compose"); }}});
    SceneManager::LoadScene(0);
    Step();

    // Updates sort by execution order (-5, 0, 0, 10), and the tie between a and doomed falls to
    // creation order. The scene's teardown ignores that: a, late, early is the order they were
    // added in, and every OnDisable there comes before the first OnDestroy.
    const std::vector<std::string> expected = {
        "input",
        "early.Update",
        "a.Update",
        "doomed.Update",
        "late.Update",
        "task", // the task pass, after Update
        "tweens",
        "early.LateUpdate",
        "a.LateUpdate",
        "doomed.LateUpdate",
        "late.LateUpdate",
        "lateTask",
        "render",
        "doomed.OnDisable",
        "doomed.OnDestroy",
        "end",
        // the scene load: the old scene goes, the new one is composed
        "a.OnDisable",
        "late.OnDisable",
        "early.OnDisable",
        "a.OnDestroy",
        "late.OnDestroy",
        "early.OnDestroy",
        "compose",
    };
    ASSERT_EQ(g_trace.size(), expected.size()) << ::testing::PrintToString(g_trace);
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g_trace[i], expected[i]);
    }
}

TEST_F(FrameOrderTest, StartRunsOnceBeforeTheFirstUpdate) {
    GameObject::Create("A")->AddComponent<Recorder>("a");
    Step(2);
    std::vector<std::string> calls;
    // Searching backwards from position 0 can match only at the start, so this keeps the
    // component's calls and drops the hook entries.
    for (auto& t : g_trace)
        if (t.rfind("a.", 0) == 0) calls.push_back(t);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                               "a.Update", "a.LateUpdate"}));
}

TEST_F(FrameOrderTest, ScaledDeltaIsCappedAndFollowsTheTimeScale) {
    // The half-second frame is capped to 0.1 s in scaled time only. The next frame adds 0.05 * 0.5
    // = 0.025, which makes 0.125 in total.
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.5f);
    Time::SetTimeScale(0.5f);
    Step(1, 0.05f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.025f);
    EXPECT_NEAR(Time::time(), 0.125f, 1e-6f);
}

namespace {

// Awake must see what the build configured: its editor values, its siblings and its children.
struct Seen {
    int value = -1;
    bool sibling = false;
    bool child = false;
};
Seen g_seen;

class Sibling : public Component {};

// Records in Awake what is already in place. The prefab below sets editorValue after AddComponent
// returns, so an Awake run inside AddComponent would record 0 and find neither sibling nor child.
class Inspector : public Component {
public:
    int editorValue = 0;

protected:
    void Awake() override {
        g_seen.value = editorValue;
        g_seen.sibling = GetComponent<Sibling>() != nullptr;
        g_seen.child = transform().childCount() == 1 && transform().GetChild(0)->GetComponent<Sibling>();
    }
};

const Prefab InspectedPrefab{"Inspected", [](GameObject& go) {
                                 go.AddComponent<Inspector>()->editorValue = 7;
                                 go.AddComponent<Sibling>();
                                 GameObject::Create("Child", &go.transform())->AddComponent<Sibling>();
                             }};

} // namespace

TEST_F(FrameOrderTest, AwakeOfABuiltTreeSeesItsValuesSiblingsAndChildren) {
    struct Case {
        const char* how;
        std::function<void()> build;
    };
    const Case cases[] = {
        {"template", [] { Instantiate(InspectedPrefab); }},
        {"scene",
         [this] {
             // The scene calls the build function directly on its own root, without Instantiate,
             // so here it is the composing of the scene that has to hold Awake back.
             SceneManager::SetBuildList({{"S", [] { InspectedPrefab.build(*GameObject::Create("Root")); }}});
             runtime->LoadFirstScene(0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        g_seen = {};
        c.build();
        EXPECT_EQ(g_seen.value, 7);
        EXPECT_TRUE(g_seen.sibling);
        EXPECT_TRUE(g_seen.child);
    }
}

TEST_F(FrameOrderTest, InactiveObjectsWakeAtTheirFirstActivation) {
    GameObject* go = GameObject::Create("Sleeper");
    go->SetActive(false);
    go->AddComponent<Recorder>("s");
    Step();
    EXPECT_TRUE(g_trace.empty() || g_trace.back() == "end");
    g_trace.clear();
    go->SetActive(true);
    // Awake and OnEnable run inside SetActive itself, without a step. Start is absent because it
    // waits for a frame.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
}

TEST_F(FrameOrderTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* go = GameObject::Create("Doomed");
    auto* child = GameObject::Create("Child", &go->transform());
    // A Ref turns false once its object is destroyed, so the test can ask about the objects later
    // without touching a dead pointer.
    Ref<GameObject> ref = go, childRef = child;
    Destroy(go);
    EXPECT_TRUE(ref);
    EXPECT_EQ(GameObject::Find("Doomed"), go);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
}

TEST_F(FrameOrderTest, DelayedDestroyAndSingleComponentDestroy) {
    GameObject* go = GameObject::Create("Later");
    auto* recorder = go->AddComponent<Recorder>("r");
    Ref<Recorder> recorderRef = recorder;
    Destroy(recorder, 0.5f);
    // 29 frames are about 0.483 s, short of the delay, and 31 are about 0.517 s. Stepping two
    // frames leaves room for rounding at exactly 30.
    Step(29);
    EXPECT_TRUE(recorderRef);
    Step(2);
    EXPECT_FALSE(recorderRef);
    EXPECT_TRUE(Ref<GameObject>(go));
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
}

TEST_F(FrameOrderTest, PersistentObjectsSurviveASceneLoad) {
    SceneManager::SetBuildList({{"A", [] { GameObject::Create("Scenery"); }}, {"B", [] {}}});
    runtime->LoadFirstScene(0);
    GameObject* keeper = GameObject::Create("Keeper");
    // Keeper is made while scene 0 is active, so without this call it would go the way of Scenery
    // when scene 1 loads.
    DontDestroyOnLoad(keeper);
    Ref<GameObject> scenery = GameObject::Find("Scenery");
    SceneManager::LoadScene(1);
    Step();
    EXPECT_FALSE(scenery);
    EXPECT_TRUE(Ref<GameObject>(keeper));
    EXPECT_EQ(SceneManager::GetActiveSceneIndex(), 1);
}

TEST_F(FrameOrderTest, FindObjectOfTypeHonoursInactiveObjects) {
    GameObject* go = GameObject::Create("Hidden");
    auto* sibling = go->AddComponent<Sibling>();
    go->SetActive(false);
    EXPECT_EQ(FindObjectOfType<Sibling>(), nullptr);
    EXPECT_EQ(FindObjectOfType<Sibling>(true), sibling);
}

TEST_F(FrameOrderTest, IntervalCallsFollowScaledTime) {
    GameObject* go = GameObject::Create("Ticker");
    auto* c = go->AddComponent<Sibling>();
    int calls = 0;
    // The first call is due at 0.5 s and the second at 1.5 s, which is frame 90. The last 120
    // frames run on to 3.5 s, past the 2.5 s mark, so a count still at 2 shows that the destroy
    // ended the calls.
    c->InvokeRepeating([&] { ++calls; }, 0.5f, 1.f);
    Step(30); // 0.5 s
    EXPECT_EQ(calls, 1);
    Step(60);
    EXPECT_EQ(calls, 2);
    Destroy(go);
    Step(120);
    EXPECT_EQ(calls, 2);
}

TEST_F(FrameOrderTest, FocusAndQuitReachComponents) {
    struct Listener : Component {
        std::vector<std::string>* out;
        void OnApplicationFocus(bool focus) override { out->push_back(focus ? "focus" : "blur"); }
        void OnApplicationQuit() override { out->push_back("quit"); }
    };
    std::vector<std::string> seen;
    GameObject::Create("L")->AddComponent<Listener>()->out = &seen;
    Step();
    runtime->SetFocus(false);
    runtime->SetFocus(true);
    Application::Quit();
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"blur", "focus", "quit"}));
    EXPECT_TRUE(runtime->IsStopped());
}

TEST_F(FrameOrderTest, TogglingBeforeTheFirstFrameStartsOnce) {
    GameObject* go = GameObject::Create("Blinker");
    go->AddComponent<Recorder>("b");
    // No frame passes between these toggles, so Start is still pending throughout. Queuing one
    // Start per activation would leave many entries in the trace.
    for (int i = 0; i < 100; ++i) {
        go->SetActive(false);
        go->SetActive(true);
    }
    Step();
    EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "b.Start"), 1);
}
