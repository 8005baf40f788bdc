// engine/event.h
// A listener list: Add returns an id for Remove; Invoke calls a snapshot of the listeners in the
// order they were added, so a listener may add or remove listeners (itself too) while it runs.
// It does not own what the listeners capture. Main thread only.
//   Event<bool> onLevelEnd;
//   int id = onLevelEnd.Add([](bool win) { ... });
//   onLevelEnd.Invoke(true);
//   onLevelEnd.Remove(id);
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;

    int Add(Listener listener) {
        int id = ++_nextId;
        _listeners.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }

    // Removing an id that is not (or no longer) listening does nothing.
    void Remove(int id) {
        std::erase_if(_listeners, [id](const Entry& entry) { return entry.id == id; });
    }

    void RemoveAll() { _listeners.clear(); }
    bool HasListeners() const { return !_listeners.empty(); }
    int ListenerCount() const { return static_cast<int>(_listeners.size()); }

    void Invoke(Args... args) const {
        // A snapshot: listeners removed meanwhile still run this time, as added ones don't.
        std::vector<std::shared_ptr<Listener>> snapshot;
        snapshot.reserve(_listeners.size());
        for (const Entry& entry : _listeners)
            snapshot.push_back(entry.listener);
        for (const auto& listener : snapshot)
            (*listener)(args...);
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> listener;
    };
    std::vector<Entry> _listeners;
    int _nextId = 0;
};

} // namespace engine
