/*
 * Runs the reveal as independent tasks: PlayStars launches the animator's delayed trigger, then
 * one Anim per star.
 */
#include "shell/animations/win_panel_animation.h"

#include "engine/game_object.h"

void WinPanelAnimation::PlayStarAnimation() {
    PlayStars().Forget();
}

engine::Task<> WinPanelAnimation::PlayStars() {
    AnimatorPlay().Forget();
    for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
        // Not awaited, so reveals overlap: by default one lasts 2.75 s and the next starts after
        // 0.4 s.
        Anim(i).Forget();
        co_await engine::WaitForSeconds(betweenStarDuration);
    }
}

engine::Task<> WinPanelAnimation::AnimatorPlay() {
    co_await engine::WaitForSeconds(animatorDelay);
    animator->SetTrigger("Trigger");
}

engine::Task<> WinPanelAnimation::Anim(int index) {
    // Throws when the star has no entry, before anything is activated, so that star stays as it
    // was.
    engine::Ref<engine::UIParticleSystem> particles = starParticles.at(static_cast<size_t>(index));
    particles->gameObject().SetActive(true);
    particles->Clear();
    particles->Play();
    co_await engine::WaitForSeconds(durationBeforeOpenStar);
    stars.at(static_cast<size_t>(index))->gameObject().SetActive(true);
    co_await engine::WaitForSeconds(ParticleLife);
    particles->gameObject().SetActive(false);
}
