// framework/general/singleton_registration.h
// The creation step both framework singleton bases share: a component registers itself in its
// class's slot, unless another live instance holds it; then the newcomer's whole object goes (at
// the end of the frame) and the slot keeps the earlier one. It reports nothing either way.
//   void Awake() override { RegisterOrRemove(_instance, static_cast<T*>(this)); }
#pragma once

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/runtime.h"

namespace Pelta {

template <class T> void RegisterOrRemove(engine::Ref<T>& slot, T* self) {
    if (slot && !slot.Is(self)) {
        engine::Destroy(&self->gameObject());
        return;
    }
    slot = engine::Ref<T>(self);
}

} // namespace Pelta
