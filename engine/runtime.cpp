/*
 * Keeps the scene's objects alive and drives their components from Awake to OnDestroy, one frame
 * per Step. Adding, activating or enabling a component leads to Awaken or OnEnable and then to the
 * pending-start list; RunStarts drains that list, and only started components get updates.
 * Ownership sits in the two root lists and in each object's children and components, while the
 * update, start and awake lists hold raw pointers that must be purged when a component is
 * destroyed or freed. Queued destruction and scene loads are carried out near the end of Step,
 * after the update passes. SceneManager works on the build list and the current Runtime.
 */
#include "engine/runtime.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <exception>
#include <typeinfo>

#include "engine/application.h"
#include "engine/component.h"
#include "engine/frame_hooks.h"
#include "engine/log.h"
#include "engine/task.h"
#include "engine/time.h"
#include "engine/transform.h"

namespace engine {
namespace {

Runtime* g_current = nullptr;
// Lives outside Runtime, so the list stays set when one Runtime ends and another begins.
std::vector<SceneEntry> g_buildList;

// A function-local static is built on first use, so hooks can be added even during static
// initialization of other source files.
std::vector<std::function<void()>>& ShutdownHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

// The steady clock has an arbitrary zero: only differences between two readings mean anything.
double WallClock() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// A throwing handler ends only its own call, as the platform does.
template <class F> void Call(Component* component, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " of " + component->DebugName() + " threw: " + e.what());
    }
}

bool IsTransform(const Component* c) {
    return dynamic_cast<const Transform*>(c) != nullptr;
}

} // namespace

// --- the world -------------------------------------------------------------------------------

Runtime::Runtime(RuntimeOptions options) : _options(options) {
    assert(!g_current && "only one Runtime at a time");
    g_current = this;
    // The clocks and application flags are static, so they are reset here or a second Runtime
    // would start with the values the first one left.
    Time::_deltaTime = Time::_unscaledDeltaTime = 0.0;
    Time::_time = Time::_unscaledTime = Time::_realtime = 0.0;
    Time::_timeScale = 1.f;
    Time::_frameCount = 0;
    Application::_isPlaying = true;
    Application::_isFocused = true;
    Application::_quitRequested = false;
    _realtimeOrigin = WallClock();
}

Runtime::~Runtime() {
    // Everything goes as at a scene load, then suspended tasks are dropped without resuming.
    for (auto& root : std::vector<std::shared_ptr<GameObject>>(_sceneRoots))
        DestroyGameObject(root.get());
    // A copy is walked because DestroyGameObject takes each root out of the list itself.
    for (auto& root : std::vector<std::shared_ptr<GameObject>>(_persistentRoots))
        DestroyGameObject(root.get());
    // OnDestroy handlers may have queued further objects, and a pass may leave new work behind.
    while (!_destroyQueue.empty())
        RunDestruction();
    for (auto& hook : ShutdownHooks())
        hook();
    TaskScheduler::Shutdown();
    _sceneRoots.clear();
    _persistentRoots.clear();
    _updateOrder.clear();
    _pendingStart.clear();
    _pendingAwake.clear();
    _invokes.clear();
    _delayedDestroys.clear();
    Application::_isPlaying = false;
    Time::_timeScale = 1.f;
    // Cleared last, so OnDestroy handlers and shutdown hooks can still reach Runtime::Current().
    g_current = nullptr;
}

Runtime& Runtime::Current() {
    assert(g_current && "no Runtime exists");
    return *g_current;
}

bool Runtime::Exists() {
    return g_current != nullptr;
}

// The result is the number of hooks so far, not a handle for removal. Hooks stay registered and
// run again when a later Runtime ends.
int Runtime::AddShutdownHook(std::function<void()> hook) {
    ShutdownHooks().push_back(std::move(hook));
    return static_cast<int>(ShutdownHooks().size());
}

std::vector<GameObject*> Runtime::Roots() const {
    std::vector<GameObject*> roots;
    roots.reserve(_sceneRoots.size() + _persistentRoots.size());
    for (const auto& r : _sceneRoots)
        if (!r->IsDestroyed()) roots.push_back(r.get());
    for (const auto& r : _persistentRoots)
        if (!r->IsDestroyed()) roots.push_back(r.get());
    return roots;
}

