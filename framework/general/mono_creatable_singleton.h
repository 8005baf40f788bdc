// framework/general/mono_creatable_singleton.h
// A scene component that exists once and is reached through `T::Instance()`, which never returns
// null: the lookup also finds inactive objects (and leaves them inactive) and, when there is none,
// creates an active root object named after T that carries it. Nothing is logged. Registration
// and duplicate removal are those of MonoSingleton; keeping the object across scene loads is the
// derived class's choice, made in its own Awake.
// Ownership: the scene owns the component and the object it creates. Main thread only.
//   class TimeController : public Pelta::MonoCreatableSingleton<TimeController> { ... };
//   TimeController::Instance()->Add(...);   // first use creates "TimeController" if needed
#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/runtime.h"
#include "framework/general/simple_type_name.h"
#include "framework/general/singleton_registration.h"

namespace Pelta {

template <class T> class MonoCreatableSingleton : public engine::Component {
public:
    MonoCreatableSingleton() = default;

    static T* Instance() {
        if (!_instance) _instance = engine::Ref<T>(engine::FindObjectOfType<T>(true));
        if (!_instance) {
            engine::GameObject* object = engine::GameObject::Create(SimpleTypeName<T>());
            // Adding it runs its Awake at once, which registers it as well.
            _instance = engine::Ref<T>(object->AddComponent<T>());
        }
        return _instance.get();
    }

protected:
    // Registers this component, or removes a duplicate's whole object.
    void Awake() override { RegisterOrRemove(_instance, static_cast<T*>(this)); }

    static inline engine::Ref<T> _instance;
};

} // namespace Pelta
