// engine/animator.h
// A small state machine of clips driven by named triggers. The scene adds states (each plays a
// clip, or none) and transitions: from a state, or from any state, on a trigger; or from a state
// when its clip has played to the end. A set trigger stays set until a transition uses it or it is
// reset; one transition is taken a frame, in the order the transitions were added. Becoming
// active starts again in the first state with no trigger set. Scaled time, after the task pass;
// clip events call methods bound in AnimationEvents. No blending, layers or parameters but
// triggers.
//   animator->AddState("Idle", nullptr);
//   animator->AddState("Play", handLoop);
//   animator->AddTransition(Animator::AnyState, "Play", "Play");
//   animator->SetTrigger("Play");            // taken in this frame's animation pass
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation_clip.h"
#include "engine/component.h"

namespace engine {

class Animator final : public Component {
public:
    static constexpr std::string_view AnyState = "";

    // The first state added is the entry state.
    void AddState(std::string name, std::shared_ptr<const AnimationClip> clip);
    // `from` may be AnyState; a transition from any state also re-enters its own target.
    void AddTransition(std::string_view from, std::string trigger, std::string to);
    // Taken when the clip of `from` has ended (at once for a state without a clip).
    void AddExitTransition(std::string_view from, std::string to);

    // Logs an error for a trigger that no transition uses.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // The state playing now; empty before the first animation pass.
    const std::string& currentState() const;
    bool IsInState(std::string_view name) const { return currentState() == name; }
    // Enters a state at once, as a transition would.
    void Play(std::string_view state);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
    };
    struct Transition {
        std::string from, trigger, to; // trigger empty: an exit transition
    };

    void Animate(float dt);
    void Enter(int state);
    int FindState(std::string_view name) const;

    std::vector<State> _states;
    std::vector<Transition> _transitions;
    std::vector<std::string> _triggers; // the set ones
    int _current = -1;
    detail::ClipPlayback _playback;
};

} // namespace engine
