// engine/physics/collider.h
// Shapes for the physics queries of engine/physics/physics.h: a sphere, a box and a vertical
// cylinder (along the object's own up axis) on a game object. Nothing moves, collides or
// simulates them; they only answer overlap and ray queries.
// A collider takes part while it is enabled on an active object; the queries report colliders in
// creation order. A destroyed object's colliders leave at its end-of-frame destruction. The world
// shape follows the object's current world position, rotation and lossy scale (under a rotated,
// non-uniformly scaled parent it is the unskewed approximation, as on the platform).
// Units: world units; centre and sizes are local to the object and scaled with it.
//   auto* c = cell->AddComponent<CylinderCollider>();
//   c->SetRadius(0.5f);
//   c->SetHeight(0.25f);
#pragma once

#include "engine/component.h"
#include "engine/quaternion.h"
#include "engine/vector3.h"

namespace engine {

// A collider placed in the world: what the queries test against.
struct ColliderShape {
    enum class Kind { Sphere, Box, Cylinder };
    Kind kind = Kind::Sphere;
    Vector3 centre;      // world
    Quaternion rotation; // world
    Vector3 extents;     // sphere (r, r, r); box half sizes; cylinder (r, half height, r)
};

class Collider : public Component {
public:
    ~Collider() override;

    Vector3 center() const { return _center; }
    void SetCenter(Vector3 local);

    virtual ColliderShape worldShape() const = 0;

protected:
    // Shape setters call it so the queries rebuild their cached world shapes.
    void ShapeChanged();

private:
    void OnEnable() final;
    void OnDisable() final;

    Vector3 _center;
    bool _registered = false;
};

class SphereCollider final : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);

    ColliderShape worldShape() const override;

private:
    float _radius = 0.5f;
};

class BoxCollider final : public Collider {
public:
    Vector3 size() const { return _size; }
    void SetSize(Vector3 size);

    ColliderShape worldShape() const override;

private:
    Vector3 _size = Vector3::one();
};

class CylinderCollider final : public Collider {
public:
    float radius() const { return _radius; }
    void SetRadius(float radius);
    float height() const { return _height; } // along the object's up axis, centred on center()
    void SetHeight(float height);

    ColliderShape worldShape() const override;

private:
    float _radius = 0.5f;
    float _height = 1.f;
};

} // namespace engine
