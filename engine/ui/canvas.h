// engine/ui/canvas.h
// The root of a UI: it places and sizes its RectTransform and draws the UI elements below it in
// hierarchy order (later siblings on top). Render modes: ScreenSpaceOverlay (over every camera,
// in pixels), ScreenSpaceCamera (a plane `planeDistance` in front of `worldCamera`, filling its
// view, so 3D objects nearer than the plane cover it; without a camera it acts as an overlay),
// WorldSpace (wherever its transform puts it; its RectTransform's size is set by the scene).
// The scaler makes the UI grow with the window: with ScaleWithScreenSize a canvas unit is
// screen / referenceResolution pixels, blending width and height by matchWidthOrHeight in log
// space. Add a GraphicRaycaster next to it so its elements catch the pointer.
//   auto* canvas = go->AddComponent<Canvas>();     // go already has a RectTransform
//   canvas->renderMode = RenderMode::ScreenSpaceCamera;
//   canvas->worldCamera = Camera::main();
//   go->AddComponent<GraphicRaycaster>();
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/render/camera.h"
#include "engine/vector2.h"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas final : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.f; // world units in front of the camera
    int sortingOrder = 0;        // higher draws later, over lower (and is hit first)
    // Camera and world canvases: drawn after the camera's whole scene with no depth test, so
    // nothing in the world cuts them (labels over a board, a HUD over tall stacks).
    bool drawOverScene = false;

    CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.f, 1920.f};
    float matchWidthOrHeight = 0.5f; // 0 follows the width, 1 the height
    float scaleFactor = 1.f;         // pixels per canvas unit with ConstantPixelSize

    // Pixels per canvas unit now.
    float ScaleFactor() const;
    // The canvas size in canvas units (for screen modes: the screen, or the camera's view).
    Vector2 size() const;
    // Null until the object has a RectTransform.
    RectTransform* rectTransform() const;
    // Screen modes draw through a camera only when it exists and is enabled.
    Camera* renderCamera() const;
    bool isRootCanvas() const;

    // Places and sizes the canvas for the current screen and camera, then lays out every element.
    void Layout();

    // Replaces `out` with the root canvases, active and enabled, in enabling order.
    static void GetRootCanvases(std::vector<Canvas*>& out);
    static void LayoutAll();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
