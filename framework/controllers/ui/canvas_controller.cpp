#include "framework/controllers/ui/canvas_controller.h"

#include "engine/game_object.h"
#include "engine/scene_manager.h"
#include "framework/controllers/ui/canvas_event_controller.h"

namespace Pelta {

void CanvasController::Awake() {
    MonoSingleton::Awake();
    if (!_instance.Is(this)) return; // a duplicate: the base has already sent its object away
    engine::DontDestroyOnLoad(&gameObject());
}

void CanvasController::OnDestroy() {
    if (_instance.Is(this)) CanvasEventController::RemoveAllListeners();
}

} // namespace Pelta
