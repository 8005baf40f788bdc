// engine/ui/rect_transform.h
// The transform of a UI element: a rectangle placed against its parent's rectangle by anchors
// (fractions of the parent, min and max corners), a pivot (the fraction of its own rectangle that
// sits at its position), an anchored position (pivot's offset from the anchor point) and a size
// delta (its size beyond the anchored span). Units: canvas units. It stays a Transform: world
// positions, tweens and re-parenting work as on any object, and moving it by its world position
// moves its anchored position with it. When the parent's rectangle changes (a window resize, a
// new size), the anchored position is kept and the element follows its anchors.
//   auto* rt = go->AddComponent<RectTransform>();     // replaces the object's Transform
//   rt->SetAnchors({1, 1}, {1, 1});                   // the top-right corner
//   rt->SetPivot({1, 1});
//   rt->SetAnchoredPosition({-24, -24});
//   rt->SetSizeDelta({120, 120});
#pragma once

#include "engine/rect.h"
#include "engine/transform.h"
#include "engine/vector2.h"

namespace engine {

enum class RectAxis { Horizontal, Vertical };

class RectTransform final : public Transform {
public:
    Vector2 anchorMin() const { return _anchorMin; }
    Vector2 anchorMax() const { return _anchorMax; }
    Vector2 pivot() const { return _pivot; }
    Vector2 sizeDelta() const { return _sizeDelta; }
    Vector2 anchoredPosition() const;

    void SetAnchorMin(Vector2 anchor);
    void SetAnchorMax(Vector2 anchor);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 pivot);
    void SetSizeDelta(Vector2 size);
    void SetAnchoredPosition(Vector2 position);
    // Fills the parent, inset by `inset` canvas units on every side.
    void Stretch(float inset = 0.f);
    // Gives the rectangle this size along one axis, whatever the anchors.
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);

    // The rectangle in its own space: the pivot is at (0, 0).
    Rect rect() const;
    // World corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 corners[4]) const;

    // Re-applies the anchors of this element and every element below it. The UI pass calls it
    // on each canvas once a frame; setters call it for what they change.
    void ApplyLayout();

private:
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    void SyncReference() const;
    void ApplyChildren();

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.f, 100.f};
    // The anchor point that the local position was last placed against, and for which parent:
    // the anchored position is the local position minus it.
    mutable Vector2 _anchorRef;
    mutable const Transform* _refParent = nullptr;
    mutable bool _refValid = false;
};

} // namespace engine
