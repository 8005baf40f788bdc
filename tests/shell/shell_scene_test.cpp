// The shell's interface as the game scene composes it: the registry reaches the frames, the
// settings popup's toggles persist, and the tip banner runs on its clip.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "framework/save/save_controller.h"
#include "shell/audio/sound_base.h"
#include "shell/ui/bottom_popup.h"
#include "shell/ui/frame/audio_frame.h"
#include "shell/ui/frame/gold_frame.h"
#include "shell/ui/frame/haptic_frame.h"
#include "shell/ui/frame/level_frame.h"
#include "shell/ui/settings_popup.h"
#include "tests/engine/input_script.h"
#include "tests/game/game_fixture.h"

using engine::GameObject;
using Pelta::SaveController;

namespace {

// Runs against the interface as the game scene builds it, so objects are looked up by type or name
// after LoadGameScene. The helpers search again on each call and keep no pointer from one scene to
// the next.
class ShellSceneTest : public game_test::GameFixture {
protected:
    // The volume is global and the sound toggle sets it to 0. Restoring it in the destructor keeps
    // later tests audible even when an assertion ends the test early.
    ~ShellSceneTest() override { engine::AudioListener::SetVolume(1.f); }

    // The component's object must carry a Button, as the result is dereferenced unchecked.
    static engine::Button& ButtonOf(engine::Component* component) { return *component->GetComponent<engine::Button>(); }
    // Goes through the popup's own reference, so the panel is reached while it is closed too.
    static GameObject& Panel() { return FindSettings()->rectTransform->gameObject(); }
    static SettingsPopup* FindSettings() { return engine::FindObjectOfType<SettingsPopup>(true); }
};

TEST_F(ShellSceneTest, TheFramesShowTheSavedProgress) {
    // Stored before the scene loads, so the frames have to pick the values up from the save data.
    SaveController::SetLevelTotal(7);
    SaveController::SetMoney(120);
    LoadGameScene();
    Step();
    auto* level = engine::FindObjectOfType<Pelta::LevelFrame>(true);
    auto* gold = engine::FindObjectOfType<Pelta::GoldFrame>(true);
    ASSERT_TRUE(level && gold);
    // The level number is padded to two digits, 7 becoming 07, while the gold is shown as it is.
    EXPECT_EQ(level->text->text, "Level 07");
    EXPECT_EQ(gold->goldText->text, "120");
}

TEST_F(ShellSceneTest, TheSettingsToggleThroughItsButtonsAndTheChoicesPersist) {
    LoadGameScene();
    // the click plays through the sound player the loading scene keeps
    GameObject::Create("Sounds")->AddComponent<engine::AudioSource>()->gameObject().AddComponent<SoundBase>();
    Step();
    EXPECT_FALSE(Panel().activeSelf());
    GameObject::Find("SettingsButton")->GetComponent<engine::Button>()->Click();
    ASSERT_TRUE(Panel().activeSelf());

    // This search leaves out inactive objects, so it has to come after the panel has been opened.
    auto* sound = engine::FindObjectOfType<Pelta::AudioFrame>();
    auto* haptic = engine::FindObjectOfType<Pelta::HapticFrame>();
    ButtonOf(sound).Click();
    ButtonOf(haptic).Click();
    EXPECT_FALSE(SaveController::Sound());
    EXPECT_FALSE(SaveController::Haptic());
    // Checked without stepping a frame: the toggle mutes the listener at once and does not wait
    // for the save.
    EXPECT_EQ(engine::AudioListener::volume(), 0.f);
    EXPECT_TRUE(sound->off->enabled());
    EXPECT_FALSE(haptic->on->enabled());

    Step(); // written at the end of the frame
    // Drops the values held in memory, so the two reads below must come from what was written.
    engine::Preferences::ResetForTests();
    EXPECT_FALSE(SaveController::Sound());
    EXPECT_FALSE(SaveController::Haptic());

    GameObject::Find("CloseButton")->GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(Panel().activeSelf());
}

TEST_F(ShellSceneTest, TheTipBannerSlidesUpOnceAndGoesAway) {
    LoadGameScene();
    // The banner is switched off when the scene loads, so the search has to include inactive
    // objects.
    auto* tip = engine::FindObjectOfType<BottomPopup>(true);
    ASSERT_TRUE(tip);
    EXPECT_FALSE(tip->gameObject().activeSelf());
    // Long enough for the clip's event to open the banner and for the slide to reach the height of
    // its shown marker.
    StepSeconds(1.7f);
    EXPECT_TRUE(tip->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(tip->transform().position().y, tip->open->position().y);
    // At 7.7 s in all the banner must have gone and not come back.
    StepSeconds(6.f);
    EXPECT_FALSE(tip->gameObject().activeSelf());
}

// Real presses through the event system: on an empty part of the card the settings stay open;
// the close button and a press beside the card close them.
TEST_F(ShellSceneTest, OnlyTheCloseButtonOrAPressBesideTheCardClosesTheSettings) {
    LoadGameScene();
    // Closing by the button plays the click, which throws when no sound player is in the scene.
    GameObject::Create("Sounds")->AddComponent<engine::AudioSource>()->gameObject().AddComponent<SoundBase>();
    Step();
    auto corners = [](const char* name) {
        std::array<engine::Vector3, 4> c;
        GameObject::Find(name)->GetComponent<engine::RectTransform>()->GetWorldCorners(c.data());
        return c; // screen pixels on the overlay canvas: bottom left first, top right third
    };
    // Pointer placement, press and release each get a frame of their own, so the event system sees
    // them as separate states and can make a click of them.
    auto pressAt = [this](engine::Vector2 at) {
        engine::test::InputScript input(at);
        Step();
        input.Press();
        Step();
        input.Release();
        Step();
    };

    struct Case {
        const char* name;
        // A function and not a stored point, because the corners can be read only once the
        // settings are open, and the table is built before that.
        std::function<engine::Vector2()> where;
        bool closes;
    };
    const Case cases[] = {
        {"an empty part of the card",
         [&] {
             const auto card = corners("Card");
             // 4 % in from the left edge at half height: a card from x 100 to 600 gives x 120,
             // inside the card but near its border.
             return engine::Vector2{card[0].x + 0.04f * (card[2].x - card[0].x), (card[0].y + card[2].y) * 0.5f};
         },
         false},
        {"the close button",
         [&] {
             const auto close = corners("CloseButton");
             return engine::Vector2{(close[0].x + close[2].x) * 0.5f, (close[0].y + close[2].y) * 0.5f};
         },
         true},
        {"beside the card",
         [&] {
             const auto card = corners("Card");
             // Half the height of the card's bottom edge: an edge at y 200 gives y 100, below the
             // card. This needs a gap between the card and the bottom of the screen.
             return engine::Vector2{(card[0].x + card[2].x) * 0.5f, card[0].y * 0.5f};
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an open panel, whether or not the one before closed it.
        FindSettings()->Open();
        // Gives the opened panel a frame before its corners are measured.
        Step();
        pressAt(c.where());
        EXPECT_EQ(Panel().activeSelf(), !c.closes);
    }
    EXPECT_FALSE(log.ContainsError(""));
}

} // namespace
