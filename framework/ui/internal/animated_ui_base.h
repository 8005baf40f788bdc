// framework/ui/internal/animated_ui_base.h
// What panels and popups share: an optional legacy animation that plays a show clip or a hide
// clip, each followed by a wait of its duration in scaled game time, and the flag
// `isAnimationEnded`, false while a show or hide runs (derived button handlers act only when it
// is true). Show activates the object first; Hide deactivates it at the end when asked to.
// Without an animation component both complete within the call. Show and Hide may overlap: the
// clip started last plays, and each sets the flag at its own start and end.
// Destroying the element during a wait (once Initialize has run) ends the task as cancelled:
// the flag stays false and a hide does not deactivate. Before Initialize the token is empty and
// waits run to their end. The scene owns the animation component and the clips. Main thread only.
//   panel->animationComponent = animation;   // scene data, like the clips and durations
//   co_await panel->Show();                  // 1 s with the default showDuration
#pragma once

#include <memory>

#include "engine/animation.h"
#include "engine/animation_clip.h"
#include "engine/cancellation.h"
#include "engine/object.h"
#include "engine/task.h"
#include "framework/ui/internal/ui_base.h"

namespace Pelta {

class AnimatedUIBase : public UIBase {
public:
    engine::Ref<engine::Animation> animationComponent; // none: show and hide are instant
    std::shared_ptr<const engine::AnimationClip> showAnimation;
    std::shared_ptr<const engine::AnimationClip> hideAnimation;
    float showDuration = 1.f; // seconds of scaled time Show waits after starting its clip
    float hideDuration = 1.f; // seconds of scaled time Hide waits after starting its clip
    bool deActivateObjectWhenHide = true;
    bool deActiveObjectOnCreate = false;

    void Initialize() override;
    engine::Task<> Show() override;
    engine::Task<> Hide() override;

protected:
    bool isAnimationEnded = true;
    engine::CancellationToken cancellationToken; // fires when this element is destroyed, once Initialize ran

private:
    engine::Task<> PlayAndWait(std::shared_ptr<const engine::AnimationClip> clip, float seconds);
};

} // namespace Pelta
