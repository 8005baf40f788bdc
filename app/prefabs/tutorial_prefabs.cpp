/*
 * Builds two hints, each in two parts: a tutorial component on an object of its own, and an
 * animated object whose Animator it receives as tutorialObject. Both Animators get their states
 * from AddHintStates, so the same two triggers drive them and only the clips differ. The looping
 * clips move a child found by name, which leaves the hint's root free to be placed.
 */
#include "app/prefabs/tutorial_prefabs.h"

#include <memory>

#include "app/prefabs/shell_icons.h"
#include "engine/animation_clip.h"
#include "engine/game_object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

constexpr float ArrowHeight = 1.4f; // world units above the cell's top

std::shared_ptr<const AnimationClip> Loop(const char* name, const char* path,
                                          std::vector<std::pair<float, Vector3>> keys) {
    // Position keys replace the child's local position instead of adding to it, so they must
    // include its resting offset. The path has to match the child's object name.
    auto clip = std::make_shared<AnimationClip>(name, WrapMode::Loop);
    clip->SetKeys(path, AnimatedProperty::LocalPosition, std::move(keys));
    return clip;
}

// "Play" loops, "Stop" plays once; either trigger can come at any time.
void AddHintStates(Animator& animator, std::shared_ptr<const AnimationClip> play,
                   std::shared_ptr<const AnimationClip> stop) {
    // Idle has no clip and no transition leads back to it: once triggered, a hint moves only
    // between Play and Stop.
    animator.AddState("Idle", nullptr);
    animator.AddState("Play", std::move(play));
    animator.AddState("Stop", std::move(stop));
    animator.AddTransition(Animator::AnyState, "Play", "Play");
    animator.AddTransition(Animator::AnyState, "Stop", "Stop");
}

// Unlike UiLayout::Placed, this always measures from the parent's centre and leaves the pivot
// alone.
RectTransform& Placed(const char* name, Transform& parent, Vector2 position, Vector2 size) {
    auto* rect = GameObject::Create(name, &parent)->AddComponent<RectTransform>();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return *rect;
}

Animator& AddDragHint(RectTransform& canvas) {
    RectTransform& hint = Placed("DragHint", canvas, {0.f, -60.f}, {700.f, 320.f});
    hint.SetAsFirstSibling(); // under the rest of the canvas, so popups cover it
    // The same group also carries the alpha that the DragStop clip fades, so the hint needs it for
    // more than raycasts.
    hint.gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; // the drag goes to the table

    RectTransform& finger = Placed("Finger", hint, {0.f, 40.f}, {96.f, 96.f});
    auto* dot = finger.gameObject().AddComponent<Image>();
    dot->sprite = Sprite::Circle(128);
    dot->color = Color(1.f, 1.f, 1.f, 0.9f);
    // The halo is a child of the finger, so it follows the swipe without keys of its own.
    auto* halo = Placed("Halo", finger, {0.f, 0.f}, {150.f, 150.f}).gameObject().AddComponent<Image>();
    halo->sprite = Sprite::Ring(128, 10);
    halo->color = Color(1.f, 1.f, 1.f, 0.45f);

    auto* caption = Placed("Caption", hint, {0.f, -100.f}, {700.f, 80.f}).gameObject().AddComponent<Text>();
    caption->text = "Drag to turn the table";
    caption->fontSize = 46.f;
    caption->fontStyle = FontStyle::Bold;
    caption->alignment = TextAnchor::MiddleCenter;
    caption->shadow = true;
    caption->wrap = false;
    caption->fitToRect = true;

    // Runs after the finger, halo and caption exist; a graphic added below this loop would still
    // catch the pointer.
    for (Graphic* graphic : hint.GetComponentsInChildren<Graphic>(true))
        graphic->raycastTarget = false;

    // The finger crosses 400 units in 0.8 s and returns in another 0.8 s. The last key equals the
    // first, so the loop restarts without a jump, and y stays at the 40 where the finger was
    // placed.
    auto swipe = Loop("DragPlay", "Finger",
                      {{0.f, {-200.f, 40.f, 0.f}}, {0.8f, {200.f, 40.f, 0.f}}, {1.6f, {-200.f, 40.f, 0.f}}});
    auto fade = std::make_shared<AnimationClip>("DragStop");
    fade->SetCurve("", AnimatedProperty::Alpha, 0, AnimationCurve::EaseInOut(0.f, 1.f, 0.5f, 0.f));
    auto* animator = hint.gameObject().AddComponent<Animator>();
    AddHintStates(*animator, swipe, fade);
    return *animator;
}

// The root marks the spot and the child Pointer carries height, facing and bobbing, so moving the
// root onto a cell does not disturb the animation.
Animator& AddArrowHint(const Camera& camera) {
    GameObject* arrow = GameObject::Create("ArrowHint");
    GameObject* pointer = GameObject::Create("Pointer", &arrow->transform());
    pointer->transform().SetLocalPosition({0.f, ArrowHeight, 0.f});
    // Copied once, as a world rotation; the arrow does not follow a camera that turns later.
    pointer->transform().SetRotation(camera.transform().rotation()); // faces the camera
    auto* sprite = pointer->AddComponent<SpriteRenderer>();
    sprite->sprite = ShellIcons::Arrow();
    sprite->color = Color::Hex(0xFFD84A);
    sprite->size = {0.6f, 0.6f};
    sprite->sortingOrder = 50;

    // Bobs from 1.4 up to 1.75 and back every 0.8 s. The keys build on ArrowHeight, so they stay
    // in line with the resting position set above.
    auto bob = Loop(
        "ArrowPlay", "Pointer",
        {{0.f, {0.f, ArrowHeight, 0.f}}, {0.4f, {0.f, ArrowHeight + 0.35f, 0.f}}, {0.8f, {0.f, ArrowHeight, 0.f}}});
    auto shrink = std::make_shared<AnimationClip>("ArrowStop");
    shrink->SetKeys("Pointer", AnimatedProperty::LocalScale, {{0.f, Vector3::one()}, {0.3f, Vector3::zero()}});
    auto* animator = arrow->AddComponent<Animator>();
    AddHintStates(*animator, bob, shrink);
    arrow->SetActive(false);
    return *animator;
}

} // namespace

TutorialPrefabs TutorialPrefabs::Add(RectTransform& canvas, const Camera& camera) {
    TutorialPrefabs hints;
    // The component exists before its tutorialObject is set, so no level event may be raised
    // between these steps.
    auto* drag = GameObject::Create("DragTutorial")->AddComponent<DragTutorial>();
    drag->tutorialObject = Ref<Animator>(&AddDragHint(canvas));
    hints.drag = Ref<DragTutorial>(drag);

    auto* arrow = GameObject::Create("ArrowTutorial")->AddComponent<ArrowTutorial>();
    arrow->tutorialObject = Ref<Animator>(&AddArrowHint(camera));
    hints.arrow = Ref<ArrowTutorial>(arrow);
    return hints;
}
