/*
 * Parks suspended coroutines in one list of wait nodes and resumes the due ones when RunPass is
 * called. A factory fills a node, the awaiter enqueues its address on suspension, and the node
 * lives in the waiting coroutine's frame, so the list owns nothing. Frames whose Task was dropped
 * are tracked separately so that Shutdown can destroy them. All of this shares one SchedulerState
 * with no lock.
 */
#include "engine/task.h"

#include <algorithm>
#include <unordered_set>

#include "engine/log.h"
#include "engine/time.h"

namespace engine {
namespace {

struct SchedulerState {
    // Not owned. A slot becomes null when its wait is resumed and is erased at the end of the
    // pass, so indices hold meanwhile.
    std::vector<detail::WaitNode*> waits;
    // Addresses of frames that run on without a Task; a frame takes itself out when it finishes.
    std::unordered_set<void*> detached;
    bool inPass = false;
    bool inLatePass = false;
    bool shuttingDown = false;
    int64_t lateDoneFrame = -1; // the frame whose late pass has run
};

SchedulerState& State() {
    static SchedulerState state;
    return state;
}

bool IsReady(detail::WaitNode& node) {
    switch (node.kind) {
    case detail::WaitKind::NextFrame:
    case detail::WaitKind::Late:
        return true;
    case detail::WaitKind::Delay:
        // A small slack so that 6 frames of 1/60 s end a 100 ms delay despite rounding.
        return detail::ClockNow(node.clock) - node.start + 1e-7 >= node.duration;
    case detail::WaitKind::Until:
        return node.predicate();
    }
    return true;
}

detail::WaitAwaiter MakeWait(detail::WaitNode node) {
    return detail::WaitAwaiter(std::move(node));
}

} // namespace

namespace detail {

void LogTaskException(std::exception_ptr exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const OperationCanceled&) {
        // a cancelled task ends silently
    } catch (const std::exception& e) {
        Log::Error(std::string("A task ended with an exception: ") + e.what());
    } catch (...) {
        Log::Error("A task ended with an unknown exception");
    }
}

void RegisterDetached(std::coroutine_handle<> handle) {
    State().detached.insert(handle.address());
}
void UnregisterDetached(std::coroutine_handle<> handle) {
    State().detached.erase(handle.address());
}
bool TasksShuttingDown() {
    return State().shuttingDown;
}

double ClockNow(TimeKind clock) {
    switch (clock) {
    case TimeKind::Scaled:
        return Time::timeAsDouble();
    case TimeKind::Unscaled:
        return Time::unscaledTimeAsDouble();
    case TimeKind::Realtime:
        return Time::realtimeAsDouble();
    }
    return Time::timeAsDouble();
}

void Enqueue(WaitNode* node) {
    SchedulerState& s = State();
    int64_t frame = Time::frameCount();
    if (node->kind == WaitKind::NextFrame) {
        node->firstFrame = frame + 1;
    } else if (node->kind == WaitKind::Late) {
        // If frame 7's late pass has finished, a wait made in frame 7 gets 8; before that it gets
        // 7.
        node->firstFrame = s.lateDoneFrame >= frame ? frame + 1 : frame;
    } else {
        // In frame 5, a wait made by a task that the main pass resumed may end in 5; one made
        // elsewhere is first tested in 6.
        node->firstFrame = s.inPass ? frame : frame + 1;
    }
    s.waits.push_back(node);
}

} // namespace detail

void TaskScheduler::RunPass(bool late) {
    SchedulerState& s = State();
    int64_t frame = Time::frameCount();
    s.inPass = !late;
    s.inLatePass = late;
    // Index loop: waits made by resumed tasks are appended and visited in this same pass.
    for (size_t i = 0; i < s.waits.size(); ++i) {
        detail::WaitNode* node = s.waits[i];
        if (!node) continue;
        if ((node->kind == detail::WaitKind::Late) != late) continue;
        // Read before the firstFrame test, so a cancelled wait ends in the next pass of its kind,
        // however early.
        bool cancelled = node->token.IsCancellationRequested();
        bool ready = false;
        if (!cancelled) {
            if (frame < node->firstFrame) continue;
            try {
                ready = IsReady(*node);
            } catch (...) {
                // Carried to the waiting task, where await_resume rethrows it; the pass goes on
                // with the other waits.
                node->error = std::current_exception();
                ready = true;
            }
        }
        if (!cancelled && !ready) continue;
        // Clear the slot before resuming: the coroutine may run to its end and free the frame that
        // holds node, so neither node nor a stale slot may be read afterwards.
        s.waits[i] = nullptr;
        node->cancelled = cancelled;
        node->handle.resume();
    }
    std::erase(s.waits, nullptr);
    if (late) s.lateDoneFrame = frame;
    s.inPass = false;
    s.inLatePass = false;
}

