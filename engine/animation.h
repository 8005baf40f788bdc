// engine/animation.h
// The legacy clip player: plays one clip at a time on its object and the children the clip
// names, in scaled time, after the task pass; clip events call methods bound in AnimationEvents.
// Starting a clip stops the one playing. It does not blend, queue or cross-fade. The clips are
// shared assets; the component only holds them.
//   animation->clip = showAnimation;          // the current clip
//   animation->Play();                        // from its start
//   if (!animation->isPlaying()) ...
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation_clip.h"
#include "engine/component.h"

namespace engine {

class Animation final : public Component {
public:
    std::shared_ptr<const AnimationClip> clip;               // the current clip: Play() starts it
    std::vector<std::shared_ptr<const AnimationClip>> clips; // more clips, played by name
    bool playAutomatically = true;                           // plays `clip` whenever it becomes active

    // Starts the current clip from its beginning. False when there is none or the component is
    // not active and enabled (nothing plays then).
    bool Play();
    // Starts the clip of that name, the current one or one of `clips`; false when none has it.
    bool Play(std::string_view name);
    void Stop();
    bool isPlaying() const { return _playback.IsPlaying(); }
    bool IsPlaying(std::string_view name) const;
    // The clip of that name among `clip` and `clips`, or null.
    const AnimationClip* GetClip(std::string_view name) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Start(std::shared_ptr<const AnimationClip> next);

    detail::ClipPlayback _playback;
};

} // namespace engine
