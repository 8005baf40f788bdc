// engine/task.h
// Tasks: C++20 coroutines on the frame loop. A Task starts at once and runs synchronously up to
// its first real suspension; awaiting a finished task does not yield. Dropping a running Task (or
// calling Forget) lets it run on by itself; its exception is then logged and ends only that task,
// while a cancellation ends it silently.
//
// A coroutine that is a member of a component keeps that component's memory alive while it runs,
// so it may read its own fields after a Destroy; engine calls on the destroyed object throw.
//
// Waits are resumed by the runtime's task pass (once per frame, after Update):
//   NextFrame()        the next frame's pass, never the current one
//   Delay(ms)          scaled time; done at the first pass where the elapsed time reaches it
//   WaitUntil(pred)    tested once per pass; made outside the pass, first tested next frame;
//                      made inside it (by a task the pass resumed), tested in the same pass
// Each takes an optional CancellationToken: a cancelled wait throws OperationCanceled.
// g++ 12 destroys the captures of a lambda written inside a co_await expression twice: name the
// lambda first (auto ready = [cell] {...}; co_await WaitUntil(ready);) when it captures anything
// that counts references.
//   Task<> Piece::Hop() {
//       co_await Delay(100, destroyCancellationToken());
//       co_await WaitUntil([this] { return !_busy; });
//   }
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/cancellation.h"
#include "engine/object.h"

namespace engine {

enum class TimeKind { Scaled, Unscaled, Realtime };

namespace detail {

void LogTaskException(std::exception_ptr exception);
void RegisterDetached(std::coroutine_handle<> handle);
void UnregisterDetached(std::coroutine_handle<> handle);
bool TasksShuttingDown();

struct PromiseBase {
    PromiseBase() = default;
    // Member coroutines of scene objects keep their object's memory alive while they run.
    template <class Self, class... Rest> explicit PromiseBase(Self& self, Rest&...) {
        if constexpr (std::is_base_of_v<Object, std::remove_cvref_t<Self>>)
            keepAlive = static_cast<const Object&>(self).weak_from_this().lock();
    }

    std::suspend_never initial_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    std::coroutine_handle<> continuation;
    std::exception_ptr exception;
    std::shared_ptr<const Object> keepAlive;
    bool done = false;
    bool detached = false;
    bool observed = false;
};

template <class Promise> struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> handle) noexcept {
        Promise& promise = handle.promise();
        promise.done = true;
        if (promise.continuation) return promise.continuation;
        if (promise.detached) {
            if (promise.exception) LogTaskException(promise.exception);
            UnregisterDetached(handle);
            handle.destroy();
        }
        return std::noop_coroutine();
    }
    void await_resume() noexcept {}
};

} // namespace detail

template <class T = void> class [[nodiscard]] Task;

namespace detail {

template <class T> struct TaskPromise : PromiseBase {
    using PromiseBase::PromiseBase;
    Task<T> get_return_object() noexcept;
    FinalAwaiter<TaskPromise> final_suspend() noexcept { return {}; }
    template <class U> void return_value(U&& v) { value.emplace(std::forward<U>(v)); }
    std::optional<T> value;
};

template <> struct TaskPromise<void> : PromiseBase {
    using PromiseBase::PromiseBase;
    Task<void> get_return_object() noexcept;
    FinalAwaiter<TaskPromise> final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
};

} // namespace detail

