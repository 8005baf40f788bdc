// engine/audio/audio_listener.h
// The global volume of everything the game plays, 0..1 (1 at start). The sound toggle sets it.
//   AudioListener::SetVolume(SaveController::Sound() ? 1.f : 0.f);
#pragma once

namespace engine {

class AudioListener {
public:
    static float volume() { return _volume; }
    // Clamped to 0..1; reaches the device at once.
    static void SetVolume(float volume);

private:
    static inline float _volume = 1.f;
};

} // namespace engine
