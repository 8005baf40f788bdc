#include "game/throwable_manager.h"

void ThrowableManager::TableInitialized() {}
