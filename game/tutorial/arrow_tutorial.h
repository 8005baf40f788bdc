// game/tutorial/arrow_tutorial.h
// The arrow hint of the first level: when the first board has been built (the first
// OnActionEnd) it moves its animated object onto the fifteenth cell of the board, in creation
// order, shows it and plays "Play"; the first throw start plays "Stop" and hides it 1 s later.
// It decides once, when created (at scene load), whether it takes part: only with a saved level
// index of 0 or less. A board of fewer than fifteen cells has no cell for it, so the arrow stays
// hidden. Whether the object starts hidden is the scene's choice. The scene owns the object.
// Main thread only.
//   go->AddComponent<ArrowTutorial>()->tutorialObject = arrow;   // after the LevelEventHandler
#pragma once

#include "engine/animator.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

class ArrowTutorial : public engine::Component {
public:
    // --- scene ---------------------------------------------------------------------------------
    engine::Ref<engine::Animator> tutorialObject;

    static constexpr int ArrowCell = 14;    // index into LevelManager::Grids
    static constexpr float HideDelay = 1.f; // seconds after "Stop"

protected:
    void Awake() override;

private:
    void ActionEnd();
    engine::Task<> ActionStart();

    int _actionEndListener = 0;
};
