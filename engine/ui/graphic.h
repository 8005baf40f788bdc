// engine/ui/graphic.h
// The base of the UI elements that draw (Image, Text, UIParticleSystem): a colour, whether it
// catches the pointer (raycastTarget), its canvas and the combined state of the canvas groups
// above it. A graphic draws only below a canvas, on an active object, while enabled.
#pragma once

#include "engine/color.h"
#include "engine/component.h"

namespace engine {

class Canvas;
class RectTransform;

struct CanvasGroupState {
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    // The object's RectTransform, or null when it has a plain Transform.
    RectTransform* rectTransform() const;
    // The root canvas above (or on) this object; null when there is none.
    Canvas* canvas() const;
    // The canvas groups from this object up, combined.
    CanvasGroupState groupState() const { return GroupStateOf(gameObject()); }
    static CanvasGroupState GroupStateOf(const GameObject& object);

    // The colour a pressed or disabled button puts over its graphic; the scene leaves it white.
    Color tint = Color::white();
};

} // namespace engine
