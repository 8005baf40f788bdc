// game/ui/target/target_gui_controller.h
// The goal counter: counts cleared pieces toward the level's goal and wins the level when it is
// reached. For now only what the level cycle calls; the counting and the flights are still to
// come.
//   TargetGUIController::Instance()->Init(levelManager->LevelData());
#pragma once

#include "framework/general/lazy_singleton.h"

struct LevelData;

class TargetGUIController : public Pelta::LazySingleton<TargetGUIController> {
public:
    // Takes the level's goal count.
    void Init(const LevelData& levelData);
};
