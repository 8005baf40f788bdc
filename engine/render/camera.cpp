/*
 * Keeps a registry of cameras and converts points between world, viewport and screen. Cameras join
 * the registry in Awake and leave in OnDestroy, so it also holds disabled ones and its readers
 * must filter. The conversions share PixelRect for the viewport and the object's transform for the
 * pose, which keeps ScreenToWorldPoint the inverse of WorldToScreenPoint.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/mathf.h"
#include "engine/render/component_list.h"
#include "engine/runtime.h"
#include "engine/screen.h"
#include "engine/transform.h"

namespace engine {
namespace {

ComponentList<Camera>& Cameras() {
    static ComponentList<Camera> list;
    return list;
}

// The instance id breaks ties because std::sort does not keep the order of equal elements.
bool ByDepth(const Camera* a, const Camera* b) {
    if (a->depth != b->depth) return a->depth < b->depth;
    return a->GetInstanceID() < b->GetInstanceID();
}

} // namespace

void Camera::Awake() {
    Cameras().Add(this);
}

void Camera::OnDestroy() {
    Cameras().Remove(this);
}

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* camera : Cameras().items())
        if (camera->isMainCamera && !camera->IsDestroyed() && camera->isActiveAndEnabled() &&
            (!best || camera->GetInstanceID() < best->GetInstanceID()))
            best = camera;
    // The search below needs a running Runtime, so without one the answer is null.
    if (best || !Runtime::Exists()) return best;
    // A camera whose object has not woken yet (read from an earlier Awake) is found by a search.
    for (Camera* camera : FindObjectsOfType<Camera>())
        if (camera->isMainCamera && camera->enabled()) return camera;
    return nullptr;
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* camera : Cameras().items())
        if (!camera->IsDestroyed() && camera->isActiveAndEnabled()) out.push_back(camera);
    std::sort(out.begin(), out.end(), ByDepth);
}

Rect Camera::PixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Both edges are clamped, not the size: x 0.5 with width 0.8 on a 1000 pixel screen gives 500
    // to 1000. The one pixel minimum below keeps aspect() from dividing by zero.
    float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
    return {x0 * w, y0 * h, std::max((x1 - x0) * w, 1.f), std::max((y1 - y0) * h, 1.f)};
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(PixelRect().width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(PixelRect().height));
}

float Camera::aspect() const {
    Rect r = PixelRect();
    return r.width / r.height;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Scale is fixed at one so that scaling the camera's object does not distort the view.
    return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    float a = aspect();
    if (orthographic) {
        float h = orthographicSize;
        return Matrix4x4::Ortho(-h * a, h * a, -h, h, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, a, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 view = worldToCameraMatrix().MultiplyPoint(world);
    Vector4 clip = projectionMatrix() * Vector4{view.x, view.y, view.z, 1.f};
    // A point in the camera's own plane has w = 0 in perspective; the tiny substitute avoids the
    // division by zero.
    float w = clip.w != 0.f ? clip.w : 1e-6f;
    // z is the view distance, not clip depth, so that the result can be fed back to
    // ScreenToWorldPoint.
    return {(clip.x / w + 1.f) * 0.5f, (clip.y / w + 1.f) * 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Rect r = PixelRect();
    Vector3 v = WorldToViewportPoint(world);
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Rect r = PixelRect();
    // Pixels become -1..1 across the viewport. On a full 800x600 screen with orthographicSize 5,
    // the point (800, 300) gives nx = 1, ny = 0 and a local x of 5 * 1.333 = 6.67.
    float nx = (screen.x - r.x) / r.width * 2.f - 1.f;
    float ny = (screen.y - r.y) / r.height * 2.f - 1.f;
    const Transform& t = transform();
    Quaternion q = t.rotation();
    Vector3 local;
    if (orthographic) {
        local = {nx * orthographicSize * aspect(), ny * orthographicSize, screen.z};
    } else {
        float tanHalf = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
        local = {nx * tanHalf * aspect() * screen.z, ny * tanHalf * screen.z, screen.z};
    }
    return t.position() + q * local;
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    // The incoming z is ignored. Orthographic rays run parallel from the near plane; perspective
    // rays fan out from the camera position, so nearClipPlane must not be 0 there, or the
    // direction would be zero.
    Vector3 nearPoint = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    if (orthographic) return Ray(nearPoint, transform().forward());
    return Ray(nearPoint, nearPoint - transform().position());
}

} // namespace engine
