/*
 * Keeps one process-wide list of callbacks tagged by phase; running a phase walks a copy of it and
 * calls the matching ones.
 */
#include "engine/frame_hooks.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

struct Hook {
    int id;
    FramePhase phase;
    std::function<void()> run;
};

std::vector<Hook>& Hooks() {
    static std::vector<Hook> hooks;
    return hooks;
}

int g_nextId = 0;

} // namespace

int FrameHooks::Add(FramePhase phase, std::function<void()> hook) {
    Hooks().push_back({++g_nextId, phase, std::move(hook)});
    return g_nextId;
}

void FrameHooks::Remove(int id) {
    std::erase_if(Hooks(), [id](const Hook& hook) { return hook.id == id; });
}

void FrameHooks::Run(FramePhase phase) {
    // Copy first: a hook may add or remove hooks.
    std::vector<Hook> hooks = Hooks();
    // A hook removed during this pass still runs in it; one added waits for the next Run.
    for (const Hook& hook : hooks)
        if (hook.phase == phase) hook.run();
}

} // namespace engine
