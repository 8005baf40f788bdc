// framework/general/interval_updater.h
// Raises OnIntervalElapsed once a second (scaled time) while the app plays. Only the instance the
// lazy lookup returns runs: it moves to the scene root, keeps itself across scene loads and drops
// every earlier listener. Another instance is left in place and does nothing. When the running one
// is destroyed, the wait in progress runs out and no further event is raised. Main thread only.
//   int id = IntervalUpdater::OnIntervalElapsed.Add([this] { RefreshClock(); });
//   IntervalUpdater::OnIntervalElapsed.Remove(id);
#pragma once

#include "engine/event.h"
#include "engine/task.h"
#include "framework/general/lazy_singleton.h"

class IntervalUpdater : public Pelta::LazySingleton<IntervalUpdater> {
public:
    static inline engine::Event<> OnIntervalElapsed;

protected:
    void Awake() override;

private:
    engine::Task<> IntervalLoop();

    static inline float _interval = 1.f; // seconds; the wait uses its whole seconds
};
