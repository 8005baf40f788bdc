// app/prefabs/ui_layout.h
// The two ways the interface templates place a UI object: stretched over its parent (less an
// inset, in canvas units), or a rectangle of a set size at a position from an anchor point,
// centred on it. The parent owns the new object.
//   RectTransform& card = UiLayout::Placed("Card", canvas, {0.5f, 0.5f}, {0, 120}, {900, 520});
//   UiLayout::Stretched("Shade", card);
#pragma once

#include <string>

#include "engine/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/vector2.h"

namespace UiLayout {

engine::RectTransform& Stretched(const std::string& name, engine::Transform& parent, float inset = 0.f);
engine::RectTransform& Placed(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                              engine::Vector2 position, engine::Vector2 size);

} // namespace UiLayout
