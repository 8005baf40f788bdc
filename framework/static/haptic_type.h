// framework/static/haptic_type.h
// The kinds of vibration the game asks PeltaHaptic for; the values are stable (they may be set
// in scene data as numbers).
#pragma once

#include <cstdint>

namespace Pelta {

enum class HapticType : int32_t {
    Default = 0,   // selection preset
    Light = 1,     // light impact
    Soft = 2,      // soft impact
    Rigid = 3,     // rigid impact
    Success = 4,   // success
    Fail = 5,      // failure
    MultiFail = 6, // three light impacts, 25 ms apart
};

} // namespace Pelta
