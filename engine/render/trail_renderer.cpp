/*
 * Keeps the points of each moving object's trail, oldest first. StepAll, called once a frame by
 * the pipeline, drops expired points and updates the head; the pipeline then reads points and ages
 * to build the ribbon.
 */
#include "engine/render/trail_renderer.h"

#include "engine/render/component_list.h"
#include "engine/render/render_pipeline.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace engine {
namespace {

ComponentList<TrailRenderer>& Trails() {
    static ComponentList<TrailRenderer> list;
    return list;
}

} // namespace

const std::vector<TrailRenderer*>& TrailRenderer::All() {
    return Trails().items();
}

void TrailRenderer::OnEnable() {
    RenderPipeline::EnsureInstalled();
    Trails().Add(this);
}

void TrailRenderer::OnDisable() {
    Trails().Remove(this);
}

void TrailRenderer::Clear() {
    _points.clear();
}

float TrailRenderer::AgeFraction(int index) const {
    // Also avoids dividing by zero.
    if (time <= 0.f) return 1.f;
    float age = static_cast<float>(Time::timeAsDouble() - _points[index].birth);
    return age <= 0.f ? 0.f : (age >= time ? 1.f : age / time);
}

void TrailRenderer::Step() {
    double now = Time::timeAsDouble();
    // The head is always where the object is now; older points stay where they were dropped.
    std::erase_if(_points, [&](const Point& p) { return now - p.birth > time; });
    // Comes after the expiry, so a trail that stops emitting still fades out.
    if (!emitting) return;
    Vector3 head = transform().position();
    float minSqr = minVertexDistance * minVertexDistance;
    // The head slides until it is far enough from the point before it. With a distance of 0.1 and
    // that point at 0, a head at 0.09 is replaced; at 0.12 a new point is added.
    if (_points.size() >= 2 && (_points[_points.size() - 2].position - head).sqrMagnitude() < minSqr) {
        _points.back() = {head, now};
        return;
    }
    if (!_points.empty() && (_points.back().position - head).sqrMagnitude() < 1e-12f) {
        _points.back().birth = now;
        return;
    }
    _points.push_back({head, now});
}

void TrailRenderer::StepAll() {
    for (TrailRenderer* trail : Trails().items())
        if (!trail->IsDestroyed()) trail->Step();
}

} // namespace engine
