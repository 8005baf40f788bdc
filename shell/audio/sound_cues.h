// shell/audio/sound_cues.h
// Gives the game events their sounds: a whoosh when a throw starts, a knock when that action
// ends, a chime at an action's first cleared piece and a pop for every cleared piece, and a
// jingle when a level is won or lost. It plays through SoundBase, so the sound setting decides;
// without a SoundBase it stays quiet. The game re-creates its events with every game scene: the
// cues listen again in the first Update that finds new events. The sounds are shared assets.
//   auto* cues = audio->AddComponent<SoundCues>();
//   cues->throwSound = throwSound; cues->winSound = winSound;   // unset cues stay silent
#pragma once

#include <memory>

#include "engine/component.h"
#include "shell/audio/sound_data.h"

class SoundCues : public engine::Component {
public:
    std::shared_ptr<SoundData> throwSound;
    std::shared_ptr<SoundData> landSound;
    std::shared_ptr<SoundData> clearSound;
    std::shared_ptr<SoundData> mergeSound;
    std::shared_ptr<SoundData> winSound;
    std::shared_ptr<SoundData> loseSound;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Listen();
    void StopListening();
    static void Play(const std::shared_ptr<SoundData>& sound);

    int _generation = -1; // of the game events listened to; -1 none
    int _ids[4] = {};
    bool _actionRunning = false;
    bool _clearedInAction = false;
};
