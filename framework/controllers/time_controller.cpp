#include "framework/controllers/time_controller.h"

#include "engine/scene_manager.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace Pelta {

void TimeController::Awake() {
    MonoCreatableSingleton::Awake();
    if (!_instance.Is(this)) return; // a duplicate, going at the end of the frame
    if (transform().parent()) transform().SetParent(nullptr);
    engine::DontDestroyOnLoad(&gameObject());
}

std::shared_ptr<TimeData> TimeController::CreateTimeData(engine::Component* target, float neededSeconds,
                                                         std::function<void()> onEnd) {
    auto record = std::make_shared<TimeData>(engine::Ref<engine::Component>(target), neededSeconds, std::move(onEnd));
    timeDataArray.push_back(record);
    return record;
}

void TimeController::AddTime(std::shared_ptr<TimeData> timeData) {
    timeDataArray.push_back(std::move(timeData));
}

void TimeController::Update() {
    if (_tick > 0.f) {
        _tick -= engine::Time::deltaTime();
        return;
    }
    _tick = 1.f; // what is left of this frame is dropped
    Tick();
}

void TimeController::Tick() {
    // Records that callbacks add now are appended past `pending` and wait for the next tick;
    // counting them too would let a one-second timer that re-arms itself spin within one frame.
    size_t pending = timeDataArray.size();
    for (size_t i = 0; i < pending && i < timeDataArray.size();) {
        std::shared_ptr<TimeData> record = timeDataArray[i]; // a callback may grow the list
        record->leftSeconds -= 1.f;
        bool remove = false;
        if (record->leftSeconds <= 0.f) {
            record->SendEvent();
            remove = true;
        } else if (record->everySecond) {
            remove = !record->SendEvent();
        }
        if (remove) {
            timeDataArray.erase(timeDataArray.begin() + static_cast<std::ptrdiff_t>(i));
            --pending;
        } else {
            ++i;
        }
    }
}

} // namespace Pelta
