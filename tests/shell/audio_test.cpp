// Music and sounds: the music's fade-in on real and game time, one kept instance of each across
// scenes, one-shots gated by the saved sound setting, and the game events' cues.
#include "shell/audio/music_base.h"
#include "shell/audio/sound_base.h"
#include "shell/audio/sound_cues.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/backend/null/null_audio_device.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "framework/save/save_controller.h"
#include "game/level_event_handler.h"
#include "shell/audio/game_sounds.h"
#include "tests/game/game_fixture.h"

using engine::AudioSource;
using engine::GameObject;
using engine::Ref;
using Pelta::SaveController;

namespace {

std::shared_ptr<SoundData> Sound(const char* name, float volume = 1.f) {
    return std::make_shared<SoundData>(
        SoundData{name, engine::Synth::Tone(name, {.frequency = 440.f, .duration = 0.5f}), volume});
}

class Audio : public game_test::GameFixture {
protected:
    Audio() {
        auto owned = std::make_unique<engine::NullAudioDevice>();
        device = owned.get();
        engine::AudioDevice::Install(std::move(owned));
        engine::AudioListener::SetVolume(1.f);
    }
    ~Audio() override {
        runtime.reset();
        engine::AudioDevice::Install(nullptr);
        engine::AudioListener::SetVolume(1.f);
    }

    // The audio objects as the loading scene has them: music, and sounds with a booster source.
    void ComposeAudio() {
        GameObject* music = GameObject::Create("Music");
        auto* musicSource = music->AddComponent<AudioSource>();
        musicSource->clip = engine::Synth::Tone("loop", {.duration = 1.f});
        musicSource->loop = true;
        music->AddComponent<MusicBase>()->source = Ref<AudioSource>(musicSource);

        GameObject* sounds = GameObject::Create("Sounds");
        auto* main = sounds->AddComponent<AudioSource>();
        main->playOnAwake = false;
        main->volume = 0.8f;
        auto* base = sounds->AddComponent<SoundBase>();
        base->_soundDataArray = {Sound("Click", 0.2f), Sound("Twice")};
        base->boosterData = {Sound("Zap"), Sound("Twice")};
        auto* booster = GameObject::Create("Booster", &sounds->transform())->AddComponent<AudioSource>();
        booster->playOnAwake = false;
        booster->volume = 0.3f;
        base->boosterSource = Ref<AudioSource>(booster);
    }
    void LoadAudioScene() {
        engine::SceneManager::SetBuildList(
            {{"Loading", [this] { ComposeAudio(); }}, {"Game", [this] { ComposeAudio(); }}});
        runtime->LoadFirstScene(0);
    }

    static MusicBase& Music() { return *MusicBase::Instance(); }
    float MusicVolume() { return Music().source->volume; }

    // Clip names of the one-shots playing now, with the volume each plays at.
    std::vector<std::pair<std::string, float>> OneShots() const {
        std::vector<std::pair<std::string, float>> out;
        for (const auto& voice : device->voices)
            if (!voice.loop) out.emplace_back(voice.clip->name, voice.volume);
        return out;
    }

    engine::NullAudioDevice* device = nullptr;
};

struct FadeCase {
    float seconds; // since start-up
    float volume;
};

// Silent for 3 s, then up over 3 s towards 0.5; the last step stays a frame's worth short of it.
TEST_F(Audio, MusicFadesInAfterItsDelay) {
    const FadeCase cases[] = {{1.f, 0.f}, {2.95f, 0.f}, {4.5f, 0.25f}, {5.25f, 0.375f}, {7.f, 0.5f}, {20.f, 0.5f}};
    LoadAudioScene();
    float elapsed = 0.f;
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(c.seconds);
        StepSeconds(c.seconds - elapsed);
        elapsed = c.seconds;
        EXPECT_NEAR(MusicVolume(), c.volume, 0.5f * 2 * Dt / 3.f);
        EXPECT_LE(MusicVolume(), Music().targetVolume);
    }
}

// The delay runs on real time, the rise on game time.
TEST_F(Audio, APausedGameHoldsTheRiseButNotTheDelay) {
    LoadAudioScene();
    engine::Time::SetTimeScale(0.f);
    StepSeconds(5.f);
    EXPECT_EQ(MusicVolume(), 0.f);
    engine::Time::SetTimeScale(1.f);
    StepSeconds(1.5f);
    EXPECT_NEAR(MusicVolume(), 0.25f, 0.5f * 2 * Dt / 3.f);
}

TEST_F(Audio, DestroyingTheMusicEndsItsFadeQuietly) {
    LoadAudioScene();
    StepSeconds(4.f);
    engine::Destroy(&Music().gameObject());
    StepSeconds(4.f);
    EXPECT_FALSE(log.ContainsError(""));
}

TEST_F(Audio, OneMusicAndOneSoundBaseAreKeptAcrossScenes) {
    LoadAudioScene();
    Ref<MusicBase> music(MusicBase::Instance());
    Ref<SoundBase> sounds(SoundBase::Instance());
    engine::SceneManager::LoadScene(1);
    Step(2);
    EXPECT_TRUE(music && sounds);
    EXPECT_EQ(engine::FindObjectsOfType<MusicBase>(true).size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<SoundBase>(true).size(), 1u);
    EXPECT_EQ(MusicBase::Instance(), music.get());
}

