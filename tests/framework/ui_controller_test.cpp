/*
 * Checks the UI registry and the canvas controller through a journal of the calls they cause.
 * Probe elements write a line when they are initialised, reassigned, shown or hidden, so comparing
 * the journal with a list proves both which calls were made and in what order. Trees are built
 * inside a BuildScope, and registration happens when that scope closes. The gold event is static
 * and outlives a test, so the fixture clears its listeners at both ends. Most tests clear the
 * journal after the build, to leave only the calls under test.
 */
#include "framework/controllers/ui/ui_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/runtime.h"
#include "engine/scene_manager.h"
#include "engine/task.h"
#include "framework/controllers/ui/canvas_controller.h"
#include "framework/controllers/ui/canvas_event_controller.h"
#include "framework/ui/internal/frame_base.h"
#include "framework/ui/internal/panel_base.h"

using engine::GameObject;
using engine::Ref;
using engine::Task;
using Pelta::CanvasController;
using Pelta::CanvasEventController;
using Pelta::UIBase;
using Pelta::UIController;

namespace {

// Shared by the probes and listeners of the whole file; the fixture's constructor empties it, so
// no lines carry over from an earlier test.
std::vector<std::string> journal;

// An element that writes each call the registry makes into the journal, by its object's name.
struct Probe : UIBase {
    float showSeconds = 0.f; // how long Show takes
    void Initialize() override { journal.push_back("init " + name()); }
    void ReAssign() override { journal.push_back("reassign " + name()); }
    Task<> Show() override {
        journal.push_back("show " + name());
        // With zero seconds the wait is skipped and Show ends within the call. Otherwise the token
        // ties the wait to the object's life: a destroyed probe is cancelled here and never writes
        // its "shown" line.
        if (showSeconds > 0.f) co_await engine::WaitForSeconds(showSeconds, destroyCancellationToken());
        journal.push_back("shown " + name());
    }
    Task<> Hide() override {
        journal.push_back("hide " + name());
        // Hide needs at least one frame, so "hide" and "hidden" are written at different times and
        // a test can tell a started hide from a finished one.
        co_await engine::NextFrame();
        journal.push_back("hidden " + name());
    }
};

// Subscribes to the gold event where the gold counter does: in its Initialize.
struct GoldListener : UIBase {
    void Initialize() override {
        CanvasEventController::onGoldChanged.Add([](int gold) { journal.push_back("gold " + std::to_string(gold)); });
    }
};

// The object takes the tag as its name unless another is given. Since the journal shows names
// while the registry looks up tags, a separate name tells two probes with the same tag apart.
Probe* AddProbe(const char* tag, engine::Transform* parent, bool active = true, const char* name = nullptr) {
    GameObject* object = GameObject::Create(name ? name : tag, parent);
    object->SetActive(active);
    auto* probe = object->AddComponent<Probe>();
    probe->SetTag(tag);
    return probe;
}

class UIControllerTest : public ::testing::Test {
protected:
    UIControllerTest() {
        journal.clear();
        CanvasEventController::RemoveAllListeners();
        engine::SceneManager::SetBuildList({{"Empty", [] {}}, {"Other", [] {}}});
        runtime.LoadFirstScene();
    }
    ~UIControllerTest() override { CanvasEventController::RemoveAllListeners(); }

    // A registry with three probes below it, built as a scene is (Awake after the whole tree).
    UIController* MakeRegistry() {
        // The scope closes as this function returns, so the caller gets a registry that already
        // holds A, B and C at indices 0 to 2, and a journal that already has their init and
        // reassign lines.
        engine::BuildScope build;
        GameObject* root = GameObject::Create("UI");
        auto* registry = root->AddComponent<UIController>();
        AddProbe("A", &root->transform());
        AddProbe("B", &root->transform());
        AddProbe("C", &root->transform());
        return registry;
    }
    void Frame(int frames = 1) { runtime.Steps(frames, 1.f / 60.f); }

