/*
 * Builds the win panel's row of stars and connects it to the panel's events. WinStars::Add creates
 * the slots, fills the lists of a WinPanelAnimation and gives it the row's Animator. After that
 * two callbacks do the work: the panel's opening puts the stars out and starts the reveal, and the
 * continue button puts them out again.
 */
#include "app/prefabs/win_stars.h"
#include "app/prefabs/ui_layout.h"

#include <memory>
#include <string>

#include "engine/animation_clip.h"
#include "engine/animation_events.h"
#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_particle_system.h"

using namespace engine;

namespace {

using UiLayout::Placed;

constexpr Color StarGold = Color::Hex(0xFFC93C);
constexpr Color StarSlot = Color::Hex(0x141A3A, 0.9f);

// Slot and star use the same shape and size, so a lit star covers its dark slot exactly.
Image& Picture(RectTransform& rect, Color colour) {
    auto* image = rect.gameObject().AddComponent<Image>();
    image->sprite = Sprite::Star(256, 5);
    image->color = colour;
    image->raycastTarget = false;
    return *image;
}

// With a rate of zero, all the sparks come from the single burst of 36 at time 0. Nothing plays
// until the reveal starts it.
UIParticleSystem& Burst(RectTransform& rect) {
    auto* sparks = rect.gameObject().AddComponent<UIParticleSystem>();
    sparks->playOnAwake = false;
    sparks->looping = false;
    sparks->duration = 0.8f;
    sparks->rateOverTime = 0.f;
    sparks->bursts = {{0.f, 36}};
    sparks->shape = ParticleShape::Circle;
    sparks->shapeRadius = 20.f;
    sparks->startLifetime = {0.45f, 0.9f};
    sparks->startSpeed = {180.f, 460.f};
    sparks->startSize = {10.f, 24.f};
    sparks->drag = 2.5f;
    sparks->startColor = Color::Hex(0xFFE59A);
    sparks->sizeOverLifetimeEnd = 0.f;
    sparks->blend = ParticleBlend::Additive;
    sparks->raycastTarget = false;
    return *sparks;
}

} // namespace

WinPanelAnimation& WinStars::Add(Pelta::WinPanel& panel) {
    Transform* card = panel.transform().Find("Card");
    if (!card) Log::Error("WinStars: the win panel has no Card; the stars go on the panel itself");
    Transform& parent = card ? *card : panel.transform();

    RectTransform& row = Placed("Stars", parent, {0.5f, 0.5f}, {0.f, -100.f}, {560.f, 170.f});
    auto* animation = panel.gameObject().AddComponent<WinPanelAnimation>();
    const float sizes[] = {124.f, 150.f, 124.f};
    const Vector2 places[] = {{-170.f, -8.f}, {0.f, 10.f}, {170.f, -8.f}};
    // Each pass adds one star and one burst, so equal indexes in the two lists belong to the same
    // slot, from left to right. The burst is created after the star and is drawn over it.
    for (int i = 0; i < 3; ++i) {
        RectTransform& slot =
            Placed("StarSlot" + std::to_string(i), row, {0.5f, 0.5f}, places[i], {sizes[i], sizes[i]});
        Picture(slot, StarSlot);
        RectTransform& star = Placed("Star", slot, {0.5f, 0.5f}, {0.f, 0.f}, {sizes[i], sizes[i]});
        Picture(star, StarGold);
        star.gameObject().SetActive(false);
        RectTransform& sparks = Placed("Burst", slot, {0.5f, 0.5f}, {0.f, 0.f}, {10.f, 10.f});
        animation->stars.emplace_back(&star);
        animation->starParticles.emplace_back(&Burst(sparks));
        sparks.gameObject().SetActive(false);
    }

    // the row swells once the last star is lit
    auto swell = std::make_shared<AnimationClip>("StarsSwell");
    // Grows to 1.12 and is back at 1 after half a second, so a repeat starts from the normal size.
    swell->SetKeys("", AnimatedProperty::LocalScale,
                   {{0.f, Vector3::one()}, {0.25f, Vector3::one() * 1.12f}, {0.5f, Vector3::one()}});
    auto* animator = row.gameObject().AddComponent<Animator>();
    animator->AddState("Idle", nullptr);
    animator->AddState("Swell", swell);
    // Nothing leads from Swell back to Idle, so the transition starts from any state; otherwise
    // the row could swell for the first win only.
    animator->AddTransition(Animator::AnyState, "Trigger", "Swell");
    animation->animator = Ref<Animator>(animator);

    // The reveal never hides a star: the scene puts them out for the next win, at the continue
    // button and again before each reveal (a reveal cut short may light a star after the click).
    Ref<WinPanelAnimation> stars(animation);
    // Holds a Ref by value, because the callbacks outlive this function and may run after the
    // animation is gone. Each star is checked as well. Only the stars are switched off, not the
    // burst objects.
    auto putOut = [stars] {
        if (!stars) return;
        for (auto& star : stars->stars)
            if (star) star->gameObject().SetActive(false);
    };
    AnimationEvents::Bind(*animation, "OnOpened", [stars, putOut] {
        putOut();
        if (stars) stars->PlayStarAnimation();
    });
    // Without a button, or a Button component on it, no click handler is added; the stars are then
    // put out only at the next opening.
    if (Button* button = panel.button ? panel.button->GetComponent<Button>() : nullptr) button->onClick.Add(putOut);
    return *animation;
}