void TaskScheduler::Shutdown() {
    SchedulerState& s = State();
    // Makes a running Task that is dropped during the teardown destroy its frame instead of
    // registering it as detached again.
    s.shuttingDown = true;
    // The nodes live inside the frames destroyed below, so the pointers go first.
    s.waits.clear();
    // Destroying a root frame destroys the tasks it awaits (their Task objects live in it).
    while (!s.detached.empty()) {
        void* address = *s.detached.begin();
        // Taken out before destroy, because destroying a suspended frame skips the final step that
        // unregisters it.
        s.detached.erase(s.detached.begin());
        std::coroutine_handle<>::from_address(address).destroy();
    }
    s.shuttingDown = false;
    // Below any frame number, so a frame count that starts over is not mistaken for one whose late
    // pass has run.
    s.lateDoneFrame = -1;
}

int TaskScheduler::PendingWaitCount() {
    const auto& waits = State().waits;
    return static_cast<int>(std::count_if(waits.begin(), waits.end(), [](auto* n) { return n != nullptr; }));
}

bool TaskScheduler::InPass() {
    return State().inPass || State().inLatePass;
}

detail::WaitAwaiter NextFrame(CancellationToken token) {
    detail::WaitNode node;
    node.kind = detail::WaitKind::NextFrame;
    node.token = std::move(token);
    return MakeWait(std::move(node));
}

detail::WaitAwaiter LateFrame(CancellationToken token) {
    detail::WaitNode node;
    node.kind = detail::WaitKind::Late;
    node.token = std::move(token);
    return MakeWait(std::move(node));
}

// The clock is read here, not at the co_await, so a delay made early is already running. 1500 ms
// becomes 1.5 s.
detail::WaitAwaiter Delay(int milliseconds, TimeKind clock, CancellationToken token) {
    detail::WaitNode node;
    node.kind = detail::WaitKind::Delay;
    node.clock = clock;
    node.start = detail::ClockNow(clock);
    node.duration = milliseconds / 1000.0;
    node.token = std::move(token);
    return MakeWait(std::move(node));
}

detail::WaitAwaiter WaitForSeconds(float seconds, CancellationToken token) {
    detail::WaitNode node;
    node.kind = detail::WaitKind::Delay;
    node.start = detail::ClockNow(TimeKind::Scaled);
    node.duration = seconds;
    node.token = std::move(token);
    return MakeWait(std::move(node));
}

detail::WaitAwaiter WaitForSecondsRealtime(float seconds, CancellationToken token) {
    detail::WaitNode node;
    node.kind = detail::WaitKind::Delay;
    node.clock = TimeKind::Realtime;
    node.start = detail::ClockNow(TimeKind::Realtime);
    node.duration = seconds;
    node.token = std::move(token);
    return MakeWait(std::move(node));
}

detail::WaitAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    detail::WaitNode node;
    node.kind = detail::WaitKind::Until;
    node.predicate = std::move(predicate);
    node.token = std::move(token);
    return MakeWait(std::move(node));
}

detail::WaitAwaiter WaitWhile(std::function<bool()> predicate, CancellationToken token) {
    return WaitUntil([p = std::move(predicate)] { return !p(); }, std::move(token));
}

// The tasks are already running, so awaiting them in turn only collects results: one that ended
// early does not suspend the loop. Catching inside the loop lets the later tasks be awaited after
// a failure, and a cancellation counts as an exception too.
Task<> WhenAll(std::vector<Task<>> tasks) {
    std::exception_ptr first;
    for (Task<>& task : tasks) {
        try {
            co_await task;
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

} // namespace engine