// Only the sound toggle sets the listener volume; a start with the sound saved off must not play
// the music until the player turns it on.
TEST_F(Audio, TheKeptMusicAppliesTheSavedSoundSettingAtStart) {
    for (bool sound : {false, true}) {
        SCOPED_TRACE(sound);
        Restart();
        SaveController::SetSound(sound);
        engine::AudioListener::SetVolume(sound ? 0.f : 1.f);
        LoadAudioScene();
        Step();
        EXPECT_EQ(engine::AudioListener::volume(), sound ? 1.f : 0.f);
        EXPECT_EQ(device->masterVolume, sound ? 1.f : 0.f);
    }
}

struct PlayCase {
    const char* name;
    bool sound;       // the saved setting
    int operation;    // 0 by asset, 1 by name, 2 booster by name
    const char* clip; // the asset's or the looked-up name
    std::vector<std::pair<std::string, float>> played;
    bool throws = false;
};

TEST_F(Audio, OneShotsPlayOnlyWithTheSoundSettingOn) {
    const PlayCase cases[] = {
        {"asset at the source's volume, not its own", true, 0, "Click", {{"Click", 0.8f}}},
        {"by name", true, 1, "Click", {{"Click", 0.8f}}},
        {"booster list searched by the main operation", true, 1, "Zap", {{"Zap", 0.8f}}},
        {"booster source", true, 2, "Zap", {{"Zap", 0.3f}}},
        {"ordinary list searched first", true, 2, "Twice", {{"Twice", 0.3f}}},
        {"unknown name", true, 1, "Nope", {}, true},
        {"setting off: asset", false, 0, "Click", {}},
        {"setting off: unknown name passes", false, 1, "Nope", {}},
        {"setting off: booster", false, 2, "Zap", {}},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SaveController::SetSound(c.sound);
        LoadAudioScene();
        Step();
        SoundBase& sounds = *SoundBase::Instance();
        auto play = [&] {
            if (c.operation == 0)
                sounds.PlayOneShot(sounds._soundDataArray[0]);
            else if (c.operation == 1)
                sounds.PlayOneShot(std::string(c.clip));
            else
                sounds.PlayOneShotBooster(c.clip);
        };
        if (c.throws)
            EXPECT_THROW(play(), engine::MissingReferenceError);
        else
            play();
        EXPECT_EQ(OneShots(), c.played);
    }
}

TEST_F(Audio, OneShotsOverlap) {
    LoadAudioScene();
    Step();
    SoundBase::Instance()->PlayOneShot(std::string("Click"));
    SoundBase::Instance()->PlayOneShot(std::string("Click"));
    EXPECT_EQ(OneShots().size(), 2u);
}

// The cues follow the game's events, listening again whenever a game scene re-creates them.
TEST_F(Audio, GameEventsGiveTheirCues) {
    LoadAudioScene();
    auto* cues = SoundBase::Instance()->gameObject().AddComponent<SoundCues>();
    cues->throwSound = Sound("Throw");
    cues->landSound = Sound("Land");
    cues->clearSound = Sound("Clear");
    cues->mergeSound = Sound("Merge");
    cues->winSound = Sound("Win");
    cues->loseSound = Sound("Lose");
    LevelEventHandler::RecreateEvents(); // a new game scene
    Step();

    std::vector<std::string> heard;
    auto hear = [&] {
        for (const auto& [name, volume] : OneShots())
            heard.push_back(name);
        device->voices.clear();
    };
    LevelEventHandler::OnActionEnd.Invoke(); // the board was built: nothing landed
    hear();
    LevelEventHandler::OnActionStart.Invoke();
    hear();
    LevelEventHandler::OnItemExlode.Invoke(true);
    LevelEventHandler::OnItemExlode.Invoke(true);
    hear();
    LevelEventHandler::OnActionEnd.Invoke();
    hear();
    LevelEventHandler::OnLevelEnd.Invoke(false);
    hear();
    EXPECT_EQ(heard, (std::vector<std::string>{"Throw", "Clear", "Merge", "Merge", "Land", "Lose"}));

    SaveController::SetSound(false);
    LevelEventHandler::OnLevelEnd.Invoke(true);
    EXPECT_TRUE(OneShots().empty());
}

// The shipped effects are there under the names the cues and bindings use, and sound like
// something: short, not silent, not clipping.
TEST_F(Audio, TheGeneratedSoundsAreShortAndAudible) {
    const std::vector<std::string> names{GameSounds::Throw, GameSounds::Land, GameSounds::Merge, GameSounds::Clear,
                                         GameSounds::Win,   GameSounds::Lose, GameSounds::Click};
    std::vector<std::shared_ptr<SoundData>> effects = GameSounds::Effects();
    ASSERT_EQ(effects.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(effects[i]->soundName, names[i]);
        const engine::AudioClip& clip = *effects[i]->soundClip;
        float peak = 0.f;
        for (float s : clip.samples)
            peak = std::max(peak, std::abs(s));
        EXPECT_GT(clip.length(), 0.02f);
        EXPECT_LT(clip.length(), 2.f);
        EXPECT_GT(peak, 0.1f);
        EXPECT_LT(peak, 1.f);
    }
    auto music = GameSounds::Music();
    EXPECT_GT(music->length(), 8.f);
    // Seamless loop: the end runs into the start without a jump.
    EXPECT_NEAR(music->samples.back(), music->samples.front(), 0.05f);
}

} // namespace
