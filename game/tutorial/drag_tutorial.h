// game/tutorial/drag_tutorial.h
// The drag hint of the first level: 1.25 s after the first level starts it shows its animated
// object ("Play") and waits, without a limit, until the pointer is held or a finger touches; half
// a second later it plays "Stop" and hides the object 1 s after that. It decides once, when
// created (at scene load), whether it takes part: only with a saved level index of 0 or less,
// and then shows at most once per scene load, so a replay after a loss shows nothing. Waits are
// scaled time and run on after a level ends. The scene owns the animated object and its clips.
// Main thread only.
//   go->AddComponent<DragTutorial>()->tutorialObject = hand;   // after the LevelEventHandler
#pragma once

#include "engine/animator.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

class DragTutorial : public engine::Component {
public:
    // --- scene ---------------------------------------------------------------------------------
    engine::Ref<engine::Animator> tutorialObject;

    static constexpr float ShowDelay = 1.25f; // seconds after the level start
    static constexpr float StopDelay = 0.5f;  // seconds after the first touch
    static constexpr float HideDelay = 1.f;   // seconds after "Stop"

protected:
    void Awake() override;

private:
    void LevelStart();
    engine::Task<> Tutorial();

    int _levelStartListener = 0;
};
