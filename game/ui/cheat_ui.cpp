/*
 * Edits the saved level index and mirrors it in a label. Every change goes through SetLevel, and
 * LateUpdate polls for changes made elsewhere.
 */
#include "game/ui/cheat_ui.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/game_object.h"
#include "framework/save/save_controller.h"
#include "game/level_manager.h"

void CheatUI::Awake() {
    gameObject().SetActive(Pelta::SaveController::Development());
    ShowLevel();
}

void CheatUI::LateUpdate() {
    ShowLevel();
}

int CheatUI::Level() const {
    return Pelta::SaveController::Level();
}

void CheatUI::SetLevel(int value) {
    Pelta::SaveController::SetLevel(value);
    ShowLevel();
}

void CheatUI::Previous() {
    // the first level is as far back as it goes
    if (Level() > 0) SetLevel(Level() - 1);
}

void CheatUI::Next() {
    // A stored -3 becomes 1, not -2.
    SetLevel(std::max(Level(), 0) + 1);
}

void CheatUI::Win() {
    LevelManager::ForceWin().Forget();
}

void CheatUI::ShowLevel() {
    const int level = Level();
    // _shown starts at 0, so without _hasShown a first index of 0 would never be written.
    if (!levelText || (_hasShown && level == _shown)) return;
    levelText->text = fmt::format("Index {}", level);
    _shown = level;
    _hasShown = true;
}
