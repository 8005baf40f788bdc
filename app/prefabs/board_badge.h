// app/prefabs/board_badge.h
// A small round badge over a thing on the board (a special cell's count, the blocked mark): a
// world canvas that faces the camera and is drawn over the whole scene, so no stack in front of
// it hides it. Badges are sized to sit inside their cell on screen, so neighbours never overlap.
// The parent owns the badge.
//   engine::RectTransform& face = BoardBadge::Add(box, {0.f, 0.6f, 0.f}, BoardBadge::Upright::Yes);
//   box->text = Ref<Text>(&BoardBadge::Count(face));
#pragma once

#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace BoardBadge {

constexpr float Diameter = 0.56f; // world units; cells stand 1 apart

// Keeps facing the camera while the table under it turns.
enum class Upright { No, Yes };

// The badge's dark round face under `parent`, ready for content.
engine::RectTransform& Add(engine::GameObject& parent, engine::Vector3 localPosition, Upright upright);
// A white number filling the face, drawn smaller when it has more digits.
engine::Text& Count(engine::RectTransform& face);

} // namespace BoardBadge
