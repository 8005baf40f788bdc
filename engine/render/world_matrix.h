// engine/render/world_matrix.h
// The matrix from an object's local space to the world, from its transform and its parents'
// (position, rotation, scale), as the renderer and the UI use it.
//   Matrix4x4 m = LocalToWorld(renderer->transform());
#pragma once

#include "engine/matrix4x4.h"
#include "engine/transform.h"

namespace engine {

inline Matrix4x4 LocalToWorld(const Transform& t) {
    Matrix4x4 local = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    const Transform* parent = t.parent();
    return parent ? LocalToWorld(*parent) * local : local;
}

} // namespace engine
