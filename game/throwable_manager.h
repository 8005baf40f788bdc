// game/throwable_manager.h
// The throw queue beside the board and the throw itself. For now only what the level cycle
// calls; the queue and the throw are still to come.
//   ThrowableManager::Instance()->TableInitialized();
#pragma once

#include "framework/general/lazy_singleton.h"

class ThrowableManager : public Pelta::LazySingleton<ThrowableManager> {
public:
    // Takes the current level: places the queue by its throw offset and makes three stacks.
    void TableInitialized();
};
