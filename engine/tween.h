// engine/tween.h
// Tweens animate a value on the frame loop, in the tween pass (after the task pass, before
// LateUpdate). A tween made in frame N first advances in frame N+1; it reads its start value then
// (after its delay), so settings made right after creation always apply. Scaled time by default.
// Units: seconds, world units, degrees.
//
// Ownership: the tween system holds every running tween; a `Tween` is a cheap shared handle that
// stays valid after the tween ended. Tweens do not own their target: when the target (the
// transform for transform tweens, or whatever SetTarget names) is destroyed, its tweens are
// killed without completion callbacks, at the next tween pass at the latest.
// Awaiting: `co_await tween` resumes, in a tween pass, when the tween completes or is killed;
// `co_await tween.AwaitWith(token)` also kills the tween when the token is cancelled and then
// throws OperationCanceled. Main thread only.
//   auto t = Tween::Scale(transform(), 1.1f, 0.2f).SetEase(Ease::InBack);
//   co_await t.AwaitWith(destroyCancellationToken());  // inside a Task
//   Tween::To([] { return 1.f; }, [c](float d) { c->planeDistance = d; }, 25.f, 0.5f).SetTarget(c);
#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "engine/animation_curve.h"
#include "engine/cancellation.h"
#include "engine/color.h"
#include "engine/ease.h"
#include "engine/task.h"
#include "engine/vector3.h"

namespace engine {

class Camera;
class CanvasGroup;
class Object;
class Slider;
class SpriteRenderer;
class Transform;

enum class LoopType {
    Restart,     // each loop starts again from the start value
    Yoyo,        // every other loop runs backwards
    Incremental, // each loop carries on from where the last one ended
};

enum class KillMode {
    Stop,     // leave the value where it is; no completion callback
    Complete, // jump to the end value and run the completion callback (not for endless loops)
};

namespace detail {
class TweenCore;
class TweenAwaiter;
} // namespace detail

class Tween {
public:
    Tween() = default; // an empty handle: not active, and awaiting it does not wait

    // --- transforms: the transform is the target ---------------------------------------------
    static Tween Move(Transform& transform, Vector3 end, float duration);
    static Tween LocalMove(Transform& transform, Vector3 end, float duration);
    // The world height alone; x and z stay free for others to move.
    static Tween MoveY(Transform& transform, float endY, float duration);
    // Absolute: the shortest way to the local rotation `endEuler`. Relative (SetRelative): turns
    // by `endEuler` about the object's own axes, all the way (180 is half a turn, one way).
    static Tween LocalRotate(Transform& transform, Vector3 endEuler, float duration);
    static Tween Scale(Transform& transform, Vector3 end, float duration);
    static Tween Scale(Transform& transform, float end, float duration);
    // Catmull-Rom through the waypoints, starting at the current position, at constant speed.
    // With SetSpeedBased the duration argument is a speed and the duration is length / speed.
    static Tween Path(Transform& transform, std::vector<Vector3> waypoints, float duration);
    static Tween LocalPath(Transform& transform, std::vector<Vector3> waypoints, float duration);

    // --- engine components: the component is the target --------------------------------------
    static Tween Fade(CanvasGroup& group, float endAlpha, float duration);
    static Tween Fade(SpriteRenderer& sprite, float endAlpha, float duration); // the colour's alpha
    static Tween Value(Slider& slider, float end, float duration);
    static Tween OrthoSize(Camera& camera, float end, float duration);

    // --- plain values: the getter gives the start value when the tween starts -----------------
    // No target unless SetTarget names one (a setter that writes into an object should).
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

    // --- settings: chainable; they take effect when the tween starts --------------------------
    Tween SetEase(Ease ease);
    // Progress is the curve's value at the normalised time, not clamped: the curve may overshoot.
    Tween SetEase(AnimationCurve curve);
    Tween SetDelay(float seconds);
    // `loops` -1 loops for ever (an endless tween never completes). Default 1.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    Tween SetRelative();
    // The duration argument is a speed in units (degrees for rotations) a second.
    Tween SetSpeedBased();
    Tween SetUpdate(TimeKind clock);
    // The object whose destruction kills the tween and that KillTweens finds it by. Must be a
    // scene object (or null for none).
    Tween SetTarget(const Object* target);
    Tween OnUpdate(std::function<void()> callback);
    Tween OnComplete(std::function<void()> callback);

    // --- control ------------------------------------------------------------------------------
    // Ends the tween; its awaiters resume in the next tween pass (the current one, inside it).
    void Kill(KillMode mode = KillMode::Stop);
    // Made and neither completed nor killed.
    bool IsActive() const;
    // Reached its end, or was killed with KillMode::Complete.
    bool IsComplete() const;
    // Seconds of one loop; for a speed-based tween known once it has started.
    float Duration() const;
    bool IsValid() const { return static_cast<bool>(_core); }

    detail::TweenAwaiter operator co_await() const;
    detail::TweenAwaiter AwaitWith(CancellationToken token) const;

    // Tweens not yet ended, over all targets.
    static int ActiveCount();

private:
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}
    static Tween Add(std::shared_ptr<detail::TweenCore> core);
    detail::TweenCore& Core() const;

    std::shared_ptr<detail::TweenCore> _core;
};

// Kills every tween whose target is `target`; returns how many were running.
int KillTweens(const Object* target, KillMode mode = KillMode::Stop);

namespace detail {

class TweenAwaiter {
public:
    TweenAwaiter(std::shared_ptr<TweenCore> core, CancellationToken token);
    ~TweenAwaiter();
    TweenAwaiter(const TweenAwaiter&) = delete;
    TweenAwaiter& operator=(const TweenAwaiter&) = delete;

    bool await_ready();
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume();

private:
    friend class TweenCore;
    void Release(); // forgets the tween and the token, before resuming or when dropped

    std::shared_ptr<TweenCore> _core;
    CancellationToken _token;
    std::coroutine_handle<> _handle;
    int _registration = 0;
    bool _waiting = false;
};

} // namespace detail

} // namespace engine
