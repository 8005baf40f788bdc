// shell/audio/game_sounds.h
// The game's sounds, made in code so nothing recorded ships: short effects for a throw, a
// landing, a merge, a clear, a win, a loss and a button, and a gentle music loop that repeats
// without a seam. Mono clips at the synthesizer's rate; each call renders anew, so compose the
// audio objects once (the loading scene does) and share the clips.
//   std::vector<std::shared_ptr<SoundData>> sounds = GameSounds::Effects();
//   musicSource->clip = GameSounds::Music();
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "shell/audio/sound_data.h"

class GameSounds {
public:
    GameSounds() = delete;

    // Names of the effects, as SoundBase finds them.
    static constexpr const char* Throw = "Throw";
    static constexpr const char* Land = "Land";
    static constexpr const char* Merge = "Merge";
    static constexpr const char* Clear = "Clear";
    static constexpr const char* Win = "Win";
    static constexpr const char* Lose = "Lose";
    static constexpr const char* Click = "Click";

    // One asset per name above, in that order.
    static std::vector<std::shared_ptr<SoundData>> Effects();
    static std::shared_ptr<const engine::AudioClip> Music();
};
