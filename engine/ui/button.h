// engine/ui/button.h
// A pressable UI element: a press and a release of pointer button 0 over it (the event system
// hit-tests the graphics below the canvas) invoke `onClick`. While pressed its target graphic is
// tinted; when not interactable (itself or through a canvas group) it ignores presses and shows
// disabledColor. The scene binds onClick to a component method with Bind, which skips a
// destroyed target.
//   auto* button = go->AddComponent<Button>();
//   button->Bind(panel, &WinPanel::OnContinueButtonClick);
#pragma once

#include <type_traits>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/ui/graphic.h"

namespace engine {

class Button final : public Component {
public:
    Event<> onClick;
    bool interactable = true;
    Ref<Graphic> targetGraphic; // null: the graphic on the button's own object
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Interactable itself and through every canvas group above it.
    bool IsInteractable() const;

    // Adds onClick listener that calls target->method() while the target lives.
    template <class T, class R> int Bind(T* target, R (T::*method)()) {
        Ref<T> ref(target);
        return onClick.Add([ref, method] {
            if (T* t = ref.get(); t && !t->IsDestroyed()) (void)(t->*method)();
        });
    }

    // What the event system calls; scripts and tests may too.
    void Click();
    void SetPressed(bool pressed);

protected:
    void LateUpdate() override;

private:
    Graphic* Target() const;
    bool _pressed = false;
};

} // namespace engine
