/*
 * Finds the record for a level's radius and starts the camera and glow tweens towards it; the
 * first match wins.
 */
#include "game/puzzle_camera_controller.h"

#include <cmath>

#include "engine/tween.h"
#include "game/params/level_data.h"

void PuzzleCameraController::SetCamera(const LevelData& levelData) {
    for (const CameraParameters& record : cameraParameters) {
        // The record's radius is a float, hence a tolerance instead of equality: 5.005 matches
        // radius 5, 5.5 does not.
        if (std::fabs(record.levelRadius - static_cast<float>(levelData.radius)) >= 0.01f) continue;
        if (mainCam) {
            // The tween's lambdas hold this copy, not the controller, and test it at every call.
            engine::Ref<engine::Camera> camera = mainCam;
            engine::Tween::To([camera] { return camera ? camera->orthographicSize : 0.f; },
                              [camera](float size) {
                                  if (camera) camera->orthographicSize = size;
                              },
                              record.cameraSize, 0.5f)
                .SetTarget(camera.get());
        }
        if (glow) engine::Tween::Scale(*glow, engine::Vector3::one() * record.glowScale, 0.5f);
        return;
    }
}
