/*
 * Turns each collider's local size and its object's transform into a world shape, and tells
 * Physics when its cached shapes are stale. Enabling puts the collider in the query list,
 * disabling or destruction takes it out, and the setters report a change only while it is listed.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/physics.h"
#include "engine/transform.h"

namespace engine {
namespace {

Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

} // namespace

Collider::~Collider() {
    // Normally OnDisable has run; this covers a component dropped without its handlers.
    if (_registered) Physics::Remove(this);
}

void Collider::SetCenter(Vector3 local) {
    _center = local;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // An unlisted collider needs no notice: Physics::Add marks the shapes stale when it is
    // enabled.
    if (_registered) Physics::ShapesChanged();
}

void Collider::OnEnable() {
    _registered = true;
    Physics::Add(this);
}

void Collider::OnDisable() {
    // Cleared so that the destructor does not remove the collider a second time.
    _registered = false;
    Physics::Remove(this);
}

void SphereCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

ColliderShape SphereCollider::worldShape() const {
    const Transform& t = transform();
    Vector3 s = Abs(t.lossyScale());
    // The largest axis scales the radius, so the shape stays a sphere: radius 0.5 under scale (1,
    // -3, 2) gives 1.5.
    float r = _radius * std::max({s.x, s.y, s.z});
    return {ColliderShape::Kind::Sphere, t.TransformPoint(center()), t.rotation(), {r, r, r}};
}

void BoxCollider::SetSize(Vector3 size) {
    _size = size;
    ShapeChanged();
}

ColliderShape BoxCollider::worldShape() const {
    const Transform& t = transform();
    return {ColliderShape::Kind::Box, t.TransformPoint(center()), t.rotation(),
            Vector3::Scale(Abs(_size), Abs(t.lossyScale())) * 0.5f};
}

void CylinderCollider::SetRadius(float radius) {
    _radius = radius;
    ShapeChanged();
}

void CylinderCollider::SetHeight(float height) {
    _height = height;
    ShapeChanged();
}

ColliderShape CylinderCollider::worldShape() const {
    const Transform& t = transform();
    Vector3 s = Abs(t.lossyScale());
    // The wider of x and z keeps the cross-section round; y scales only the height, so height 1
    // under a y scale of 4 gives a half height of 2.
    float r = _radius * std::max(s.x, s.z);
    return {ColliderShape::Kind::Cylinder,
            t.TransformPoint(center()),
            t.rotation(),
            {r, std::fabs(_height) * s.y * 0.5f, r}};
}

} // namespace engine
