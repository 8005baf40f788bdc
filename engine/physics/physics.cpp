/*
 * Answers overlap and ray queries by testing every enabled collider in turn, with no spatial
 * index. Colliders enter and leave one shared list through Add and Remove; a query first refreshes
 * the cached world shapes if a collider or pose has changed, then moves its point or ray into each
 * shape's own frame, where the shape is centred and axis-aligned. Rays go through Cast to one
 * solver per kind, while spheres use a distance test behind a cheap bounding check.
 */
#include "engine/physics/physics.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine/transform.h"

namespace engine {
namespace {

using Kind = ColliderShape::Kind;

struct Entry {
    // Not owned: the collider must be removed before it is destroyed, which its destructor sees
    // to.
    Collider* collider;
    ColliderShape shape;
    float bound = 0.f; // radius of a sphere about shape.centre holding the whole shape
};

struct World {
    std::vector<Entry> entries; // by creation order
    uint64_t version = 1;       // bumped when the set of colliders or a shape value changes
    // Starts unequal to version, so the first query builds the shapes.
    uint64_t builtVersion = 0;
    uint64_t builtPoses = 0;
};

World& TheWorld() {
    static World world;
    return world;
}

float BoundingRadius(const ColliderShape& s) {
    switch (s.kind) {
    case Kind::Sphere:
        return s.extents.x;
    case Kind::Box:
        // Half the box's diagonal, the distance from its centre to a corner.
        return s.extents.magnitude();
    case Kind::Cylinder:
        // The farthest points are on the rims: radius 3 and half height 4 give 5.
        return std::hypot(s.extents.x, s.extents.y);
    }
    return 0.f;
}

// A search may query many times in one frame with nothing moving in between, so world shapes
// are rebuilt only when some pose or collider changed.
const std::vector<Entry>& CurrentEntries() {
    World& world = TheWorld();
    uint64_t poses = Transform::ChangeCount();
    // Both counters are needed: version covers colliders and their sizes, poses covers transforms.
    // A new entry holds an empty shape until this rebuild fills it.
    if (world.builtVersion != world.version || world.builtPoses != poses) {
        for (Entry& e : world.entries) {
            e.shape = e.collider->worldShape();
            e.bound = BoundingRadius(e.shape);
        }
        world.builtVersion = world.version;
        world.builtPoses = poses;
    }
    return world.entries;
}

// Only shift and rotation are undone. The extents already include the scale, so distances measured
// in this frame are world distances.
Vector3 ToLocal(const ColliderShape& s, Vector3 world) {
    return Quaternion::Inverse(s.rotation) * (world - s.centre);
}

float SqrDistanceToShape(const ColliderShape& s, Vector3 p) {
    switch (s.kind) {
    case Kind::Sphere: {
        float d = std::max(p.magnitude() - s.extents.x, 0.f);
        return d * d;
    }
    case Kind::Box: {
        Vector3 e = s.extents;
        // How far p lies beyond the faces on each axis, zero within them: half sizes (1, 1, 1) and
        // p (3, 0, 2) give (2, 0, 1), a squared distance of 5.
        Vector3 outside{std::max(std::fabs(p.x) - e.x, 0.f), std::max(std::fabs(p.y) - e.y, 0.f),
                        std::max(std::fabs(p.z) - e.z, 0.f)};
        return outside.sqrMagnitude();
    }
    case Kind::Cylinder: {
        float radial = std::max(std::hypot(p.x, p.z) - s.extents.x, 0.f);
        float vertical = std::max(std::fabs(p.y) - s.extents.y, 0.f);
        return radial * radial + vertical * vertical;
    }
    }
    return 0.f;
}

// Entry distance along a unit local ray; none when it misses or starts inside.
std::optional<float> CastSphere(Vector3 o, Vector3 d, float r) {
    // With d of unit length the hits solve t*t + 2*b*t + c = 0, and the smaller root is the entry.
    // From (-3, 0, 0) along +x at radius 1: c = 8, b = -3, disc = 1, so t = 2. A negative t means
    // the sphere is behind.
    float c = o.sqrMagnitude() - r * r;
    if (c < 0.f) return std::nullopt;
    float b = Vector3::Dot(o, d);
    float disc = b * b - c;
    if (disc < 0.f) return std::nullopt;
    float t = -b - std::sqrt(disc);
    if (t < 0.f) return std::nullopt;
    return t;
}

// Intersects the ray's stretches between the three pairs of faces: it is inside the box from the
// last entry to the first exit, and misses when the exit comes first.
std::optional<float> CastBox(Vector3 o, Vector3 d, Vector3 e) {
    float enter = -Physics::Infinity, leave = Physics::Infinity;
    const float origin[3] = {o.x, o.y, o.z}, dir[3] = {d.x, d.y, d.z}, half[3] = {e.x, e.y, e.z};
    for (int i = 0; i < 3; ++i) {
        // Nearly parallel to these faces: dividing would blow up, so the ray either stays between
        // them all along or misses.
        if (std::fabs(dir[i]) < 1e-8f) {
            if (std::fabs(origin[i]) > half[i]) return std::nullopt;
            continue;
        }
        float t1 = (-half[i] - origin[i]) / dir[i], t2 = (half[i] - origin[i]) / dir[i];
        // A ray running in the negative direction meets the far face first, so the pair is put in
        // order.
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
    }
    if (leave < enter || enter < 0.f) return std::nullopt; // a miss, or the origin is inside
    return enter;
}

std::optional<float> CastCylinder(Vector3 o, Vector3 d, float r, float h) {
    float radial = o.x * o.x + o.z * o.z - r * r;
    if (radial < 0.f && std::fabs(o.y) < h) return std::nullopt; // starts inside
    std::optional<float> best;
    auto consider = [&](float t) {
        if (t >= 0.f && (!best || t < *best)) best = t;
    };
    // The side is a circle in x and z, solved like the sphere, but a is the squared horizontal
    // part of d and not 1. The hit counts only within the half height.
    float a = d.x * d.x + d.z * d.z;
    if (a > 1e-12f) {
        float b = o.x * d.x + o.z * d.z;
        float disc = b * b - a * radial;
        if (disc >= 0.f) {
            float t = (-b - std::sqrt(disc)) / a;
            if (std::fabs(o.y + t * d.y) <= h) consider(t);
        }
    }
    if (std::fabs(d.y) > 1e-8f) {
        // The caps catch rays the side test cannot, such as one straight down: from (0, 2, 0) with
        // h = 0.5 the caps give 1.5 and 2.5, and consider keeps 1.5.
        for (float capY : {h, -h}) {
            float t = (capY - o.y) / d.y;
            float x = o.x + t * d.x, z = o.z + t * d.z;
            if (x * x + z * z <= r * r) consider(t);
        }
    }
    return best;
}

std::optional<float> Cast(const ColliderShape& s, const Ray& ray) {
    Quaternion inverse = Quaternion::Inverse(s.rotation);
    Vector3 o = inverse * (ray.origin - s.centre);
    Vector3 d = inverse * ray.direction;
    switch (s.kind) {
    case Kind::Sphere:
        return CastSphere(o, d, s.extents.x);
    case Kind::Box:
        return CastBox(o, d, s.extents);
    case Kind::Cylinder:
        return CastCylinder(o, d, s.extents.x, s.extents.y);
    }
    return std::nullopt;
}

// Calls onHit in list order, not by distance, until it returns false. onHit must not add or remove
// colliders, since the loop walks the live list.
template <class OnHit> void ForEachHit(const Ray& ray, float maxDistance, OnHit&& onHit) {
    // Written as a negated comparison so that a NaN distance is refused along with a negative one.
    if (ray.direction.sqrMagnitude() == 0.f || !(maxDistance >= 0.f)) return;
    for (const Entry& e : CurrentEntries()) {
        std::optional<float> t = Cast(e.shape, ray);
        if (t && *t <= maxDistance && !onHit(e.collider, *t)) return;
    }
}

} // namespace

std::vector<Collider*> Physics::OverlapSphere(Vector3 centre, float radius) {
    std::vector<Collider*> found;
    if (!(radius >= 0.f)) return found;
    for (const Entry& e : CurrentEntries()) {
        float reach = e.bound + radius;
        // Skips shapes whose bounding sphere is out of reach before the costlier exact test: with
        // bound 1 and radius 0.5, centres more than 1.5 apart cannot touch.
        if ((e.shape.centre - centre).sqrMagnitude() > reach * reach) continue;
        if (SqrDistanceToShape(e.shape, ToLocal(e.shape, centre)) <= radius * radius) found.push_back(e.collider);
    }
    return found;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    Collider* nearest = nullptr;
    float nearestDistance = 0.f;
    ForEachHit(ray, maxDistance, [&](Collider* collider, float t) {
        // The strict comparison leaves a tie with the collider earlier in the list. On a miss, hit
        // is left as it was.
        if (!nearest || t < nearestDistance) {
            nearest = collider;
            nearestDistance = t;
        }
        return true;
    });
    if (!nearest) return false;
    hit = {Ref<Collider>(nearest), ray.GetPoint(nearestDistance), nearestDistance};
    return true;
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> hits, float maxDistance) {
    int count = 0;
    // The callback stores a hit before it checks for room, so an empty span must be turned away
    // here.
    if (hits.empty()) return 0;
    ForEachHit(ray, maxDistance, [&](Collider* collider, float t) {
        hits[count++] = {Ref<Collider>(collider), ray.GetPoint(t), t};
        return count < static_cast<int>(hits.size());
    });
    return count;
}

void Physics::Add(Collider* collider) {
    World& world = TheWorld();
    // Sorted by instance ID, so a collider enabled again returns to its old place instead of the
    // end. An entry with the same ID would sit just before this position, which is where the
    // assert looks.
    auto at = std::upper_bound(world.entries.begin(), world.entries.end(), collider->GetInstanceID(),
                               [](uint64_t id, const Entry& e) { return id < e.collider->GetInstanceID(); });
    assert((at == world.entries.begin() || std::prev(at)->collider != collider) && "collider added twice");
    world.entries.insert(at, Entry{collider, {}, 0.f});
    ++world.version;
}

void Physics::Remove(Collider* collider) {
    World& world = TheWorld();
    // Matches by pointer; removing a collider that is not listed erases nothing.
    std::erase_if(world.entries, [&](const Entry& e) { return e.collider == collider; });
    ++world.version;
}

void Physics::ShapesChanged() {
    ++TheWorld().version;
}

} // namespace engine
