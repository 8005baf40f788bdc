/*
 * Drives a fade from the time left, clamped so that the last step lands exactly on 0 or 1 even
 * when a frame overshoots.
 */
#include "framework/static/extensions/canvas_extensions.h"

#include "engine/mathf.h"
#include "engine/object.h"
#include "engine/time.h"

namespace Pelta::CanvasExtensions {

engine::Task<> PeFade(engine::CanvasGroup& canvasGroup, bool open, float time) {
    engine::Ref<engine::CanvasGroup> group(&canvasGroup);
    group->interactable = false;
    float leftTime = time;
    while (leftTime > 0.f) {
        leftTime -= engine::Time::deltaTime();
        float t = engine::Mathf::Clamp01(1.f - leftTime / time);
        group->alpha = open ? t : 1.f - t;
        co_await engine::NextFrame();
        // The group may be destroyed during the wait, so the Ref is tested before it is used
        // again.
        if (!group) co_return;
    }
    group->interactable = open;
    group->blocksRaycasts = open;
}

} // namespace Pelta::CanvasExtensions
