// The window's frame pacing on a simulated clock: a cap that holds on short frames whatever the
// sleeps' jitter, and a late frame that starts the next one at once instead of costing two.
#include <gtest/gtest.h>

#include <vector>

#include "engine/frame_pacer.h"

namespace engine {
namespace {

using Clock = FramePacer::Clock;
using Ms = std::chrono::duration<double, std::milli>;

Clock::duration Millis(double ms) {
    return std::chrono::duration_cast<Clock::duration>(Ms(ms));
}

struct PacedRun {
    std::vector<double> starts; // ms, the frames' clocks: the sum of their steps
    std::vector<double> wakes;  // ms, when each frame really began
};

// Frames of the given lengths under `periodMs`; every sleep wakes `oversleepMs` late.
PacedRun Simulate(double periodMs, const std::vector<double>& workMs, double oversleepMs) {
    const Clock::time_point t0{};
    FramePacer pacer(t0);
    PacedRun run;
    Clock::time_point wake = t0;
    double clock = 0.0;
    for (double work : workMs) {
        clock += pacer.Begin(wake) * 1000.0;
        run.starts.push_back(clock);
        run.wakes.push_back(Ms(wake - t0).count());
        Clock::time_point end = wake + Millis(work);
        Clock::time_point next = pacer.Next(end, Millis(periodMs));
        wake = next > end ? next + Millis(oversleepMs) : end;
    }
    return run;
}

TEST(FramePacer, CapIsAnUpperBoundThatHolds) {
    const double p = 1000.0 / 60.0;
    struct Case {
        const char* name;
        double period;
        std::vector<double> work;
        double oversleep;
        std::vector<double> starts; // from the rule, ms
    };
    const Case cases[] = {
        {"short frames start a period apart", p, {5, 5, 5, 5}, 0.0, {0, p, 2 * p, 3 * p}},
        {"an oversleep shortens the next wait, the schedule holds", p, {5, 5, 5, 5}, 1.5, {0, p, 2 * p, 3 * p}},
        {"a late frame starts the next at once, the schedule restarts from then",
         p,
         {5, 20, 5, 5},
         0.0,
         {0, p, p + 20, p + 20 + p}},
        {"slow frames run back to back: 50 fps, not 30", p, {20, 20, 20, 20}, 0.0, {0, 20, 40, 60}},
        {"a hidden window steps ten times a second", 100.0, {2, 2, 2, 2}, 3.0, {0, 100, 200, 300}},
        {"no period: the display's swap paced the frame", 0.0, {7, 7, 7}, 0.0, {0, 7, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PacedRun run = Simulate(c.period, c.work, c.oversleep);
        ASSERT_EQ(run.starts.size(), c.starts.size());
        for (size_t i = 0; i < c.starts.size(); ++i) {
            EXPECT_NEAR(run.starts[i], c.starts[i], 1e-3) << "frame " << i;
            // A frame never begins before its start, and only the sleep's jitter after it.
            EXPECT_GE(run.wakes[i], c.starts[i] - 1e-3) << "frame " << i;
            EXPECT_LE(run.wakes[i], c.starts[i] + c.oversleep + 1e-3) << "frame " << i;
        }
    }
}

TEST(FramePacer, LongRunsKeepTheRateDespiteJitter) {
    // Ten seconds of short frames whose sleeps wake up to 2 ms late, unevenly: the 600th frame
    // begins 599 periods after the first, and the clocks' steps add up to the wall clock's time.
    const Clock::time_point t0{};
    const Clock::duration period = Millis(1000.0 / 60.0);
    FramePacer pacer(t0);
    Clock::time_point wake = t0;
    double clock = 0.0;
    for (int frame = 0; frame < 600; ++frame) {
        if (frame > 0) wake = pacer.Next(wake + Millis(4), period) + Millis((frame * 7 % 5) * 0.5);
        clock += pacer.Begin(wake);
    }
    double expected = Ms(599 * period).count();
    EXPECT_NEAR(clock * 1000.0, expected, 1e-3);
    EXPECT_GE(Ms(wake - t0).count(), expected);
    EXPECT_LE(Ms(wake - t0).count(), expected + 2.0);
}

TEST(FramePacer, EarlyWakeStartsNowAndTheFirstStepCoversTheLoad) {
    const Clock::time_point t0{};
    FramePacer pacer(t0);
    EXPECT_NEAR(pacer.Begin(t0 + Millis(40)), 0.040, 1e-9); // loading the first scene took 40 ms
    pacer.Next(t0 + Millis(45), Millis(100));
    // The window comes back 30 ms into a hidden frame's wait: the frame starts then.
    EXPECT_NEAR(pacer.Begin(t0 + Millis(70)), 0.030, 1e-9);
    Clock::time_point next = pacer.Next(t0 + Millis(75), Millis(1000.0 / 60.0));
    EXPECT_NEAR(Ms(next - t0).count(), 70 + 1000.0 / 60.0, 1e-3);
}

} // namespace
} // namespace engine