    engine::Runtime runtime;
    engine::LogCapture log;
};

TEST_F(UIControllerTest, RegistersListedThenHierarchyOrderOnceEach) {
    {
        engine::BuildScope build;
        GameObject* root = GameObject::Create("UI");
        auto* registry = root->AddComponent<UIController>();
        root->AddComponent<Probe>(); // on the registry's own object: first in hierarchy order
        AddProbe("First", &root->transform());
        Probe* hidden = AddProbe("Hidden", &root->transform(), false);
        AddProbe("Nested", &hidden->transform());
        Probe* listed = AddProbe("Listed", &root->transform());
        Probe* outside = AddProbe("Outside", nullptr); // not below the registry, but listed
        registry->bases = {Ref<UIBase>(outside), Ref<UIBase>(listed)};
    }
    // The two listed elements come first, in list order, then the tree from the registry's own
    // object downwards. Listed is also in the tree but is not repeated, and the inactive Hidden
    // and its child are still included.
    const std::vector<std::string> order = {"Outside", "Listed", "UI", "First", "Hidden", "Nested"};
    std::vector<std::string> expected;
    for (const auto& tag : order)
        expected.push_back("init " + tag);
    // Every init comes before the first reassign, so an element's ReAssign may count on the others
    // being initialised.
    for (const auto& tag : order)
        expected.push_back("reassign " + tag);
    EXPECT_EQ(journal, expected);
    ASSERT_EQ(UIController::Instance()->bases.size(), order.size());

    journal.clear();
    // A later ReAssign runs over the same six elements without initialising them again.
    UIController::Instance()->ReAssign();
    EXPECT_EQ(journal.size(), order.size());
    EXPECT_EQ(journal.front(), "reassign Outside");
}

TEST_F(UIControllerTest, ElementsAddedLaterAreNotRegistered) {
    UIController* registry = MakeRegistry();
    // Added after the build scope has closed, so the registry has already collected its elements.
    AddProbe("Late", &registry->transform());
    journal.clear();
    registry->ReAssign();
    EXPECT_EQ(journal, (std::vector<std::string>{"reassign A", "reassign B", "reassign C"}));
}

TEST_F(UIControllerTest, OpenShowsTheFirstExactMatchAndWaitsForIt) {
    UIController* registry = MakeRegistry();
    // The second element tagged B goes in at index 3, behind the original at index 1. Its
    // different name would show up in the journal if Open chose it.
    registry->bases.push_back(Ref<UIBase>(AddProbe("B", nullptr, true, "Later B")));
    static_cast<Probe*>(registry->bases[1].get())->showSeconds = 0.5f;
    journal.clear();

    Task<> open = registry->Open("B");
    EXPECT_FALSE(open.IsCompleted());
    // At 60 frames a second the 0.5 s show takes about 30 frames: 20 are too few and 40 are
    // enough.
    Frame(20);
    EXPECT_FALSE(open.IsCompleted());
    Frame(20);
    EXPECT_TRUE(open.IsCompleted());
    EXPECT_EQ(journal, (std::vector<std::string>{"show B", "shown B"}));
}

TEST_F(UIControllerTest, InactiveElementsAreRegisteredAndOnlyFramesSwitchOn) {
    Pelta::PanelBase* panel;
    Pelta::FrameBase* frame;
    UIController* registry;
    {
        engine::BuildScope build;
        GameObject* root = GameObject::Create("UI");
        registry = root->AddComponent<UIController>();
        GameObject* panelObject = GameObject::Create("Win", &root->transform());
        panelObject->SetActive(false);
        panel = panelObject->AddComponent<Pelta::PanelBase>();
        panel->SetTag("WinPanel");
        GameObject* frameObject = GameObject::Create("Gold", &root->transform());
        frameObject->SetActive(false);
        frame = frameObject->AddComponent<Pelta::FrameBase>();
        frame->SetTag("Gold");
    }
    EXPECT_EQ(registry->bases.size(), 2u);
    EXPECT_FALSE(panel->gameObject().activeSelf()); // Initialize never activates a panel
    EXPECT_TRUE(frame->gameObject().activeSelf());

    Task<> openFrame = registry->Open("Gold");
    EXPECT_TRUE(openFrame.IsCompleted());
    Task<> openPanel = registry->Open("WinPanel");
    EXPECT_TRUE(openPanel.IsCompleted()); // no animation: shown within the call
    EXPECT_TRUE(panel->gameObject().activeSelf());
}

TEST_F(UIControllerTest, OpenOrHideOfAMissingTagDoesNothing) {
    UIController* registry = MakeRegistry();
    journal.clear();
    log.Clear();
    // Among these, "a" differs from a registered tag only in case and "A " only by a trailing
    // space, so the match must be exact.
    for (const char* tag : {"Missing", "a", "", "A "}) {
        SCOPED_TRACE(tag);
        Task<> open = registry->Open(tag);
        EXPECT_TRUE(open.IsCompleted());
        registry->Hide(tag);
    }
    // Gives a hide started by mistake the frame it needs to write its second line.
    Frame();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(UIControllerTest, HideStartsWithoutWaiting) {
    UIController* registry = MakeRegistry();
    journal.clear();
    registry->Hide("C");
    // The hide runs up to its first wait inside the call; the rest follows a frame later.
    EXPECT_EQ(journal, std::vector<std::string>{"hide C"});
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"hide C", "hidden C"}));
}

