/*
 * Derives an element's rectangle from its parent's on demand and keeps its local position in step
 * with its anchors. The anchored position is not stored: it is the local position minus
 * _anchorRef, the anchor point last used. When that point moves, ApplyLayout shifts the element by
 * the same amount and goes on to its children, parents first, because a child's rectangle depends
 * on its parent's.
 */
#include "engine/ui/rect_transform.h"

#include "engine/game_object.h"

namespace engine {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

} // namespace

Rect RectTransform::ParentRect() const {
    if (const auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    return {};
}

Rect RectTransform::rect() const {
    Vector2 parentSize = ParentRect().size();
    // With a parent 1000 wide, anchors 0 to 1 and a delta of -40, the width is 960; pivot 0.5 then
    // puts the left edge at -480.
    Vector2 size = Mul(parentSize, _anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    // Between split anchors the pivot picks the point: anchors 0.2 and 0.6 with pivot 0.5 give 0.4
    // of the parent.
    Vector2 anchor = _anchorMin + Mul(_anchorMax - _anchorMin, _pivot);
    return pr.min() + Mul(pr.size(), anchor);
}

void RectTransform::SyncReference() const {
    // After a re-parent the world pose was kept: the anchored position is re-read against the
    // new parent rather than the element jumping.
    const Transform* p = parent();
    // A parent that merely changed size does not refresh the reference, as ApplyLayout needs the
    // old value to work out the shift.
    if (_refValid && p == _refParent) return;
    _anchorRef = AnchorReference();
    _refParent = p;
    _refValid = true;
}

Vector2 RectTransform::anchoredPosition() const {
    SyncReference();
    Vector3 local = localPosition();
    return Vector2{local.x, local.y} - _anchorRef;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    ThrowIfDestroyed();
    SyncReference();
    // Taken afresh even when valid, since the parent may have been resized after the last layout.
    _anchorRef = AnchorReference();
    SetLocalPosition({_anchorRef.x + position.x, _anchorRef.y + position.y, localPosition().z});
}

void RectTransform::ApplyLayout() {
    SyncReference();
    Vector2 ref = AnchorReference();
    if (ref != _anchorRef) {
        Vector3 local = localPosition();
        // If the reference goes from 500 to 600, a local x of 476 becomes 576 and the anchored x
        // stays -24.
        SetLocalPosition({local.x + ref.x - _anchorRef.x, local.y + ref.y - _anchorRef.y, local.z});
        _anchorRef = ref;
    }
    ApplyChildren();
}

void RectTransform::ApplyChildren() {
    int count = childCount();
    for (int i = 0; i < count; ++i)
        if (auto* child = dynamic_cast<RectTransform*>(GetChild(i))) child->ApplyLayout();
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    SetAnchors(anchor, _anchorMax);
}
void RectTransform::SetAnchorMax(Vector2 anchor) {
    SetAnchors(_anchorMin, anchor);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    ThrowIfDestroyed();
    // Must come before the fields change: after a re-parent, the reference would otherwise be read
    // with the new anchors and the shift lost.
    SyncReference();
    _anchorMin = min;
    _anchorMax = max;
    ApplyLayout();
}

void RectTransform::SetPivot(Vector2 pivot) {
    ThrowIfDestroyed();
    SyncReference();
    _pivot = pivot;
    ApplyLayout();
}

void RectTransform::SetSizeDelta(Vector2 size) {
    ThrowIfDestroyed();
    SyncReference();
    _sizeDelta = size;
    ApplyLayout();
}

void RectTransform::Stretch(float inset) {
    SetAnchors({0.f, 0.f}, {1.f, 1.f});
    SetSizeDelta({-2.f * inset, -2.f * inset});
    SetAnchoredPosition({0.f, 0.f});
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float size) {
    Vector2 parentSize = ParentRect().size();
    Vector2 delta = _sizeDelta;
    if (axis == RectAxis::Horizontal)
        delta.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
    else
        delta.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
    SetSizeDelta(delta);
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Rect r = rect();
    corners[0] = TransformPoint({r.x, r.y, 0.f});
    corners[1] = TransformPoint({r.x, r.y + r.height, 0.f});
    corners[2] = TransformPoint({r.x + r.width, r.y + r.height, 0.f});
    corners[3] = TransformPoint({r.x + r.width, r.y, 0.f});
}

} // namespace engine
