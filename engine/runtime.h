// engine/runtime.h
// The world and its frame loop, on one thread. One Runtime exists at a time (tests make one per
// fixture); it owns every scene object. Each Step runs one frame in this order:
//   1 clocks  2 input (FramePhase::Input hooks)  3 pending Starts  4 Update (by execution order,
//   then creation order) and interval calls  5 task pass  6 tweens (FramePhase::Tweens)
//   7 LateUpdate and the late task pass  8 render (FramePhase::Render)  9 end-of-frame
//   destruction  10 FramePhase::EndOfFrame hooks, then a pending scene load.
//   Runtime runtime;                       // headless, clocks follow the steps
//   SceneManager::SetBuildList({{"Test", [] { ... }}});
//   runtime.LoadFirstScene();
//   runtime.Step(1.f / 60.f);
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/game_object.h"
#include "engine/scene_manager.h"

namespace engine {

class Component;

struct RuntimeOptions {
    // Headless and in tests real time advances by each step's dt, so every clock is
    // deterministic; the windowed game reads the machine's clock instead.
    bool realtimeFollowsSteps = true;
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    // Composes build-list scene 0 at once (no frame runs).
    void LoadFirstScene(int buildIndex = 0);
    // Runs one frame; `dt` is the unscaled frame time in seconds.
    void Step(float dt);
    void Steps(int frames, float dt) {
        for (int i = 0; i < frames; ++i)
            Step(dt);
    }

    // Backends report focus changes; the application's quit goes through Quit.
    void SetFocus(bool hasFocus);
    // Sends OnApplicationQuit to every component (once) and marks the runtime stopped.
    void Quit();
    bool IsStopped() const { return _stopped; }

    // Roots in hierarchy order: the active scene's first, then the objects kept across loads.
    std::vector<GameObject*> Roots() const;

    // Runs once, when the runtime shuts down, before suspended tasks are dropped: modules that
    // hold awaiting coroutines (tweens) clear them here without resuming them.
    static int AddShutdownHook(std::function<void()> hook);

    // --- used by the object model ---
    void AddRoot(std::shared_ptr<GameObject> object);
    std::shared_ptr<GameObject> RemoveRoot(GameObject* object); // hands the ownership back
    void OnComponentAdded(Component* component);
    void ForgetComponent(Component* component);
    void OnActivated(GameObject* object);
    void OnDeactivated(GameObject* object);
    void OnComponentEnabled(Component* component, bool enabled);
    void QueueDestroy(Object* object, float delaySeconds);
    void AddInvoke(Component* owner, std::function<void()> method, float delay, float repeatRate);
    void CancelInvokes(Component* owner);
    void BeginBuild() { ++_buildDepth; }
    void EndBuild();
    void MakePersistent(GameObject* root);
    void RequestSceneLoad(int buildIndex);
    bool IsSceneLoadPending() const { return _pendingScene >= 0; }
    int ActiveSceneIndex() const { return _activeScene; }
    uint64_t NextCreationIndex() { return ++_creationCounter; }

private:
    struct Invoke {
        Ref<Component> owner;
        std::function<void()> method;
        double due;
        float repeatRate;
        bool cancelled = false;
    };
    struct DelayedDestroy {
        std::weak_ptr<Object> object;
        double due;
    };

    void Awaken(Component* component);
    void WakeTree(GameObject* object);
    void QueueStart(Component* component);
    void RunStarts();
    void RunUpdates(bool late);
    void RunInvokes();
    void RunDestruction();
    void DestroyNow(Object* object);
    void DestroyGameObject(GameObject* object);
    void DestroyComponent(Component* component);
    void ComposeScene(int buildIndex);
    void UnloadActiveScene();
    void SendToAll(const std::function<void(Component*)>& send);

    RuntimeOptions _options;
    std::vector<std::shared_ptr<GameObject>> _sceneRoots;
    std::vector<std::shared_ptr<GameObject>> _persistentRoots;
    std::vector<Component*> _updateOrder; // sorted by (execution order, creation index)
    std::vector<Component*> _iterating;   // the update pass's snapshot of _updateOrder
    std::vector<Component*> _pendingStart;
    std::vector<Component*> _pendingAwake; // built inside a BuildScope
    std::vector<Invoke> _invokes;
    std::vector<std::weak_ptr<Object>> _destroyQueue;
    std::vector<DelayedDestroy> _delayedDestroys;
    int _buildDepth = 0;
    int _activeScene = -1;
    int _pendingScene = -1;
    uint64_t _creationCounter = 0;
    bool _stopped = false;
    bool _quitSent = false;
    double _realtimeOrigin = 0.0;
};

// Every live component of type T in hierarchy order (active objects only unless asked).
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* root : Runtime::Current().Roots()) {
        auto found = root->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

// The first live component of type T in hierarchy order, or null.
template <class T> T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* root : Runtime::Current().Roots())
        if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

} // namespace engine
