/*
 * Computes the game's sounds from formulas instead of loading recordings. Whoosh filters noise
 * sample by sample; the other effects and the music are notes or tone settings rendered by Synth,
 * with pitches mostly taken from Midi. Effects pairs each clip with its name in a SoundData, while
 * Music returns the bare clip. Nothing is cached here, so each call renders everything again.
 */
#include "shell/audio/game_sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/audio/synth.h"
#include "engine/mathf.h"

using engine::Note;
using engine::Synth;
using engine::ToneSettings;
using engine::Waveform;

namespace {

constexpr float Rate = static_cast<float>(Synth::SampleRate);

// Equal temperament from A4 = 440 Hz; 60 is middle C.
float Midi(int note) {
    // Twelve steps double the frequency: 81 gives 880 Hz and 57 gives 220 Hz. The divisor must
    // stay a float, because whole-number division would flatten every note to its octave.
    return 440.f * std::pow(2.f, (note - 69) / 12.f);
}

// Noise through a two-pole low-pass whose cutoff rises and falls: air rushing past.
std::shared_ptr<const engine::AudioClip> Whoosh() {
    const float duration = 0.32f;
    std::vector<float> samples(static_cast<size_t>(duration * Rate));
    // A fixed start value makes the noise, and so the clip, the same on every run.
    uint32_t seed = 0x2545F491u;
    float low = 0.f, lower = 0.f;
    const size_t n = samples.size();
    for (size_t i = 0; i < n; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(n);
        // Runs from 0 through 1 at the middle and back toward 0, so the clip starts and ends near
        // silence, without a click.
        float shape = std::sin(engine::Mathf::PI * u); // swell and fade
        // 300 Hz at the ends and 2500 Hz in the middle; a quarter of the way in, shape squared is
        // 0.5, which gives 1400 Hz.
        float cutoff = 300.f + 2200.f * shape * shape; // hertz
        // The smoothing factor of a one-pole low-pass, between 0 and 1. It is worked out for each
        // sample because the cutoff keeps moving.
        float alpha = 1.f - std::exp(-2.f * engine::Mathf::PI * cutoff / Rate);
        // A linear congruential generator that relies on unsigned arithmetic wrapping at 32 bits.
        seed = seed * 1664525u + 1013904223u;
        // The low 8 bits are dropped, as they are the least random ones of such a generator. The
        // other 24 fit a float exactly and map to -1 up to just under 1.
        float white = static_cast<float>(seed >> 8) / 8388608.f - 1.f;
        low += alpha * (white - low);
        // The second pole smooths the output of the first, which makes the roll-off steeper than
        // one pass would.
        lower += alpha * (low - lower);
        // The same shape sets the loudness, so the sound is brightest where it is loudest.
        samples[i] = lower * shape * 1.1f;
    }
    return engine::AudioClip::Create(GameSounds::Throw, std::move(samples), 1, Synth::SampleRate);
}

std::shared_ptr<const engine::AudioClip> Mix(const char* name, const std::vector<Note>& notes, float length) {
    return Synth::Sequence(name, notes, length);
}

ToneSettings Pluck(float frequency, float duration, float volume, float decay) {
    // Designated initialisers have to follow the order in which ToneSettings declares its fields;
    // a field added here must keep to it. The waveform is left at its default.
    return {.frequency = frequency,
            .duration = duration,
            .attack = 0.004f,
            .release = 0.06f,
            .volume = volume,
            .decay = decay};
}

std::shared_ptr<SoundData> Asset(const char* name, std::shared_ptr<const engine::AudioClip> clip) {
    return std::make_shared<SoundData>(SoundData{name, std::move(clip)});
}

} // namespace

