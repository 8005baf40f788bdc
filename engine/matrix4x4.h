// engine/matrix4x4.h
// A 4x4 float matrix, column-major (m[column][row]) as OpenGL takes it, for the renderer and the
// camera. It does not replace Transform: game code moves objects through transforms and reads
// matrices only when it projects points. Left-handed like the world: view space looks down +Z.
//   Matrix4x4 model = Matrix4x4::TRS(position, rotation, scale);
//   Vector3 world = model.MultiplyPoint(Vector3::zero());
#pragma once

#include "engine/quaternion.h"
#include "engine/vector3.h"

namespace engine {

struct Vector4 {
    float x = 0.f, y = 0.f, z = 0.f, w = 0.f;
};

struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    // Projections into OpenGL clip space (depth -1 at near, +1 at far) from a +Z-forward view.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector4 operator*(Vector4 v) const;
    // Points take the translation (and the projective divide); vectors do not.
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    // A general inverse; a singular matrix gives the identity.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    const float* data() const { return &m[0][0]; }
    bool operator==(const Matrix4x4&) const = default; // exact, element by element
};

} // namespace engine
