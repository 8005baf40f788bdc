// game/lighting_booster.h
// The lightning booster that strikes filled cells once its meter is charged. For now only the
// flag the level cycle clears at every level load; the strikes come with the special-cells work.
//   LightingBooster::IsWorking = false;
#pragma once

#include "framework/general/lazy_singleton.h"

class LightingBooster : public Pelta::LazySingleton<LightingBooster> {
public:
    // Set while the booster charges up or strikes; nothing reads it.
    static inline bool IsWorking = false;
};
