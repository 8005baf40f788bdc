// shell/audio/music_base.h
// Fades the background music in after start-up: silent for 3 s of real time, then rising over
// 3 s of game time towards `targetVolume` (a pause by time scale 0 holds the rise, not the
// delay). It only sets the source's volume: the clip, looping and playing belong to the scene's
// AudioSource. The first one is kept across scene loads and, as it starts, applies the saved
// sound setting to the listener volume, so a game left silent starts silent; a later one removes
// its object. Destroying it ends the fade. Main thread only.
//   music->source = source;          // looping music clip, playOnAwake
//   music->Play(3.f, 3.f);           // what Start does
#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/object.h"
#include "engine/task.h"
#include "framework/general/lazy_singleton.h"

class MusicBase : public Pelta::LazySingleton<MusicBase> {
public:
    engine::Ref<engine::AudioSource> source;
    std::shared_ptr<const engine::AudioClip> clip; // kept for the scene's records
    float targetVolume = 0.5f;

    // Volume 0, wait `delay` seconds of real time, then rise over `time` seconds of game time.
    void Play(float time, float delay);

protected:
    void Start() override;

private:
    engine::Task<> FadeIn(float time, float delay);
};
