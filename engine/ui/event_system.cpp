/*
 * Finds the UI element under the pointer and turns presses of pointer button 0 into button clicks.
 * Enabled raycasters register in a shared list; RaycastAll has each one walk its canvas's object
 * tree, collect the graphics whose quad holds the point, and then sorts all hits together.
 * ButtonAt trusts the front hit alone. Update remembers the button that took the press in _pressed
 * across frames and compares it with the one under the pointer at release. The const queries share
 * _scratch, so each one overwrites the hits of the last.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/render/camera.h"
#include "engine/render/component_list.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

ComponentList<EventSystem>& Systems() {
    static ComponentList<EventSystem> list;
    return list;
}

ComponentList<GraphicRaycaster>& Raycasters() {
    static ComponentList<GraphicRaycaster> list;
    return list;
}

// Positive when p lies left of the line from a to b, negative on the right, 0 on it: a (0,0), b
// (10,0), p (5,2) gives 20.
float Cross(Vector2 a, Vector2 b, Vector2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Inside a convex quad of either winding (edges included).
bool InsideQuad(const Vector2 q[4], Vector2 p) {
    // A point inside is on the same side of all four edges, so seeing both signs means outside. A
    // point on an edge gives 0 and sets neither flag. The corners must be listed in order around
    // the quad.
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        float c = Cross(q[i], q[(i + 1) % 4], p);
        anyPositive = anyPositive || c > 0.f;
        anyNegative = anyNegative || c < 0.f;
    }
    return !(anyPositive && anyNegative);
}

// One depth-first pass over a canvas's objects. It holds references to the caller's data and
// results, so it must not outlive the Raycast call that made it.
struct Walk {
    const PointerEventData& data;
    std::vector<RaycastResult>& results;
    Canvas* canvas;
    Camera* camera; // null: the canvas is in pixels
    int depth = 0;

    void Visit(GameObject& object) {
        // Returning here drops the children too: an inactive object hides its whole subtree.
        if (!object.activeSelf()) return;
        for (const auto& component : object.components()) {
            auto* graphic = dynamic_cast<Graphic*>(component.get());
            if (!graphic || graphic->IsDestroyed() || !graphic->enabled()) continue;
            // The number is taken before raycastTarget is checked, so graphics that ignore the
            // pointer still count and depth stays the draw order. Children are visited after their
            // parent's components and thus get higher numbers.
            int myDepth = depth++;
            if (graphic->raycastTarget) Test(*graphic, myDepth);
        }
        Transform& t = object.transform();
        for (int i = 0; i < t.childCount(); ++i) {
            GameObject& child = t.GetChild(i)->gameObject();
            if (!child.IsDestroyed()) Visit(child);
        }
    }

    void Test(Graphic& graphic, int myDepth) {
        RectTransform* rt = graphic.rectTransform();
        if (!rt) return;
        CanvasGroupState group = graphic.groupState();
        if (!group.blocksRaycasts || group.alpha <= 0.f) return;
        Vector3 corners[4];
        rt->GetWorldCorners(corners);
        Vector2 screen[4];
        float distance = 0.f;
        for (int i = 0; i < 4; ++i) {
            Vector3 s = camera ? camera->WorldToScreenPoint(corners[i]) : corners[i];
            // One corner behind the camera rejects the whole graphic, since its projected quad
            // could not be tested reliably.
            if (camera && s.z < 0.f) return; // behind the camera
            screen[i] = {s.x, s.y};
            // Four quarters add up to the mean depth of the corners.
            distance += s.z * 0.25f;
        }
        if (!InsideQuad(screen, data.position)) return;
        RaycastResult hit;
        hit.gameObject = &graphic.gameObject();
        hit.graphic = &graphic;
        hit.canvas = canvas;
        hit.sortingOrder = canvas->sortingOrder;
        hit.depth = myDepth;
        hit.distance = camera ? distance : 0.f;
        hit.screenPosition = data.position;
        results.push_back(hit);
    }
};

} // namespace

// --- raycaster -------------------------------------------------------------------------------

const std::vector<GraphicRaycaster*>& GraphicRaycaster::All() {
    return Raycasters().items();
}
void GraphicRaycaster::OnEnable() {
    Raycasters().Add(this);
}
void GraphicRaycaster::OnDisable() {
    Raycasters().Remove(this);
}

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled()) return;
    Camera* camera = nullptr;
    if (canvas->renderMode == RenderMode::WorldSpace) {
        camera = canvas->worldCamera.get();
        if (!camera || camera->IsDestroyed() || !camera->isActiveAndEnabled()) camera = Camera::main();
        // A null camera tells Walk that corners are already pixels, which is untrue of a
        // world-space canvas, so without any camera it gives no hits.
        if (!camera) return;
    } else {
        camera = canvas->renderCamera();
    }
    Walk walk{data, results, canvas, camera};
    walk.Visit(gameObject());
}

// --- event system ----------------------------------------------------------------------------

EventSystem* EventSystem::current() {
    // Systems are added as they are enabled, so reading from the back finds the latest one first.
    const auto& systems = Systems().items();
    for (auto it = systems.rbegin(); it != systems.rend(); ++it)
        if (!(*it)->IsDestroyed()) return *it;
    return nullptr;
}

void EventSystem::OnEnable() {
    Systems().Add(this);
}

void EventSystem::OnDisable() {
    Systems().Remove(this);
    // Letting go of a held button here keeps it from staying tinted, and a release after
    // re-enabling does not click it.
    if (Button* b = _pressed.get(); b && !b->IsDestroyed()) b->SetPressed(false);
    _pressed.reset();
}

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) const {
    results.clear();
    for (GraphicRaycaster* raycaster : Raycasters().items())
        if (!raycaster->IsDestroyed() && raycaster->isActiveAndEnabled()) raycaster->Raycast(data, results);
    // Overlays lie over camera canvases; then the higher sorting order; then nearer; then drawn later.
    auto overlay = [](const RaycastResult& r) { return r.canvas->renderCamera() == nullptr; };
    // Distance decides just between canvases; within one canvas the draw order does, even if an
    // element is tilted nearer. An overlay of order 0 still comes before a camera canvas of order
    // 5. Full ties keep the order in which the raycasters were asked.
    std::stable_sort(results.begin(), results.end(), [&](const RaycastResult& a, const RaycastResult& b) {
        if (overlay(a) != overlay(b)) return overlay(a);
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.canvas != b.canvas) return a.distance < b.distance;
        return a.depth > b.depth;
    });
}

bool EventSystem::IsPointerOverGameObject() const {
    // The cast is needed because the event data holds a non-const pointer, while this query is
    // const.
    PointerEventData data(const_cast<EventSystem*>(this));
    data.position = Vector2(Input::mousePosition());
    RaycastAll(data, _scratch);
    return !_scratch.empty();
}

Button* EventSystem::ButtonAt(Vector2 screen) const {
    PointerEventData data(const_cast<EventSystem*>(this));
    data.position = screen;
    RaycastAll(data, _scratch);
    if (_scratch.empty()) return nullptr;
    // The topmost element decides: a button under a covering panel is not pressed.
    Button* button = _scratch.front().gameObject->GetComponentInParent<Button>();
    // A button that is not interactable gives null instead of a search further down, so it shields
    // whatever lies beneath it.
    return button && button->IsInteractable() ? button : nullptr;
}

void EventSystem::Update() {
    bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
    Button* pressed = _pressed.get();
    if (pressed && pressed->IsDestroyed()) pressed = nullptr;
    // Idle frames stop here and cost no raycast. Past the down and up branches this also
    // guarantees that `pressed` is not null.
    if (!down && !up && !pressed) return;
    Vector2 pointer = Vector2(Input::mousePosition());
    if (down) {
        if (pressed) pressed->SetPressed(false);
        pressed = ButtonAt(pointer);
        _pressed = pressed;
        if (pressed) pressed->SetPressed(true);
        return;
    }
    Button* over = ButtonAt(pointer);
    if (up) {
        // The press is forgotten before Click runs, so a listener that disables this system finds
        // nothing held. Click comes last because a listener may destroy the button, and nothing
        // touches it afterwards.
        _pressed.reset();
        if (!pressed) return;
        pressed->SetPressed(false);
        if (over == pressed) pressed->Click();
        return;
    }
    pressed->SetPressed(over == pressed); // shows whether letting go here would click
}

} // namespace engine
