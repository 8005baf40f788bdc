// game/table_rotater.h
// The table input, the player's only gesture on the board: a press off the interface raises
// OnTableRotateBegin, dragging turns the table about the world's up axis, and the release raises
// OnTableRotateEnd (the throw) or, over the interface or without a press on the board,
// OnTableRotateFail. Input counts only between OnLevelStart and OnLevelEnd; the turning speed
// comes from the tuning when each board is built. It runs before the other components of a
// frame, so what the table carries sees this frame's turn. The scene owns the table; its turn
// is not undone here but by ResetRotation at each level build. Units: degrees per unit of drag
// (touch: pixels times seconds; mouse: the "Mouse X" axis).
//   TableRotater::Instance()->ResetRotation();
//   Vector3 centre = TableRotater::Instance()->transform().position();
#pragma once

#include "engine/object.h"
#include "engine/transform.h"
#include "framework/general/lazy_singleton.h"

class TableRotater : public Pelta::LazySingleton<TableRotater> {
public:
    engine::Ref<engine::Transform> table; // what turns; set in the scene
    float speed = 0.f;                    // degrees per unit of drag; the tuning's, per board
    float fingerSpeed = 0.f;              // the drag of the last frame that turned the table

    // Puts the component's own object back to no turn, for a new board.
    void ResetRotation();

    int ExecutionOrder() const override { return -100; }

protected:
    void Awake() override;
    void Update() override;

private:
    bool _isLevelStarted = false;
    bool _mouseDown = false; // a press on the board whose release is not handled yet
};
