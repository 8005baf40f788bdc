// engine/object.h
// The base of everything that lives in a scene (game objects and components), the weak handle
// `Ref<T>` and the error raised by engine operations on destroyed objects.
//
// Lifetime: the scene owns its objects through shared pointers. `Destroy` is deferred to the end
// of the frame; until then the object is alive. After it, `Ref<T>` tests false ("a destroyed
// object counts as null") while memory that a running coroutine still holds stays readable, but
// engine operations on it throw `MissingReferenceError`.
//   Ref<GridItem> cell = grid;          // keep this, not a raw pointer, across a co_await
//   co_await Delay(100);
//   if (!cell) co_return;               // destroyed meanwhile
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

class MissingReferenceError : public std::runtime_error {
public:
    explicit MissingReferenceError(const std::string& what) : std::runtime_error(what) {}
};

class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True once the end-of-frame destruction has run for this object.
    bool IsDestroyed() const { return _destroyed; }
    // True from the moment Destroy was called on it (or an ancestor), until it is gone.
    bool IsDestroyQueued() const { return _destroyQueued || _destroyed; }
    uint64_t GetInstanceID() const { return _instanceId; }

    // Throws MissingReferenceError when destroyed; engine operations call it first.
    void ThrowIfDestroyed() const;
    virtual std::string DebugName() const { return "Object"; }

private:
    friend class Runtime;
    friend class GameObject;
    bool _destroyed = false;
    bool _destroyQueued = false;
    uint64_t _instanceId;
};

// Destroys an object (a GameObject with its children and components, or one component) at the end
// of the frame, or after `delaySeconds` of scaled time. Destroying twice is harmless.
void Destroy(Object* object, float delaySeconds = 0.f);

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // The object must be owned by the scene (every object the engine creates is).
    Ref(T* object) {
        if (object) _ptr = std::static_pointer_cast<T>(static_cast<Object*>(object)->weak_from_this().lock());
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const std::shared_ptr<U>& object) : _ptr(object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _ptr(other.weak()) {}

    // False when never set, or once the object has been destroyed.
    explicit operator bool() const {
        auto p = _ptr.lock();
        return p && !p->IsDestroyed();
    }
    bool operator==(std::nullptr_t) const { return !static_cast<bool>(*this); }

    // The object while its memory lives (even destroyed), else null.
    T* get() const { return _ptr.lock().get(); }
    T* operator->() const {
        T* p = get();
        if (!p) throw MissingReferenceError("the object of this reference no longer exists");
        return p;
    }
    T& operator*() const { return *operator->(); }
    std::shared_ptr<T> lock() const { return _ptr.lock(); }
    const std::weak_ptr<T>& weak() const { return _ptr; }
    void reset() { _ptr.reset(); }

    // Same object (by identity, destroyed or not).
    template <class U> bool Is(const Ref<U>& other) const {
        return !_ptr.owner_before(other.weak()) && !other.weak().owner_before(_ptr);
    }
    bool Is(const T* other) const { return get() == other; }

private:
    std::weak_ptr<T> _ptr;
};

template <class T, class U> bool operator==(const Ref<T>& a, const Ref<U>& b) {
    return a.Is(b);
}

// A destroyed object counts as null: the test the game writes as "is it there?".
inline bool IsAlive(const Object* object) {
    return object && !object->IsDestroyed();
}

} // namespace engine
