// shell/ui/panel/in_game_panel.h
// The panel shown at every level load, on the in-game canvas: its show first pulls the canvas
// up close to the camera and then, after a short delay, pushes it back to its playing distance,
// so the interface settles in over the new board. Each show starts its own distance tween; none
// is stopped or awaited. The scene owns the canvas. Units: seconds, world units.
//   UIController::Instance()->Open("InGamePanel").Forget();
#pragma once

#include "engine/object.h"
#include "engine/ui/canvas.h"
#include "framework/ui/internal/panel_base.h"

namespace Pelta {

class InGamePanel : public PanelBase {
public:
    static constexpr float NearPlane = 1.f;     // where a show starts the canvas
    static constexpr float PlayingPlane = 25.f; // where it settles, in front of the board

    engine::Ref<engine::Canvas> inGameCanvas;
    float cameraAnimationDuration = 0.5f;      // seconds
    float cameraAnimationDurationDelay = 0.5f; // seconds before the canvas moves back

    // The panel's own show; the distance tween runs beside it.
    engine::Task<> Show() override;
};

} // namespace Pelta
