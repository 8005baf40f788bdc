/*
 * Numbers objects from 1 upwards as they are constructed, and turns Destroy into a request queued
 * on the current Runtime, ignoring null and already destroyed objects.
 */
#include "engine/object.h"

#include "engine/runtime.h"

namespace engine {
namespace {
uint64_t g_nextInstanceId = 0;
}

Object::Object() : _instanceId(++g_nextInstanceId) {}

void Object::ThrowIfDestroyed() const {
    if (_destroyed) throw MissingReferenceError("The " + DebugName() + " has been destroyed but is still accessed");
}

void Destroy(Object* object, float delaySeconds) {
    if (!object || object->IsDestroyed()) return;
    Runtime::Current().QueueDestroy(object, delaySeconds);
}

} // namespace engine
