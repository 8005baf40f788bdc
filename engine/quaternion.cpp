/*
 * Builds, blends and measures rotations held as unit quaternions. Euler composes three AngleAxis
 * turns and eulerAngles undoes that same Y * X * Z order, so the two must change together. Slerp
 * and RotateTowards both end in SlerpUnclamped, and RotateTowards takes its step from Angle.
 * Degenerate input such as a zero axis or direction gives the identity instead of NaN.
 */
#include "engine/quaternion.h"

#include <algorithm>
#include <cmath>

#include "engine/mathf.h"

namespace engine {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.f) return identity();
    // A quaternion stores the half angle: 90 degrees about up uses sin and cos of 45, giving (0,
    // 0.707, 0, 0.707).
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) * AngleAxis(z, Vector3::forward());
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vector3 q{x, y, z};
    Vector3 t = Vector3::Cross(q, v) * 2.f;
    return v + t * w + Vector3::Cross(q, t);
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-12f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.f) return identity();
    Vector3 r = Vector3::Cross(up, f).normalized();
    if (r.sqrMagnitude() == 0.f) {
        // Looking straight along up: pick any right angle.
        r = Vector3::Cross(Vector3::forward(), f).normalized();
        if (r.sqrMagnitude() == 0.f) r = Vector3::right();
    }
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix columns: r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times a component known to be large, so s stays at about 2 or
    // more. Using the first formula near a half turn, where w is close to 0, would divide by
    // almost nothing.
    if (trace > 0.f) {
        float s = std::sqrt(trace + 1.f) * 2.f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.f + m00 - m11 - m22) * 2.f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.f + m11 - m00 - m22) * 2.f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.f + m22 - m00 - m11) * 2.f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = from.normalized(), b = to.normalized();
    float d = Vector3::Dot(a, b);
    if (d > 0.999999f) return identity();
    // Opposite vectors have a zero cross product, so a perpendicular axis is made from right, or
    // from up when a lies along X.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.f, axis);
    }
    // The cross product has length sin and w is 1 + cos; normalising the pair yields the half
    // angle without trigonometry. At 90 degrees both are 1 and become 0.707.
    Vector3 c = Vector3::Cross(a, b);
    return Quaternion{c.x, c.y, c.z, 1.f + d}.normalized();
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // q and -q are the same rotation, so flipping b takes the shorter arc.
    if (d < 0.f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal inputs would make sin(theta) vanish in the division below, so they are mixed
    // linearly. This also keeps a dot product rounded above 1 out of acos.
    if (d > 0.9995f) {
        Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return q.normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1.f - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::min(std::fabs(Dot(a, b)), 1.f);
    // Differences under about 0.16 degrees read as exactly 0, which lets RotateTowards land on its
    // target without dividing by zero.
    return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.f) return to;
    return SlerpUnclamped(from, to, std::min(1.f, maxDegrees / angle));
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Y * X * Z: pitch from the matrix entry m12, then yaw and roll.
    Quaternion q = normalized();
    float m12 = 2.f * (q.y * q.z - q.w * q.x);
    float pitch, yaw, roll;
    if (std::fabs(m12) < 0.99999f) {
        pitch = std::asin(-m12);
        yaw = std::atan2(2.f * (q.x * q.z + q.w * q.y), 1.f - 2.f * (q.x * q.x + q.y * q.y));
        roll = std::atan2(2.f * (q.x * q.y + q.w * q.z), 1.f - 2.f * (q.x * q.x + q.z * q.z));
    } else {
        // Gimbal lock: fold roll into yaw.
        pitch = m12 < 0.f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
        // At pitch +90 only yaw minus roll can be recovered: Euler(90, 30, 10) comes back as about
        // (90, 20, 0).
        yaw = std::atan2(-2.f * (q.x * q.z - q.w * q.y), 1.f - 2.f * (q.y * q.y + q.z * q.z));
        roll = 0.f;
    }
    auto wrap = [](float radians) {
        // fmod keeps the sign, so -30 becomes 330.
        float d = std::fmod(radians * Mathf::Rad2Deg, 360.f);
        if (d < 0.f) d += 360.f;
        if (d >= 359.9999f) d = 0.f;
        return d;
    };
    return {wrap(pitch), wrap(yaw), wrap(roll)};
}

} // namespace engine
