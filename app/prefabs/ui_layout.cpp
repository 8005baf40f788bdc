/*
 * Creates a named object under a parent, sets its rectangle and returns it, so the caller can add
 * graphics and components.
 */
#include "app/prefabs/ui_layout.h"

#include "engine/game_object.h"

using namespace engine;

namespace UiLayout {

RectTransform& Stretched(const std::string& name, Transform& parent, float inset) {
    auto* rect = GameObject::Create(name, &parent)->AddComponent<RectTransform>();
    rect->Stretch(inset);
    return *rect;
}

RectTransform& Placed(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size) {
    auto* rect = GameObject::Create(name, &parent)->AddComponent<RectTransform>();
    // With both anchors on one point, the size delta is the full size, whatever the parent's size.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return *rect;
}

} // namespace UiLayout
