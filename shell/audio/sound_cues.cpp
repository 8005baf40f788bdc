/*
 * Update compares the stored generation with that of the game events and calls Listen when they
 * differ. The listeners share two flags that track the current action, and OnDestroy removes them
 * by their stored ids.
 */
#include "shell/audio/sound_cues.h"

#include "game/level_event_handler.h"
#include "shell/audio/sound_base.h"

void SoundCues::Update() {
    if (_generation != LevelEventHandler::EventsGeneration()) Listen();
}

void SoundCues::OnDestroy() {
    StopListening();
}

void SoundCues::Listen() {
    _generation = LevelEventHandler::EventsGeneration();
    _actionRunning = _clearedInAction = false;
    _ids[0] = LevelEventHandler::OnActionStart.Add([this] {
        _actionRunning = true;
        _clearedInAction = false;
        Play(throwSound);
    });
    _ids[1] = LevelEventHandler::OnActionEnd.Add([this] {
        if (!_actionRunning) return; // the board was built: nothing landed
        _actionRunning = false;
        Play(landSound);
    });
    _ids[2] = LevelEventHandler::OnItemExlode.Add([this](bool byMerge) {
        // Three pieces exploding in one action give one clearSound, plus a mergeSound for each
        // call with byMerge true. OnActionStart rearms the clear sound.
        if (!_clearedInAction) Play(clearSound);
        _clearedInAction = true;
        if (byMerge) Play(mergeSound);
    });
    _ids[3] = LevelEventHandler::OnLevelEnd.Add([this](bool win) { Play(win ? winSound : loseSound); });
}

void SoundCues::StopListening() {
    // The ids belong to the generation they were added in, so they are used for removal only while
    // it is still current.
    if (_generation != LevelEventHandler::EventsGeneration()) return;
    LevelEventHandler::OnActionStart.Remove(_ids[0]);
    LevelEventHandler::OnActionEnd.Remove(_ids[1]);
    LevelEventHandler::OnItemExlode.Remove(_ids[2]);
    LevelEventHandler::OnLevelEnd.Remove(_ids[3]);
    _generation = -1;
}

void SoundCues::Play(const std::shared_ptr<SoundData>& sound) {
    if (!sound) return;
    if (SoundBase* sounds = SoundBase::Instance()) sounds->PlayOneShot(sound);
}
