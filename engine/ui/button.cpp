#include "engine/ui/button.h"

#include "engine/game_object.h"

namespace engine {

Graphic* Button::Target() const {
    if (Graphic* g = targetGraphic.get(); g && !g->IsDestroyed()) return g;
    return GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
    return interactable && isActiveAndEnabled() && Graphic::GroupStateOf(gameObject()).interactable;
}

void Button::Click() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::SetPressed(bool pressed) {
    _pressed = pressed;
}

void Button::LateUpdate() {
    // The tint follows the state every frame, so a button made non-interactable greys at once.
    if (Graphic* g = Target()) g->tint = !IsInteractable() ? disabledColor : (_pressed ? pressedColor : normalColor);
}

} // namespace engine
