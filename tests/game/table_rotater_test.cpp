// The table input: press, drag and release on the board against presses and releases over the
// interface, the turn itself, and what the table carries keeping its facing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/haptics.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "framework/static/pelta_haptic.h"
#include "game/level_event_handler.h"
#include "game/look_forward.h"
#include "game/table_rotater.h"
#include "tests/engine/input_script.h"
#include "tests/engine/temp_xdg_dirs.h"

namespace {

using engine::GameObject;
using engine::HapticPreset;
using engine::Vector2;

constexpr Vector2 OnBoard{270.f, 500.f};
constexpr Vector2 OnButton{60.f, 60.f}; // the interface's corner button

class TableInput : public ::testing::Test {
protected:
    TableInput() {
        engine::Preferences::ResetForTests();
        Pelta::PeltaHaptic::ResetForTests();
        engine::Input::Reset();
        GameObject::Create("LevelEventHandler")->AddComponent<LevelEventHandler>();
        GameObject* tableObject = GameObject::Create("Table");
        rotater = tableObject->AddComponent<TableRotater>();
        rotater->table = engine::Ref<engine::Transform>(&tableObject->transform());
        rotater->speed = 2.f;
        sign = GameObject::Create("Sign", &tableObject->transform())->AddComponent<LookForward>();

        GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>()->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
        canvas->AddComponent<engine::GraphicRaycaster>();
        auto* button = GameObject::Create("Button", &canvas->transform())->AddComponent<engine::RectTransform>();
        button->SetAnchors({0.f, 0.f}, {0.f, 0.f});
        button->SetPivot({0.f, 0.f});
        button->SetAnchoredPosition({0.f, 0.f});
        button->SetSizeDelta({120.f, 120.f});
        button->gameObject().AddComponent<engine::Image>();

        LevelEventHandler::OnTableRotateBegin.Add([this] { events += "B"; });
        LevelEventHandler::OnTableRotateEnd.Add([this] { events += "E"; });
        LevelEventHandler::OnTableRotateFail.Add([this] { events += "F"; });
        Step(10); // past the haptics' spacing, which counts from start-up
        LevelEventHandler::OnLevelStart.Invoke();
        engine::Haptics::ClearPlayed();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime->Step(1.f / 60.f);
            Pelta::PeltaHaptic::ResetForTests(); // no vibration is spaced out of a test
        }
    }
    float Turn() const { return rotater->transform().eulerAngles().y; }
    std::string Felt() const {
        std::string felt;
        for (const auto& play : engine::Haptics::Played())
            felt += play.preset == HapticPreset::RigidImpact   ? "r"
                    : play.preset == HapticPreset::LightImpact ? "l"
                                                               : "?";
        return felt;
    }

    engine::test::TempXdgDirs dirs;
    engine::LogCapture log;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    TableRotater* rotater = nullptr;
    LookForward* sign = nullptr;
    std::string events;
};

// Presses and releases, each a frame, and what they raise and play: B begin, E end (a throw),
// F fail; r rigid, l light.
TEST_F(TableInput, PressesAndReleasesOverTheInterfaceNeverThrow) {
    struct Case {
        const char* name;
        std::vector<Vector2> presses; // press at [0], release at [1], press at [2], ...
        std::string events;
        std::string felt;
    };
    const Case cases[] = {
        {"a press and release on the board throws", {OnBoard, OnBoard}, "BE", "r"},
        {"a press on a button does nothing; its release off the interface fails", {OnButton, OnBoard}, "F", "l"},
        {"a release over the interface fails quietly", {OnBoard, OnButton}, "BF", "r"},
        // the board press is still unanswered, so a later release off the interface throws
        {"a press kept waiting by a release over the interface", {OnBoard, OnButton, OnButton, OnBoard}, "BFE", "r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        engine::Haptics::ClearPlayed();
        engine::test::InputScript input;
        for (size_t i = 0; i < c.presses.size(); ++i) {
            input.MoveTo(c.presses[i]);
            if (i % 2 == 0)
                input.Press();
            else
                input.Release();
            Step();
        }
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(Felt(), c.felt);
    }
}

TEST_F(TableInput, DraggingTurnsTheTableOffTheInterfaceOnly) {
    engine::test::InputScript input(OnButton);
    input.Press();
    Step();
    input.MoveBy({40.f, 0.f}); // held over the button: no turn
    Step();
    EXPECT_NEAR(Turn(), 0.f, 1e-3f);

    input.MoveTo(OnBoard); // off the interface the hold turns, though the press was on a button
    Step();
    EXPECT_GT(std::fabs(Turn()), 1.f);
    rotater->ResetRotation();
    input.MoveBy({30.f, 0.f});
    Step();
    // a drag to the right of 30 pixels (3 on the mouse axis) at 2 degrees each: -6 about +Y
    EXPECT_NEAR(rotater->fingerSpeed, 3.f, 1e-4f);
    EXPECT_NEAR(Turn(), 360.f - 6.f, 1e-2f);
    EXPECT_NEAR(sign->transform().eulerAngles().y, 0.f, 1e-3f) << "what the table carries keeps facing forward";

    rotater->speed = 0.f;
    input.MoveBy({30.f, 0.f});
    Step();
    EXPECT_NEAR(Turn(), 360.f - 6.f, 1e-2f) << "no speed, no turn";
    input.Release();
    Step();
    EXPECT_EQ(events, "F") << "the press on the button never began a turn";
}

TEST_F(TableInput, IgnoresEverythingOnceTheLevelHasEnded) {
    LevelEventHandler::OnLevelEnd.Invoke(true);
    engine::test::InputScript input(OnBoard);
    input.Press();
    Step();
    input.MoveBy({50.f, 0.f});
    Step();
    input.Release();
    Step();
    EXPECT_EQ(events, "");
    EXPECT_EQ(Felt(), "");
    EXPECT_NEAR(Turn(), 0.f, 1e-3f);
}

} // namespace
