// engine/ui/event_system.h
// The UI's pointer handling. RaycastAll hit-tests every registered hit tester (a
// GraphicRaycaster on each canvas) at a screen point and lists every UI element found there,
// topmost first; a hit needs a raycast-target graphic on an active object, enabled, inside its
// rectangle, under canvas groups that are not fully transparent and that block raycasts. Each
// frame (before game Updates) it turns a press and release of pointer button 0 over the same
// button into that button's click. The scene holds one; `current` is the last enabled.
//   PointerEventData data(EventSystem::current());
//   data.position = Vector2(Input::mousePosition());
//   results.clear();
//   EventSystem::current()->RaycastAll(data, results);
//   bool overUi = !results.empty();
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/vector2.h"

namespace engine {

class Button;
class Canvas;
class EventSystem;
class GameObject;
class Graphic;

struct PointerEventData {
    explicit PointerEventData(EventSystem* system) : eventSystem(system) {}
    EventSystem* eventSystem = nullptr;
    Vector2 position; // screen pixels, bottom-left origin
};

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    int sortingOrder = 0; // the canvas's
    int depth = 0;        // draw order in the canvas: higher is on top
    float distance = 0.f; // from the camera (0 for overlays)
    Vector2 screenPosition;
};

class EventSystem final : public Component {
public:
    // The enabled event system, or null.
    static EventSystem* current();

    // Replaces `results` with every hit at the point, topmost first.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const;
    // Whether any UI element is under the pointer now.
    bool IsPointerOverGameObject() const;

    int ExecutionOrder() const override { return -1000; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Button* ButtonAt(Vector2 screen) const;
    Ref<Button> _pressed;
    mutable std::vector<RaycastResult> _scratch;
};

// Makes a canvas's graphics hit-testable; put it on the canvas's object.
class GraphicRaycaster final : public Component {
public:
    // Appends the hits of this canvas at the point, in no particular order.
    void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) const;
    static const std::vector<GraphicRaycaster*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
