// engine/physics/ray.h
// A half-line in world space for physics casts: an origin and a unit direction. It owns nothing.
// Units: world units.
//   Ray ray(transform().position(), Vector3::back());   // the direction is normalised here
//   Vector3 twoAhead = ray.GetPoint(2.f);
#pragma once

#include "engine/vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward(); // unit length

    Ray() = default;
    // A zero direction stays zero, and such a ray hits nothing.
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
