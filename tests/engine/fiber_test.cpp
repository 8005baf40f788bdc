// Fibers: work that stops where its step budget is spent and goes on from there, exceptions kept
// on their own stack, and paused work unwound when it is dropped.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/fiber.h"

using engine::Fiber;

namespace {

// Counts the destructors that ran, as a paused stack unwinds.
struct Guard {
    int& destroyed;
    ~Guard() { ++destroyed; }
};

// `steps` steps of work, each counted in `done` after its step.
std::function<void()> Work(int steps, int& done) {
    return [steps, &done] {
        for (int i = 0; i < steps; ++i) {
            Fiber::Step();
            ++done;
        }
    };
}

} // namespace

TEST(Fiber, PausesWhereItsBudgetIsSpentAndGoesOnFromThere) {
    struct Case {
        int steps;
        int64_t budget;
    };
    const Case cases[] = {{10, 3}, {10, 5}, {10, 10}, {10, 1}, {1, 1}, {0, 4}, {7, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.steps) + " steps, budget " + std::to_string(c.budget));
        int done = 0;
        Fiber fiber(Work(c.steps, done));
        int resumes = 0;
        while (!fiber.IsDone()) {
            ASSERT_LT(resumes, 100) << "never ends";
            fiber.Resume(c.budget);
            ++resumes;
            // each Resume does exactly its budget's worth, or what is left
            const int expected = std::min<int64_t>(resumes * c.budget, c.steps);
            EXPECT_EQ(done, expected) << "after resume " << resumes;
            EXPECT_EQ(fiber.StepsTaken(), std::min<int64_t>(c.budget, c.steps - (resumes - 1) * c.budget));
        }
        // the last Resume is the one that finds no step left: a fiber pauses only before a step
        const int64_t expectedResumes = c.steps == 0 ? 1 : (c.steps + c.budget - 1) / c.budget;
        EXPECT_EQ(resumes, expectedResumes);
        EXPECT_EQ(fiber.Exception(), nullptr);
    }
}

// A budget of nothing grants no step, however often it is given; a real one then goes on.
TEST(Fiber, ABudgetOfNothingTakesNoStep) {
    int done = 0;
    Fiber fiber(Work(3, done));
    for (int i = 0; i < 3; ++i)
        fiber.Resume(0);
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(fiber.IsPaused());
    fiber.Resume(2);
    EXPECT_EQ(done, 2);
    fiber.Resume();
    EXPECT_EQ(done, 3);
    EXPECT_TRUE(fiber.IsDone());
}

// The same code runs synchronously on the main stack: Step and Pause do nothing there.
TEST(Fiber, OnTheMainStackStepAndPauseDoNothing) {
    int done = 0;
    Work(100000, done)();
    Fiber::Pause();
    EXPECT_EQ(done, 100000);
    EXPECT_EQ(Fiber::Current(), nullptr);

    Fiber* inside = nullptr;
    Fiber fiber([&] { inside = Fiber::Current(); });
    fiber.Resume();
    EXPECT_EQ(inside, &fiber);
    EXPECT_EQ(Fiber::Current(), nullptr);
}

