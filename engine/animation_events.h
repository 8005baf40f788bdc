// engine/animation_events.h
// Named methods that animation events call: a component binds a method under a name, and a clip
// event of that name, played on the component's object, calls it. A binding lives as long as its
// component; the registry owns nothing else. Main thread only.
//   AnimationEvents::Bind(*winPanel, "OnOpened", [p = winPanel] { p->OnOpened(); });
//   AnimationEvents::Send(panelObject, "OnOpened");   // what a clip event does
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Component;
class GameObject;

class AnimationEvents {
public:
    static void Bind(Component& receiver, std::string name, std::function<void()> method);
    static void Unbind(Component& receiver, std::string_view name);
    // Calls every method bound as `name` by a live component of `target`, in binding order.
    // Logs an error and returns false when none is bound.
    static bool Send(GameObject& target, std::string_view name);
};

} // namespace engine
