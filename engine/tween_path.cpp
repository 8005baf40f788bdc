/*
 * Builds a Catmull-Rom curve through a list of points and finds positions on it by distance
 * travelled. The constructor samples the curve into a table of running lengths. PointAt looks up
 * the sample before the wanted distance, then refines between samples with Evaluate.
 */
#include "engine/tween_path.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

CatmullRomPath::CatmullRomPath(std::vector<Vector3> points, int resolution)
    : _points(std::move(points)), _resolution(std::max(1, resolution)) {
    if (_points.size() < 2) return;
    int segments = static_cast<int>(_points.size()) - 1;
    // Four points at resolution 10 make 3 segments, 30 samples and 31 table entries, the first
    // being 0.
    int samples = segments * _resolution;
    _distances.reserve(samples + 1);
    _distances.push_back(0.f);
    Vector3 previous = _points.front();
    for (int i = 1; i <= samples; ++i) {
        Vector3 p = Evaluate(static_cast<float>(i) / _resolution);
        _length += Vector3::Distance(previous, p);
        _distances.push_back(_length);
        previous = p;
    }
}

// Needs at least two points. The whole part of s picks the segment: 1.25 is a quarter of the way
// from point 1 to point 2.
Vector3 CatmullRomPath::Evaluate(float s) const {
    int last = static_cast<int>(_points.size()) - 1;
    // At the very end the last segment is kept with u = 1, which gives the last point.
    int i = std::clamp(static_cast<int>(std::floor(s)), 0, last - 1);
    float u = s - static_cast<float>(i);
    // The end segments lack an outer neighbour, so the end point stands in for it.
    const Vector3& p0 = _points[std::max(i - 1, 0)];
    const Vector3& p1 = _points[i];
    const Vector3& p2 = _points[i + 1];
    const Vector3& p3 = _points[std::min(i + 2, last)];
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.f + (p2 - p0) * u + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * u2 +
            (p1 * 3.f - p0 - p2 * 3.f + p3) * u3) *
           0.5f;
}

Vector3 CatmullRomPath::PointAt(float fraction) const {
    if (_points.empty()) return Vector3::zero();
    if (_points.size() == 1 || fraction <= 0.f) return _points.front();
    if (fraction >= 1.f || _length <= 0.f) return _points.back();
    float distance = fraction * _length;
    // With distances 0, 2 and 5, a distance of 3 finds the 5, so i is 1 and 1 unit remains.
    auto next = std::upper_bound(_distances.begin(), _distances.end(), distance);
    assert(next != _distances.begin() && next != _distances.end());
    size_t i = static_cast<size_t>(next - _distances.begin()) - 1;
    // Between two samples the curve's own speed varies; find the parameter whose point lies the
    // wanted distance from the sample, so equal steps of time stay equal steps in space.
    float want = distance - _distances[i];
    Vector3 from = Evaluate(static_cast<float>(i) / _resolution);
    float lo = 0.f, hi = 1.f;
    // Twelve halvings narrow the range to 1/4096 of a sample step.
    for (int k = 0; k < 12; ++k) {
        float mid = (lo + hi) * 0.5f;
        if (Vector3::Distance(from, Evaluate((static_cast<float>(i) + mid) / _resolution)) < want) lo = mid;
        else hi = mid;
    }
    return Evaluate((static_cast<float>(i) + (lo + hi) * 0.5f) / _resolution);
}

} // namespace engine
