// engine/audio/synth.h
// Sounds made in code, so the game ships no recordings: tones with an attack and a release,
// optional pitch slides, clicks, bell-like chimes and note sequences (a music loop). Clips are
// mono at 44100 Hz. Units: hertz and seconds; volumes 0..1.
//   auto pop = Synth::Tone("pop", {.frequency = 660, .duration = 0.08f, .slideTo = 990});
//   auto loop = Synth::Sequence("music", notes, 8.f);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

enum class Waveform { Sine, Triangle, Square, Saw, Noise };

struct ToneSettings {
    float frequency = 440.f;
    float duration = 0.2f;
    Waveform wave = Waveform::Sine;
    float attack = 0.005f;
    float release = 0.08f; // fade at the end, within duration
    float volume = 0.5f;
    float slideTo = 0.f; // end frequency; 0 keeps the pitch
    float decay = 0.f;   // exponential fade rate per second (a plucked or struck sound)
};

struct Note {
    float start = 0.f; // seconds into the sequence
    ToneSettings tone;
};

class Synth {
public:
    static constexpr int SampleRate = 44100;

    static std::shared_ptr<const AudioClip> Tone(std::string name, const ToneSettings& tone);
    // A short percussive tick for buttons.
    static std::shared_ptr<const AudioClip> Click(std::string name = "click");
    // A bell: a few decaying partials over a fundamental.
    static std::shared_ptr<const AudioClip> Chime(std::string name, float frequency, float duration = 0.8f);
    // Notes mixed into one clip of `length` seconds; notes past the end wrap to its start, so
    // the clip loops without a seam.
    static std::shared_ptr<const AudioClip> Sequence(std::string name, const std::vector<Note>& notes, float length);
};

} // namespace engine
