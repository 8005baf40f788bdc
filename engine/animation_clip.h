// engine/animation_clip.h
// A keyframed clip for the Animation and Animator components: per-axis curves of local position,
// local Euler angles and local scale, and canvas-group alpha, each bound to the animated object or
// to a child by its path ("Ribbon" or "Panel/Glow"), plus named events at set times. A clip is an
// asset: shared, never changed while it plays. Axes without a curve keep the object's own value.
// Sampling writes values; it does not blend clips. Units: seconds, world units, degrees.
//   auto show = std::make_shared<AnimationClip>("PanelShow");
//   show->SetKeys("", AnimatedProperty::LocalScale, {{0.f, Vector3::zero()}, {0.4f, Vector3::one()}});
//   show->SetCurve("", AnimatedProperty::Alpha, 0, AnimationCurve::Linear(0, 0, 0.4f, 1));
//   show->AddEvent(0.5f, "OnOpened");
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation_curve.h"
#include "engine/vector3.h"

namespace engine {

class Component;
class GameObject;

enum class AnimatedProperty {
    LocalPosition,
    LocalEulerAngles,
    LocalScale,
    Alpha, // the CanvasGroup on the bound object; axis 0 only
};

enum class WrapMode {
    Once,         // plays to the end and stops there
    Loop,         // starts again from the beginning
    PingPong,     // runs forwards, then backwards, for ever
    ClampForever, // holds the last pose and keeps playing
};

struct AnimationEvent {
    float time = 0.f; // seconds into the clip
    std::string functionName;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name, WrapMode wrapMode = WrapMode::Once)
        : name(std::move(name)), wrapMode(wrapMode) {}

    std::string name;
    WrapMode wrapMode;

    // One axis (0 x, 1 y, 2 z) of a property of the object at `path` ("" the animated object).
    void SetCurve(std::string_view path, AnimatedProperty property, int axis, AnimationCurve curve);
    // All three axes from vector keys, joined smoothly (AnimationCurve::Smooth) or in straight lines.
    enum class Keys { Smooth, Linear };
    void SetKeys(std::string_view path, AnimatedProperty property, std::vector<std::pair<float, Vector3>> keys,
                 Keys joins = Keys::Smooth);
    void AddEvent(float time, std::string functionName);

    // The time of the last key or event.
    float length() const { return _length; }
    const std::vector<AnimationEvent>& events() const { return _events; }

    // Writes the clip's pose at `time` (clamped to the clip) onto `root` and the children its
    // curves name. Sends no events. Returns false when a bound child or canvas group is missing.
    bool SampleAnimation(GameObject& root, float time) const;

private:
    struct Binding {
        std::string path;
        AnimatedProperty property;
        std::array<std::optional<AnimationCurve>, 3> axes;
    };
    Binding& BindingFor(std::string_view path, AnimatedProperty property);

    std::vector<Binding> _bindings;
    std::vector<AnimationEvent> _events; // by time
    float _length = 0.f;
};

namespace detail {

// Plays one clip at a time on an object for Animation and Animator: advances the clip time,
// samples the pose and sends the events the time passed through AnimationEvents.
class ClipPlayback {
public:
    // From time 0; the first Advance samples time 0 and sends its events.
    void Start(std::shared_ptr<const AnimationClip> clip, GameObject& root);
    void Stop();
    bool IsPlaying() const { return _playing; }
    // Played to its end: a Once clip stops, other modes never end.
    bool HasEnded() const { return _ended; }
    const AnimationClip* clip() const { return _clip.get(); }
    float time() const { return _time; }
    void Advance(float dt, GameObject& root);

private:
    std::shared_ptr<const AnimationClip> _clip;
    float _time = 0.f;
    bool _fresh = false;
    bool _playing = false;
    bool _ended = false;
    uint64_t _generation = 0; // changes on Start and Stop, so an event that restarts us is noticed
};

// Calls `animate(dt)` once a frame after the task pass (the tween phase) while `owner` lives and
// is active and enabled; dt is the scaled frame time.
void JoinAnimationPass(Component& owner, std::function<void(float)> animate);

} // namespace detail

} // namespace engine
