// framework/static/extensions/object_extensions.h
// Component queries on a game object. A null or destroyed object throws MissingReferenceError.
//   auto* pool = ObjectExtensions::GetOrAddComponent<Pool>(poolObject);
#pragma once

#include "engine/game_object.h"
#include "engine/object.h"

namespace Pelta::ObjectExtensions {

namespace detail {
inline engine::GameObject& Checked(engine::GameObject* object) {
    if (!object) throw engine::MissingReferenceError("the game object is missing");
    object->ThrowIfDestroyed();
    return *object;
}
} // namespace detail

// The first T on the object, added when there is none.
template <class T> T* GetOrAddComponent(engine::GameObject* object) {
    engine::GameObject& go = detail::Checked(object);
    if (T* found = go.GetComponent<T>()) return found;
    return go.AddComponent<T>();
}

// A destroyed component counts as none.
template <class T> bool HasComponent(engine::GameObject* object) {
    return detail::Checked(object).GetComponent<T>() != nullptr;
}

} // namespace Pelta::ObjectExtensions
