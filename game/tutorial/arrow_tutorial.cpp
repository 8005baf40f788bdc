/*
 * Shows a hint over one board cell by chaining event handlers: Awake waits for an action to end,
 * ActionEnd places the arrow and waits for an action to start, and ActionStart puts it away.
 */
#include "game/tutorial/arrow_tutorial.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "framework/save/save_controller.h"
#include "game/level_event_handler.h"
#include "game/level_manager.h"
#include "game/objects/grid_item.h"

void ArrowTutorial::Awake() {
    if (Pelta::SaveController::Level() > 0) return;
    engine::Ref<ArrowTutorial> self(this);
    _actionEndListener = LevelEventHandler::OnActionEnd.Add([self] {
        if (self) self->ActionEnd();
    });
}

void ArrowTutorial::ActionEnd() {
    LevelManager* level = LevelManager::Instance();
    if (!level) throw engine::MissingReferenceError("ArrowTutorial: no LevelManager in the scene");
    const auto& grids = level->Grids();
    // Removed before the cell test, so the choice between showing and staying hidden is made once,
    // whichever way it goes.
    LevelEventHandler::OnActionEnd.Remove(_actionEndListener);
    // Fourteen cells fail the test, as 14 <= 14; fifteen pass, and index 14 is then the last.
    if (static_cast<int>(grids.size()) <= ArrowCell || !grids[ArrowCell]) {
        engine::Log::Info("The first board has no cell for the arrow hint; it stays hidden");
        tutorialObject->gameObject().SetActive(false);
        return;
    }
    tutorialObject->gameObject().SetActive(true);
    tutorialObject->transform().SetPosition(grids[ArrowCell]->transform().position());
    tutorialObject->SetTrigger("Play");
    engine::Ref<ArrowTutorial> self(this);
    LevelEventHandler::OnActionStart.Add([self] {
        if (self) self->ActionStart().Forget();
    });
}

engine::Task<> ArrowTutorial::ActionStart() {
    tutorialObject->SetTrigger("Stop");
    // The object stays active meanwhile, which leaves "Stop" time to play.
    co_await engine::WaitForSeconds(HideDelay);
    tutorialObject->gameObject().SetActive(false);
}
