// The frames: the sound and haptic toggles, the gold counter, the level captions and the
// frames-per-second label.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.h"
#include "engine/preferences.h"
#include "framework/controllers/ui/canvas_event_controller.h"
#include "framework/controllers/ui/ui_controller.h"
#include "framework/save/save_controller.h"
#include "shell/ui/fake_level_frame.h"
#include "shell/ui/frame/audio_frame.h"
#include "shell/ui/frame/fps_counter_frame.h"
#include "shell/ui/frame/gold_frame.h"
#include "shell/ui/frame/haptic_frame.h"
#include "shell/ui/frame/level_frame.h"
#include "tests/shell/shell_ui_fixture.h"

using engine::GameObject;
using engine::Image;
using engine::Text;
using Pelta::CanvasEventController;
using Pelta::SaveController;

namespace {

// --- toggles -------------------------------------------------------------------------------------

struct SoundToggle {
    using Frame = Pelta::AudioFrame;
    // Key of the preferences entry behind Setting and Save. The press test reads it directly, so
    // the stored form ("0" for off) is checked along with the getter.
    static constexpr const char* Entry = "SettingsSoundbool";
    static bool Setting() { return SaveController::Sound(); }
    static void Save(bool on) { SaveController::SetSound(on); }
};
struct HapticToggle {
    using Frame = Pelta::HapticFrame;
    static constexpr const char* Entry = "SettingsHapticbool";
    static bool Setting() { return SaveController::Haptic(); }
    static void Save(bool on) { SaveController::SetHaptic(on); }
};

// Runs the same tests for both toggles. A Toggle supplies the frame type, the preferences key, and
// a getter and setter for the saved setting.
template <class Toggle> class ToggleFrameTest : public shell_test::ShellUiFixture {
protected:
    // The listener volume is static and outlives a test, and presses on the audio frame change it.
    // Resetting it at both ends keeps one test's mute out of the next.
    ToggleFrameTest() { engine::AudioListener::SetVolume(1.f); }
    ~ToggleFrameTest() override { engine::AudioListener::SetVolume(1.f); }

    // Builds the frame as a scene would and initialises it by hand. Initialize shows the saved
    // setting, so a test that wants another state has to save it before calling this.
    typename Toggle::Frame* Make() {
        GameObject& go = Object("Toggle");
        auto* frame = go.AddComponent<typename Toggle::Frame>();
        frame->off = Picture(go, "Off");
        frame->on = Picture(go, "On");
        go.SetActive(false); // the registry's Initialize switches a frame on
        frame->Initialize();
        return frame;
    }
    // Exactly one of the two pictures may be enabled, and the frame object must be active, which
    // proves that Initialize undid the SetActive(false) in Make.
    void ExpectLook(typename Toggle::Frame* frame, bool on) {
        EXPECT_TRUE(frame->gameObject().activeSelf());
        EXPECT_EQ(frame->on->enabled(), on);
        EXPECT_EQ(frame->off->enabled(), !on);
    }
};

using Toggles = ::testing::Types<SoundToggle, HapticToggle>;
TYPED_TEST_SUITE(ToggleFrameTest, Toggles);

TYPED_TEST(ToggleFrameTest, EachPressFlipsTheSavedSettingAndThePictures) {
    auto* frame = this->Make();
    this->ExpectLook(frame, true); // on by default

    frame->OnClick();
    EXPECT_FALSE(TypeParam::Setting());
    EXPECT_EQ(engine::Preferences::GetString(TypeParam::Entry), "0");
    this->ExpectLook(frame, false);

    // the next run reads it back from the file
    this->Step();
    // Drops the values held in memory, so the next read has to come from what was stored and not
    // from what the press left behind.
    engine::Preferences::ResetForTests();
    EXPECT_FALSE(TypeParam::Setting());

    frame->OnClick();
    EXPECT_TRUE(TypeParam::Setting());
    this->ExpectLook(frame, true);
}

TYPED_TEST(ToggleFrameTest, InitializeShowsTheSavedSetting) {
    TypeParam::Save(false);
    this->ExpectLook(this->Make(), false);
}

using AudioFrameTest = ToggleFrameTest<SoundToggle>;

// The alias picks the sound instantiation, because the haptic toggle has no part in the listener
// volume.
TEST_F(AudioFrameTest, OnlyAPressSetsTheListenerVolume) {
    SaveController::SetSound(false);
    auto* frame = Make();
    EXPECT_EQ(engine::AudioListener::volume(), 1.f); // shown as off, volume as the engine starts it

    // Saved off flips to on, which writes 1 over a volume that is already 1. The second press is
    // the one that shows a change, to 0, and the third brings 1 back.
    frame->OnClick();
    EXPECT_EQ(engine::AudioListener::volume(), 1.f);
    frame->OnClick();
    EXPECT_EQ(engine::AudioListener::volume(), 0.f);
    frame->OnClick();
    EXPECT_EQ(engine::AudioListener::volume(), 1.f);
}

// --- gold counter --------------------------------------------------------------------------------

class GoldFrameTest : public shell_test::ShellUiFixture {
protected:
    // The canvas events are static, so a listener left by another test would still be called here.
    // Clearing them also means that a listener found later was added by the frame under test.
    GoldFrameTest() { CanvasEventController::RemoveAllListeners(); }
    ~GoldFrameTest() override { CanvasEventController::RemoveAllListeners(); }

