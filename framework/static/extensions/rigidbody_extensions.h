// framework/static/extensions/rigidbody_extensions.h
// Velocity edits that keep one of speed or direction. A direction (or velocity) shorter than
// 0.00001 counts as none, so the result is zero rather than a division by almost nothing.
//   RigidbodyExtensions::ChangeDirection(*rb, Vector3::up());      // same speed, now upward
//   RigidbodyExtensions::NormalizeVelocity(*rb, 8.f);              // same heading, 8 units/s
#pragma once

#include "engine/physics/rigidbody.h"
#include "engine/vector3.h"

namespace Pelta::RigidbodyExtensions {

inline void ChangeDirection(engine::Rigidbody& rb, engine::Vector3 direction) {
    rb.velocity = direction.normalized() * rb.velocity.magnitude();
}

inline void NormalizeVelocity(engine::Rigidbody& rb, float magnitude) {
    rb.velocity = rb.velocity.normalized() * magnitude;
}

} // namespace Pelta::RigidbodyExtensions
