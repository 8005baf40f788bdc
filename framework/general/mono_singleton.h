// framework/general/mono_singleton.h
// A scene component that exists once and is reached through `T::Instance()`. The lookup finds
// active objects only, logs an error on every read that finds none, and never creates one.
// A second component of T created while the first lives destroys its whole object (at the end of
// the frame, so an override that goes on after the base still runs on the duplicate). It does not
// keep its object across scene loads: a derived class asks for that in its own Awake.
// Ownership: the scene owns the component; the slot is a weak handle, so a destroyed instance
// reads as empty and the next read looks again. Main thread only.
//   class UIController : public Pelta::MonoSingleton<UIController> {
//       void Awake() override { MonoSingleton::Awake(); /* own steps, duplicate or not */ }
//   };
//   if (UIController* ui = UIController::Instance()) ui->ReAssign();
#pragma once

#include "engine/component.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/runtime.h"
#include "framework/general/simple_type_name.h"
#include "framework/general/singleton_registration.h"

namespace Pelta {

template <class T> class MonoSingleton : public engine::Component {
public:
    MonoSingleton() = default;

    // May be null; then it has logged why.
    static T* Instance() {
        if (!_instance) _instance = engine::Ref<T>(engine::FindObjectOfType<T>());
        if (!_instance)
            engine::Log::Error(SimpleTypeName<T>() +
                               " is not found in scene. Please add PInstance typed object to scene.");
        return _instance.get();
    }

protected:
    // Registers this component, or removes a duplicate's whole object.
    void Awake() override { RegisterOrRemove(_instance, static_cast<T*>(this)); }

    static inline engine::Ref<T> _instance;
};

} // namespace Pelta