// An explicit Pause stops the body whatever its budget; the next Resume continues after it.
TEST(Fiber, PauseHandsBackAtOnce) {
    std::vector<std::string> trail;
    Fiber fiber([&] {
        trail.push_back("a");
        Fiber::Pause();
        trail.push_back("b");
        Fiber::Pause();
        trail.push_back("c");
    });
    fiber.Resume();
    EXPECT_EQ(trail, (std::vector<std::string>{"a"}));
    fiber.Resume();
    EXPECT_EQ(trail, (std::vector<std::string>{"a", "b"}));
    fiber.Resume();
    EXPECT_TRUE(fiber.IsDone());
    fiber.Resume(); // a finished fiber does nothing more
    EXPECT_EQ(trail, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(Fiber, AnExceptionStaysOnItsStackAndIsHandedOver) {
    int destroyed = 0;
    Fiber fiber([&] {
        Guard guard{destroyed};
        Fiber::Pause();
        throw std::length_error("too many cells");
    });
    fiber.Resume();
    EXPECT_NO_THROW(fiber.Resume());
    EXPECT_TRUE(fiber.IsDone());
    EXPECT_EQ(destroyed, 1);
    ASSERT_NE(fiber.Exception(), nullptr);
    EXPECT_THROW(
        {
            try {
                std::rethrow_exception(fiber.Exception());
            } catch (const std::length_error& e) {
                EXPECT_STREQ(e.what(), "too many cells");
                throw;
            }
        },
        std::length_error);
}

// Dropping paused work unwinds it: every destructor on its stack runs and nothing after the pause
// does, also where the body handles std::exception itself. A fiber never resumed never runs.
TEST(Fiber, DroppingPausedWorkUnwindsItsStack) {
    struct Case {
        const char* name;
        bool catchesExceptions; // the body guards its work with a handler of its own
        bool destroyOnly;       // dropped by its destructor rather than Cancel
    };
    const Case cases[] = {
        {"cancelled", false, false},
        {"destroyed while paused", false, true},
        {"a body that handles std::exception", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int destroyed = 0;
        bool after = false, handled = false;
        {
            Fiber fiber([&] {
                Guard outer{destroyed};
                auto work = [&] {
                    Guard inner{destroyed};
                    Fiber::Step();
                    after = true;
                };
                if (!c.catchesExceptions) return work();
                try {
                    work();
                } catch (const std::exception&) {
                    handled = true;
                }
            });
            fiber.Resume(0);
            ASSERT_TRUE(fiber.IsPaused());
            EXPECT_EQ(destroyed, 0);
            if (!c.destroyOnly) {
                fiber.Cancel();
                EXPECT_TRUE(fiber.IsDone());
                EXPECT_EQ(fiber.Exception(), nullptr);
                EXPECT_EQ(destroyed, 2);
            }
        }
        EXPECT_EQ(destroyed, 2);
        EXPECT_FALSE(after);
        EXPECT_FALSE(handled);
    }

    bool ran = false;
    {
        Fiber never([&] { ran = true; });
        never.Cancel();
        EXPECT_TRUE(never.IsDone());
    }
    {
        Fiber never([&] { ran = true; });
    }
    EXPECT_FALSE(ran);
}

// Deep recursion fits, pauses at the bottom, and two such fibers can be paused at once, each on
// its own stack; one is finished and the other unwound from the bottom.
TEST(Fiber, DeepRecursionPausesAndUnwindsOnItsOwnStack) {
    constexpr int depth = 10000;
    int destroyed = 0;
    std::function<int(int)> dive = [&](int level) -> int {
        Guard guard{destroyed};
        volatile char room[64] = {};
        room[level % 64] = static_cast<char>(level);
        if (level == depth) {
            Fiber::Step();
            return room[level % 64] != 0;
        }
        return dive(level + 1) + 1;
    };
    int first = 0, second = 0;
    Fiber a([&] { first = dive(1); });
    Fiber b([&] { second = dive(1); });
    a.Resume(0);
    b.Resume(0);
    EXPECT_TRUE(a.IsPaused());
    EXPECT_TRUE(b.IsPaused());
    a.Resume();
    EXPECT_TRUE(a.IsDone());
    EXPECT_EQ(first, depth);
    EXPECT_EQ(destroyed, depth);
    b.Cancel();
    EXPECT_EQ(second, 0);
    EXPECT_EQ(destroyed, 2 * depth);
}

// Stacks are handed on from fiber to fiber; work on a reused stack runs as on a fresh one.
TEST(Fiber, ManyFibersOneAfterAnother) {
    int total = 0;
    for (int i = 0; i < 300; ++i) {
        int done = 0;
        Fiber fiber(Work(5, done));
        fiber.Resume(2);
        if (i % 3 == 0) {
            fiber.Cancel();
        } else {
            fiber.Resume();
            EXPECT_EQ(done, 5);
        }
        total += done;
    }
    EXPECT_EQ(total, 100 * 2 + 200 * 5);
}
