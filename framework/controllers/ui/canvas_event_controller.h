// framework/controllers/ui/canvas_event_controller.h
// The gold-changed event: carries the new money total from the game controller to the gold
// counter. It is static, so it outlives scenes; the registry empties it when it is created and
// the kept canvas when it is destroyed, so no listener of an earlier scene is called. Raisers
// skip it when it has no listener. Main thread only.
//   int id = CanvasEventController::onGoldChanged.Add([this](int gold) { Show(gold); });
//   if (CanvasEventController::onGoldChanged.HasListeners()) CanvasEventController::onGoldChanged.Invoke(total);
#pragma once

#include "engine/event.h"

namespace Pelta {

class CanvasEventController {
public:
    static inline engine::Event<int> onGoldChanged;

    static void RemoveAllListeners() { onGoldChanged.RemoveAll(); }
};

} // namespace Pelta
