#include "game/route_search_queue.h"

#include <deque>
#include <memory>
#include <utility>

#include "engine/fiber.h"
#include "engine/frame_hooks.h"
#include "engine/runtime.h"
#include "engine/time.h"
#include "game/level_manager.h"

namespace {

struct Search {
    std::function<void()> work;
    int round = 0;                        // the level round it was asked for
    std::unique_ptr<engine::Fiber> fiber; // made when its turn first comes
    bool ended = false;
    bool ranToEnd = false;
    std::exception_ptr exception;
};

struct QueueState {
    std::deque<std::shared_ptr<Search>> queue;
    int64_t frame = -1; // the frame the count below belongs to
    int64_t spent = 0;  // steps searched in that frame
    bool hooked = false;
};

QueueState& State() {
    static QueueState state;
    return state;
}

// Dropping a paused search unwinds its stack: whatever it holds is freed on the way.
void Drop(Search& search) {
    search.fiber.reset();
    search.ended = true;
}

// Runs searches from the front, in order, until this frame's budget is spent or none is left.
void RunTurns() {
    QueueState& s = State();
    if (s.frame != engine::Time::frameCount()) {
        s.frame = engine::Time::frameCount();
        s.spent = 0;
    }
    // a search whose level has ended is dropped wherever it waits
    std::erase_if(s.queue, [](const std::shared_ptr<Search>& search) {
        if (LevelManager::IsCurrentRound(search->round)) return false;
        Drop(*search);
        return true;
    });
    while (!s.queue.empty() && s.spent < RouteSearchQueue::StepBudget) {
        Search& search = *s.queue.front();
        if (!search.fiber) search.fiber = std::make_unique<engine::Fiber>(std::move(search.work));
        search.fiber->Resume(RouteSearchQueue::StepBudget - s.spent);
        s.spent += search.fiber->StepsTaken();
        if (!search.fiber->IsDone()) return; // spent: it goes on next frame, and the rest after it
        search.exception = search.fiber->Exception();
        search.fiber.reset(); // its stack serves the next
        search.ended = true;
        search.ranToEnd = true;
        s.queue.pop_front();
    }
}

void Hook() {
    QueueState& s = State();
    if (s.hooked) return;
    s.hooked = true;
    engine::FrameHooks::Add(engine::FramePhase::Input, RunTurns);
    // before suspended tasks are dropped: a paused search unwinds while what it reads still exists
    engine::Runtime::AddShutdownHook([] {
        QueueState& state = State();
        for (const std::shared_ptr<Search>& search : state.queue)
            Drop(*search);
        state.queue.clear();
        state.frame = -1;
    });
}

} // namespace

engine::Task<bool> RouteSearchQueue::Run(std::function<void()> work) {
    Hook();
    auto search = std::make_shared<Search>();
    search->work = std::move(work);
    search->round = LevelManager::LevelRound();
    State().queue.push_back(search);
    RunTurns(); // at once when nothing waits before it, within what this frame has left
    if (!search->ended) {
        const Search* waiting = search.get(); // `search` keeps it until this task ends
        auto ended = [waiting] { return waiting->ended; };
        co_await engine::WaitUntil(ended);
    }
    if (search->exception) std::rethrow_exception(search->exception);
    co_return search->ranToEnd;
}

int RouteSearchQueue::PendingCount() {
    return static_cast<int>(State().queue.size());
}
