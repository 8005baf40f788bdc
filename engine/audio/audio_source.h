// engine/audio/audio_source.h
// Plays sounds from a place in the scene: `clip` with Play/Stop (looped when `loop`), and any
// number of overlapping PlayOneShot sounds. `volume` may change while playing (a fade) and is
// applied each frame. With playOnAwake it plays `clip` when it becomes active; disabling or
// destroying it stops its sounds. isPlaying is true while the clip or a one-shot still sounds.
//   auto* source = go->AddComponent<AudioSource>();
//   source->clip = music; source->loop = true; source->volume = 0.f;
//   source->PlayOneShot(click);
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"

namespace engine {

class AudioSource final : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.f; // 0..1
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;

    void Play();
    void Stop();
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.f);
    bool isPlaying() const;

    // Pushes volumes and forgets finished one-shots; the audio frame hook calls it.
    static void UpdateAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice {
        int id;
        float scale;
    };
    float EffectiveVolume(float scale) const;
    int _main = 0;
    std::vector<Voice> _oneShots;
};

} // namespace engine