template <class T> class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default; // an empty task counts as completed
    explicit Task(Handle handle) : _handle(handle) {}
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    ~Task() { Release(); }

    bool IsCompleted() const { return !_handle || _handle.promise().done; }
    bool IsFaulted() const { return _handle && _handle.promise().done && _handle.promise().exception; }
    bool IsCanceled() const {
        if (!IsFaulted()) return false;
        try {
            std::rethrow_exception(_handle.promise().exception);
        } catch (const OperationCanceled&) {
            return true;
        } catch (...) {
            return false;
        }
    }

    // Lets the task run on by itself; an exception it ends with is logged.
    void Forget() { Release(); }

    struct Awaiter {
        Handle handle;
        bool await_ready() const noexcept { return !handle || handle.promise().done; }
        void await_suspend(std::coroutine_handle<> awaiting) noexcept { handle.promise().continuation = awaiting; }
        T await_resume() {
            if (!handle) {
                if constexpr (std::is_void_v<T>)
                    return;
                else
                    return T{};
            }
            promise_type& promise = handle.promise();
            promise.observed = true;
            if (promise.exception) std::rethrow_exception(promise.exception);
            if constexpr (!std::is_void_v<T>) return std::move(*promise.value);
        }
    };
    Awaiter operator co_await() const noexcept { return Awaiter{_handle}; }

private:
    void Release() {
        if (!_handle) return;
        promise_type& promise = _handle.promise();
        if (promise.done) {
            if (promise.exception && !promise.observed) detail::LogTaskException(promise.exception);
            _handle.destroy();
        } else if (detail::TasksShuttingDown()) {
            _handle.destroy();
        } else {
            promise.detached = true;
            detail::RegisterDetached(_handle);
        }
        _handle = {};
    }

    Handle _handle;
};

namespace detail {
template <class T> Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
} // namespace detail

// --- waits -----------------------------------------------------------------------------------

namespace detail {

enum class WaitKind { NextFrame, Late, Delay, Until };

struct WaitNode {
    WaitKind kind = WaitKind::NextFrame;
    TimeKind clock = TimeKind::Scaled;
    double start = 0.0;
    double duration = 0.0;
    std::function<bool()> predicate;
    CancellationToken token;
    int64_t firstFrame = 0;
    std::coroutine_handle<> handle;
    bool cancelled = false;
    std::exception_ptr error; // thrown by a predicate
};

void Enqueue(WaitNode* node);
double ClockNow(TimeKind clock);

class WaitAwaiter {
public:
    explicit WaitAwaiter(WaitNode node) : _node(std::move(node)) {}
    bool await_ready() const noexcept { return _node.token.IsCancellationRequested(); }
    void await_suspend(std::coroutine_handle<> handle) {
        _node.handle = handle;
        Enqueue(&_node);
    }
    void await_resume() {
        if (_node.error) std::rethrow_exception(_node.error);
        if (_node.cancelled || _node.token.IsCancellationRequested()) throw OperationCanceled();
    }

private:
    WaitNode _node;
};

} // namespace detail

detail::WaitAwaiter NextFrame(CancellationToken token = {});
inline detail::WaitAwaiter Yield(CancellationToken token = {}) {
    return NextFrame(std::move(token));
}
// Resumes in the late task pass (after LateUpdate) of this frame, or of the next one when this
// frame's has run.
detail::WaitAwaiter LateFrame(CancellationToken token = {});
detail::WaitAwaiter Delay(int milliseconds, TimeKind clock = TimeKind::Scaled, CancellationToken token = {});
inline detail::WaitAwaiter Delay(int milliseconds, CancellationToken token) {
    return Delay(milliseconds, TimeKind::Scaled, std::move(token));
}
detail::WaitAwaiter WaitForSeconds(float seconds, CancellationToken token = {});
detail::WaitAwaiter WaitForSecondsRealtime(float seconds, CancellationToken token = {});
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token = {});
detail::WaitAwaiter WaitWhile(std::function<bool()> predicate, CancellationToken token = {});

// Completes when every task has; the first exception (in list order) is rethrown after all ended.
Task<> WhenAll(std::vector<Task<>> tasks);
template <class... Tasks> Task<> WhenAll(Task<>&& first, Tasks&&... rest) {
    std::vector<Task<>> tasks;
    tasks.push_back(std::move(first));
    (tasks.push_back(std::move(rest)), ...);
    return WhenAll(std::move(tasks));
}

// The runtime's side: one pass over the waits, and dropping everything at shutdown.
class TaskScheduler {
public:
    static void RunPass(bool late);
    static void Shutdown();
    static int PendingWaitCount();
    static bool InPass();
};

} // namespace engine
