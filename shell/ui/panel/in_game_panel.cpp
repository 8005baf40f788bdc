/*
 * Show places the canvas, queues the tween and returns the base panel's task, so awaiting it does
 * not cover the tween.
 */
#include "shell/ui/panel/in_game_panel.h"

#include "engine/tween.h"

namespace Pelta {

engine::Task<> InGamePanel::Show() {
    inGameCanvas->planeDistance = NearPlane;
    engine::Ref<engine::Canvas> canvas = inGameCanvas;
    engine::Tween::To([] { return NearPlane; },
                      [canvas](float distance) {
                          // The tween may outlive the canvas, hence the test on each step.
                          if (canvas) canvas->planeDistance = distance;
                      },
                      PlayingPlane, cameraAnimationDuration)
        .SetDelay(cameraAnimationDurationDelay)
        .SetTarget(inGameCanvas.get());
    return PanelBase::Show();
}

} // namespace Pelta
