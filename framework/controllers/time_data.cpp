/*
 * Guards a countdown callback by its target; an empty callback still counts as sent.
 */
#include "framework/controllers/time_data.h"

#include "engine/log.h"

namespace Pelta {

bool TimeData::SendEvent() {
    if (!target) {
        engine::Log::Info("PELTA : TimeData target is null or destroyed");
        return false;
    }
    if (onEnd) onEnd();
    return true;
}

} // namespace Pelta
