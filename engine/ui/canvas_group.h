// engine/ui/canvas_group.h
// Groups the UI elements on its object and below: multiplies their alpha, and can make them
// non-interactable (buttons ignore presses) or let the pointer through (blocksRaycasts false).
// Nested groups combine (alpha multiplies, either flag false wins) up to a group that sets
// ignoreParentGroups. A group whose combined alpha is 0 is invisible and catches no pointer.
//   auto* group = panel->AddComponent<CanvasGroup>();
//   group->alpha = 0.f;                  // faded in by a tween
#pragma once

#include "engine/component.h"

namespace engine {

class CanvasGroup final : public Component {
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

} // namespace engine
