/*
 * Show fills both labels before the base show starts. OnClick starts the hide and the in-game
 * panel without waiting for either, then starts the level.
 */
#include "shell/ui/panel/pre_game_panel.h"

#include <fmt/format.h>

#include "engine/log.h"
#include "framework/controllers/ui/ui_controller.h"
#include "framework/save/save_controller.h"
#include "framework/static/pelta_haptic.h"
#include "game/level_manager.h"

namespace Pelta {

// This is a plain function returning the base task, so a missing LevelManager throws from the call
// itself, before the base show begins.
engine::Task<> PreGamePanel::Show() {
    SetLevelTag();
    CreateGoalPanel();
    return PanelBase::Show();
}

void PreGamePanel::SetLevelTag() {
    levelTag->text = fmt::format("Level {0}", SaveController::LevelTotal());
}

void PreGamePanel::CreateGoalPanel() {
    LevelManager* level = LevelManager::Instance();
    if (!level) throw std::logic_error("the pre-game panel needs the scene's LevelManager for the goal");
    goalCounterText->text = std::to_string(level->LevelData().targetCount);
}

void PreGamePanel::OnClick() {
    PeltaHaptic::Vibrate(HapticType::Rigid, true);
    Hide().Forget();
    // A missing UIController only skips this open; the level still starts.
    if (UIController* ui = UIController::Instance()) ui->Open("InGamePanel").Forget();
    LevelManager* level = LevelManager::Instance();
    if (!level) {
        engine::Log::Error("Start pressed, but the scene has no LevelManager: no level can start");
        return;
    }
    level->StartLevel();
}

} // namespace Pelta
