// engine/tween_path.h
// A Catmull-Rom curve through a list of points, measured so that it can be travelled at constant
// speed: each segment is sampled a fixed number of times and positions are looked up by the
// distance along those samples. The end points are their own outer control points, so a path of
// two points is a straight line. It only computes; Tween::Path moves a transform along it.
//   CatmullRomPath path({start, lift, landing});
//   float seconds = path.Length() / 8.f;        // 8 units a second
//   Vector3 p = path.PointAt(0.5f);             // half way along, by length
#pragma once

#include <vector>

#include "engine/vector3.h"

namespace engine {

class CatmullRomPath {
public:
    static constexpr int DefaultResolution = 10; // samples a segment

    CatmullRomPath() = default;
    explicit CatmullRomPath(std::vector<Vector3> points, int resolution = DefaultResolution);

    // The length of the sampled curve, in world units.
    float Length() const { return _length; }
    // The point at this share of the length (0 the first point, 1 the last); outside 0..1 the
    // ends hold, so an overshooting ease does not leave the path.
    Vector3 PointAt(float fraction) const;
    const std::vector<Vector3>& points() const { return _points; }

private:
    // The curve at parameter s in [0, segment count]: segment floor(s), local s - floor(s).
    Vector3 Evaluate(float s) const;

    std::vector<Vector3> _points;
    std::vector<float> _distances; // distance along the curve at each sample
    int _resolution = DefaultResolution;
    float _length = 0.f;
};

} // namespace engine
