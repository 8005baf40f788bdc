// engine/audio/audio_clip.h
// A sound in memory: float samples (-1..1, channels interleaved) at a sample rate. Clips come
// from WAV files of the assets (8/16/24/32-bit PCM or 32-bit float) or from code (see Synth).
// Clips are shared and immutable (std::shared_ptr<const AudioClip>).
//   auto click = AudioClip::Load("sounds/click");        // assets/sounds/click.wav
//   auto beep = AudioClip::Create("beep", samples, 1, 44100);
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    std::string name;
    int frequency = 44100; // samples a second, per channel
    int channels = 1;
    std::vector<float> samples;

    int samplesPerChannel() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    float length() const { return frequency > 0 ? static_cast<float>(samplesPerChannel()) / frequency : 0.f; }

    static std::shared_ptr<const AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                                   int frequency);
    // A WAV resource by name; null (logged once, with the reason) when missing or not a WAV we read.
    static std::shared_ptr<const AudioClip> Load(std::string_view resourceName);
    // Parses WAV bytes; null with `error` set on a malformed or unsupported file.
    static std::shared_ptr<const AudioClip> FromWav(std::string name, const std::vector<uint8_t>& bytes,
                                                    std::string* error = nullptr);
};

} // namespace engine
