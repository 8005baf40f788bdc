/*
 * Turns pointer input into table rotation and into the rotate events that drive the throw queue.
 * The level events registered in Awake open and close the input gate and supply the speed; Update
 * then handles one pointer phase a frame behind that gate.
 */
#include "game/table_rotater.h"

#include "engine/input.h"
#include "engine/quaternion.h"
#include "engine/time.h"
#include "framework/static/pelta_haptic.h"
#include "game/level_event_handler.h"
#include "game/level_manager.h"
#include "game/ui/mouse_input.h"

using engine::Input;
using Pelta::HapticType;
using Pelta::PeltaHaptic;

void TableRotater::Awake() {
    _isLevelStarted = false;
    // The handlers run long after Awake has returned, so each tests this reference before touching
    // the component.
    engine::Ref<TableRotater> self(this);
    LevelEventHandler::OnLevelStart.Add([self] {
        if (self) self->_isLevelStarted = true;
    });
    LevelEventHandler::OnLevelEnd.Add([self](bool) {
        if (self) self->_isLevelStarted = false;
    });
    LevelEventHandler::OnTableInitialized.Add([self] {
        if (!self) return;
        if (LevelManager* level = LevelManager::Instance(); level && level->gameParameters)
            self->speed = level->gameParameters->tableRotateSpeed;
    });
}

void TableRotater::Update() {
    if (!_isLevelStarted) return;
    // one of press, hold and release a frame
    if (Input::GetMouseButtonDown(0)) {
        if (MouseInput::IsMouseOverUI()) return;
        PeltaHaptic::Vibrate(HapticType::Rigid, true);
        _mouseDown = true;
        LevelEventHandler::OnTableRotateBegin.Invoke();
    } else if (Input::GetMouseButton(0)) {
        // Returning here leaves fingerSpeed and _mouseDown as they were: a drag that crosses the
        // interface pauses, and goes on once it is back over the board.
        if (MouseInput::IsMouseOverUI()) return;
        // A finger that moves 20 pixels in a 0.02 s frame gives 0.4; at a speed of 10 the table
        // turns -4 degrees about Y.
        const float drag = Input::touchCount() > 0 ? Input::GetTouch(0).deltaPosition.x * engine::Time::deltaTime()
                                                   : Input::GetAxis("Mouse X");
        fingerSpeed = drag;
        // the near side of the table follows the drag
        if (table) table->RotateWorld({0.f, speed * -fingerSpeed, 0.f});
    } else if (Input::GetMouseButtonUp(0)) {
        if (MouseInput::IsMouseOverUI()) {
            LevelEventHandler::OnTableRotateFail.Invoke();
        } else if (!_mouseDown) {
            // No press on the board is pending, as when the press began on the interface and
            // returned before setting _mouseDown.
            LevelEventHandler::OnTableRotateFail.Invoke();
            PeltaHaptic::Vibrate(HapticType::Light, true);
        } else {
            _mouseDown = false;
            LevelEventHandler::OnTableRotateEnd.Invoke();
        }
    }
}

void TableRotater::ResetRotation() {
    transform().SetRotation(engine::Quaternion::identity());
}
