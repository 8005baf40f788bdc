// shell/audio/sound_data.h
// One named sound, as a shared data asset: SoundBase finds it by `soundName` and plays
// `soundClip`. `volume` is kept for the scene's records; one-shots play at the source's volume.
//   auto click = std::make_shared<SoundData>(SoundData{"Click", GameSounds::Click()});
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

struct SoundData {
    std::string soundName;
    std::shared_ptr<const engine::AudioClip> soundClip;
    float volume = 1.f;
};
