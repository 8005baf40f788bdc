/*
 * Checks when coroutines run and resume, using the fixture's fixed 60 Hz steps. A task starts
 * inside the call that creates it and stops at its first real wait; later steps resume it. The
 * helper coroutines report through references to the test's locals, so those must outlive the
 * coroutine's last write. Further tests cover cancellation, destroyed components, forgotten tasks
 * and shutdown.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/task.h"
#include "engine/time.h"
#include "tests/engine/runtime_fixture.h"

using namespace engine;

namespace {

class TaskTest : public engine::test::RuntimeFixture {};

Task<int> Immediate() {
    co_return 42;
}

Task<int> AwaitsImmediate(bool& reached) {
    int v = co_await Immediate();
    reached = true;
    co_return v + 1;
}

Task<> CountFrames(int& frames, int target) {
    while (frames < target) {
        co_await NextFrame();
        ++frames;
    }
}

// The awaiter is taken by value so that it lives in the coroutine frame; a reference to the
// caller's temporary would dangle after the first suspension.
Task<> Flag(detail::WaitAwaiter wait, bool& done) {
    co_await std::move(wait);
    done = true;
}

} // namespace

TEST_F(TaskTest, ATaskWithNoRealWaitCompletesInsideTheCall) {
    bool reached = false;
    Task<int> task = AwaitsImmediate(reached);
    EXPECT_TRUE(reached);
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(TaskTest, NextFrameNeverResumesInTheSameFrame) {
    int frames = 0;
    auto task = CountFrames(frames, 3);
    EXPECT_EQ(frames, 0);
    for (int i = 1; i <= 3; ++i) {
        Step();
        EXPECT_EQ(frames, i);
    }
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(TaskTest, DelayEndsOnTheExpectedFrame) {
    struct Case {
        int ms;
        int frames; // at 60 frames a second
    };
    // A frame is about 16.67 ms, so 16 ms fits in one and 17 ms needs a second. A delay of 0 still
    // waits for one frame and does not complete inside the call.
    const Case cases[] = {{0, 1}, {16, 1}, {17, 2}, {100, 6}, {500, 30}, {1000, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ms);
        bool done = false;
        auto task = Flag(Delay(c.ms), done);
        Step(c.frames - 1);
        EXPECT_FALSE(done);
        Step();
        EXPECT_TRUE(done);
    }
}

TEST_F(TaskTest, WaitUntilMadeOutsideThePassIsFirstTestedNextFrame) {
    int tests = 0;
    bool done = false;
    auto task = Flag(WaitUntil([&] {
                         ++tests;
                         return true;
                     }),
                     done);
    EXPECT_EQ(tests, 0);
    Step();
    EXPECT_EQ(tests, 1);
    EXPECT_TRUE(done);
}

namespace {
Task<> WaitThenPoll(int& tests, bool& done) {
    co_await NextFrame();
    // Made inside the task pass: tested in this same pass.
    co_await WaitUntil([&] {
        ++tests;
        return true;
    });
    done = true;
}
} // namespace

TEST_F(TaskTest, WaitUntilMadeInsideThePassIsTestedInTheSamePass) {
    int tests = 0;
    bool done = false;
    auto task = WaitThenPoll(tests, done);
    Step();
    EXPECT_EQ(tests, 1);
    EXPECT_TRUE(done);
}

TEST_F(TaskTest, TimeScaleZeroFreezesOnlyScaledWaits) {
    bool scaled = false, unscaled = false, realtime = false;
    auto a = Flag(Delay(100), scaled);
    auto b = Flag(Delay(100, TimeKind::Unscaled), unscaled);
    auto c = Flag(WaitForSecondsRealtime(0.1f), realtime);
    Time::SetTimeScale(0.f);
    // Ten frames are about 167 ms of unscaled time but add nothing to scaled time, so the scaled
    // wait still needs its full six frames (100 ms) afterwards.
    Step(10);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(unscaled);
    EXPECT_TRUE(realtime);
    Time::SetTimeScale(1.f);
    Step(6);
    EXPECT_TRUE(scaled);
}

namespace {

class Waiter : public Component {
public:
    int value = 5;
    bool resumed = false;
    bool cancelled = false;
    bool threwOnEngineCall = false;

    Task<> WaitWithToken() {
        try {
            co_await Delay(1000, destroyCancellationToken());
        } catch (const OperationCanceled&) {
            cancelled = true;
            // Rethrown so that whoever awaits this task sees the cancellation too; swallowing it
            // would make the task look normally finished.
            throw;
        }
    }

    // Waits without the token: resumes after the destroy and reads its own field.
    Task<> WaitAndTouch(int& seen) {
        co_await Delay(200);
        resumed = true;
        // This read needs the component's memory to outlast its destroy for as long as the
        // coroutine is running.
        seen = value;
        try {
            (void)transform();
        } catch (const MissingReferenceError&) {
            threwOnEngineCall = true;
        }
    }
};

// Holds the other task by value, which keeps it alive while awaited, and absorbs the cancellation
// so that the outer task ends without an exception.
Task<> AwaitOther(Task<> other, bool& sawCancel) {
    try {
        co_await other;
    } catch (const OperationCanceled&) {
        sawCancel = true;
    }
}

} // namespace

TEST_F(TaskTest, DestroyCancelsTheTokenAndTheCancellationReachesAwaiters) {
    auto* waiter = GameObject::Create("W")->AddComponent<Waiter>();
    bool sawCancel = false;
    auto outer = AwaitOther(waiter->WaitWithToken(), sawCancel);
    Destroy(waiter->gameObject().GetComponent<Waiter>());
    // Two frames are far short of the 1000 ms delay, so the wait can only have ended through the
    // token.
    Step(2);
    EXPECT_TRUE(sawCancel);
    EXPECT_TRUE(outer.IsCompleted());
}

TEST_F(TaskTest, ACoroutineOfADestroyedComponentResumesSafely) {
    int seen = 0;
    Ref<Waiter> ref;
    {
        auto* waiter = GameObject::Create("W")->AddComponent<Waiter>();
        ref = waiter;
        waiter->WaitAndTouch(seen).Forget();
        Destroy(&waiter->gameObject());
    }
    Step(1);
    EXPECT_FALSE(ref);
    // The 200 ms wait ends around frame 12, well after the destroy at the end of frame 1.
    Step(20);
    EXPECT_EQ(seen, 5);
}

namespace {
Task<> Throws() {
    // Waiting first moves the throw into a later step, after Forget has let go of the task.
    co_await NextFrame();
    throw std::runtime_error("boom");
}
Task<> CancelsItself() {
    co_await NextFrame();
    throw OperationCanceled();
}
} // namespace

TEST_F(TaskTest, AForgottenTaskLogsItsExceptionAndTheLoopGoesOn) {
    Throws().Forget();
    CancelsItself().Forget();
    int frames = 0;
    auto counter = CountFrames(frames, 5);
    Step(5);
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(log.Count("boom"), 1);
    EXPECT_TRUE(log.ContainsError("boom"));
    EXPECT_FALSE(log.Contains("cancelled"));
}

TEST_F(TaskTest, WhenAllWaitsForEveryTask) {
    bool a = false, b = false;
    auto all = WhenAll(Flag(Delay(100), a), Flag(Delay(300), b));
    // 100 ms is reached at frame 6 and 300 ms at frame 18, so the group is still open after the
    // first wait and complete after the second.
    Step(6);
    EXPECT_TRUE(a);
    EXPECT_FALSE(all.IsCompleted());
    Step(12);
    EXPECT_TRUE(b);
    EXPECT_TRUE(all.IsCompleted());
}

TEST_F(TaskTest, SuspendedTasksAreDroppedCleanlyAtShutdown) {
    bool done = false;
    Flag(Delay(100000), done).Forget();
    auto* waiter = GameObject::Create("W")->AddComponent<Waiter>();
    int seen = 0;
    waiter->WaitAndTouch(seen).Forget();
    // Reset here, while done and seen are still in scope, because the suspended coroutines hold
    // references to them.
    runtime.reset(); // the sanitizers check that nothing leaks or dangles
    EXPECT_FALSE(done);
}