std::vector<std::shared_ptr<SoundData>> GameSounds::Effects() {
    // A soft wooden knock: a low sine dropping in pitch over a tiny click.
    auto land = Mix(Land,
                    {{0.f,
                      {.frequency = 210.f,
                       .duration = 0.12f,
                       .attack = 0.002f,
                       .release = 0.05f,
                       .volume = 0.6f,
                       .slideTo = 120.f,
                       .decay = 18.f}},
                     {0.f,
                      {.frequency = 0.f,
                       .duration = 0.01f,
                       .wave = Waveform::Noise,
                       .attack = 0.0005f,
                       .release = 0.008f,
                       .volume = 0.12f}}},
                    0.14f);
    // A bubble: a quick upward slide.
    auto merge = Synth::Tone(Merge, {.frequency = 520.f,
                                     .duration = 0.09f,
                                     .attack = 0.002f,
                                     .release = 0.04f,
                                     .volume = 0.45f,
                                     .slideTo = 1040.f,
                                     .decay = 12.f});
    // Two bells a fifth apart, the upper one a moment later.
    auto clear = Mix(Clear,
                     {{0.f, Pluck(Midi(84), 0.7f, 0.3f, 5.f)},
                      {0.f, Pluck(Midi(96), 0.5f, 0.08f, 7.f)},
                      {0.07f, Pluck(Midi(91), 0.7f, 0.25f, 5.f)},
                      {0.07f, Pluck(Midi(103), 0.5f, 0.06f, 7.f)}},
                     0.8f);
    // Rising major arpeggio ending on a held chord.
    std::vector<Note> win;
    const int up[] = {72, 76, 79, 84};
    // Starts at 0, 0.11, 0.22 and 0.33 s; the chord follows one step later, at 0.44 s. Each pluck
    // lasts 0.4 s and rings into the following ones.
    for (int i = 0; i < 4; ++i)
        win.push_back({0.11f * i, Pluck(Midi(up[i]), 0.4f, 0.28f, 5.f)});
    // Four notes sound together, so each gets only 0.09: their sum of 0.36 stays near the 0.28 of
    // a single pluck.
    for (int note : {72, 76, 79, 84})
        win.push_back({0.44f,
                       {.frequency = Midi(note),
                        .duration = 0.9f,
                        .wave = Waveform::Triangle,
                        .attack = 0.01f,
                        .release = 0.4f,
                        .volume = 0.09f,
                        .decay = 2.f}});
    // Falling minor steps, slower and darker.
    std::vector<Note> lose;
    const int down[] = {67, 63, 60, 55};
    // The last note starts at 0.66 s and is held for 0.8 s, ending at 1.46 s within the 1.5 s
    // clip. The earlier ones overlap the next by 0.08 s.
    for (int i = 0; i < 4; ++i)
        lose.push_back({0.22f * i,
                        {.frequency = Midi(down[i]),
                         .duration = i == 3 ? 0.8f : 0.3f,
                         .wave = Waveform::Triangle,
                         .attack = 0.01f,
                         .release = 0.12f,
                         .volume = 0.32f,
                         .decay = 3.f}});

    return {Asset(Throw, Whoosh()),           Asset(Land, std::move(land)),    Asset(Merge, std::move(merge)),
            Asset(Clear, std::move(clear)),   Asset(Win, Mix(Win, win, 1.4f)), Asset(Lose, Mix(Lose, lose, 1.5f)),
            Asset(Click, Synth::Click(Click))};
}

std::shared_ptr<const engine::AudioClip> GameSounds::Music() {
    // Eight bars of I-vi-IV-V in C at 96 beats a minute: a soft pad, a plucked bass on the beat and
    // an arpeggio in eighths, with a plain tune over the second half; quiet enough to sit under the
    // effects.
    const float beat = 60.f / 96.f;
    // One row per bar, used twice over. The root must come first in each row, because the bass
    // line is built from entry 0.
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    // Positions within the chord, one for each eighth, so every value must be 0, 1 or 2.
    const int arpeggio[8] = {0, 1, 2, 1, 2, 0, 1, 2};
    // One row for each of bars 4 to 7 and one entry per beat.
    const int tune[4][4] = {{76, 79, 81, 79}, {76, 74, 72, 74}, {72, 69, 72, 74}, {74, 76, 74, 0}}; // 0: rest
    std::vector<Note> notes;
    for (int bar = 0; bar < 8; ++bar) {
        const int* chord = chords[bar % 4];
        // A beat is 0.625 s and a bar 2.5 s, so bar 5 starts at 12.5 s.
        const float start = bar * 4 * beat;
        // Each pad note lasts 0.3 s longer than its bar, so that it fades out under the slow
        // attack of the next chord and leaves no gap.
        for (int b = 0; b < 3; ++b)
            notes.push_back({start,
                             {.frequency = Midi(chord[b]),
                              .duration = 4 * beat + 0.3f,
                              .wave = Waveform::Triangle,
                              .attack = 0.6f,
                              .release = 0.9f,
                              .volume = 0.05f}});
        // Even beats play the root an octave down and odd beats the fifth above that: 48, 55, 48,
        // 55 in the first bar.
        for (int b = 0; b < 4; ++b)
            notes.push_back({start + b * beat, Pluck(Midi(chord[0] - 12 + (b % 2) * 7), 0.5f, 0.2f, 6.f)});
        // Eighths are 0.3125 s apart and ring for 0.45 s, an octave above the pad. The first bar
        // begins 72, 76, 79, 76.
        for (int step = 0; step < 8; ++step)
            notes.push_back({start + step * beat / 2.f, Pluck(Midi(chord[arpeggio[step]] + 12), 0.45f, 0.08f, 7.f)});
        // The row index is bar - 4, so more than eight bars would need more tune rows. A 0 makes
        // the inner condition false and adds no note; passed to Midi it would become a very low
        // tone.
        if (bar >= 4)
            for (int b = 0; b < 4; ++b)
                if (int note = tune[bar - 4][b])
                    notes.push_back({start + b * beat, Pluck(Midi(note), beat * 1.2f, 0.13f, 3.f)});
    }
    // 32 beats are the eight bars of four, 20 s in all; this figure has to change together with
    // the bar count.
    return Synth::Sequence("Music", notes, 32 * beat);
}
