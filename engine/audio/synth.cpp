/*
 * Builds clips by adding tones into a float buffer at SampleRate and clamping the sum at the end.
 * Render does the mixing for each public method, and Make turns the buffer into a mono clip.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

#include "engine/mathf.h"

namespace engine {
namespace {

// Adds the tone into `out` starting at sample `at`, wrapping when `wrap` is set.
void Render(std::vector<float>& out, size_t at, const ToneSettings& t, bool wrap) {
    const int n = std::max(1, static_cast<int>(t.duration * Synth::SampleRate));
    // The floor of 0.1 ms keeps the envelope from dividing by zero.
    const float attack = std::max(t.attack, 1e-4f), release = std::max(t.release, 1e-4f);
    double phase = 0.0;
    uint32_t noise = 0x12345678u;
    for (int i = 0; i < n; ++i) {
        float time = static_cast<float>(i) / Synth::SampleRate;
        float u = static_cast<float>(i) / n;
        // The slide is geometric, so equal times cover equal musical intervals: from 660 to 990
        // Hz, halfway (u = 0.5) is about 808 Hz, not 825.
        float frequency = t.slideTo > 0.f ? t.frequency * std::pow(t.slideTo / t.frequency, u) : t.frequency;
        // Summing the phase step by step keeps the wave continuous while the frequency slides; the
        // fraction taken below is the place within one cycle, 0 to 1.
        phase += frequency / Synth::SampleRate;
        float p = static_cast<float>(phase - std::floor(phase));
        float v = 0.f;
        switch (t.wave) {
        case Waveform::Sine:
            v = std::sin(2.f * Mathf::PI * p);
            break;
        case Waveform::Triangle:
            v = 4.f * std::fabs(p - 0.5f) - 1.f;
            break;
        case Waveform::Square:
            v = p < 0.5f ? 0.6f : -0.6f;
            break;
        case Waveform::Saw:
            v = (2.f * p - 1.f) * 0.6f;
            break;
        case Waveform::Noise:
            // The fixed seed makes the noise the same on each call. The top 24 bits, divided by
            // 2^23, land in -1 to 1.
            noise = noise * 1664525u + 1013904223u;
            v = static_cast<float>(noise >> 8) / 8388608.f - 1.f;
            break;
        }
        // Rises over `attack` and falls over `release`. With duration 0.2 and release 0.08, time
        // 0.16 gives 0.04 / 0.08 = 0.5.
        float envelope = std::min(1.f, time / attack) * std::min(1.f, (t.duration - time) / release);
        if (t.decay > 0.f) envelope *= std::exp(-t.decay * time);
        size_t index = at + static_cast<size_t>(i);
        // Past the end a plain tone stops, while a wrapped one carries on from the start of the
        // buffer.
        if (index >= out.size()) {
            if (!wrap || out.empty()) break;
            index %= out.size();
        }
        out[index] += v * std::max(envelope, 0.f) * t.volume;
    }
}

// Overlapping tones may add up beyond full scale, so the limit is applied once, after mixing.
std::shared_ptr<const AudioClip> Make(std::string name, std::vector<float> samples) {
    for (float& s : samples)
        s = std::clamp(s, -1.f, 1.f);
    return AudioClip::Create(std::move(name), std::move(samples), 1, Synth::SampleRate);
}

} // namespace

std::shared_ptr<const AudioClip> Synth::Tone(std::string name, const ToneSettings& tone) {
    std::vector<float> samples(static_cast<size_t>(std::max(1.f, tone.duration * SampleRate)));
    Render(samples, 0, tone, false);
    return Make(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> Synth::Click(std::string name) {
    std::vector<float> samples(static_cast<size_t>(0.05f * SampleRate));
    Render(samples, 0,
           {.frequency = 1800.f,
            .duration = 0.03f,
            .wave = Waveform::Sine,
            .attack = 0.001f,
            .release = 0.02f,
            .volume = 0.45f,
            .slideTo = 900.f,
            .decay = 60.f},
           false);
    Render(samples, 0,
           {.frequency = 0.f,
            .duration = 0.012f,
            .wave = Waveform::Noise,
            .attack = 0.0005f,
            .release = 0.01f,
            .volume = 0.15f},
           false);
    return Make(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> Synth::Chime(std::string name, float frequency, float duration) {
    std::vector<float> samples(static_cast<size_t>(duration * SampleRate));
    // The last two are not whole multiples, which gives the metallic ring; higher partials also
    // start quieter and decay faster.
    const float partials[] = {1.f, 2.f, 3.01f, 4.2f};
    const float levels[] = {0.4f, 0.2f, 0.1f, 0.05f};
    for (int i = 0; i < 4; ++i)
        Render(samples, 0,
               {.frequency = frequency * partials[i],
                .duration = duration,
                .attack = 0.002f,
                .release = 0.05f,
                .volume = levels[i],
                .decay = 4.f + 2.f * i},
               false);
    return Make(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> Synth::Sequence(std::string name, const std::vector<Note>& notes, float length) {
    // The least length of 0.01 s gives 441 samples, so the modulo below never divides by zero.
    std::vector<float> samples(static_cast<size_t>(std::max(length, 0.01f) * SampleRate));
    for (const Note& note : notes) {
        size_t at = static_cast<size_t>(std::max(note.start, 0.f) * SampleRate) % samples.size();
        Render(samples, at, note.tone, true);
    }
    return Make(std::move(name), std::move(samples));
}

} // namespace engine