    // The label is assigned before Initialize, which writes the saved total to it. Save the
    // starting money before calling this; otherwise the count starts from the default.
    Pelta::GoldFrame* Make() {
        GameObject& go = Object("Gold");
        frame = go.AddComponent<Pelta::GoldFrame>();
        label = Label(go);
        frame->goldText = label;
        frame->Initialize();
        Step(); // a frame has run, so the count-up's first step has a frame time
        return frame;
    }
    int Shown() const { return std::stoi(label->text); }
    // What the label shows after each of `frames` frames.
    std::vector<int> Record(int frames) {
        // Steps before it reads, so entry 0 is the label one frame after the call, not the value
        // at the call.
        std::vector<int> shown;
        for (int i = 0; i < frames; ++i) {
            Step();
            shown.push_back(Shown());
        }
        return shown;
    }
    // Saves before it invokes, as the game does, so the saved total and the announced one agree
    // whichever of them a listener uses.
    static void Announce(int total) {
        SaveController::SetMoney(total);
        CanvasEventController::onGoldChanged.Invoke(total);
    }

    Pelta::GoldFrame* frame = nullptr;
    Text* label = nullptr;
};

TEST_F(GoldFrameTest, ShowsTheSavedTotalAndSnapsToItAtEveryReAssign) {
    SaveController::SetMoney(250);
    Make();
    EXPECT_EQ(label->text, "250");

    SaveController::SetMoney(300);
    // No frame runs between this call and the check, so the label has to jump to 300; a count-up
    // would still be near 250.
    frame->ReAssign();
    EXPECT_EQ(label->text, "300");
}

TEST_F(GoldFrameTest, CountsUpFrameByFrameAndEndsOnTheTotal) {
    Make();
    Announce(100);
    // At 60 frames a second one step is 100 / 60 = 1.67, shown as 2.
    EXPECT_EQ(Shown(), 2); // the first step is taken at once, a frame's worth (0 .. 100 in 1 s)

    std::vector<int> shown = Record(70);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    EXPECT_EQ(shown.back(), 100);
    const auto firstFull = std::find(shown.begin(), shown.end(), 100);
    // Step 1 was taken inside Announce, so index i holds step i + 2, and step 60, the one that
    // reaches 100, sits at index 58. One frame either way is allowed for float rounding of the
    // summed time.
    EXPECT_NEAR(static_cast<int>(firstFull - shown.begin()), 58, 1); // about 60 steps in one second
}

TEST_F(GoldFrameTest, ANewerTotalTakesOverFromTheValueOnDisplay) {
    Make();
    Announce(100);
    // With the step taken at once this makes 30 of about 60 steps, so the label stands near 50,
    // well inside the limits below.
    Step(29);
    const int halfway = Shown();
    ASSERT_GT(halfway, 30);
    ASSERT_LT(halfway, 70);

    Announce(0);
    std::vector<int> shown = Record(70);
    // the first run would push the value up again; only the count down shows
    EXPECT_LE(shown.front(), halfway);
    // Sorted when read backwards means the label never rises from one frame to the next.
    EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend()));
    EXPECT_EQ(shown.back(), 0);
}

TEST_F(GoldFrameTest, TheSameTotalTwiceLetsBothRunsEndOnIt) {
    Make();
    Announce(100);
    Step(29);
    Announce(100);
    // The first run has about 30 steps left and the second needs about 60, so 90 frames outlast
    // both. The last 20 readings then show that neither run writes anything but 100 at its end.
    std::vector<int> shown = Record(90);
    EXPECT_EQ(shown.back(), 100);
    EXPECT_EQ(std::count(shown.end() - 20, shown.end(), 100), 20); // both finished on it
}

TEST_F(GoldFrameTest, StopsListeningWhenDestroyed) {
    Make();
    EXPECT_TRUE(CanvasEventController::onGoldChanged.HasListeners());
    engine::Destroy(&frame->gameObject());
    Step();
    EXPECT_FALSE(CanvasEventController::onGoldChanged.HasListeners());
}

