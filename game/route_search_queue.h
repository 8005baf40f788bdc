// game/route_search_queue.h
// Runs the merge route searches on the frame loop without holding a frame up. Each search runs on
// a fiber of its own and counts its steps (engine::Fiber::Step); all the searches of one frame
// share `StepBudget` steps. A search queued behind nobody starts at once and, when it fits what is
// left of this frame's budget, has ended before Run returns, so awaiting it costs no frame. One that
// does not fit goes on at the start of each next frame (the Input phase, so the task awaiting it
// resumes in that frame's task pass) while the game draws and takes input. Searches end in the
// order they were queued; one whose level ended meanwhile is dropped, its stack unwound. No thread:
// a search sees nothing change under it only because it works on its own copy of the board.
//   bool ran = co_await RouteSearchQueue::Run([&] { paths = DFSAI::FindLongestPaths(graph); });
#pragma once

#include <cstdint>
#include <functional>

#include "engine/task.h"

class RouteSearchQueue {
public:
    RouteSearchQueue() = delete;

    // Search steps one frame may spend, over every search it runs: about a millisecond on the
    // slowest boards in a Release build (a step is 0.5 to 0.7 us there; bench/dfsai_bench.cpp
    // prints what one budget's steps cost).
    static constexpr int64_t DefaultStepBudget = 1500;
    static inline int64_t StepBudget = DefaultStepBudget;

    // Runs `search` in its turn; true when it ran to its end, false when its level ended first. An
    // exception it ends with is rethrown to the awaiting task.
    static engine::Task<bool> Run(std::function<void()> search);

    // Searches queued or under way.
    static int PendingCount();
};