void Runtime::AddRoot(std::shared_ptr<GameObject> object) {
    (object->_persistent ? _persistentRoots : _sceneRoots).push_back(std::move(object));
}

// The caller gets the list's share of the ownership; ignoring the result lets it go. Null means
// the object is not a listed root.
std::shared_ptr<GameObject> Runtime::RemoveRoot(GameObject* object) {
    for (auto* list : {&_sceneRoots, &_persistentRoots}) {
        auto it = std::find_if(list->begin(), list->end(), [&](auto& r) { return r.get() == object; });
        if (it != list->end()) {
            auto owned = std::move(*it);
            list->erase(it);
            return owned;
        }
    }
    return nullptr;
}

// Only roots are listed, so the request climbs to the top: passing a child keeps its whole
// hierarchy.
void Runtime::MakePersistent(GameObject* object) {
    GameObject* root = object;
    while (root->_parent)
        root = root->_parent;
    if (root->_persistent) return;
    auto owned = RemoveRoot(root);
    // Set even when the root is in neither list, so that a later AddRoot puts it among the
    // persistent ones.
    root->_persistent = true;
    if (owned) _persistentRoots.push_back(std::move(owned));
}

// --- lifecycle -------------------------------------------------------------------------------

void Runtime::OnComponentAdded(Component* component) {
    if (IsTransform(component)) return; // transforms have no handlers of their own
    // Stored once, because the update list is sorted by it and a key that changed later would
    // break the binary search.
    component->_executionOrder = component->ExecutionOrder();
    auto key = [](const Component* c) { return std::pair(c->_executionOrder, c->_creationIndex); };
    // Keeps the list sorted without a full sort. With (order, index) entries (-10, 5), (0, 1), (0,
    // 3), a new (0, 7) goes last and a new (-5, 8) goes second.
    auto at = std::upper_bound(_updateOrder.begin(), _updateOrder.end(), component,
                               [&](const Component* a, const Component* b) { return key(a) < key(b); });
    _updateOrder.insert(at, component);
    // During a build Awake waits for EndBuild, so it sees the finished objects. Outside one, a
    // component on an inactive object waits for WakeTree.
    if (_buildDepth > 0) {
        _pendingAwake.push_back(component);
    } else if (component->_gameObject->activeInHierarchy()) {
        Awaken(component);
    }
}

void Runtime::Awaken(Component* component) {
    if (component->_awoken || component->IsDestroyed()) return;
    // Set before the call, so a handler that activates or enables its own object cannot cause a
    // second Awake.
    component->_awoken = true;
    Call(component, "Awake", [&] { component->Awake(); });
    if (component->IsDestroyed() || component->IsDestroyQueued()) return;
    // Awake may have changed the enabled state or already triggered OnEnable through
    // OnComponentEnabled. _enableSent is true between OnEnable and OnDisable, which keeps the two
    // paired.
    if (component->_enabled && !component->_enableSent && component->_gameObject->activeInHierarchy()) {
        component->_enableSent = true;
        Call(component, "OnEnable", [&] { component->OnEnable(); });
    }
    // Queued even when disabled; RunStarts holds the entry back until the component is active and
    // enabled.
    QueueStart(component);
}

// Builds nest, and only the outermost end wakes anything.
void Runtime::EndBuild() {
    assert(_buildDepth > 0);
    if (--_buildDepth > 0) return;
    // Moved out first, because an Awake may open another build that fills _pendingAwake anew.
    auto pending = std::move(_pendingAwake);
    _pendingAwake.clear();
    for (Component* component : pending) {
        if (component->IsDestroyed() || component->_awoken) continue;
        // A component whose object is inactive leaves the list here; WakeTree awakens it when the
        // object is activated.
        if (component->_gameObject->activeInHierarchy()) Awaken(component);
    }
}

