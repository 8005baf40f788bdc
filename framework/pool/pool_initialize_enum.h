// framework/pool/pool_initialize_enum.h
// When PoolController makes the pools of its configured templates.
#pragma once

namespace Pelta::Pool {

enum class PoolInitializeEnum : int {
    WhenCreated = 0, // in the controller's Awake
    WhenStarted = 1, // in its Start, before its first frame
    Script = 2,      // never by itself: a pool appears on its first request
};

} // namespace Pelta::Pool
