// shell/animations/win_panel_animation.h
// The win screen's star reveal. Each star gets a burst of interface particles, appears
// `durationBeforeOpenStar` seconds later, and its particles go away 2 s after that; stars start
// `betweenStarDuration` apart in array order. In parallel the animator gets the trigger
// "Trigger" after `animatorDelay`. Every star is revealed (there is no score), and nothing hides
// them again. All waits are scaled time and run on when the component is destroyed; each star
// runs on its own, so a star without an emitter fails alone (logged). The scene owns the stars,
// emitters and animator, and calls PlayStarAnimation from an animation event or a button.
// Main thread only.
//   stars->PlayStarAnimation();   // with the defaults: star i shows at 0.4 i + 0.75 s
#pragma once

#include <vector>

#include "engine/animator.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"
#include "engine/transform.h"
#include "engine/ui/ui_particle_system.h"

class WinPanelAnimation : public engine::Component {
public:
    // --- scene ---------------------------------------------------------------------------------
    engine::Ref<engine::Animator> animator; // receives "Trigger"
    float animatorDelay = 2.f;              // seconds before the trigger
    std::vector<engine::Ref<engine::Transform>> stars;
    std::vector<engine::Ref<engine::Transform>> starFill;
    std::vector<engine::Ref<engine::UIParticleSystem>> starParticles; // entry i bursts for star i
    float durationBeforeOpenStar = 0.75f;                             // seconds from burst to star
    float betweenStarDuration = 0.4f;                                 // seconds between two stars' starts

    static constexpr float ParticleLife = 2.f; // seconds the burst stays after its star appears

    void PlayStarAnimation();

private:
    engine::Task<> PlayStars();
    engine::Task<> AnimatorPlay();
    engine::Task<> Anim(int index);
};
