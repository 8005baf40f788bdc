// framework/static/extensions/transform_extensions.h
// Resets of a transform. The position is reset in world space (under a moved parent the object goes
// to the world origin, not the parent's), rotation and scale relative to the parent.
//   TransformExtensions::ResetTransformation(item.transform());
#pragma once

#include "engine/quaternion.h"
#include "engine/transform.h"
#include "engine/vector3.h"

namespace Pelta::TransformExtensions {

inline void ResetPosition(engine::Transform& transform) {
    transform.SetPosition(engine::Vector3::zero());
}
inline void ResetRotation(engine::Transform& transform) {
    transform.SetLocalRotation(engine::Quaternion::identity());
}
inline void ResetScale(engine::Transform& transform) {
    transform.SetLocalScale(engine::Vector3::one());
}

inline void ResetTransformation(engine::Transform& transform) {
    ResetPosition(transform);
    ResetRotation(transform);
    ResetScale(transform);
}

} // namespace Pelta::TransformExtensions
