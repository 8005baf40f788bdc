// engine/cancellation.h
// Cancellation for tasks: a source cancels, tokens observe. A cancelled wait throws
// `OperationCanceled`, which propagates to the awaiting tasks and ends a forgotten task silently.
// Every component owns a source that is cancelled when the component is destroyed.
//   co_await Delay(500, destroyCancellationToken());   // ends early, throwing, on destruction
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

class OperationCanceled : public std::runtime_error {
public:
    OperationCanceled() : std::runtime_error("the operation was cancelled") {}
};

class CancellationToken {
public:
    CancellationToken() = default; // never cancels
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return _state && _state->cancelled; }
    bool CanBeCanceled() const { return static_cast<bool>(_state); }
    void ThrowIfCancellationRequested() const {
        if (IsCancellationRequested()) throw OperationCanceled();
    }

    // Runs `callback` when cancelled (at once if already cancelled). Returns an id for Unregister.
    int Register(std::function<void()> callback) const;
    void Unregister(int id) const;

private:
    friend class CancellationTokenSource;
    struct State {
        bool cancelled = false;
        int nextId = 0;
        std::vector<std::pair<int, std::function<void()>>> callbacks;
    };
    explicit CancellationToken(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

class CancellationTokenSource {
public:
    CancellationTokenSource() : _state(std::make_shared<CancellationToken::State>()) {}
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
    CancellationTokenSource(CancellationTokenSource&&) = default;
    CancellationTokenSource& operator=(CancellationTokenSource&&) = default;

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const { return _state->cancelled; }
    // Cancelling twice does nothing the second time.
    void Cancel();

    // A source that is also cancelled when any of the given tokens is.
    static CancellationTokenSource CreateLinked(const std::vector<CancellationToken>& tokens);

private:
    std::shared_ptr<CancellationToken::State> _state;
};

} // namespace engine
