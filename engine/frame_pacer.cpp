/*
 * Turns clock readings into scheduled frame starts, with Begin and Next called in turn.
 */
#include "engine/frame_pacer.h"

#include <algorithm>

namespace engine {

double FramePacer::Begin(Clock::time_point now) {
    Clock::time_point start = std::min(now, _next);
    double step = std::chrono::duration<double>(start - _start).count();
    _start = start;
    return std::max(step, 0.0);
}

FramePacer::Clock::time_point FramePacer::Next(Clock::time_point now, Clock::duration period) {
    // Start 100 ms, period 16: ending at 110 gives 116, ending at 120 gives 120.
    _next = std::max(_start + period, now);
    return _next;
}

} // namespace engine
