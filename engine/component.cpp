/*
 * Links a component to its GameObject and to the current Runtime. Accessors go through
 * gameObject(), which throws once the component is destroyed, while enabling and delayed calls are
 * handed to the Runtime. The destructor also reports there, but only if a Runtime still exists.
 */
#include "engine/component.h"

#include "engine/runtime.h"

namespace engine {

Component::~Component() {
    // Whatever path let go of this component, the frame loop must not see it again.
    if (Runtime::Exists()) Runtime::Current().ForgetComponent(this);
}

GameObject& Component::gameObject() const {
    ThrowIfDestroyed();
    return *_gameObject;
}

Transform& Component::transform() const {
    return gameObject().transform();
}

const std::string& Component::name() const {
    return gameObject().name;
}

void Component::SetEnabled(bool enabled) {
    ThrowIfDestroyed();
    if (_enabled == enabled) return;
    // Stored before the Runtime is told, so code run by that call already reads the new value.
    _enabled = enabled;
    Runtime::Current().OnComponentEnabled(this, enabled);
}

bool Component::isActiveAndEnabled() const {
    // Tests destruction first and answers false, where gameObject() would throw.
    return !IsDestroyed() && _enabled && _gameObject && _gameObject->activeInHierarchy();
}

CancellationToken Component::destroyCancellationToken() {
    return _destroySource.Token();
}

void Component::InvokeRepeating(std::function<void()> method, float delay, float repeatRate) {
    ThrowIfDestroyed();
    Runtime::Current().AddInvoke(this, std::move(method), delay, repeatRate);
}

void Component::CancelInvoke() {
    Runtime::Current().CancelInvokes(this);
}

std::string Component::DebugName() const {
    return std::string("component on ") + (_gameObject ? "'" + _gameObject->name + "'" : "a removed object");
}

} // namespace engine
