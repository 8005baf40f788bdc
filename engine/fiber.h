// engine/fiber.h
// A fiber runs a function on a stack of its own, on the main thread, and can stop part way so the
// frame goes on; the next Resume carries on where it stopped. It is not a thread: nothing runs
// beside anything else, and a body stops only where it says it may. Long work counts its steps with
// Fiber::Step; a Resume gives it a budget of steps and the work pauses itself when they are spent.
// Outside a fiber Step does nothing, so the same code also runs synchronously anywhere.
//
// Exceptions never cross a switch: what the body ends with is kept for Exception(). Cancelling or
// destroying a paused fiber unwinds its stack (its pause throws FiberCanceled), so every destructor
// on it runs. A body must not pause inside a catch block (the exception being handled belongs to
// the thread, not to the stack). The stack is reserved, not committed: pages come as it grows, and
// a guard page below it turns an overflow into a crash rather than a scribble. Main thread only.
//   Fiber fiber([&] { for (Node& node : nodes) { Fiber::Step(); Visit(node); } });
//   fiber.Resume(1000);                 // at most 1000 steps, then back here
//   if (!fiber.IsDone()) ...            // resume it next frame, or drop it (which unwinds it)
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

// Thrown at a cancelled fiber's pause to unwind it. Not a std::exception, so that a body's own
// handler for those does not stop the unwinding.
class FiberCanceled {};

class Fiber {
public:
    static constexpr int64_t Unlimited = INT64_MAX;
    // As much as the main thread has: work that runs on either never has less room on a fiber.
    static constexpr size_t DefaultStackBytes = size_t{8} << 20;

    explicit Fiber(std::function<void()> body, size_t stackBytes = DefaultStackBytes);
    ~Fiber(); // a paused fiber is cancelled first
    Fiber(const Fiber&) = delete;
    Fiber& operator=(const Fiber&) = delete;

    // Runs the body until it ends, pauses, or is about to take a step beyond `steps`. Called from
    // the main stack, never from inside a fiber; a finished fiber does nothing more.
    void Resume(int64_t steps = Unlimited);
    // Unwinds a paused body: nothing more of it runs but its destructors. A fiber never resumed
    // simply never runs.
    void Cancel();

    bool IsDone() const { return _done; }
    bool IsPaused() const { return _started && !_done; }
    // Steps the body took in the last Resume.
    int64_t StepsTaken() const { return _stepsTaken; }
    // What the body ended with; null when it returned or was cancelled.
    std::exception_ptr Exception() const { return _exception; }

    // One step of a fiber's work: inside a fiber whose budget is spent, it pauses first (and
    // throws FiberCanceled when the fiber is cancelled meanwhile). Elsewhere nothing.
    static void Step() {
        if (--s_stepsLeft < 0) OutOfSteps();
    }
    // Inside a fiber: back to whoever resumed it. Elsewhere nothing.
    static void Pause();
    // The fiber running now, or null on the main stack.
    static Fiber* Current() { return s_current; }

private:
    struct Context; // the machine state of both sides, and the stack

    static void Entry(unsigned high, unsigned low);
    static void OutOfSteps();
    void SwitchIn(int64_t steps);
    void SwitchOut(bool ending);

    static inline Fiber* s_current = nullptr;
    // Steps left in the running fiber's budget; on the main stack it never runs out.
    static inline int64_t s_stepsLeft = Unlimited;

    std::function<void()> _body;
    std::unique_ptr<Context> _context;
    std::exception_ptr _exception;
    int64_t _budget = 0;
    int64_t _stepsTaken = 0;
    bool _started = false;
    bool _done = false;
    bool _cancel = false;
};

} // namespace engine
