// engine/game_object.h
// A named object in a scene: an active flag, a Transform (always its first component), further
// components in the order they were added, and children in order. The scene owns game objects;
// a parent owns its children. Create objects with GameObject::Create or Instantiate(prefab).
//   GameObject* go = GameObject::Create("Board");
//   auto* rotater = go->AddComponent<TableRotater>();
//   go->SetActive(false);
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/object.h"

namespace engine {

class Component;
class Transform;

class GameObject : public Object {
public:
    // A new active object at the origin, a root of the active scene unless a parent is given.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The first active object with this name, in hierarchy order; null when none.
    static GameObject* Find(std::string_view name);

    std::string name;

    Transform& transform() const;
    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Adds a component. On a live, active object its Awake and OnEnable run at once; while a scene
    // or template is being built they run when the build ends. Adding a Transform type (such as
    // a RectTransform) replaces the object's transform, keeping its pose and hierarchy.
    template <class T, class... Args> T* AddComponent(Args&&... args);

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // Self first, then children depth-first (pre-order).
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // Self first, then each parent up to the root.
    template <class T> T* GetComponentInParent() const;

    const std::vector<std::shared_ptr<Component>>& components() const { return _components; }
    std::string DebugName() const override { return "GameObject '" + name + "'"; }

    explicit GameObject(std::string name_);
    ~GameObject() override;

private:
    friend class Transform;
    friend class Runtime;
    friend class Component;

    void AttachComponent(std::shared_ptr<Component> component);
    void ReplaceTransform(std::shared_ptr<Transform> transform);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    bool _activeSelf = true;
    bool _persistent = false; // kept across scene loads (roots only)
    std::vector<std::shared_ptr<Component>> _components;
    Transform* _transform = nullptr;
    GameObject* _parent = nullptr;
    std::vector<std::shared_ptr<GameObject>> _children;
};

} // namespace engine

#include "engine/transform.h"

namespace engine {

template <class T, class... Args> T* GameObject::AddComponent(Args&&... args) {
    ThrowIfDestroyed();
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(std::move(component));
    } else {
        AttachComponent(std::move(component));
    }
    return raw;
}

template <class T> T* GameObject::GetComponent() const {
    ThrowIfDestroyed();
    for (const auto& component : _components)
        if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyed()) return typed;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    ThrowIfDestroyed();
    std::vector<T*> out;
    for (const auto& component : _components)
        if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyed()) out.push_back(typed);
    return out;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !_activeSelf) return;
    for (const auto& component : _components) {
        if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyed()) {
            out.push_back(typed);
            if (firstOnly) return;
        }
    }
    for (const auto& child : _children) {
        if (child->IsDestroyed()) continue;
        child->CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    ThrowIfDestroyed();
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    ThrowIfDestroyed();
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

template <class T> T* GameObject::GetComponentInParent() const {
    ThrowIfDestroyed();
    for (const GameObject* go = this; go; go = go->_parent)
        if (T* found = go->GetComponent<T>()) return found;
    return nullptr;
}

} // namespace engine
