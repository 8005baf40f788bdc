// framework/controllers/time_controller.h
// Counts every TimeData down in one whole-second tick on the frame loop (scaled time: with a time
// scale of 0 the countdown stands still). Created on first use and kept across scene loads; a
// later duplicate removes itself. A tick handles the records present when it began, so a callback
// that adds a record (a timer re-arming itself) waits for the next tick. Main thread only.
//   TimeController::Instance()->CreateTimeData(this, 3.f, [this] { Open(); });
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/controllers/time_data.h"
#include "framework/general/mono_creatable_singleton.h"

namespace Pelta {

class TimeController : public MonoCreatableSingleton<TimeController> {
public:
    std::shared_ptr<TimeData> CreateTimeData(engine::Component* target, float neededSeconds,
                                             std::function<void()> onEnd);
    void AddTime(std::shared_ptr<TimeData> timeData);

    // The running records, in the order they were added (for inspection).
    const std::vector<std::shared_ptr<TimeData>>& TimeDataArray() const { return timeDataArray; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Tick();

    std::vector<std::shared_ptr<TimeData>> timeDataArray;
    float _tick = 0.f; // seconds until the next tick; 0 makes the first frame tick
};

} // namespace Pelta
