// game/puzzle_camera_controller.h
// Frames each level's board: the camera's orthographic size and the glow's scale go to the
// record of the level's radius over 0.5 s. A radius without a record changes nothing. It does
// not own the camera or the glow.
//   PuzzleCameraController::Instance()->SetCamera(level);
#pragma once

#include <vector>

#include "engine/object.h"
#include "engine/render/camera.h"
#include "engine/transform.h"
#include "framework/general/lazy_singleton.h"
#include "game/camera_parameters.h"

struct LevelData;

class PuzzleCameraController : public Pelta::LazySingleton<PuzzleCameraController> {
public:
    // --- scene ---------------------------------------------------------------------------------
    std::vector<CameraParameters> cameraParameters; // one per radius used
    engine::Ref<engine::Camera> mainCam;
    engine::Ref<engine::Transform> glow;

    void SetCamera(const LevelData& levelData);
};
