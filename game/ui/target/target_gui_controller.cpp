#include "game/ui/target/target_gui_controller.h"

void TargetGUIController::Init(const LevelData&) {}
