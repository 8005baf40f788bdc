// engine/render/camera.h
// A camera: where the world is seen from and how it is projected (orthographic by its half
// height `orthographicSize`, or perspective by its vertical field of view), what it clears to,
// and its order among cameras (lower depth draws first). The pose is its object's transform; it
// looks along its forward (+Z). Screen points are pixels from the bottom-left with z the distance
// in front of the camera. Cameras on inactive objects, or disabled, neither draw nor count as
// main. Headless nothing is drawn but every projection works.
//   Camera* cam = Camera::main();
//   Vector3 world = cam->ScreenToWorldPoint({x, y, 10.f});
//   Ray ray = cam->ScreenPointToRay(Input::mousePosition());
#pragma once

#include "engine/color.h"
#include "engine/component.h"
#include "engine/matrix4x4.h"
#include "engine/physics/ray.h"
#include "engine/rect.h"

namespace engine {

enum class CameraClearFlags {
    Gradient,   // a vertical blend from backgroundTopColor down to backgroundColor
    SolidColor, // backgroundColor
    Depth,      // keeps what earlier cameras drew, clears depth only
    Nothing,
};

class Camera : public Component {
public:
    bool orthographic = true;
    float orthographicSize = 5.f; // world units from the centre to the top edge
    float fieldOfView = 60.f;     // degrees, vertical
    float nearClipPlane = 0.3f;   // world units
    float farClipPlane = 1000.f;
    float depth = 0.f; // draw order among cameras
    CameraClearFlags clearFlags = CameraClearFlags::Gradient;
    Color backgroundColor = Color::Hex(0x1B2A4A);
    Color backgroundTopColor = Color::Hex(0x3C5A8C);
    Rect rect{0.f, 0.f, 1.f, 1.f}; // viewport, fractions of the screen
    // Camera::main() picks the first enabled camera with this set (a UI-only camera clears it).
    bool isMainCamera = true;
    // The picture (never the transform) moves with the haptics stand-in's shake: rays, screen
    // points and everything the game reads stay where they are.
    bool shakesWithHaptics = false;

    // The first active and enabled main camera, in creation order; null when none.
    static Camera* main();
    // Active and enabled cameras by depth, ties in creation order.
    static void GetAllCameras(std::vector<Camera*>& out);

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ScreenPointToRay(Vector2 screen) const { return ScreenPointToRay(Vector3{screen.x, screen.y, 0.f}); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Rect PixelRect() const;
};

} // namespace engine
