// The bottom popup and the animation events that drive it, the settings popup with its click,
// and the template popup's button.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation.h"
#include "engine/animation_clip.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/backend/null/null_audio_device.h"
#include "engine/random.h"
#include "shell/audio/sound_base.h"
#include "shell/ui/bottom_popup.h"
#include "shell/ui/in_game_animation_event.h"
#include "shell/ui/popup/example_popup.h"
#include "shell/ui/settings_popup.h"
#include "tests/shell/shell_ui_fixture.h"

using engine::AnimationClip;
using engine::GameObject;
using engine::Vector3;

namespace {

// --- bottom popup --------------------------------------------------------------------------------

class BottomPopupTest : public shell_test::ShellUiFixture {
protected:
    // The markers differ on all three axes, so a slide that moved x or z as well as the height
    // would be noticed.
    static constexpr Vector3 Shown{0.f, 5.f, 0.f};
    static constexpr Vector3 Hidden{2.f, -3.f, 1.f};
    static constexpr int SlideFrames = 31; // 0.5 s, and the frame a new tween waits

    BottomPopupTest() {
        Object("Open").transform().SetPosition(Shown);
        Object("Off").transform().SetPosition(Hidden);
        GameObject& go = Object("BottomPopup");
        popup = go.AddComponent<BottomPopup>();
        popup->open = &GameObject::Find("Open")->transform();
        popup->off = &GameObject::Find("Off")->transform();
        // Starts off, so an active popup in a test is the work of Open.
        go.SetActive(false);
    }

    Vector3 Position() const { return popup->transform().position(); }
    bool Active() const { return popup->gameObject().activeSelf(); }

    BottomPopup* popup = nullptr;
};

TEST_F(BottomPopupTest, OpenJumpsToTheHiddenMarkerAndSlidesUpToTheShownHeight) {
    popup->Open();
    EXPECT_TRUE(Active());
    // Read before any frame is stepped: the jump to the marker happens inside Open, so the popup
    // does not appear at an old position first.
    EXPECT_EQ(Position(), Hidden);

    // About halfway through the 31 frames, so the height must lie strictly between -3 and 5; a
    // popup that jumped straight to the end would fail.
    Step(15);
    EXPECT_GT(Position().y, Hidden.y);
    EXPECT_LT(Position().y, Shown.y);
    Step(SlideFrames - 15);
    EXPECT_FLOAT_EQ(Position().y, Shown.y);
    EXPECT_EQ(Position().x, Hidden.x); // only the height moves
    EXPECT_EQ(Position().z, Hidden.z);

    popup->Open(); // again while up: back down at once, then up again
    EXPECT_EQ(Position(), Hidden);
    Step(SlideFrames);
    EXPECT_FLOAT_EQ(Position().y, Shown.y);
}

TEST_F(BottomPopupTest, HideSlidesDownAndThenSwitchesThePopupOff) {
    popup->Open();
    Step(SlideFrames);
    popup->Hide();
    // After 29 of the 31 frames the popup must still be on, because it is switched off by the end
    // of the slide and not by the call to Hide.
    Step(SlideFrames - 2);
    EXPECT_TRUE(Active());
    Step(2);
    EXPECT_FALSE(Active());
    EXPECT_FLOAT_EQ(Position().y, Hidden.y);
}

TEST_F(BottomPopupTest, AHideThatEndsAfterALaterOpenStillSwitchesThePopupOff) {
    popup->Open();
    Step(SlideFrames);
    popup->Hide();
    Step(10);
    popup->Open();
    // Brings the count since Hide to 10 + 21 = 31 frames, the end of the hide, while the later
    // Open has run only 21 of its own. Open does not cancel a hide under way, so the popup goes
    // off; a change to that behaviour shows up here.
    Step(SlideFrames - 10);
    EXPECT_FALSE(Active());
}

TEST_F(BottomPopupTest, AnimationEventsOpenAndHideItThroughTheRelay) {
    GameObject& animated = Object("InGame");
    auto* relay = animated.AddComponent<Pelta::_Game::Scripts::UI::InGameAnimationEvent>();
    // The relay sits on the object that plays the clip and holds the pointer to the popup, so the
    // clip's events reach the popup only through it.
    relay->bottomPopup = popup;
    auto* animation = animated.AddComponent<engine::Animation>();
    auto clip = std::make_shared<AnimationClip>("InGame");
    clip->AddEvent(0.1f, "OpenBottomPopup");
    clip->AddEvent(1.f, "HideBottomPopup");
    animation->clip = clip;
    animation->Play();

    // The open event comes at 0.1 s, and 0.55 s covers the 0.5 s slide and the frame its tween
    // waits.
    StepSeconds(0.1f + 0.55f);
    EXPECT_TRUE(Active());
    EXPECT_FLOAT_EQ(Position().y, Shown.y);
    // 0.35 s brings the clip from 0.65 s to the hide event at 1 s, and 0.55 s again covers the
    // slide.
    StepSeconds(1.f - 0.65f + 0.55f);
    EXPECT_FALSE(Active());
    EXPECT_FALSE(log.ContainsError(""));
}

TEST_F(BottomPopupTest, WithoutMarkersTheSlideEndsWithAnErrorAndTheFrameGoesOn) {
    popup->off = nullptr;
    popup->Open();
    // An exception that escaped from Open or Step would fail the test here; the error has to end
    // up in the log, with the popup off.
    Step();
    EXPECT_FALSE(Active());
    EXPECT_TRUE(log.ContainsError(""));
}

// --- settings popup ------------------------------------------------------------------------------

class SettingsPopupTest : public shell_test::ShellUiFixture {
protected:
    SettingsPopupTest() {
        engine::AudioDevice::Install(nullptr); // a fresh silent device that counts its plays
        GameObject& go = Object("Settings");
        go.SetActive(false);           // woken once set up, as a composed scene does
        panel = &Object("Panel", &go); // active in the scene: the popup closes it when created
        settings = go.AddComponent<SettingsPopup>();
        // The popup switches this child and not its own object, so it stays active itself while
        // the panel is closed.
        settings->rectTransform = panel->AddComponent<engine::RectTransform>();
        // 4410 samples at 44100 Hz in one channel make 0.1 s of silence.
        settings->soundData = std::make_shared<SoundData>(
            SoundData{"Click", engine::AudioClip::Create("Click", std::vector<float>(4410, 0.f), 1, 44100)});
        settings->gameObject().SetActive(true);
    }
    // Left out of the constructor because one test needs a scene without a sound player.
    void AddSoundBase() {
        Object("SoundBase").AddComponent<engine::AudioSource>()->gameObject().AddComponent<SoundBase>();
    }
    // The cast is to a reference, so a device of another type throws instead of giving a
    // misleading count.
    static int Plays() { return dynamic_cast<engine::NullAudioDevice&>(engine::AudioDevice::Current()).playCount; }

