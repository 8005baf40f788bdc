/*
 * Builds game objects, finds them by name and keeps their active state and transform consistent
 * with the runtime. Parents hold their children by shared pointer and roots are handed to the
 * runtime, while the links back up are raw pointers. The runtime hears of a new component or an
 * activation change only after the object's own fields are up to date, so its callbacks see the
 * finished state.
 */
#include "engine/game_object.h"

#include <algorithm>
#include <cassert>

#include "engine/runtime.h"

namespace engine {

GameObject::GameObject(std::string name_) : name(std::move(name_)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto object = std::make_shared<GameObject>(std::move(name));
    GameObject* raw = object.get();
    auto transform = std::make_shared<Transform>();
    transform->_gameObject = raw;
    transform->_creationIndex = Runtime::Current().NextCreationIndex();
    raw->_transform = transform.get();
    // Pushed by hand, not through AttachComponent, which would notify the runtime before the
    // object has its place in the hierarchy. It must be element 0: ReplaceTransform overwrites
    // that slot.
    raw->_components.push_back(std::move(transform));
    Runtime& runtime = Runtime::Current();
    if (parent) {
        parent->ThrowIfDestroyed();
        GameObject& p = parent->gameObject();
        raw->_parent = &p;
        p._children.push_back(std::move(object));
    } else {
        runtime.AddRoot(std::move(object));
    }
    runtime.OnComponentAdded(raw->_transform);
    return raw;
}

GameObject* GameObject::Find(std::string_view name) {
    for (GameObject* root : Runtime::Current().Roots()) {
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* go = stack.back();
            stack.pop_back();
            // Skipping here also skips everything below, since the children are never pushed.
            if (!go->_activeSelf || go->IsDestroyed()) continue;
            if (go->name == name) return go;
            // Pushed in reverse so that the first child is popped first, which gives pre-order.
            for (auto it = go->_children.rbegin(); it != go->_children.rend(); ++it)
                stack.push_back(it->get());
        }
    }
    return nullptr;
}

Transform& GameObject::transform() const {
    ThrowIfDestroyed();
    return *_transform;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* go = this; go; go = go->_parent)
        if (!go->_activeSelf) return false;
    return !IsDestroyed();
}

void GameObject::SetActive(bool active) {
    ThrowIfDestroyed();
    if (_activeSelf == active) return;
    bool wasActive = activeInHierarchy();
    _activeSelf = active;
    bool isActive = activeInHierarchy();
    // Under an inactive parent the flag changes but the effective state does not, so the runtime
    // is not told.
    if (wasActive == isActive) return;
    if (isActive)
        Runtime::Current().OnActivated(this);
    else
        Runtime::Current().OnDeactivated(this);
}

void GameObject::AttachComponent(std::shared_ptr<Component> component) {
    component->_gameObject = this;
    component->_creationIndex = Runtime::Current().NextCreationIndex();
    Component* raw = component.get();
    _components.push_back(std::move(component));
    Runtime::Current().OnComponentAdded(raw);
}

void GameObject::ReplaceTransform(std::shared_ptr<Transform> transform) {
    Transform* old = _transform;
    transform->_localPosition = old->_localPosition;
    transform->_localRotation = old->_localRotation;
    transform->_localScale = old->_localScale;
    transform->_gameObject = this;
    transform->_creationIndex = old->_creationIndex;
    // The lifecycle flags move over with the pose, so the new transform carries on at the stage
    // the old one had reached.
    transform->_awoken = old->_awoken;
    transform->_started = old->_started;
    transform->_enableSent = old->_enableSent;
    _transform = transform.get();
    // The old transform never did anything of its own; it just stops being part of the object.
    old->_destroyed = true;
    // Last, because this drops the list's reference to the old transform and may free it.
    _components[0] = std::move(transform);
}

} // namespace engine
