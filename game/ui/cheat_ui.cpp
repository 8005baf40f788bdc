#include "game/ui/cheat_ui.h"

#include "engine/game_object.h"
#include "framework/save/save_controller.h"
#include "game/level_manager.h"

void CheatUI::Awake() {
    gameObject().SetActive(Pelta::SaveController::Development());
}

int CheatUI::Level() const {
    return Pelta::SaveController::Level();
}

void CheatUI::SetLevel(int value) {
    Pelta::SaveController::SetLevel(value);
}

void CheatUI::Win() {
    LevelManager::ForceWin().Forget();
}
