// Audio on the silent device: sources play, overlap, loop, fade and stop as with a loudspeaker;
// WAV files are read or refused with a reason.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/backend/null/null_audio_device.h"
#include "tests/engine/runtime_fixture.h"

namespace engine {
namespace {

// Installs a fresh silent device for each test, with one source to play on. Voices end as Step
// moves time on, so lengths are checked in frames of 1/60 s.
class AudioTest : public test::RuntimeFixture {
protected:
    void SetUp() override {
        auto owned = std::make_unique<NullAudioDevice>();
        // Install takes ownership, so this plain pointer is kept to look at the voices; use it
        // only until TearDown replaces the device.
        device = owned.get();
        AudioDevice::Install(std::move(owned));
        source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        // Sources play on activation unless told otherwise, as the Music test below relies on.
        source->playOnAwake = false;
    }
    void TearDown() override {
        // The listener volume is static and would carry over into the next test.
        AudioListener::SetVolume(1.f);
        AudioDevice::Install(nullptr);
    }
    static std::shared_ptr<const AudioClip> Clip(float seconds) {
        // One channel at 1000 samples a second: 0.5 s is 500 samples.
        return AudioClip::Create("tone", std::vector<float>(static_cast<size_t>(seconds * 1000), 0.1f), 1, 1000);
    }

