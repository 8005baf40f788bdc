/*
 * Computes world transforms on demand by walking up the parents; nothing is cached, so a world
 * read costs one step per ancestor. World setters convert into the parent's space and end in the
 * local setters, which reject destroyed objects and raise a shared change counter. The hierarchy
 * is held by the game objects: a parent owns its children, the runtime holds the roots, and
 * SetParent moves that ownership.
 */
#include "engine/transform.h"

#include <algorithm>
#include <limits>

#include "engine/runtime.h"

namespace engine {
namespace {

// One count for all transforms; a caller that remembers the value can tell whether any of them was
// changed since.
uint64_t g_changeCount = 0;

// A zero divisor gives zero, not infinity or NaN: (4, 5, 6) by (2, 0, 1) is (2, 0, 6).
Vector3 Divide(Vector3 a, Vector3 b) {
    auto safe = [](float x, float y) { return y == 0.f ? 0.f : x / y; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}

} // namespace

uint64_t Transform::ChangeCount() {
    return g_changeCount;
}

void Transform::SetLocalPosition(Vector3 p) {
    ThrowIfDestroyed();
    _localPosition = p;
    ++g_changeCount;
}

void Transform::SetLocalRotation(Quaternion q) {
    ThrowIfDestroyed();
    // Normalized on each store, so rounding errors do not build up over repeated Rotate calls.
    _localRotation = q.normalized();
    ++g_changeCount;
}

void Transform::SetLocalScale(Vector3 s) {
    ThrowIfDestroyed();
    _localScale = s;
    ++g_changeCount;
}

Transform* Transform::parent() const {
    GameObject& go = gameObject();
    return go._parent ? go._parent->_transform : nullptr;
}

// Scale, then rotate, then move, then the same in each ancestor. At position (10, 0, 0) with scale
// 2 and no rotation, (1, 0, 0) becomes (12, 0, 0).
Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 inParent = _localPosition + _localRotation * Vector3::Scale(_localScale, local);
    Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, outermost ancestor first: 12 becomes (12 - 10) / 2 = 1. An
// axis scaled to zero cannot be recovered and yields 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Transform* p = parent();
    Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    return Divide(Quaternion::Inverse(_localRotation) * (inParent - _localPosition), _localScale);
}

// The object's own rotation and scale do not move its origin, so only the ancestors are applied.
Vector3 Transform::position() const {
    Transform* p = parent();
    return p ? p->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 world) {
    Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quaternion world) {
    Transform* p = parent();
    SetLocalRotation(p ? Quaternion::Inverse(p->rotation()) * world : world);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// Multiplies axis by axis and ignores rotations, so it is inexact when a rotated child sits under
// an unevenly scaled parent.
Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), _localScale) : _localScale;
}

// Multiplying on the right turns about the object's own axes; RotateWorld multiplies on the left
// for the world's axes.
void Transform::Rotate(Vector3 eulerDegrees) {
    SetLocalRotation(_localRotation * Quaternion::Euler(eulerDegrees));
}

void Transform::RotateWorld(Vector3 eulerDegrees) {
    SetRotation(Quaternion::Euler(eulerDegrees) * rotation());
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    SetRotation(Quaternion::LookRotation(worldTarget - position(), worldUp));
}

void Transform::SetParent(Transform* newParent, WorldPositionStays stays) {
    GameObject& self = gameObject();
    if (newParent) newParent->ThrowIfDestroyed();
    if (newParent == parent()) return;
    if (newParent && (newParent == this || newParent->IsChildOf(this))) return; // would make a cycle

    // Read before relinking, since these getters walk the parent links changed below.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    bool wasActive = self.activeInHierarchy();

    Runtime& runtime = Runtime::Current();
    // Holds the object while it belongs to neither the old parent nor the new one.
    std::shared_ptr<GameObject> owned;
    if (GameObject* oldParent = self._parent) {
        auto& siblings = oldParent->_children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == &self; });
        owned = std::move(*it);
        siblings.erase(it);
    } else {
        owned = runtime.RemoveRoot(&self);
    }
    if (newParent) {
        GameObject& p = newParent->gameObject();
        self._parent = &p;
        p._children.push_back(std::move(owned));
    } else {
        self._parent = nullptr;
        runtime.AddRoot(std::move(owned));
    }

    if (stays == WorldPositionStays::Yes) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one();
        // World scale 3 under a parent of scale 2 gives local 1.5.
        SetLocalScale(Divide(worldScale, parentScale));
    }
    // Needed when the local values are kept: no setter ran, yet the world pose may have changed.
    ++g_changeCount;

    // Notified last, when links and pose are final, and only if the new ancestors changed the
    // effective active state.
    bool isActive = self.activeInHierarchy();
    if (wasActive != isActive) {
        if (isActive)
            runtime.OnActivated(&self);
        else
            runtime.OnDeactivated(&self);
    }
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent())
        t = p;
    return const_cast<Transform*>(t);
}

int Transform::childCount() const {
    return static_cast<int>(gameObject()._children.size());
}

Transform* Transform::GetChild(int index) const {
    auto& children = gameObject()._children;
    if (index < 0 || index >= static_cast<int>(children.size()))
        throw std::out_of_range("Transform child index out of bounds");
    return children[index]->_transform;
}

int Transform::GetSiblingIndex() const {
    GameObject& self = gameObject();
    if (!self._parent) return 0;
    auto& siblings = self._parent->_children;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &self) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject& self = gameObject();
    if (!self._parent) return;
    auto& siblings = self._parent->_children;
    int current = GetSiblingIndex();
    // Four children allow 0 to 3, so the huge index from SetAsLastSibling becomes 3.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    auto owned = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    // The index is the final place after removal: moving A to 2 in A, B, C, D gives B, C, A, D.
    siblings.insert(siblings.begin() + index, std::move(owned));
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

// Descends one name per slash and takes the first live match at each level without backtracking,
// so a later sibling of the same name is not tried. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        Transform* next = nullptr;
        for (auto& child : current->gameObject()._children)
            if (!child->IsDestroyed() && child->name == part) {
                next = child->_transform;
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

void Transform::DetachChildren() {
    // Each SetParent call removes the first child, so index 0 is the next one until none remain.
    while (childCount() > 0)
        GetChild(0)->SetParent(nullptr);
}

} // namespace engine
