/*
 * Both overloads walk the whole list and set each camera's state afresh, so a switch doesn't
 * depend on the previous choice.
 */
#include "shell/controllers/camera_controller.h"

void CameraController::Start() {
    SetCamera(startCamera);
}

void CameraController::SetCamera(int index) {
    for (size_t i = 0; i < cameras.size(); ++i)
        cameras[i]->SetActive(static_cast<int>(i) == index);
}

void CameraController::SetCamera(const std::string& name) {
    for (const auto& camera : cameras)
        camera->SetActive(camera->name.find(name) != std::string::npos);
}
