/*
 * Plays a drag hint once, as a coroutine started by the first level start that sleeps between its
 * steps. Awake hides the object before it decides on taking part, so later levels never show it.
 */
#include "game/tutorial/drag_tutorial.h"

#include "engine/game_object.h"
#include "engine/input.h"
#include "framework/save/save_controller.h"
#include "game/level_event_handler.h"

void DragTutorial::Awake() {
    tutorialObject->gameObject().SetActive(false);
    if (Pelta::SaveController::Level() > 0) return;
    engine::Ref<DragTutorial> self(this);
    _levelStartListener = LevelEventHandler::OnLevelStart.Add([self] {
        if (self) self->LevelStart();
    });
}

void DragTutorial::LevelStart() {
    tutorialObject->gameObject().SetActive(false);
    LevelEventHandler::OnLevelStart.Remove(_levelStartListener);
    // Tested again because the saved level may have changed since Awake.
    if (Pelta::SaveController::Level() <= 0) Tutorial().Forget();
}

engine::Task<> DragTutorial::Tutorial() {
    co_await engine::WaitForSeconds(ShowDelay);
    tutorialObject->gameObject().SetActive(true);
    tutorialObject->SetTrigger("Play");
    // A pointer already held when the hint appears meets the condition, so the hint then goes
    // straight on to its stop delay.
    co_await engine::WaitUntil([] { return engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0; });
    co_await engine::WaitForSeconds(StopDelay);
    tutorialObject->SetTrigger("Stop");
    co_await engine::WaitForSeconds(HideDelay);
    tutorialObject->gameObject().SetActive(false);
}
