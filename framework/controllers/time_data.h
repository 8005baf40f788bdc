// framework/controllers/time_data.h
// One countdown record of the TimeController: whole-second ticks taken off `leftSeconds`, and a
// callback owned by `target`. The record does not own its target; once the target is destroyed
// the callback is skipped with a log line instead.
//   auto record = std::make_shared<TimeData>(Ref<Component>(this), 3.f, [this] { Explode(); });
#pragma once

#include <functional>
#include <utility>

#include "engine/component.h"
#include "engine/object.h"

namespace Pelta {

class TimeData {
public:
    TimeData(engine::Ref<engine::Component> target, float leftSeconds, std::function<void()> onEnd,
             bool everySecond = false)
        : leftSeconds(leftSeconds), target(std::move(target)), onEnd(std::move(onEnd)), everySecond(everySecond) {}

    float leftSeconds; // seconds
    engine::Ref<engine::Component> target;
    std::function<void()> onEnd; // may be empty
    bool everySecond;            // also call onEnd at each tick before the end

    // Calls onEnd while the target lives and says whether it did; else logs and returns false.
    bool SendEvent();
};

} // namespace Pelta
