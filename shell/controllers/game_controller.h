// shell/controllers/game_controller.h
// The game scene's controller. When created it caps the frame rate at `targetFrameRate` and
// copies `isDebugMode` into the log switch; that is all it does in every game. It also carries a
// template game-state path for games with one level per scene (start, end with a delayed result
// panel, restart, gold), which the hex stack level flow does not use: scene bindings may call it.
// The scene owns it; it is not kept across scene loads. Main thread only.
//   auto* game = go->AddComponent<Pelta::GameController>();   // defaults: 60 fps, debug on
//   Pelta::GameController::AddGold(2.5f);                     // adds 2 (halves to even)
#pragma once

#include "engine/task.h"
#include "framework/general/mono_singleton.h"

namespace Pelta {

class GameController : public MonoSingleton<GameController> {
public:
    int targetFrameRate = 60;  // frames per second
    int endPanelCallDelay = 2; // seconds from a game's end to its result panel
    bool isDebugMode = true;

    static bool IsGamePlaying() { return _isGamePlaying; }

    // Reports the level start once per game and switches to the cameras named "Game".
    void GameStarted();
    // Once per game: returns the pooled items, waits, reports, advances the saved level on a win
    // and opens "Win" or "Lose". Runs on by itself.
    void GameEnded(bool win);
    // Reloads the game scene, then reassigns the interface and opens "PreGame" and "InGame".
    void Restart();
    void NewSceneLoaded();
    // Adds the amount, rounded half to even, to the saved money and announces the new total.
    static void AddGold(float amount);

protected:
    void Awake() override;

private:
    engine::Task<> EndGame(bool win);
    engine::Task<> ReloadScene();

    static inline bool _isGamePlaying = false;
};

} // namespace Pelta
