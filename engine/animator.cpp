/*
 * Drives a state machine of clips. Animate, joined to the animation pass in Awake, first takes at
 * most one trigger transition, then advances the clip, then looks for an exit transition if the
 * clip has ended. Play and the transitions both go through Enter, which keeps `_current` and
 * `_playback` in step. Targets are looked up by name when a transition is taken, so states may be
 * added after the transitions that name them.
 */
#include "engine/animator.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/log.h"

namespace engine {

void Animator::AddState(std::string name, std::shared_ptr<const AnimationClip> clip) {
    _states.push_back({std::move(name), std::move(clip)});
}

void Animator::AddTransition(std::string_view from, std::string trigger, std::string to) {
    _transitions.push_back({std::string(from), std::move(trigger), std::move(to)});
}

void Animator::AddExitTransition(std::string_view from, std::string to) {
    _transitions.push_back({std::string(from), std::string(), std::move(to)});
}

void Animator::SetTrigger(std::string_view name) {
    // Exit transitions store an empty trigger, so an empty name must not match them.
    bool used = std::any_of(_transitions.begin(), _transitions.end(),
                            [&](const Transition& t) { return !t.trigger.empty() && t.trigger == name; });
    if (!used) {
        Log::Error("Animator on " + gameObject().DebugName() + " has no transition on trigger '" + std::string(name) +
                   "'");
        return;
    }
    if (!IsTriggerSet(name)) _triggers.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase(_triggers, name);
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(_triggers.begin(), _triggers.end(), name) != _triggers.end();
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return _current >= 0 ? _states[_current].name : none;
}

void Animator::Play(std::string_view state) {
    int index = FindState(state);
    if (index < 0) {
        Log::Error("Animator on " + gameObject().DebugName() + " has no state '" + std::string(state) + "'");
        return;
    }
    Enter(index);
}

void Animator::Awake() {
    detail::JoinAnimationPass(*this, [this](float dt) { Animate(dt); });
}

void Animator::OnEnable() {
    // Only forgets the state: the next Animate enters the first one, unless Play has picked
    // another by then.
    _current = -1;
    _triggers.clear();
}

void Animator::OnDisable() {
    _playback.Stop();
}

void Animator::Animate(float dt) {
    if (_states.empty()) return;
    if (_current < 0) Enter(0);
    for (const Transition& t : _transitions) {
        if (t.trigger.empty() || !IsTriggerSet(t.trigger)) continue;
        if (t.from != AnyState && t.from != _states[_current].name) continue;
        int to = FindState(t.to);
        // An unknown target leaves the trigger set and lets later transitions be tried.
        if (to < 0) continue;
        ResetTrigger(t.trigger);
        Enter(to);
        break;
    }
    int playing = _current;
    _playback.Advance(dt, gameObject()); // a fresh state samples its first pose, time 0
    // The playback now belongs to the state the event entered, so the exit check waits for the
    // next pass.
    if (_current != playing) return;     // an event moved us on
    bool ended = !_states[_current].clip || _playback.HasEnded();
    if (!ended) return;
    for (const Transition& t : _transitions) {
        // The first exit transition from this state decides; later ones are not tried.
        if (!t.trigger.empty() || t.from != _states[_current].name) continue;
        if (int to = FindState(t.to); to >= 0) Enter(to);
        break;
    }
}

void Animator::Enter(int state) {
    _current = state;
    _playback.Start(_states[state].clip, gameObject());
}

// With duplicate names the state added first is found.
int Animator::FindState(std::string_view name) const {
    for (size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

} // namespace engine
