/*
 * Steps the running tweens once a frame and writes their values. Tween::Add puts a shared core in
 * one list, and RunPass, hooked into the frame loop by the first tween, advances each active core.
 * A core turns elapsed time into a loop number and eased progress, which its subclass turns into a
 * value. Ending a tween only changes its state: the pass then resumes the coroutines waiting for
 * it and finally drops the core from the list. Getters, setters and callbacks run guarded, so
 * their exceptions do not break the pass.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "engine/frame_hooks.h"
#include "engine/log.h"
#include "engine/mathf.h"
#include "engine/object.h"
#include "engine/quaternion.h"
#include "engine/runtime.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/tween_path.h"

namespace engine {
namespace detail {

// One running tween. Subclasses know the value: Startup reads the start, Apply writes a point.
class TweenCore {
public:
    // Only an Active core is stepped; the pass drops a core in either of the other states.
    enum class State { Active, Completed, Killed };

    virtual ~TweenCore() = default;

    // Runs one pass worth of time. False once the tween has ended.
    void Advance(double dt);
    void Kill(KillMode mode);
    // A tween without a target never counts as gone. With one, both an expired pointer and an
    // object marked destroyed but still held elsewhere count.
    bool IsTargetGone() const {
        if (!hasTarget) return false;
        auto target = this->target.lock();
        return !target || target->IsDestroyed();
    }
    // Resumes every coroutine waiting for this tween. Called from the tween pass only.
    void ResumeAwaiters();

    // settings
    std::weak_ptr<const Object> target;
    // Kept apart from the pointer, since a target that was never set and one that has expired both
    // lock to null.
    bool hasTarget = false;
    float duration = 0.f; // seconds of one loop, or a speed until Start when speedBased
    bool speedBased = false;
    float delay = 0.f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool relative = false;
    TimeKind clock = TimeKind::Scaled;
    Ease ease = DefaultEase;
    // When set, this is used instead of ease.
    std::shared_ptr<const AnimationCurve> curve;
    std::function<void()> onUpdate, onComplete;

    // run-time state
    State state = State::Active;
    // RunPass steps a core only in a later frame than this: made in frame 10, it first moves in
    // frame 11.
    int64_t createdFrame = 0;
    // Not owned: each awaiter lives in a suspended coroutine's frame and takes itself out if that
    // frame is destroyed while waiting.
    std::vector<TweenAwaiter*> awaiters;

protected:
    // Reads the start value; returns the distance one loop covers (for speed-based tweens).
    virtual float Startup() = 0;
    // Writes the value at eased progress p of loop `loop` (0 unless the loops are incremental).
    virtual void Apply(float p, int loop) = 0;

private:
    void Start();
    void Set(int loop, double local);
    void Finish(State end);

    // Seconds counted towards the delay; unused once the tween has started.
    double _delayElapsed = 0.0;
    double _position = 0.0; // seconds since the start, over all loops
    bool _started = false;
};

} // namespace detail

namespace {

using detail::TweenCore;

// Lets 60 steps of 1/60 s end a one-second tween despite float rounding.
constexpr double Slack = 1e-6;

struct TweenSystem {
    std::vector<std::shared_ptr<TweenCore>> tweens;
    // Shutdown leaves this set, so Add registers the hooks just once.
    bool hooked = false;
    // Negative means that no earlier pass has left a reading.
    double lastRealtime = -1.0;
};

TweenSystem& System() {
    static TweenSystem system;
    return system;
}

void LogCallbackError(const char* what) {
    Log::Error(std::string("A tween callback threw: ") + what);
}

// Runs a user callback; a throw ends that tween only.
template <class F> bool Guarded(F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        LogCallbackError(e.what());
    } catch (...) {
        LogCallbackError("an unknown exception");
    }
    // Callers kill their tween on false. Finish ignores it, because the state is already final
    // when onComplete runs.
    return false;
}

double ClockDelta(TimeKind clock, double realDelta) {
    switch (clock) {
    case TimeKind::Scaled:
        return Time::deltaTime();
    case TimeKind::Unscaled:
        return Time::unscaledDeltaTime();
    case TimeKind::Realtime:
        return realDelta;
    }
    return Time::deltaTime();
}

void RunPass() {
    TweenSystem& s = System();
    int64_t frame = Time::frameCount();
    double now = Time::realtimeAsDouble();
    // Without an earlier reading the difference would be meaningless: at now = 5 it would give a
    // step of 6 seconds.
    double realDelta = s.lastRealtime < 0.0 ? Time::unscaledDeltaTime() : now - s.lastRealtime;
    s.lastRealtime = now;
    // Index loop: tweens made meanwhile are appended; they wait for the next frame anyway.
    for (size_t i = 0; i < s.tweens.size(); ++i) {
        // A copy, not a reference: a callback may add a tween, and the growing vector would move
        // its elements.
        std::shared_ptr<TweenCore> core = s.tweens[i];
        if (core->state == TweenCore::State::Active) {
            // Checked before stepping, because transform tweens write through a raw pointer.
            if (core->IsTargetGone())
                core->Kill(KillMode::Stop);
            else if (core->createdFrame < frame)
                core->Advance(ClockDelta(core->clock, realDelta));
        }
        // Covers tweens that ended just now as well as those killed since the last pass.
        if (core->state != TweenCore::State::Active) core->ResumeAwaiters();
    }
    // Kills made by resumed code after their tween's turn still resume this pass.
    bool resumed = true;
    // Sweeps again until nothing is left to resume, since each resumed coroutine may kill a tween
    // that the sweep has already passed.
    while (resumed) {
        resumed = false;
        for (size_t i = 0; i < s.tweens.size(); ++i) {
            std::shared_ptr<TweenCore> core = s.tweens[i];
            if (core->state != TweenCore::State::Active && !core->awaiters.empty()) {
                core->ResumeAwaiters();
                resumed = true;
            }
        }
    }
    // The pass removes nothing before this point, so the index loops cannot skip an entry.
    std::erase_if(s.tweens, [](const auto& core) { return core->state != TweenCore::State::Active; });
}

void Shutdown() {
    TweenSystem& s = System();
    // The runtime drops suspended tasks next; their awaiters must not be resumed.
    for (auto& core : s.tweens)
        core->awaiters.clear();
    s.tweens.clear();
    s.lastRealtime = -1.0;
}

// --- the kinds of tween ------------------------------------------------------------------------

float Magnitude(float v) {
    // The change may be negative, but the distance that Start divides by a speed must not be.
    return std::fabs(v);
}
float Magnitude(Vector3 v) {
    return v.magnitude();
}
// Alpha counts like the other channels: fading a colour from opaque to clear is a distance of 1.
float Magnitude(Color c) {
    return std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a);
}

template <class T> class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}

protected:
    float Startup() override {
        _start = _getter();
        // Starting at 2 with an end of 5, the change is 3 when absolute and 5 when relative, which
        // ends at 7.
        _change = relative ? _end : _end - _start;
        return Magnitude(_change);
    }
    // Whole loops add whole changes. From 2 with a change of 3, loop 2 at half progress gives 2 +
    // 3 * 2.5 = 9.5.
    void Apply(float p, int loop) override { _setter(_start + _change * (static_cast<float>(loop) + p)); }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _end, _start{}, _change{};
};

class RotateTween final : public TweenCore {
public:
    RotateTween(Transform& transform, Vector3 endEuler) : _transform(&transform), _end(endEuler) {}

protected:
    float Startup() override {
        _start = _transform->localRotation();
        // Apply scales the Euler angles directly in this case, so no axis or angle is needed. A
        // full 360 survives too, where a single quaternion would reduce it to no turn.
        if (relative) return _end.magnitude();
        // The turn from start to end about one axis, the short way round.
        Quaternion turn = Quaternion::Inverse(_start) * Quaternion::Euler(_end);
        // A quaternion and its negation are the same rotation, but a negative w describes the long
        // way. With w = -0.5 the turn is 240 degrees; negated, it is 120 the other way.
        if (turn.w < 0.f) turn = {-turn.x, -turn.y, -turn.z, -turn.w};
        // Rounding can push w just above 1, where acos would return NaN.
        float half = std::acos(std::min(turn.w, 1.f));
        float s = std::sin(half);
        // Start and end coincide when the sine is near zero. Dividing by it would ruin the axis,
        // so the angle becomes 0 and any unit axis will do.
        _angle = s > 1e-6f ? 2.f * half * Mathf::Rad2Deg : 0.f;
        _axis = s > 1e-6f ? Vector3(turn.x, turn.y, turn.z) / s : Vector3::up();
        return _angle;
    }
    void Apply(float p, int loop) override {
        float k = static_cast<float>(loop) + p;
        Quaternion turn = relative ? Quaternion::Euler(_end * k) : Quaternion::AngleAxis(_angle * k, _axis);
        // The turn goes on the right because Startup measured it from _start: at k = 1, _start *
        // turn is the end rotation.
        _transform->SetLocalRotation(_start * turn);
    }

private:
    Transform* _transform;
    Vector3 _end;
    Quaternion _start;
    Vector3 _axis;
    float _angle = 0.f;
};

enum class Space { World, Local };

class PathTween final : public TweenCore {
public:
    PathTween(Transform& transform, std::vector<Vector3> waypoints, Space space)
        : _transform(&transform), _waypoints(std::move(waypoints)), _space(space) {}

protected:
    float Startup() override {
        Vector3 start = _space == Space::World ? _transform->position() : _transform->localPosition();
        std::vector<Vector3> points{start};
        // Relative waypoints are each offset from the start, not from the waypoint before.
        for (Vector3 w : _waypoints)
            points.push_back(relative ? start + w : w);
        // Must be taken before the points are moved into the path.
        _loopOffset = points.back() - points.front();
        _path = CatmullRomPath(std::move(points));
        return _path.Length();
    }
    void Apply(float p, int loop) override {
        // Incremental loops shift the whole path: with an offset of (4, 0, 0), loop 2 runs 8 units
        // along x. PointAt holds progress outside 0 to 1 at the path's ends, so an overshooting
        // ease does not leave the path.
        Vector3 at = _path.PointAt(p) + _loopOffset * static_cast<float>(loop);
        if (_space == Space::World)
            _transform->SetPosition(at);
        else
            _transform->SetLocalPosition(at);
    }

private:
    Transform* _transform;
    std::vector<Vector3> _waypoints;
    Space _space;
    CatmullRomPath _path;
    Vector3 _loopOffset;
};

template <class T>
std::shared_ptr<TweenCore> MakeValue(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    auto core = std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end);
    core->duration = duration;
    return core;
}

// Makes the transform the target, so that its destruction, or KillTweens on it, ends the tween.
std::shared_ptr<TweenCore> OnTransform(std::shared_ptr<TweenCore> core, Transform& transform, float duration) {
    core->duration = duration;
    core->target = transform.weak_from_this();
    core->hasTarget = true;
    return core;
}

} // namespace

// --- TweenCore ---------------------------------------------------------------------------------

namespace detail {

void TweenCore::Start() {
    // Set before Startup, so a getter that kills its own tween with Complete does not enter Start
    // again.
    _started = true;
    float distance = Startup();
    if (speedBased) {
        assert(duration > 0.f && "a speed-based tween needs a speed above 0");
        // From here on duration is in seconds: a distance of 10 at speed 4 takes 2.5. A distance
        // of 0 gives 0, and a tween with finite loops then completes on this step.
        duration = duration > 0.f ? distance / duration : 0.f;
    }
}

void TweenCore::Advance(double dt) {
    if (!_started) {
        _delayElapsed += dt;
        if (_delayElapsed + Slack < delay) return;
        // With a delay of 0.5 and 0.51 elapsed, the tween starts 0.01 seconds in.
        dt = _delayElapsed - delay; // the part of this frame past the delay counts
        if (!Guarded([&] { Start(); })) return Kill(KillMode::Stop);
    }
    // Slack can let the delay end a hair early, which makes dt slightly negative.
    _position += std::max(dt, 0.0);
    // Read after Start, which may have replaced a speed with seconds.
    double loopLength = duration;
    // The last step writes progress 1 of the last loop, so a long frame still lands on the final
    // value.
    if (loops > 0 && _position + Slack >= loopLength * loops) {
        Set(loops - 1, 1.0);
        // The setter or onUpdate may have killed the tween, or thrown, during Set; it must not
        // complete then.
        if (state == State::Active) Finish(State::Completed);
        return;
    }
    // Only endless tweens get here with no length, and the division below needs a length above 0.
    if (loopLength <= 0.0) {
        Set(0, 1.0); // an endless tween of no length sits at its end
        return;
    }
    // With a length of 0.5 and a position of 1.2, this is loop 2 at 0.4.
    int loop = static_cast<int>(std::floor(_position / loopLength));
    Set(loop, (_position - loop * loopLength) / loopLength);
}

void TweenCore::Set(int loop, double local) {
    // Odd yoyo loops run backwards: loop 1 at 0.25 reads the ease at 0.75. An even number of loops
    // therefore ends at the start value.
    double t = loopType == LoopType::Yoyo && loop % 2 == 1 ? 1.0 - local : local;
    float p = curve ? curve->Evaluate(static_cast<float>(t)) : ApplyEase(ease, static_cast<float>(t));
    int offset = loopType == LoopType::Incremental ? loop : 0;
    if (!Guarded([&] { Apply(p, offset); })) return Kill(KillMode::Stop);
    // The state is checked again because the setter itself may have ended the tween.
    if (onUpdate && state == State::Active && !Guarded(onUpdate)) Kill(KillMode::Stop);
}

void TweenCore::Kill(KillMode mode) {
    // The first ending wins, so killing twice, or from within onComplete, does nothing.
    if (state != State::Active) return;
    // Endless tweens, which have no last loop, and tweens whose target is gone fall through to a
    // plain stop.
    if (mode == KillMode::Complete && loops > 0 && !IsTargetGone()) {
        // A tween killed before its first step or during its delay has not read its start value,
        // which the end value may depend on.
        if (!_started && !Guarded([&] { Start(); })) return Finish(State::Killed);
        Set(loops - 1, 1.0);
        if (state == State::Active) Finish(State::Completed);
        return;
    }
    Finish(State::Killed);
}

void TweenCore::Finish(State end) {
    // Set before the callback, which therefore sees the tween as complete. Awaiters are left to
    // the tween pass.
    state = end;
    if (end == State::Completed && onComplete) Guarded(onComplete);
}

void TweenCore::ResumeAwaiters() {
    // Taken out first, so resumed code cannot alter the list being walked.
    auto waiting = std::move(awaiters);
    awaiters.clear();
    for (TweenAwaiter* awaiter : waiting) {
        // The awaiter lives in the coroutine frame and may be gone once it resumes.
        std::coroutine_handle<> handle = awaiter->_handle;
        // Clears the waiting flag and the token registration while the awaiter still exists.
        awaiter->Release();
        handle.resume();
    }
}

// --- TweenAwaiter ------------------------------------------------------------------------------

TweenAwaiter::TweenAwaiter(std::shared_ptr<TweenCore> core, CancellationToken token)
    : _core(std::move(core)), _token(std::move(token)) {}

TweenAwaiter::~TweenAwaiter() {
    // A frame destroyed while it waits (at shutdown) must leave no dangling entry behind.
    if (_waiting && _core) std::erase(_core->awaiters, this);
    // Also takes back the cancellation callback if the wait never finished.
    Release();
}

bool TweenAwaiter::await_ready() {
    // An already cancelled token kills the tween and skips the suspension, so await_resume throws
    // at once.
    if (_token.IsCancellationRequested()) {
        if (_core) _core->Kill(KillMode::Stop);
        return true;
    }
    return !_core || _core->state != TweenCore::State::Active;
}

void TweenAwaiter::await_suspend(std::coroutine_handle<> handle) {
    _handle = handle;
    _waiting = true;
    // Needs a core that is still active, which await_ready has ensured by returning false.
    _core->awaiters.push_back(this);
    if (_token.CanBeCanceled()) {
        // Weak, so the registered callback does not keep the core alive.
        std::weak_ptr<TweenCore> weak = _core;
        // Cancelling only ends the tween here; the coroutine itself resumes in a tween pass.
        _registration = _token.Register([weak] {
            if (auto core = weak.lock()) core->Kill(KillMode::Stop);
        });
    }
}

void TweenAwaiter::await_resume() {
    Release();
    // Depends on the token, not on how the tween ended: a tween killed by other code resumes its
    // waiter without an exception.
    _token.ThrowIfCancellationRequested();
}

void TweenAwaiter::Release() {
    _waiting = false;
    // Zero means nothing is registered, so the repeated calls before resuming, on resuming and on
    // destruction do no harm.
    if (_registration != 0) {
        _token.Unregister(_registration);
        _registration = 0;
    }
}

} // namespace detail

// --- Tween -------------------------------------------------------------------------------------

Tween Tween::Add(std::shared_ptr<TweenCore> core) {
    TweenSystem& s = System();
    if (!s.hooked) {
        s.hooked = true;
        FrameHooks::Add(FramePhase::Tweens, RunPass);
        Runtime::AddShutdownHook(Shutdown);
    }
    core->createdFrame = Time::frameCount();
    // This shared copy keeps the tween running even when the caller drops the handle.
    s.tweens.push_back(core);
    return Tween(std::move(core));
}

// The setters go through here and need a handle with a tween; Kill and the state queries accept an
// empty one.
detail::TweenCore& Tween::Core() const {
    assert(_core && "this tween handle is empty");
    return *_core;
}

Tween Tween::Move(Transform& transform, Vector3 end, float duration) {
    Transform* t = &transform;
    return Add(OnTransform(
        MakeValue<Vector3>([t] { return t->position(); }, [t](Vector3 v) { t->SetPosition(v); }, end, duration),
        transform, duration));
}

Tween Tween::LocalMove(Transform& transform, Vector3 end, float duration) {
    Transform* t = &transform;
    return Add(OnTransform(MakeValue<Vector3>([t] { return t->localPosition(); },
                                              [t](Vector3 v) { t->SetLocalPosition(v); }, end, duration),
                           transform, duration));
}

Tween Tween::MoveY(Transform& transform, float endY, float duration) {
    Transform* t = &transform;
    auto setter = [t](float y) {
        // Read afresh on each write, so x and z keep what other code has set meanwhile.
        Vector3 p = t->position();
        p.y = y;
        t->SetPosition(p);
    };
    return Add(
        OnTransform(MakeValue<float>([t] { return t->position().y; }, setter, endY, duration), transform, duration));
}

Tween Tween::LocalRotate(Transform& transform, Vector3 endEuler, float duration) {
    return Add(OnTransform(std::make_shared<RotateTween>(transform, endEuler), transform, duration));
}

Tween Tween::Scale(Transform& transform, Vector3 end, float duration) {
    Transform* t = &transform;
    return Add(OnTransform(
        MakeValue<Vector3>([t] { return t->localScale(); }, [t](Vector3 v) { t->SetLocalScale(v); }, end, duration),
        transform, duration));
}

Tween Tween::Scale(Transform& transform, float end, float duration) {
    return Scale(transform, Vector3(end, end, end), duration);
}

Tween Tween::Path(Transform& transform, std::vector<Vector3> waypoints, float duration) {
    return Add(
        OnTransform(std::make_shared<PathTween>(transform, std::move(waypoints), Space::World), transform, duration));
}

Tween Tween::LocalPath(Transform& transform, std::vector<Vector3> waypoints, float duration) {
    return Add(
        OnTransform(std::make_shared<PathTween>(transform, std::move(waypoints), Space::Local), transform, duration));
}

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return Add(MakeValue<float>(std::move(getter), std::move(setter), end, duration));
}

Tween Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration) {
    return Add(MakeValue<Vector3>(std::move(getter), std::move(setter), end, duration));
}

Tween Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return Add(MakeValue<Color>(std::move(getter), std::move(setter), end, duration));
}

Tween Tween::SetEase(Ease ease) {
    Core().ease = ease;
    // Set prefers a curve, so one left in place would hide the new ease.
    Core().curve.reset();
    return *this;
}

Tween Tween::SetEase(AnimationCurve curve) {
    Core().curve = std::make_shared<const AnimationCurve>(std::move(curve));
    return *this;
}

Tween Tween::SetDelay(float seconds) {
    Core().delay = std::max(seconds, 0.f);
    return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) {
    assert(loops != 0 && loops >= -1 && "loops is -1 (endless) or a count of at least 1");
    // With asserts off, any negative count becomes endless and 0 becomes 1.
    Core().loops = loops < 0 ? -1 : std::max(loops, 1);
    Core().loopType = type;
    return *this;
}

Tween Tween::SetRelative() {
    // Must be set before the start: Startup uses it to work out the change, and RotateTween reads
    // it again on each Apply.
    Core().relative = true;
    return *this;
}

Tween Tween::SetSpeedBased() {
    // Read only in Start, so setting it on a started tween changes nothing.
    Core().speedBased = true;
    return *this;
}

Tween Tween::SetUpdate(TimeKind clock) {
    // Read again on each pass, so the clock can be switched while the tween runs.
    Core().clock = clock;
    return *this;
}

Tween Tween::SetTarget(const Object* target) {
    // Replaces any earlier target, including the transform of a transform tween; null leaves the
    // tween with none.
    Core().hasTarget = target != nullptr;
    Core().target = target ? target->weak_from_this() : std::weak_ptr<const Object>();
    assert((!target || !Core().target.expired()) && "a tween target must be a scene object");
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) {
    // Replaces any earlier callback. It runs after each write, including the last one, before
    // onComplete.
    Core().onUpdate = std::move(callback);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) {
    // Runs as the tween completes, before the pass resumes its awaiters.
    Core().onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(KillMode mode) {
    if (_core) _core->Kill(mode);
}

bool Tween::IsActive() const {
    return _core && _core->state == TweenCore::State::Active;
}

bool Tween::IsComplete() const {
    return _core && _core->state == TweenCore::State::Completed;
}

float Tween::Duration() const {
    return _core ? _core->duration : 0.f;
}

detail::TweenAwaiter Tween::operator co_await() const {
    return detail::TweenAwaiter(_core, {});
}

detail::TweenAwaiter Tween::AwaitWith(CancellationToken token) const {
    return detail::TweenAwaiter(_core, std::move(token));
}

int Tween::ActiveCount() {
    // Ended tweens stay listed until the pass drops them, so the list's size would count too many.
    const auto& tweens = System().tweens;
    return static_cast<int>(std::count_if(tweens.begin(), tweens.end(),
                                          [](const auto& core) { return core->state == TweenCore::State::Active; }));
}

int KillTweens(const Object* target, KillMode mode) {
    if (!target) return 0;
    std::weak_ptr<const Object> key = target->weak_from_this();
    // A copy: a completion callback may start or kill tweens.
    auto tweens = System().tweens;
    int killed = 0;
    for (auto& core : tweens) {
        // A callback run by an earlier kill may have ended this one already; it is then not
        // counted.
        if (!core->hasTarget || core->state != TweenCore::State::Active) continue;
        // Two weak pointers share an owner when neither orders before the other. This compares
        // ownership without locking and works for expired targets too.
        if (core->target.owner_before(key) || key.owner_before(core->target)) continue;
        core->Kill(mode);
        ++killed;
    }
    return killed;
}

} // namespace engine
