/*
 * Casts at the mouse position and reports whether anything was hit; the shared list is emptied
 * first, so earlier hits cannot count.
 */
#include "game/ui/mouse_input.h"

#include "engine/input.h"

bool MouseInput::IsMouseOverUI() {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return false;
    const engine::Vector3 pointer = engine::Input::mousePosition();
    engine::PointerEventData data(events);
    data.position = {pointer.x, pointer.y};
    _results.clear();
    events->RaycastAll(data, _results);
    return !_results.empty();
}