// --- level captions ------------------------------------------------------------------------------

class LevelCaptionTest : public shell_test::ShellUiFixture {};

TEST_F(LevelCaptionTest, ShowsTheSavedLevelNumberWithTwoDigitsAtEveryLevelLoad) {
    struct Case {
        int levelTotal;
        const char* caption;
    };
    // Two digits are a minimum width: 5 is padded to 05, while 123 keeps its three digits.
    const Case cases[] = {{1, "Level 01"}, {5, "Level 05"}, {12, "Level 12"}, {123, "Level 123"}};

    // as the scene has it: the captions below the registry, which initialises them
    GameObject& canvas = Object("Canvas");
    GameObject& levelObject = Object("Level", &canvas);
    auto* level = levelObject.AddComponent<Pelta::LevelFrame>();
    level->text = Label(levelObject);
    GameObject& fakeObject = Object("FakeLevel", &canvas);
    auto* fake = fakeObject.AddComponent<FakeLevelFrame>();
    fake->levelText = Label(fakeObject);
    // Added last, when both captions already hang below the canvas with their labels set, since
    // adding it is what fills them in.
    auto* registry = canvas.AddComponent<Pelta::UIController>();

    EXPECT_EQ(level->text->text, "Level 01"); // the default level number
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelTotal);
        SaveController::SetLevelTotal(c.levelTotal);
        // One call on the registry has to reach both captions; neither frame is called directly.
        registry->ReAssign();
        EXPECT_EQ(level->text->text, c.caption);
        EXPECT_EQ(fake->levelText->text, "Level 24"); // whatever the progress
    }
}

// --- frames per second ---------------------------------------------------------------------------

TEST(FPSCounterText, RoundsHalvesToEvenAndStaysWithin00To60) {
    struct Case {
        float fps;
        const char* text;
    };
    // Halves go to the even neighbour: 59.5 gives 60 but 58.5 gives 58. Finite rates are clamped,
    // so 120 reads 60 and -3 reads 00, whereas infinity reads 00 and not the upper limit.
    const Case cases[] = {
        {59.5f, "60"}, {58.5f, "58"}, {59.4f, "59"}, {7.f, "07"},      {0.f, "00"},
        {120.f, "60"}, {-3.f, "00"},  {NAN, "00"},   {INFINITY, "00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fps);
        EXPECT_EQ(FPSCounterFrame::GetFPSString(c.fps), c.text);
    }
}

class FPSCounterTest : public shell_test::ShellUiFixture {
protected:
    // Returns the label, not the frame. Callers that need the counter object reach it as the
    // label's parent.
    Text* MakeCounter() {
        GameObject& go = Object("FPS");
        go.AddComponent<FPSCounterFrame>()->fpsText = Label(go);
        return go.GetComponentInChildren<Text>();
    }
};

TEST_F(FPSCounterTest, ShowsFramesOverTimeOfTheLastHalfSecond) {
    struct Case {
        const char* name;
        std::vector<float> steps; // repeated
        const char* shown;
    };
    // The uneven case runs 2 frames in 4/32 s, which is 16 a second. Averaging the single rates,
    // 32 and 10.7, would give the 21 that must not appear.
    const Case cases[] = {
        {"60 a second", {1.f / 60.f}, "60 FPS"},
        {"30 a second", {1.f / 30.f}, "30 FPS"},
        {"45 a second", {1.f / 45.f}, "45 FPS"},
        {"faster than 60", {1.f / 200.f}, "60 FPS"},
        // frames over time, not the mean of each frame's rate (which would read 21)
        {"uneven frames", {1.f / 32.f, 3.f / 32.f}, "16 FPS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Text* label = MakeCounter();
        // 120 frames pass the half second even at the shortest step: 120 / 200 = 0.6 s.
        for (int frame = 0; frame < 120; ++frame)
            runtime->Step(c.steps[frame % c.steps.size()]);
        EXPECT_EQ(label->text, c.shown);
        // Removes the whole counter through the label's parent, so each case begins with a new
        // frame that has no time or frames gathered.
        engine::Destroy(&label->transform().parent()->gameObject());
    }
}

TEST_F(FPSCounterTest, ShowsAFirstRateAtOnceAndThenEveryHalfSecond) {
    Text* label = MakeCounter();
    Step();
    EXPECT_EQ(label->text, "60 FPS");
    // The rate stays the same, so a rewrite would go unnoticed. With the text emptied, its return
    // marks the next update.
    label->text.clear();
    // 28 frames are 0.47 s, still short of the half second; the two after them bring it to 0.5 s.
    Step(28);
    EXPECT_EQ(label->text, "");
    Step(2);
    EXPECT_EQ(label->text, "60 FPS");
}

} // namespace
