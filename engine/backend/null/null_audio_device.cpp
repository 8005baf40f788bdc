/*
 * Simulates playback with a list of voices and the real-time clock. Reads and new plays first drop
 * voices whose time is up, so the list needs no update from outside.
 */
#include "engine/backend/null/null_audio_device.h"

#include <algorithm>

#include "engine/time.h"

namespace engine {

int NullAudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, float volume, AudioLoop loop) {
    if (!clip) return 0;
    Prune();
    ++playCount;
    voices.push_back({++_nextId, clip, volume, loop == AudioLoop::Yes, Time::realtimeAsDouble()});
    return _nextId;
}

void NullAudioDevice::Stop(int voice) {
    std::erase_if(voices, [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioDevice::SetVolume(int voice, float volume) {
    for (Voice& v : voices)
        if (v.id == voice) v.volume = volume;
}

bool NullAudioDevice::IsPlaying(int voice) const {
    Prune();
    return std::any_of(voices.begin(), voices.end(), [voice](const Voice& v) { return v.id == voice; });
}

// A 0.5 s clip started at 10.0 goes once the clock reaches 10.5; looped voices stay until Stop.
void NullAudioDevice::Prune() const {
    double now = Time::realtimeAsDouble();
    std::erase_if(voices, [now](const Voice& v) { return !v.loop && now - v.start >= v.clip->length(); });
}

} // namespace engine
