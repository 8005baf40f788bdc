// engine/physics/physics.h
// Scene queries against the colliders of engine/physics/collider.h: which colliders meet a
// sphere, and which a ray crosses. Nothing is simulated. Every query reads the current world
// transforms; world shapes are cached between queries while no transform or collider changes.
// Order: every query reports colliders in creation order, so results are the same on every run.
// RaycastNonAlloc does not sort its hits by distance (as the platform's own non-alloc cast);
// Raycast gives the nearest hit. A ray whose origin lies inside a collider does not hit that
// collider. Touching counts as meeting. Main thread only.
// Returned collider pointers are for immediate use: keep a Ref across a suspension.
//   for (Collider* c : Physics::OverlapSphere(transform().position(), 1.1f)) ...
//   std::array<RaycastHit, 10> hits;
//   int n = Physics::RaycastNonAlloc(Ray(origin, Vector3::back()), hits, 5.f);
#pragma once

#include <limits>
#include <span>
#include <vector>

#include "engine/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/ray.h"
#include "engine/vector3.h"

namespace engine {

struct RaycastHit {
    Ref<Collider> collider; // null in a cleared record
    Vector3 point;          // world
    float distance = 0.f;   // from the ray's origin, world units
};

class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Colliders that meet the sphere, in creation order. A negative radius meets nothing.
    static std::vector<Collider*> OverlapSphere(Vector3 centre, float radius);

    // The nearest hit within maxDistance (ties go to the earlier-created collider).
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity);
    // Writes hits within maxDistance in creation order, at most hits.size() of them (later ones are
    // dropped), and returns how many it wrote. Records past that count are left as they were.
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> hits, float maxDistance = Infinity);

private:
    friend class Collider;
    static void Add(Collider* collider);
    static void Remove(Collider* collider);
    static void ShapesChanged();
};

} // namespace engine
