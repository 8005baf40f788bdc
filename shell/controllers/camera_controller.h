// shell/controllers/camera_controller.h
// Switches between the scene's camera objects: when it starts, only `cameras[startCamera]` stays
// active; later by index, or by a name fragment (exact, case-sensitive), which may leave several
// cameras active or none. It does not own the cameras (the scene does) and keeps no other state.
// An empty entry throws MissingReferenceError at that entry, after the ones before it switched.
//   camera->cameras = {menuCamera, gameCamera};
//   CameraController::Instance()->SetCamera("Game");
#pragma once

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/object.h"
#include "framework/general/lazy_singleton.h"

class CameraController : public Pelta::LazySingleton<CameraController> {
public:
    std::vector<engine::Ref<engine::GameObject>> cameras;
    int startCamera = 0;

    // An index outside the list deactivates every camera.
    void SetCamera(int index);
    // Active exactly where the object's name contains `name`.
    void SetCamera(const std::string& name);

protected:
    void Start() override;
};
