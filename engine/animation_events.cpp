/*
 * Keeps one program-wide list of bindings, in the order they were made, and calls those that match
 * an event's name and object. Bindings of dead components are swept out on the next Bind; until
 * then IsAlive makes Send pass over them.
 */
#include "engine/animation_events.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace engine {
namespace {

struct Binding {
    std::weak_ptr<Object> owner;
    Component* receiver;
    std::string name;
    std::shared_ptr<std::function<void()>> method;

    bool IsAlive() const {
        auto o = owner.lock();
        return o && !o->IsDestroyed();
    }
};

std::vector<Binding>& Bindings() {
    static std::vector<Binding> bindings;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // Registered once, on first use; it drops the callables and whatever they captured at
        // shutdown.
        Runtime::AddShutdownHook([] { Bindings().clear(); });
    }
    return bindings;
}

} // namespace

void AnimationEvents::Bind(Component& receiver, std::string name, std::function<void()> method) {
    auto& bindings = Bindings();
    std::erase_if(bindings, [](const Binding& b) { return !b.IsAlive(); });
    bindings.push_back({receiver.weak_from_this(), &receiver, std::move(name),
                        std::make_shared<std::function<void()>>(std::move(method))});
}

void AnimationEvents::Unbind(Component& receiver, std::string_view name) {
    std::erase_if(Bindings(), [&](const Binding& b) { return b.receiver == &receiver && b.name == name; });
}

bool AnimationEvents::Send(GameObject& target, std::string_view name) {
    // A snapshot: a method may bind or unbind others.
    std::vector<std::shared_ptr<std::function<void()>>> methods;
    // The order of the tests matters: `receiver` is a raw pointer, so it is followed only once
    // IsAlive has passed.
    for (const Binding& b : Bindings())
        if (b.name == name && b.IsAlive() && &b.receiver->gameObject() == &target) methods.push_back(b.method);
    if (methods.empty()) {
        Log::Error("Animation event '" + std::string(name) + "' on " + target.DebugName() +
                   " has no receiver: bind one with AnimationEvents::Bind");
        return false;
    }
    // The shared pointers keep a callable in existence while it runs, even if it unbinds itself.
    for (const auto& method : methods)
        (*method)();
    return true;
}

} // namespace engine
