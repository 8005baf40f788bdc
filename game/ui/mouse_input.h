// game/ui/mouse_input.h
// Whether the pointer is over the on-screen interface: presses and releases there never turn the
// table or throw. It asks the scene's event system for every hit of every UI hit tester under
// the pointer, reusing one result list. No event system in the scene: nothing is ever over the
// interface. Main thread only.
//   if (MouseInput::IsMouseOverUI()) return;
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/ui/event_system.h"

class MouseInput : public engine::Component {
public:
    static bool IsMouseOverUI();

private:
    static inline std::vector<engine::RaycastResult> _results;
};