void Runtime::WakeTree(GameObject* object) {
    // A child switched off by its own flag keeps its whole subtree asleep when a parent is
    // activated.
    if (!object->_activeSelf) return;
    // Copies: handlers may add components or children.
    auto components = object->_components;
    for (auto& component : components) {
        if (IsTransform(component.get()) || component->IsDestroyed()) continue;
        if (!component->_awoken) {
            // Inside a build the component is already in _pendingAwake, so EndBuild will see to
            // it.
            if (_buildDepth == 0) Awaken(component.get());
        } else if (component->_enabled && !component->_enableSent) {
            component->_enableSent = true;
            Call(component.get(), "OnEnable", [&] { component->OnEnable(); });
            QueueStart(component.get());
        }
    }
    auto children = object->_children;
    for (auto& child : children)
        if (!child->IsDestroyed()) WakeTree(child.get());
}

void Runtime::OnActivated(GameObject* object) {
    WakeTree(object);
}

// Goes by _enableSent rather than by the active flags: a subtree that was already inactive has no
// flag set and gets no second OnDisable. An object's components come before its children.
void Runtime::OnDeactivated(GameObject* object) {
    auto components = object->_components;
    for (auto& component : components) {
        if (component->_enableSent && !component->IsDestroyed()) {
            component->_enableSent = false;
            Call(component.get(), "OnDisable", [&] { component->OnDisable(); });
        }
    }
    auto children = object->_children;
    for (auto& child : children)
        if (!child->IsDestroyed()) OnDeactivated(child.get());
}

void Runtime::OnComponentEnabled(Component* component, bool enabled) {
    // Nothing is sent yet in these cases; Awaken or WakeTree reads _enabled when the time comes.
    if (!component->_awoken || !component->_gameObject->activeInHierarchy()) return;
    if (enabled && !component->_enableSent) {
        component->_enableSent = true;
        Call(component, "OnEnable", [&] { component->OnEnable(); });
        QueueStart(component);
    } else if (!enabled && component->_enableSent) {
        component->_enableSent = false;
        Call(component, "OnDisable", [&] { component->OnDisable(); });
    }
}

void Runtime::QueueStart(Component* component) {
    // Once only: an object toggled on and off before its first frame must not pile up entries.
    if (component->_started || component->_startQueued) return;
    component->_startQueued = true;
    _pendingStart.push_back(component);
}

void Runtime::RunStarts() {
    // With the list moved out, components queued by a Start handler wait for the next frame's
    // pass.
    auto pending = std::move(_pendingStart);
    _pendingStart.clear();
    std::vector<Component*> waiting;
    for (Component* component : pending) {
        if (component->IsDestroyed() || component->_started) continue;
        component->_startQueued = false;
        if (!component->isActiveAndEnabled()) {
            // Stays marked as queued, so enabling it later does not add a second entry.
            component->_startQueued = true;
            waiting.push_back(component); // starts when it is first enabled and active
            continue;
        }
        component->_started = true;
        Call(component, "Start", [&] { component->Start(); });
    }
    // Waiting components go ahead of those queued meanwhile. From A, B, C with B disabled, and A's
    // Start adding D, the next list is B, D.
    _pendingStart.insert(_pendingStart.begin(), waiting.begin(), waiting.end());
}

void Runtime::ForgetComponent(Component* component) {
    if (!component->_destroyed)
        Log::Error("component freed without being destroyed: " + std::string(typeid(*component).name()));
    std::erase(_updateOrder, component);
    std::erase(_pendingStart, component);
    std::erase(_pendingAwake, component);
    // Blanked rather than erased: erasing would shift the later entries and make the running loop
    // skip one.
    std::replace(_iterating.begin(), _iterating.end(), component, static_cast<Component*>(nullptr));
}

void Runtime::RunUpdates(bool late) {
    // A snapshot, so components added meanwhile wait for the next frame; a component freed
    // meanwhile is blanked out of it.
    _iterating = _updateOrder;
    for (size_t i = 0; i < _iterating.size(); ++i) {
        Component* component = _iterating[i];
        // Tested just before each call, since an earlier handler in the same pass may have
        // disabled or destroyed this component.
        if (!component || !component->_started || component->IsDestroyed() || !component->isActiveAndEnabled())
            continue;
        if (late)
            Call(component, "LateUpdate", [&] { component->LateUpdate(); });
        else
            Call(component, "Update", [&] { component->Update(); });
    }
    _iterating.clear();
}

