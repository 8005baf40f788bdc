/*
 * Keeps callbacks in a state shared by a source and its tokens; the first Cancel runs the stored
 * ones once, in the order they were registered.
 */
#include "engine/cancellation.h"

namespace engine {

int CancellationToken::Register(std::function<void()> callback) const {
    if (!_state) return 0;
    if (_state->cancelled) {
        callback();
        return 0;
    }
    int id = ++_state->nextId;
    _state->callbacks.emplace_back(id, std::move(callback));
    return id;
}

void CancellationToken::Unregister(int id) const {
    if (!_state) return;
    std::erase_if(_state->callbacks, [id](const auto& entry) { return entry.first == id; });
}

void CancellationTokenSource::Cancel() {
    if (_state->cancelled) return;
    _state->cancelled = true;
    // Moved out before the loop, so a callback may register or unregister without changing the
    // list being walked.
    auto callbacks = std::move(_state->callbacks);
    _state->callbacks.clear();
    for (auto& [id, callback] : callbacks)
        callback();
}

CancellationTokenSource CancellationTokenSource::CreateLinked(const std::vector<CancellationToken>& tokens) {
    CancellationTokenSource linked;
    // Held weakly, so the parents' callbacks do not keep the linked state alive; once it is gone,
    // they do nothing.
    std::weak_ptr<CancellationToken::State> weak = linked._state;
    for (const CancellationToken& token : tokens) {
        token.Register([weak] {
            if (auto state = weak.lock()) {
                CancellationTokenSource source;
                source._state = state;
                source.Cancel();
                source._state.reset();
            }
        });
    }
    return linked;
}

} // namespace engine
