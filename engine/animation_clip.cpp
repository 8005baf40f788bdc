/*
 * Stores animation curves and events, samples them onto an object tree, and plays them over time.
 * A clip keeps one binding per path and property, with up to three axis curves, and its length
 * covers the latest key or event. ClipPlayback keeps an unwrapped running time: Advance moves it,
 * folds it into the clip for sampling, then sends the events it passed. JoinAnimationPass
 * registers a component's callback in one shared list, which RunAnimationPass walks once a frame
 * in the tween phase.
 */
#include "engine/animation_clip.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>

#include "engine/animation_events.h"
#include "engine/component.h"
#include "engine/frame_hooks.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"

namespace engine {

// --- AnimationClip -----------------------------------------------------------------------------

AnimationClip::Binding& AnimationClip::BindingFor(std::string_view path, AnimatedProperty property) {
    for (Binding& b : _bindings)
        if (b.path == path && b.property == property) return b;
    _bindings.push_back({std::string(path), property, {}});
    return _bindings.back();
}

void AnimationClip::SetCurve(std::string_view path, AnimatedProperty property, int axis, AnimationCurve curve) {
    assert(axis >= 0 && axis < 3 && "an axis is 0, 1 or 2");
    assert((property != AnimatedProperty::Alpha || axis == 0) && "alpha has one axis");
    if (!curve.keys().empty()) _length = std::max(_length, curve.keys().back().time);
    BindingFor(path, property).axes[axis] = std::move(curve);
}

void AnimationClip::SetKeys(std::string_view path, AnimatedProperty property,
                            std::vector<std::pair<float, Vector3>> keys, Keys joins) {
    for (int axis = 0; axis < 3; ++axis) {
        std::vector<Keyframe> frames;
        for (auto& [time, v] : keys)
            frames.emplace_back(time, axis == 0 ? v.x : axis == 1 ? v.y : v.z);
        AnimationCurve curve = joins == Keys::Smooth ? AnimationCurve::Smooth(std::move(frames))
                                                     : AnimationCurve::Linear(std::move(frames));
        SetCurve(path, property, axis, std::move(curve));
    }
}

void AnimationClip::AddEvent(float time, std::string functionName) {
    // upper_bound keeps events sorted by time and puts an equal time after those already there, so
    // they fire in the order added.
    auto at = std::upper_bound(_events.begin(), _events.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    _events.insert(at, {time, std::move(functionName)});
    _length = std::max(_length, time);
}

bool AnimationClip::SampleAnimation(GameObject& root, float time) const {
    time = std::clamp(time, 0.f, _length);
    bool complete = true;
    for (const Binding& b : _bindings) {
        Transform* target = b.path.empty() ? &root.transform() : root.transform().Find(b.path);
        if (!target) {
            complete = false;
            continue;
        }
        // An axis without a curve writes back the target's own value: a clip with only a y curve
        // on position leaves x and z alone.
        auto value = [&](int axis, float own) { return b.axes[axis] ? b.axes[axis]->Evaluate(time) : own; };
        auto vector = [&](Vector3 own) { return Vector3(value(0, own.x), value(1, own.y), value(2, own.z)); };
        switch (b.property) {
        case AnimatedProperty::LocalPosition:
            target->SetLocalPosition(vector(target->localPosition()));
            break;
        case AnimatedProperty::LocalEulerAngles:
            target->SetLocalEulerAngles(vector(target->localEulerAngles()));
            break;
        case AnimatedProperty::LocalScale:
            target->SetLocalScale(vector(target->localScale()));
            break;
        case AnimatedProperty::Alpha:
            if (auto* group = target->gameObject().GetComponent<CanvasGroup>())
                group->alpha = value(0, group->alpha);
            else
                complete = false;
            break;
        }
    }
    return complete;
}

// --- ClipPlayback ------------------------------------------------------------------------------

namespace detail {

void ClipPlayback::Start(std::shared_ptr<const AnimationClip> clip, GameObject& root) {
    // Tells an Advance that is still sending events that they belong to a clip no longer playing.
    ++_generation;
    _clip = std::move(clip);
    _time = 0.f;
    // The first Advance then adds no time and takes -1 as the previous time, so it samples 0 again
    // and events at time 0 still fire.
    _fresh = true;
    _playing = _clip != nullptr;
    _ended = false;
    // A clip that names a child or canvas group the object lacks is a scene mistake: say so once.
    if (_clip && !_clip->SampleAnimation(root, 0.f))
        Log::Error("Animation clip '" + _clip->name + "' on " + root.DebugName() +
                   " names a child or canvas group that is not there; those curves do nothing");
}

void ClipPlayback::Stop() {
    ++_generation;
    _playing = false;
}

namespace {

// Where event time e falls on the unwrapped time line in cycle k.
double EventMoment(WrapMode mode, double length, double e, int64_t k) {
    // Odd ping-pong cycles run backwards. With length 2 and e = 0.5 the moments are 0.5, 3.5 and
    // 4.5 for k = 0, 1, 2; a loop gives 0.5, 2.5 and 4.5.
    if (mode == WrapMode::PingPong && k % 2 == 1) return (k + 1) * length - e;
    return k * length + e;
}

} // namespace

void ClipPlayback::Advance(float dt, GameObject& root) {
    if (!_playing) return;
    const AnimationClip& clip = *_clip;
    double length = clip.length();
    double previous = _fresh ? -1.0 : _time;
    if (!_fresh) _time += dt;
    _fresh = false;

    // A zero-length clip does not cycle, which keeps a length of 0 out of the divisions below.
    bool cycles = (clip.wrapMode == WrapMode::Loop || clip.wrapMode == WrapMode::PingPong) && length > 0.0;
    if (!cycles && _time >= length) {
        _time = static_cast<float>(length);
        // ClampForever stays playing and holds the last pose; its time no longer moves, so no
        // event fires again.
        if (clip.wrapMode != WrapMode::ClampForever) _ended = true;
    }
    double local = _time;
    if (cycles) {
        double k = std::floor(_time / length);
        // With length 2, time 3.5 gives k = 1 and local 1.5; ping-pong mirrors that to 0.5.
        local = _time - k * length;
        if (clip.wrapMode == WrapMode::PingPong && static_cast<int64_t>(k) % 2 == 1) local = length - local;
    }
    clip.SampleAnimation(root, static_cast<float>(local));

    // The events the time passed this step, in order.
    std::vector<const AnimationEvent*> passed;
    if (previous < _time || previous < 0.0) {
        int64_t first = cycles ? static_cast<int64_t>(std::floor(std::max(previous, 0.0) / length)) : 0;
        int64_t last = cycles ? static_cast<int64_t>(std::floor(_time / length)) : 0;
        for (int64_t k = first; k <= last; ++k) {
            std::vector<std::pair<double, const AnimationEvent*>> cycle;
            for (const AnimationEvent& e : clip.events()) {
                // A ping-pong turn is the end of one cycle and the start of the next: fire once.
                bool pingPong = clip.wrapMode == WrapMode::PingPong;
                // With length 2, an event at 2 falls on moment 2 in cycle 0 and again in cycle 1
                // (4 - 2); an event at 0 falls on 4 in both cycles 1 and 2.
                if (pingPong && k % 2 == 1 && e.time >= length) continue;
                if (pingPong && k > 0 && k % 2 == 0 && e.time <= 0.f) continue;
                double at = EventMoment(clip.wrapMode, length, e.time, k);
                // Open at the start and closed at the end, so an event exactly on a step boundary
                // fires in one step, not two.
                if (at > previous && at <= _time) cycle.emplace_back(at, &e);
            }
            std::stable_sort(cycle.begin(), cycle.end(), [](auto& a, auto& b) { return a.first < b.first; });
            for (auto& [at, e] : cycle)
                passed.push_back(e);
        }
    }
    // Must come before the events are sent: one of them may start a new clip, and clearing the
    // flag afterwards would stop it.
    if (_ended) _playing = false;

    // Keeps the clip alive while an event replaces it.
    auto keep = _clip;
    // Stop bumps it too, so an event that stops playback also drops the rest.
    uint64_t generation = _generation;
    for (const AnimationEvent* e : passed) {
        AnimationEvents::Send(root, e->functionName);
        if (_generation != generation) break; // the event started another clip
    }
}

// --- the animation pass ------------------------------------------------------------------------

namespace {

struct Animated {
    // Weak, so the list keeps no component alive; the raw pointer beside it is used only after
    // this locks.
    std::weak_ptr<Object> owner;
    Component* component;
    std::function<void(float)> animate;
};

struct AnimationPassState {
    std::vector<Animated> members;
    bool hooked = false;
};

AnimationPassState& Pass() {
    static AnimationPassState pass;
    return pass;
}

void RunAnimationPass() {
    auto& members = Pass().members;
    float dt = Time::deltaTime();
    // Index loop: components that join meanwhile are appended and run next frame.
    for (size_t i = 0, n = members.size(); i < n; ++i) {
        // Holding the lock for the whole turn keeps the component alive even if its callback
        // destroys it.
        auto owner = members[i].owner.lock();
        if (!owner || owner->IsDestroyed() || !members[i].component->isActiveAndEnabled()) continue;
        auto animate = members[i].animate; // the vector may grow while it runs
        try {
            animate(dt);
        } catch (const std::exception& e) {
            Log::Error("Animating " + members[i].component->DebugName() + " threw: " + e.what());
        }
    }
    std::erase_if(members, [](const Animated& a) {
        auto owner = a.owner.lock();
        return !owner || owner->IsDestroyed();
    });
}

} // namespace

void JoinAnimationPass(Component& owner, std::function<void(float)> animate) {
    AnimationPassState& pass = Pass();
    if (!pass.hooked) {
        pass.hooked = true;
        FrameHooks::Add(FramePhase::Tweens, RunAnimationPass);
        Runtime::AddShutdownHook([] { Pass().members.clear(); });
    }
    // weak_from_this is empty until a shared_ptr owns the component, so joining from a constructor
    // would get the entry dropped at the next pass.
    pass.members.push_back({owner.weak_from_this(), &owner, std::move(animate)});
}

} // namespace detail

} // namespace engine
