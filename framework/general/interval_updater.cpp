/*
 * Awake resets a static event and starts one coroutine that raises it after each wait.
 */
#include "framework/general/interval_updater.h"

#include "engine/application.h"
#include "engine/scene_manager.h"
#include "engine/transform.h"

void IntervalUpdater::Awake() {
    if (Instance() != this) return;
    if (transform().parent()) transform().SetParent(nullptr);
    engine::DontDestroyOnLoad(&gameObject());
    OnIntervalElapsed.RemoveAll();
    OnIntervalElapsed = engine::Event<>();
    IntervalLoop().Forget();
}

engine::Task<> IntervalUpdater::IntervalLoop() {
    // The cast comes first, so 1.5 would give 1000 ms, not 1500.
    const int delay = static_cast<int>(_interval) * 1000;
    // Copied before the first wait: the object may be gone afterwards, and the loop then needs
    // only this local.
    engine::CancellationToken token = destroyCancellationToken();
    while (engine::Application::isPlaying()) {
        // Not cancelled: a destroyed updater lets this wait run out and then stops quietly.
        co_await engine::Delay(delay);
        if (token.IsCancellationRequested()) co_return;
        OnIntervalElapsed.Invoke();
    }
}
