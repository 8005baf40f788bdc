// engine/render/trail_renderer.h
// A ribbon that follows its object: positions are recorded once a frame (after LateUpdate) while
// `emitting`, each living `time` seconds of scaled time, drawn facing the camera with a width
// from startWidth (head) to endWidth (tail) and coloured by `colorGradient` from head (0) to
// tail (1). Clear() drops the recorded positions (after a teleport, say).
//   auto* trail = carrier->AddComponent<TrailRenderer>();
//   trail->time = 0.35f; trail->startWidth = 0.3f;
//   trail->colorGradient = piece->gradient;
#pragma once

#include <vector>

#include "engine/gradient.h"
#include "engine/render/renderer.h"
#include "engine/vector3.h"

namespace engine {

class TrailRenderer final : public Renderer {
public:
    float time = 0.5f;        // seconds a point lives
    float startWidth = 0.25f; // world units at the head
    float endWidth = 0.f;     // at the tail
    float minVertexDistance = 0.05f;
    Gradient colorGradient;
    bool emitting = true;
    bool additive = false;

    void Clear();
    int positionCount() const { return static_cast<int>(_points.size()); }
    // Oldest first; the last is the head.
    Vector3 GetPosition(int index) const { return _points[index].position; }
    // 0 at the head .. 1 at the tail, by age.
    float AgeFraction(int index) const;

    static const std::vector<TrailRenderer*>& All();
    static void StepAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Point {
        Vector3 position;
        double birth;
    };
    void Step();
    std::vector<Point> _points;
};

} // namespace engine