    GameObject* panel = nullptr;
    SettingsPopup* settings = nullptr;
};

TEST_F(SettingsPopupTest, StartsClosedAndEachChangeFlipsItWithAClick) {
    AddSoundBase();
    EXPECT_FALSE(panel->activeSelf());

    settings->ChangeStatus();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Plays(), 1);
    settings->ChangeStatus();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(Plays(), 2);

    settings->Open(); // direct calls switch it silently
    EXPECT_TRUE(panel->activeSelf());
    settings->Close();
    EXPECT_FALSE(panel->activeSelf());
    // Still 2 after Open and Close: the click belongs to ChangeStatus, not to the switching
    // itself.
    EXPECT_EQ(Plays(), 2);
}

TEST_F(SettingsPopupTest, WithoutAClickSoundItSwitchesSilently) {
    settings->soundData = nullptr; // no SoundBase needed either
    settings->ChangeStatus();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Plays(), 0);
}

TEST_F(SettingsPopupTest, WithoutASoundPlayerTheClickFailsAfterThePanelHasSwitched) {
    // No SoundBase was added. The panel is switched before the click is played, so the exception
    // leaves it open; playing first would leave it closed.
    EXPECT_THROW(settings->ChangeStatus(), engine::MissingReferenceError);
    EXPECT_TRUE(panel->activeSelf());
}

// --- template popup ------------------------------------------------------------------------------

class ExamplePopupTest : public shell_test::ShellUiFixture {
protected:
    Pelta::ExamplePopup* Make(bool animated) {
        GameObject& go = Object("Example");
        auto* popup = go.AddComponent<Pelta::ExamplePopup>();
        popup->scoreText = Label(go, "Score");
        if (animated) {
            auto* animation = go.AddComponent<engine::Animation>();
            animation->playAutomatically = false;
            popup->animationComponent = animation;
            auto clip = std::make_shared<AnimationClip>("Pop");
            clip->SetKeys("", engine::AnimatedProperty::LocalScale, {{0.f, Vector3::zero()}, {0.5f, Vector3::one()}});
            // Show and hide share one clip, so these tests tell the two phases apart by the log
            // and not by the clip.
            popup->showAnimation = popup->hideAnimation = clip;
        }
        popup->Initialize();
        return popup;
    }
};

TEST_F(ExamplePopupTest, ItsButtonActsOnlyOnceTheShowHasEnded) {
    auto* popup = Make(true);
    EXPECT_TRUE(log.Contains("Welcome Back Popup is created"));

    popup->Show().Forget();
    // The clip has reached its last key at 0.5 s, yet the show is not over, so the button must
    // still be ignored.
    StepSeconds(0.5f);
    popup->OnButtonClick(); // the show still runs (1 s)
    EXPECT_FALSE(log.Contains("Popup Hide Called"));

    // 0.5 + 0.6 = 1.1 s since Show, just past its 1 s.
    StepSeconds(0.6f);
    popup->OnButtonClick();
    EXPECT_TRUE(log.Contains("Popup Hide Called"));
    popup->OnButtonClick(); // during the hide: nothing more
    EXPECT_EQ(log.Count("Popup Hide Called"), 1);
    // The two messages mark the start and the end of the hide; the second must wait until the hide
    // has run.
    EXPECT_FALSE(log.Contains("Popup Hidden"));

    StepSeconds(1.1f);
    EXPECT_TRUE(log.Contains("Popup Hidden"));
    EXPECT_FALSE(popup->gameObject().activeSelf());
}

TEST_F(ExamplePopupTest, EveryShowDrawsANewScore) {
    auto* popup = Make(false);
    // Seeded after Make, so numbers drawn while the popup is set up cannot shift the sequence.
    engine::Random::InitState(11);
    const std::string first = std::to_string(engine::Random::Range(0, 1000));
    const std::string second = std::to_string(engine::Random::Range(0, 1000));
    // Rewinds to the same seed, so the popup must draw the two numbers just predicted. This holds
    // only while each Show takes exactly one number from the same range, 0 to 1000; an extra draw
    // would break the match.
    engine::Random::InitState(11);

    popup->Show().Forget();
    EXPECT_EQ(popup->scoreText->text, first);
    popup->Show().Forget();
    EXPECT_EQ(popup->scoreText->text, second);
}

} // namespace