// The method runs once when repeatRate is zero or negative. The owner is held through a Ref, which
// RunInvokes tests before using it.
void Runtime::AddInvoke(Component* owner, std::function<void()> method, float delay, float repeatRate) {
    _invokes.push_back({Ref<Component>(owner), std::move(method), Time::timeAsDouble() + delay, repeatRate});
}

// Only marks the entries: RunInvokes may be in the middle of the vector, and it erases them when
// its loop is done.
void Runtime::CancelInvokes(Component* owner) {
    for (Invoke& invoke : _invokes)
        if (invoke.owner.get() == owner) invoke.cancelled = true;
}

void Runtime::RunInvokes() {
    double now = Time::timeAsDouble();
    // Indexed, with the size read again each time, because a method may add entries. One added
    // with zero delay runs in this same pass.
    for (size_t i = 0; i < _invokes.size(); ++i) {
        // The small tolerance absorbs rounding in the summed clock: a call due at 0.3 still runs
        // when the clock reads 0.29999999.
        if (_invokes[i].cancelled || !_invokes[i].owner || now + 1e-7 < _invokes[i].due) continue;
        Component* owner = _invokes[i].owner.get();
        // Copied, because an AddInvoke from inside the method may reallocate the vector that holds
        // the original.
        auto method = _invokes[i].method;
        // Counts on from the due time, not from now, so the rhythm does not drift. Due at 1.0 with
        // rate 0.1 and now 1.25, it runs once and becomes due at 1.1, then catches up one call per
        // frame.
        if (_invokes[i].repeatRate > 0.f)
            _invokes[i].due += _invokes[i].repeatRate;
        else
            _invokes[i].cancelled = true;
        // An inactive or disabled owner misses this turn; the call is not saved for later.
        if (owner->isActiveAndEnabled()) Call(owner, "Invoked method", method);
    }
    std::erase_if(_invokes, [](const Invoke& invoke) { return invoke.cancelled || !invoke.owner; });
}

void Runtime::SendToAll(const std::function<void(Component*)>& send) {
    // Puts the snapshot of a surrounding update pass aside and restores it below, so a handler in
    // Update can call Quit or SetFocus and the pass goes on afterwards.
    auto outer = std::exchange(_iterating, _updateOrder);
    for (size_t i = 0; i < _iterating.size(); ++i)
        if (Component* c = _iterating[i]; c && !c->IsDestroyed() && c->_awoken && c->isActiveAndEnabled()) send(c);
    _iterating = std::move(outer);
}

// --- destruction -----------------------------------------------------------------------------

void Runtime::QueueDestroy(Object* object, float delaySeconds) {
    if (object->_destroyed) return;
    // A weak reference, so waiting in a queue does not keep the object alive.
    auto weak = object->weak_from_this();
    // A delayed request does not set _destroyQueued, so an immediate one can still overtake it.
    if (delaySeconds > 0.f) {
        _delayedDestroys.push_back({weak, Time::timeAsDouble() + delaySeconds});
        return;
    }
    if (object->_destroyQueued) return;
    object->_destroyQueued = true;
    _destroyQueue.push_back(weak);
}

void Runtime::RunDestruction() {
    double now = Time::timeAsDouble();
    for (auto& delayed : _delayedDestroys) {
        if (now + 1e-7 < delayed.due) continue;
        if (auto object = delayed.object.lock(); object && !object->_destroyQueued) {
            object->_destroyQueued = true;
            _destroyQueue.push_back(object);
        }
        // Emptying the reference marks the entry as done; the erase below then drops it together
        // with entries whose object is already gone.
        delayed.object.reset();
    }
    std::erase_if(_delayedDestroys, [](const DelayedDestroy& d) { return d.object.expired(); });
    // Handlers may destroy more; those go in this same pass.
    while (!_destroyQueue.empty()) {
        // Handlers push into _destroyQueue while this batch runs, so the batch is moved out and
        // the loop repeats until nothing new arrives.
        auto queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& weak : queue)
            if (auto object = weak.lock(); object && !object->_destroyed) DestroyNow(object.get());
    }
}

