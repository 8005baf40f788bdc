// framework/general/lazy_singleton.h
// The lazy scene-lookup singleton base that the game's own singletons use: `T::Instance()` gives
// the cached component while it lives, otherwise looks one up (inactive objects included) and
// caches it. It never creates an object, logs nothing, may return null, and has no Awake of its
// own: nothing registers itself, a second instance is left alone, and which of two instances is
// returned is the lookup's (hierarchy order). Place each such object in the scene that uses it.
// Ownership: the scene owns the component; the cache is a weak handle. Main thread only.
//   class LevelManager : public Pelta::LazySingleton<LevelManager> { ... };
//   if (LevelManager* level = LevelManager::Instance()) level->ForceWin();
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/runtime.h"

namespace Pelta {

template <class T> class LazySingleton : public engine::Component {
public:
    static T* Instance() {
        if (!_instance) _instance = engine::Ref<T>(engine::FindObjectOfType<T>(true));
        return _instance.get();
    }

private:
    static inline engine::Ref<T> _instance;
};

} // namespace Pelta
