// engine/transform.h
// Position, rotation and scale of a game object relative to its parent, and the hierarchy.
// World values are computed from the parent chain on demand. Units: world units and degrees.
//   t.SetParent(table, WorldPositionStays::No);
//   t.SetLocalPosition({0, 0.195f, 0});
//   Vector3 local = table->InverseTransformPoint(hitPoint);
#pragma once

#include <string_view>

#include "engine/component.h"
#include "engine/quaternion.h"
#include "engine/vector3.h"

namespace engine {

enum class WorldPositionStays { No, Yes };

class Transform : public Component {
public:
    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }

    // Rotates by Euler degrees about the object's own axes.
    void Rotate(Vector3 eulerDegrees);
    // Rotates by Euler degrees about the world axes.
    void RotateWorld(Vector3 eulerDegrees);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());

    Transform* parent() const;
    void SetParent(Transform* parent, WorldPositionStays stays = WorldPositionStays::Yes);
    Transform* root() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // A direct child by name, or a path "a/b/c" below this transform; null when none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    void DetachChildren();

    // Counts every pose change; renderers and caches compare it to skip work.
    static uint64_t ChangeCount();

private:
    friend class GameObject;
    friend class Runtime;
    Vector3 _localPosition{};
    Quaternion _localRotation{};
    Vector3 _localScale{1.f, 1.f, 1.f};
};

} // namespace engine
