/*
 * Fits each root canvas to its view and starts the layout of the elements below it. Enabling a
 * canvas puts it in a shared list and disabling takes it out, so LayoutAll works from enabled
 * canvases. For a screen mode, Layout gets the size in canvas units from size(), which divides
 * pixels by ScaleFactor(), then writes size, position, rotation and scale before the anchors are
 * applied downwards. Nested and world-space canvases keep the pose they have and just apply their
 * anchors.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/mathf.h"
#include "engine/render/component_list.h"
#include "engine/render/render_pipeline.h"
#include "engine/screen.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

ComponentList<Canvas>& Canvases() {
    static ComponentList<Canvas> list;
    return list;
}

} // namespace

void Canvas::GetRootCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Canvases().items())
        if (!c->IsDestroyed() && c->isRootCanvas()) out.push_back(c);
}

void Canvas::LayoutAll() {
    static std::vector<Canvas*> roots; // kept: no allocation in steady frames
    GetRootCanvases(roots);
    for (Canvas* c : roots)
        c->Layout();
}

void Canvas::Awake() {
    Layout();
}

void Canvas::OnEnable() {
    RenderPipeline::EnsureInstalled();
    Canvases().Add(this);
    Layout();
}

void Canvas::OnDisable() {
    Canvases().Remove(this);
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

// The search starts at the parent, so the canvas does not count itself. The enabled flag of a
// canvas found above is not looked at.
bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

Camera* Canvas::renderCamera() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    Camera* camera = worldCamera.get();
    if (!camera || camera->IsDestroyed() || !camera->isActiveAndEnabled()) return nullptr;
    return camera;
}

float Canvas::ScaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1.f;
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0.f ? scaleFactor : 1.f;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (renderMode == RenderMode::ScreenSpaceCamera)
        if (Camera* cam = renderCamera()) {
            w = static_cast<float>(cam->pixelWidth());
            h = static_cast<float>(cam->pixelHeight());
        }
    // The floor of 1 keeps a zero or negative reference size out of the division and the
    // logarithm.
    float rw = std::max(referenceResolution.x, 1.f), rh = std::max(referenceResolution.y, 1.f);
    float logWidth = std::log2(w / rw), logHeight = std::log2(h / rh);
    // With reference 1080 x 1920 and a view of 2160 x 1920 the logs are 1 and 0; match 0.5 blends
    // them to 0.5, and 2^0.5 gives about 1.41 pixels a unit.
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, Mathf::Clamp01(matchWidthOrHeight)));
}

Vector2 Canvas::size() const {
    if (renderMode == RenderMode::WorldSpace) {
        RectTransform* rt = rectTransform();
        return rt ? rt->rect().size() : Vector2{};
    }
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (Camera* cam = renderCamera()) {
        w = static_cast<float>(cam->pixelWidth());
        h = static_cast<float>(cam->pixelHeight());
    }
    return Vector2{w, h} / ScaleFactor();
}

void Canvas::Layout() {
    if (IsDestroyed()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) {
        rt->ApplyLayout();
        return;
    }
    Vector2 units = size();
    // SetSizeDelta lays out the whole subtree, so an unchanged size skips it; the ApplyLayout at
    // the end still runs once.
    if (rt->sizeDelta() != units) rt->SetSizeDelta(units);
    Vector3 position;
    Quaternion rotation;
    float unit = 1.f; // world size of one canvas unit
    if (Camera* cam = renderCamera()) {
        const Transform& ct = cam->transform();
        rotation = ct.rotation();
        position = ct.position() + ct.forward() * planeDistance;
        // The height of the view at the plane: a 60 degree field of view at distance 100 gives
        // about 115.5 world units, so a canvas 1920 units high gets a unit of about 0.06.
        float worldHeight = cam->orthographic
                                ? 2.f * cam->orthographicSize
                                : 2.f * planeDistance * std::tan(cam->fieldOfView * Mathf::Deg2Rad * 0.5f);
        unit = units.y > 0.f ? worldHeight / units.y : 1.f;
    } else {
        // As an overlay, one world unit is one pixel, which lets the raycaster use world corners
        // as screen points.
        position = {Screen::width() * 0.5f, Screen::height() * 0.5f, 0.f};
        unit = ScaleFactor();
    }
    if (rt->position() != position) rt->SetPosition(position);
    if (!(rt->rotation() == rotation)) rt->SetRotation(rotation);
    Transform* parent = rt->parent();
    Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
    // Dividing by the parent's scale makes the world scale come out as `unit`; a zero parent scale
    // is left out of the division.
    auto safe = [](float s, float p) { return p != 0.f ? s / p : s; };
    Vector3 local{safe(unit, parentScale.x), safe(unit, parentScale.y), safe(unit, parentScale.z)};
    if (rt->localScale() != local) rt->SetLocalScale(local);
    rt->ApplyLayout();
}

} // namespace engine
