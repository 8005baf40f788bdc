// engine/physics/rigidbody.h
// A body's motion values, kept for code that reads and sets them (velocity utilities). Nothing
// simulates or integrates them: an object with a Rigidbody moves only when its transform is set.
// Units: world units per second; angular velocity in radians per second about each world axis.
//   auto* rb = go->AddComponent<Rigidbody>();
//   rb->velocity = Vector3::forward() * 8.f;
#pragma once

#include "engine/component.h"
#include "engine/vector3.h"

namespace engine {

class Rigidbody final : public Component {
public:
    Vector3 velocity;
    Vector3 angularVelocity;
    bool isKinematic = false;
};

} // namespace engine