    NullAudioDevice* device = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, OneShotsOverlapAndEndWithTheirClips) {
    source->PlayOneShot(Clip(0.5f));
    // The first clip sounds from 0 to 0.5 s and the second from 0.25 to 0.75 s. The checks fall at
    // 0.25 s, at 33 frames or 0.55 s, and at 48 frames or 0.8 s.
    Step(15); // a quarter second in, a second one-shot joins
    source->PlayOneShot(Clip(0.5f));
    EXPECT_EQ(device->voices.size(), 2u);
    EXPECT_TRUE(source->isPlaying());
    Step(18); // the first has ended, the second still sounds
    EXPECT_EQ(device->voices.size(), 1u);
    EXPECT_TRUE(source->isPlaying());
    Step(15);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, LoopPlaysUntilStoppedOrDisabled) {
    source->clip = Clip(0.1f);
    source->loop = true;
    source->Play();
    // One second, ten times the length of the clip.
    Step(60);
    EXPECT_TRUE(source->isPlaying());
    // Sounds beside the loop, so that disabling the source has two voices to stop.
    source->PlayOneShot(Clip(1.f));
    source->SetEnabled(false); // every sound of the source stops
    EXPECT_TRUE(device->voices.empty());
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PlayOnAwakeStartsWhenActivated) {
    GameObject* go = GameObject::Create("Music");
    // Inactive before the source is added, so it cannot start before it has its clip.
    go->SetActive(false);
    auto* music = go->AddComponent<AudioSource>();
    music->clip = Clip(2.f);
    Step();
    EXPECT_EQ(device->playCount, 0);
    go->SetActive(true);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioTest, VolumeChangesReachTheDevice) {
    source->clip = Clip(5.f);
    // A source started at volume 0 must still hold a voice, or a fade-in would have nothing to
    // raise.
    source->volume = 0.f;
    source->Play();
    const float fade[] = {0.1f, 0.25f, 0.5f};
    for (float v : fade) {
        SCOPED_TRACE(v);
        source->volume = v; // a fade writes the field every frame
        Step();
        ASSERT_EQ(device->voices.size(), 1u);
        EXPECT_FLOAT_EQ(device->voices[0].volume, v);
    }
    source->mute = true;
    Step();
    EXPECT_FLOAT_EQ(device->voices[0].volume, 0.f);
    // Values above 1 are cut to 1. The listener volume reaches the device without a Step, unlike
    // the volume of a source, which is checked after one.
    AudioListener::SetVolume(1.7f);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
    AudioListener::SetVolume(0.f);
    EXPECT_FLOAT_EQ(device->masterVolume, 0.f);
}

TEST_F(AudioTest, NothingPlaysOnAnInactiveSourceOrWithoutAClip) {
    source->Play(); // no clip
    source->PlayOneShot(nullptr);
    source->gameObject().SetActive(false);
    source->PlayOneShot(Clip(1.f));
    // None of the three calls got as far as the device.
    EXPECT_EQ(device->playCount, 0);
}

// --- WAV ------------------------------------------------------------------------------------

std::vector<uint8_t> Wav(int format, int channels, int rate, int bits, const std::vector<uint8_t>& data,
                         bool withFmt = true, uint32_t dataLength = 0xFFFFFFFF) {
    // Builds a WAV file in memory: the RIFF header, the fmt chunk unless it is left out, then the
    // data chunk.
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) {
        // Lowest byte first, as WAV stores its numbers: 22050, or 0x5622, becomes 22 56 00 00.
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    // The array of 5 admits only literals of four characters; the closing zero is not written.
    auto tag = [&](const char (&fourCc)[5]) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(fourCc[i]));
    };
    tag("RIFF");
    // The RIFF length stays 0, so the formats test passes only with a reader that does not depend
    // on it.
    u32(0);
    tag("WAVE");
    if (withFmt) {
        tag("fmt ");
        // The size of the fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
        u32(16);
        u16(static_cast<uint16_t>(format));
        u16(static_cast<uint16_t>(channels));
        u32(static_cast<uint32_t>(rate));
        u32(static_cast<uint32_t>(rate * channels * bits / 8));
        u16(static_cast<uint16_t>(channels * bits / 8));
        u16(static_cast<uint16_t>(bits));
    }
    tag("data");
    // The default 0xFFFFFFFF stands for the real size; another value is written as given, so a
    // file can claim more data than it holds.
    u32(dataLength == 0xFFFFFFFF ? static_cast<uint32_t>(data.size()) : dataLength);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

TEST(Wav, ReadsCommonFormats) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        int channels, frames;
        float first;
    };
    float half = 0.5f;
    uint8_t halfBytes[4];
    std::memcpy(halfBytes, &half, 4);
    // 16-bit 0x4000 is 16384 / 32768 = 0.5. 8-bit samples are unsigned around 128, so 192 is 64 /
    // 128 = 0.5, and four bytes in stereo are two frames. 24-bit 0xC00000 is -4194304 / 8388608 =
    // -0.5.
    const Case cases[] = {
        {"16-bit mono", Wav(1, 1, 22050, 16, {0x00, 0x40, 0x00, 0xC0}), 1, 2, 0.5f},
        {"8-bit stereo", Wav(1, 2, 8000, 8, {192, 64, 128, 128}), 2, 2, 0.5f},
        {"float mono", Wav(3, 1, 44100, 32, {halfBytes[0], halfBytes[1], halfBytes[2], halfBytes[3]}), 1, 1, 0.5f},
        {"24-bit mono", Wav(1, 1, 48000, 24, {0x00, 0x00, 0xC0}), 1, 1, -0.5f},
        {"a data length past the end is cut", Wav(1, 1, 22050, 16, {0x00, 0x40}, true, 1000), 1, 1, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto clip = AudioClip::FromWav("t", c.file, &error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_EQ(clip->samplesPerChannel(), c.frames);
        EXPECT_NEAR(clip->samples[0], c.first, 1e-3f);
    }
}

TEST(Wav, RefusesWhatItCannotRead) {
    // Each file made by Wav here differs from a readable one in its header, so the refusal does
    // not come from a lack of data.
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"empty", {}},
        {"not RIFF", {'O', 'g', 'g', 'S', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
        {"no fmt chunk", Wav(1, 1, 22050, 16, {0, 0}, false)},
        {"12-bit samples", Wav(1, 1, 22050, 12, {0, 0})},
        {"compressed", Wav(2, 1, 22050, 4, {0, 0})},
        {"no channels", Wav(1, 0, 22050, 16, {0, 0})},
    };
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(AudioClip::FromWav("t", file, &error));
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
} // namespace engine
