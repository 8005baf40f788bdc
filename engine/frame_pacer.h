// engine/frame_pacer.h
// When the window's next frame starts, under a frame-rate cap. The cap is an upper bound, never
// a divisor: frames start on a schedule of whole periods, so one frame's oversleep shortens the
// next wait and the rate holds, while a frame that overruns its period starts the next one at
// once and the schedule restarts from then. A frame's time step is the distance between the
// scheduled starts, so the game's clocks follow the wall clock without the sleeps' jitter. It
// neither sleeps nor reads the clock itself.
//   FramePacer pacer(Clock::now());
//   for (;;) {
//       runtime.Step(pacer.Begin(Clock::now()));              // seconds since the previous start
//       ...draw...
//       std::this_thread::sleep_until(pacer.Next(Clock::now(), period));
//   }
#pragma once

#include <chrono>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(Clock::time_point start) : _start(start) {}

    // A frame starts at `now`: returns its time step in seconds. Woken at or after its scheduled
    // start it takes that start; woken early (the window came back) it starts now.
    double Begin(Clock::time_point now);
    // The frame that began last ended at `now`: when the next one starts. At once when the
    // frame overran its period; a zero period (the display's swap paces us) starts at once too.
    Clock::time_point Next(Clock::time_point now, Clock::duration period);

private:
    Clock::time_point _start;                           // the scheduled start of the frame that began last
    Clock::time_point _next = Clock::time_point::max(); // none yet: the first frame starts when it begins
};

} // namespace engine