TEST_F(UIControllerTest, OpenEndsCancelledWhenTheElementDiesDuringItsShow) {
    UIController* registry = MakeRegistry();
    auto* b = static_cast<Probe*>(registry->bases[1].get());
    b->showSeconds = 1.f;
    Task<> open = registry->Open("B");
    engine::Destroy(&b->gameObject());
    Frame(2); // destroyed at the end of the first, the wait cancelled by the next pass
    ASSERT_TRUE(open.IsCompleted());
    EXPECT_TRUE(open.IsCanceled());
}

TEST_F(UIControllerTest, NewRegistryDropsEarlierGoldListeners) {
    // Added before the registry exists. The registry must drop old listeners before it initialises
    // its elements, because clearing afterwards would also remove the one GoldListener adds in
    // Initialize.
    CanvasEventController::onGoldChanged.Add([](int) { journal.push_back("stale listener"); });
    {
        engine::BuildScope build;
        GameObject* root = GameObject::Create("UI");
        root->AddComponent<UIController>();
        GameObject::Create("Gold", &root->transform())->AddComponent<GoldListener>();
    }
    journal.clear();
    CanvasEventController::onGoldChanged.Invoke(120);
    EXPECT_EQ(journal, std::vector<std::string>{"gold 120"});
}

TEST_F(UIControllerTest, DuplicateRegistryStillWiresItsOwnElementsBeforeItGoes) {
    UIController* first = MakeRegistry();
    CanvasEventController::onGoldChanged.Add([](int) { journal.push_back("stale listener"); });
    journal.clear();
    Ref<GameObject> second;
    {
        engine::BuildScope build;
        GameObject* root = GameObject::Create("UI 2");
        second = root;
        root->AddComponent<UIController>();
        AddProbe("D", &root->transform());
    }
    // The duplicate initialises its own D and clears the listeners at once, though its object is
    // only gone after the next frame. The first registry stays the instance throughout.
    EXPECT_EQ(journal, (std::vector<std::string>{"init D", "reassign D"}));
    EXPECT_FALSE(CanvasEventController::onGoldChanged.HasListeners());
    Frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(UIController::Instance(), first);
}

class CanvasControllerTest : public UIControllerTest {};

TEST_F(CanvasControllerTest, FirstCanvasIsKeptAndLaterOnesRemoveThemselves) {
    engine::SceneManager::SetBuildList(
        {{"Loading", [] { GameObject::Create("Canvas")->AddComponent<CanvasController>(); }},
         {"Game", [] { GameObject::Create("Canvas 2")->AddComponent<CanvasController>(); }}});
    runtime.LoadFirstScene();
    // A Ref turns false when its object is destroyed, so it can show that the first canvas lives
    // through the scene change.
    Ref<CanvasController> kept(CanvasController::Instance());
    ASSERT_TRUE(kept);

    CanvasEventController::onGoldChanged.Add([](int) {});
    engine::SceneManager::LoadScene(1);
    Frame(2);
    EXPECT_TRUE(kept);
    EXPECT_EQ(CanvasController::Instance(), kept.get());
    // Passing true counts inactive objects too, so a duplicate that was merely switched off would
    // be found.
    EXPECT_EQ(engine::FindObjectsOfType<CanvasController>(true).size(), 1u);
    EXPECT_TRUE(CanvasEventController::onGoldChanged.HasListeners()); // the duplicate's end changed nothing

    // Destroying the kept canvas does clear the listeners, unlike the end of the duplicate above.
    engine::Destroy(&kept->gameObject());
    Frame();
    EXPECT_FALSE(CanvasEventController::onGoldChanged.HasListeners());
}

} // namespace
