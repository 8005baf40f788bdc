// engine/component.h
// The base of every behaviour. The engine calls the virtual handlers in this order: Awake (when
// created; for a composed scene or an instantiated template, after the whole tree is configured),
// OnEnable, Start (once, before the first Update), Update, LateUpdate each frame, OnDisable,
// OnDestroy. A component belongs to one GameObject, which owns it.
//   class Spinner : public Component {
//       void Update() override { transform().Rotate({0, 90 * Time::deltaTime(), 0}); }
//   };
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/cancellation.h"
#include "engine/object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // Throw MissingReferenceError once the component is destroyed.
    GameObject& gameObject() const;
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Fires when the component (or its object) is destroyed.
    CancellationToken destroyCancellationToken();

    // Components with a lower order update first; ties go by creation order. Read once, when the
    // component is added.
    virtual int ExecutionOrder() const { return 0; }

    // Calls `method` after `delay` seconds of scaled time and then every `repeatRate` seconds
    // (once only when repeatRate <= 0) while the component lives and is active and enabled.
    void InvokeRepeating(std::function<void()> method, float delay, float repeatRate);
    void Invoke(std::function<void()> method, float delay) { InvokeRepeating(std::move(method), delay, 0.f); }
    void CancelInvoke();

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    std::string DebugName() const override;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* _gameObject = nullptr;
    uint64_t _creationIndex = 0;
    int _executionOrder = 0;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _enableSent = false; // OnEnable ran and OnDisable has not
    CancellationTokenSource _destroySource;
};

} // namespace engine

#include "engine/game_object.h"

namespace engine {

template <class T> T* Component::GetComponent() const {
    return gameObject().template GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject().template GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject().template GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return gameObject().template GetComponentInParent<T>();
}

} // namespace engine