void Runtime::DestroyNow(Object* object) {
    if (auto* go = dynamic_cast<GameObject*>(object))
        DestroyGameObject(go);
    else if (auto* component = dynamic_cast<Component*>(object))
        DestroyComponent(component);
}

void Runtime::DestroyComponent(Component* component) {
    // A Transform cannot be destroyed alone; it goes with its GameObject.
    if (component->_destroyed || IsTransform(component)) return;
    // The object's component list may hold the last reference, and the erase at the end would then
    // free the component while it is still in use.
    auto keep = std::static_pointer_cast<Component>(component->shared_from_this());
    if (component->_enableSent) {
        component->_enableSent = false;
        Call(component, "OnDisable", [&] { component->OnDisable(); });
    }
    if (component->_awoken) Call(component, "OnDestroy", [&] { component->OnDestroy(); });
    // Set after the handlers, so OnDisable and OnDestroy still see a live component with its
    // object.
    component->_destroyed = true;
    component->_destroySource.Cancel();
    std::erase(_updateOrder, component);
    std::erase(_pendingStart, component);
    std::erase(_pendingAwake, component);
    CancelInvokes(component);
    // Fetched before _gameObject is cleared, since the erase still needs the list.
    auto& components = component->_gameObject->_components;
    component->_gameObject = nullptr;
    std::erase_if(components, [&](auto& c) { return c.get() == component; });
}

void Runtime::DestroyGameObject(GameObject* object) {
    if (object->_destroyed) return;
    auto keep = std::static_pointer_cast<GameObject>(object->shared_from_this());
    // The whole subtree, parents before children, held alive until it is all done.
    std::vector<std::shared_ptr<GameObject>> tree{keep};
    // The vector grows while it is walked, which gives level order: A with children B and C, and D
    // under B, comes out as A, B, C, D.
    for (size_t i = 0; i < tree.size(); ++i)
        for (auto& child : tree[i]->_children)
            tree.push_back(child);

    // The whole subtree gets its OnDisable calls before the first OnDestroy.
    if (object->activeInHierarchy()) OnDeactivated(object);
    for (auto& go : tree) {
        // From here an immediate QueueDestroy on this object returns early instead of queuing it
        // again.
        go->_destroyQueued = true;
        for (auto& component : std::vector<std::shared_ptr<Component>>(go->_components))
            if (component->_awoken && !component->_destroyed)
                Call(component.get(), "OnDestroy", [&] { component->OnDestroy(); });
    }
    // A separate pass, so every OnDestroy in the tree has run before the first object is marked
    // destroyed and handlers can still reach one another.
    for (auto& go : tree) {
        for (auto& component : go->_components) {
            component->_destroyed = true;
            component->_destroySource.Cancel(); // cancelling twice does nothing
        }
        go->_destroyed = true;
    }
    // These lists hold raw pointers and the entries must be gone before the tree is released.
    // _iterating is left to the IsDestroyed test and to ForgetComponent.
    for (auto& go : tree) {
        for (auto& component : go->_components) {
            std::erase(_updateOrder, component.get());
            std::erase(_pendingStart, component.get());
            std::erase(_pendingAwake, component.get());
            CancelInvokes(component.get());
        }
    }
    // Components that a running coroutine keeps alive must not point at freed objects.
    for (auto& go : tree)
        for (auto& component : go->_components)
            component->_gameObject = nullptr;
    // Let go of the tree: the parent (or the scene) owned it.
    if (GameObject* parent = object->_parent) {
        std::erase_if(parent->_children, [&](auto& c) { return c.get() == object; });
    } else {
        RemoveRoot(object);
    }
}

// --- scenes ----------------------------------------------------------------------------------

void Runtime::RequestSceneLoad(int buildIndex) {
    // Only recorded; a second request in the same frame replaces the first.
    _pendingScene = buildIndex;
}

void Runtime::UnloadActiveScene() {
    for (auto& root : std::vector<std::shared_ptr<GameObject>>(_sceneRoots))
        DestroyGameObject(root.get());
    // Finishes what the OnDestroy handlers queued before the next scene is composed. Persistent
    // roots are not touched.
    RunDestruction();
}

void Runtime::ComposeScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(g_buildList.size())) {
        Log::Error("Cannot load scene " + std::to_string(buildIndex) + ": it is not in the build list");
        return;
    }
    // Set before composing, so the compose function and the Awake calls in EndBuild already see
    // the new index.
    _activeScene = buildIndex;
    BeginBuild();
    try {
        g_buildList[buildIndex].compose();
    } catch (const std::exception& e) {
        // After a failure EndBuild still runs: the build depth stays balanced, and whatever was
        // built up to that point wakes.
        Log::Error("Composing scene '" + g_buildList[buildIndex].name + "' failed: " + e.what());
    }
    EndBuild();
}

void Runtime::LoadFirstScene(int buildIndex) {
    ComposeScene(buildIndex);
}

// --- the frame -------------------------------------------------------------------------------

void Runtime::Step(float dt) {
    if (_stopped) return;
    if (dt < 0.f) dt = 0.f;
    ++Time::_frameCount;
    Time::_unscaledDeltaTime = dt;
    // The cap applies before the time scale and only to scaled time. With a cap of 0.1, say, dt
    // 0.5 and scale 2 give a delta of 0.2, while the unscaled clock advances by 0.5.
    Time::_deltaTime = std::min<double>(dt, Time::MaximumDeltaTime) * Time::_timeScale;
    Time::_time += Time::_deltaTime;
    Time::_unscaledTime += dt;
    Time::_realtime = _options.realtimeFollowsSteps ? Time::_realtime + dt : WallClock() - _realtimeOrigin;

    FrameHooks::Run(FramePhase::Input);
    // Must come before the updates, which skip components that have not started.
    RunStarts();
    RunUpdates(false);
    RunInvokes();
    TaskScheduler::RunPass(false);
    FrameHooks::Run(FramePhase::Tweens);
    RunUpdates(true);
    TaskScheduler::RunPass(true);
    FrameHooks::Run(FramePhase::Render);
    RunDestruction();
    FrameHooks::Run(FramePhase::EndOfFrame);
    if (_pendingScene >= 0) {
        // Cleared before composing, so a LoadScene from the new scene's Awake is kept and carried
        // out at the end of the next frame.
        int scene = std::exchange(_pendingScene, -1);
        UnloadActiveScene();
        ComposeScene(scene);
    }
    if (Application::_quitRequested) Quit();
}

void Runtime::SetFocus(bool hasFocus) {
    if (Application::_isFocused == hasFocus) return;
    // Changed before the handlers run, so they read the new value; components hear of it before
    // OnFocusChanged listeners.
    Application::_isFocused = hasFocus;
    SendToAll([&](Component* c) { Call(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(hasFocus); }); });
    Application::OnFocusChanged.Invoke(hasFocus);
}

void Runtime::Quit() {
    if (!_quitSent) {
        // Set first, so a handler that calls Quit again does not send the messages twice.
        _quitSent = true;
        SendToAll([&](Component* c) { Call(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); }); });
        Application::OnQuitting.Invoke();
    }
    // From now on Step returns at once, but the objects live on until the destructor.
    _stopped = true;
}

// --- scene manager ---------------------------------------------------------------------------

void SceneManager::SetBuildList(std::vector<SceneEntry> scenes) {
    g_buildList = std::move(scenes);
}
int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(g_buildList.size());
}

void SceneManager::LoadScene(int buildIndex) {
    // ComposeScene checks the range again, because the build list may be replaced before the frame
    // ends.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(g_buildList.size())) {
        Log::Error("Cannot load scene " + std::to_string(buildIndex) + ": it is not in the build list");
        return;
    }
    Runtime::Current().RequestSceneLoad(buildIndex);
}

int SceneManager::GetActiveSceneIndex() {
    return Runtime::Current().ActiveSceneIndex();
}

std::string SceneManager::GetActiveSceneName() {
    int index = GetActiveSceneIndex();
    // Empty before any scene is loaded (index -1), or when the list was replaced by one too short
    // for the index.
    return index >= 0 && index < static_cast<int>(g_buildList.size()) ? g_buildList[index].name : std::string();
}

bool SceneManager::IsLoadPending() {
    return Runtime::Current().IsSceneLoadPending();
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    object->ThrowIfDestroyed();
    Runtime::Current().MakePersistent(object);
}

} // namespace engine
