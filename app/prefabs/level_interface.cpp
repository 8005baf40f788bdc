/*
 * Builds the level's interface in code on two root canvases. Add makes each canvas, and the
 * helpers below it create child rects, give them images and labels, and store references to them
 * in the panel components. The win and lose panels share BuildEndPanel and differ in texts and
 * accent; the win panel then adds its glow and ribbon, which need the finished card. Clip lengths,
 * event times and panel durations are separate numbers that have to agree. The returned struct
 * only gathers references to what was built.
 */
#include "app/prefabs/level_interface.h"
#include "app/prefabs/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/animation.h"
#include "engine/animation_clip.h"
#include "engine/animation_events.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

using UiLayout::Placed;

constexpr Vector2 ReferenceResolution{1080.f, 1920.f};
constexpr Color Ink = Color::Hex(0x1B2142);
constexpr uint32_t Gold = 0xFFC93C;

// Images start as sliced, so a rounded sprite keeps its corner size on any rect; a caller that
// needs another type changes it on the returned image, as the win glow does. Pass true for
// catchesPointer only where the image should take presses: the end panels' dim, card and button
// do, and nothing on the in-game panel does.
Image& Fill(RectTransform& rect, std::shared_ptr<const Sprite> sprite, Color colour, bool catchesPointer) {
    auto* image = rect.gameObject().AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->type = ImageType::Sliced;
    image->color = colour;
    image->raycastTarget = catchesPointer;
    return *image;
}

Text& Label(RectTransform& rect, std::string text, float size, Color colour = Color::white()) {
    auto* label = rect.gameObject().AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = size;
    label->alignment = TextAnchor::MiddleCenter;
    label->fontStyle = FontStyle::Bold;
    label->color = colour;
    label->shadow = true;
    label->wrap = false;     // captions: one line each
    label->fitToRect = true; // a long value draws smaller, never past its box
    label->raycastTarget = false;
    return *label;
}

// Makes a root canvas with its own raycaster. The camera may be null, as it is for the overlay
// canvas, and worldCamera then stays at its default. Both canvases share one reference resolution,
// so sizes and offsets below are in units of a 1080 by 1920 screen.
Canvas& AddCanvas(const char* name, RenderMode mode, Camera* camera, float plane, int order) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->renderMode = mode;
    if (camera) canvas->worldCamera = Ref<Camera>(camera);
    canvas->planeDistance = plane;
    canvas->sortingOrder = order;
    canvas->referenceResolution = ReferenceResolution;
    go->AddComponent<GraphicRaycaster>();
    // the counters stay readable when a tall stack rises in front of them
    canvas->drawOverScene = mode == RenderMode::ScreenSpaceCamera;
    return *canvas;
}

// --- the in-game panel and the goal counter ----------------------------------------------------

// A soft fade as the board grows in.
std::shared_ptr<const AnimationClip> FadeClip(const char* name, float from, float to, float seconds) {
    // The empty path means the object that carries the Animation, so the curve drives the
    // CanvasGroup added beside it and fades everything under the panel together.
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetCurve("", AnimatedProperty::Alpha, 0, AnimationCurve::EaseInOut(0.f, from, seconds, to));
    return clip;
}

// Builds the frame, caption, number and bar, and wires the number and the slider into the goal
// component. The aim is an out parameter: it is set here to a new object under the number, and the
// caller keeps it beside the returned component.
TargetGUIItem& AddGoalCounter(RectTransform& panel, Ref<Transform>& aim) {
    RectTransform& frame = Placed("TargetGUIItem", panel, {0.5f, 1.f}, {0.f, -150.f}, {560.f, 170.f});
    Fill(frame, Sprite::RoundedRect(64, 24), Color::Hex(0x1B2142, 0.88f), false);
    auto* goal = frame.gameObject().AddComponent<TargetGUIItem>();

    RectTransform& caption = Placed("Caption", frame, {0.5f, 1.f}, {0.f, -30.f}, {520.f, 44.f});
    Label(caption, "GOAL", 30.f, Color::Hex(0xB8C4F0));
    RectTransform& count = Placed("Counter", frame, {0.5f, 0.5f}, {0.f, 4.f}, {520.f, 70.f});
    goal->counterText = Ref<Text>(&Label(count, "0 / 0", 56.f));

    RectTransform& bar = Placed("Bar", frame, {0.5f, 0.f}, {0.f, 32.f}, {480.f, 26.f});
    Fill(bar, Sprite::RoundedRect(32, 13), Color::Hex(0x0E1230), false);
    auto* slider = bar.gameObject().AddComponent<Slider>();
    // The fill is a child of the bar, stretched over all of it, and the slider on the bar holds it
    // as its fillRect.
    RectTransform& fill = UiLayout::Stretched("Fill", bar);
    Fill(fill, Sprite::RoundedRect(32, 13), Color::Hex(Gold), false);
    slider->fillRect = Ref<RectTransform>(&fill);
    goal->barSlider = Ref<Slider>(slider);

    // the canvas faces away from the camera: flights end in front of the counter, over the board
    GameObject* target = GameObject::Create("ParticleTarget", &count);
    // No position is set on the target, so it stays at the number's own origin and follows the
    // counter if the layout moves.
    aim = Ref<Transform>(&target->transform());
    return *goal;
}

// --- the win and lose panels -------------------------------------------------------------------

// Twelve rays from a bright middle, fading out towards their tips.
std::shared_ptr<const Sprite> Sunburst() {
    // Drawn once on first use and then shared by every caller.
    static const std::shared_ptr<const Sprite> rays = Sprite::FromCoverage(
        "Sunburst", 256, 256,
        [](float x, float y, const float*) {
            const float dx = x - 0.5f, dy = y - 0.5f;
            const float r = std::sqrt(dx * dx + dy * dy) * 2.f; // 1 at the edge
            // Nothing is drawn outside the circle, so the corners of the square sprite stay clear.
            if (r >= 1.f) return 0.f;
            // The cosine of twelve times the angle peaks twelve times a turn; here it is rescaled
            // to run from 0 between rays to 1 along a ray's middle.
            const float ray = 0.5f + 0.5f * std::cos(std::atan2(dy, dx) * 12.f);
            // Steepens the wave into clear rays: 0 up to a ray value of 0.35 and full from 0.6,
            // since (0.6 - 0.35) * 4 = 1.
            const float edge = std::clamp((ray - 0.35f) * 4.f, 0.f, 1.f);
            const float fade = (1.f - r) * (1.f - r);
            // A quarter of the light remains between rays, and the last term adds a core that ends
            // at r = 0.2. At r = 0.5 the fade is 0.25, which gives 0.25 on a ray and 0.0625
            // between two.
            return std::clamp(fade * (0.25f + 0.75f * edge) + std::max(0.f, 0.5f - r * 2.5f), 0.f, 1.f);
        },
        nullptr);
    return rays;
}

// The card drops in and grows while the dim fades up; the button starts pulsing at the end.
std::shared_ptr<const AnimationClip> ShowClip() {
    // The card overshoots to 1.05 at 0.45 s and settles at 1 by 0.6 s. The fade is already
    // complete at 0.35 s, so the settling is seen at full opacity.
    auto clip = std::make_shared<AnimationClip>("EndPanelShow");
    clip->SetCurve("", AnimatedProperty::Alpha, 0, AnimationCurve::EaseInOut(0.f, 0.f, 0.35f, 1.f));
    clip->SetKeys("Card", AnimatedProperty::LocalScale,
                  {{0.f, Vector3::one() * 0.6f}, {0.45f, Vector3::one() * 1.05f}, {0.6f, Vector3::one()}});
    // The name must match the handler bound in BuildEndPanel, and the time equals the showDuration
    // set there; change them together.
    clip->AddEvent(0.6f, "OnOpened");
    return clip;
}

std::shared_ptr<const AnimationClip> HideClip() {
    // Starts from the pose the show clip ends in, full alpha and scale 1, so closing an opened
    // panel does not jump. Its 0.3 s matches hideDuration.
    auto clip = std::make_shared<AnimationClip>("EndPanelHide");
    clip->SetCurve("", AnimatedProperty::Alpha, 0, AnimationCurve::EaseInOut(0.f, 1.f, 0.3f, 0.f));
    clip->SetKeys("Card", AnimatedProperty::LocalScale, {{0.f, Vector3::one()}, {0.3f, Vector3::one() * 0.9f}});
    return clip;
}

// Plain pointers to objects just built, meant for the rest of the assembly; the lasting links are
// the Ref fields on the panel.
struct EndPanelParts {
    RectTransform* card;
    Button* button;
    RectTransform* buttonRect;
};

// A dim over the whole screen (it keeps presses off the board while the panel is up), a card
// with a title and a line, and the continue button.
EndPanelParts BuildEndPanel(Pelta::LevelEndPanel& panel, RectTransform& root, const char* title, const char* line,
                            const char* buttonCaption, Color accent) {
    root.gameObject().AddComponent<CanvasGroup>();
    auto* animation = root.gameObject().AddComponent<Animation>();
    // Neither clip runs by itself when the panel is created; something has to start it.
    animation->playAutomatically = false;
    panel.animationComponent = Ref<Animation>(animation);
    panel.showAnimation = ShowClip();
    panel.hideAnimation = HideClip();
    panel.showDuration = 0.6f;
    panel.hideDuration = 0.3f;
    panel.deActiveObjectOnCreate = true;

    Fill(root, Sprite::White(), Color::Hex(0x070A18, 0.6f), true);
    RectTransform& card = Placed("Card", root, {0.5f, 0.5f}, {0.f, 40.f}, {860.f, 900.f});
    Fill(card, Sprite::RoundedRect(96, 40), Color::Hex(0x222B57, 0.97f), true);
    Label(Placed("Title", card, {0.5f, 1.f}, {0.f, -190.f}, {760.f, 110.f}), title, 84.f, accent);
    Label(Placed("Line", card, {0.5f, 0.5f}, {0.f, 20.f}, {760.f, 80.f}), line, 42.f, Color::Hex(0xD6DDF7));

    RectTransform& buttonRect = Placed("ContinueButton", card, {0.5f, 0.f}, {0.f, 150.f}, {520.f, 150.f});
    Fill(buttonRect, Sprite::RoundedRect(64, 30), accent, true);
    Label(UiLayout::Stretched("Caption", buttonRect), buttonCaption, 56.f, Ink);
    auto* button = buttonRect.gameObject().AddComponent<Button>();
    button->Bind(&panel, &Pelta::LevelEndPanel::OnContinueButtonClick);
    panel.button = Ref<Transform>(&buttonRect);
    // The handler holds a Ref and tests it instead of keeping the raw pointer, so an event that
    // arrives after the panel is gone does nothing.
    Ref<Pelta::LevelEndPanel> self(&panel);
    AnimationEvents::Bind(panel, "OnOpened", [self] {
        if (self) self->OnOpened();
    });
    return {&card, button, &buttonRect};
}

Pelta::WinPanel& AddWinPanel(RectTransform& canvas) {
    RectTransform& root = UiLayout::Stretched("WinPanel", canvas);
    auto* panel = root.gameObject().AddComponent<Pelta::WinPanel>();
    panel->SetTag("WinPanel");
    EndPanelParts parts =
        BuildEndPanel(*panel, root, "Level complete!", "The goal is cleared.", "Continue", Color::Hex(Gold));

    // rays turning slowly behind the card's top, and a ribbon under the title that breathes
    RectTransform& glow = Placed("Glow", root, {0.5f, 0.5f}, {0.f, 450.f}, {1000.f, 1000.f});
    // Later siblings draw on top. The glow is created after the card, and taking the card's index
    // pushes the card one place later: the glow ends up behind the card but still above the root's
    // dim.
    glow.SetSiblingIndex(parts.card->GetSiblingIndex());
    // bright and nearly opaque at the middle: a thin gold over the dark dim reads as olive
    auto& light = Fill(glow, Sunburst(), Color::Hex(0xFFE07A), false);
    light.type = ImageType::Simple;
    panel->glow = Ref<Transform>(&glow);
    RectTransform& ribbon = Placed("Ribbon", *parts.card, {0.5f, 1.f}, {0.f, -190.f}, {800.f, 130.f});
    // The ribbon is created after the title and would cover it. As first sibling it draws under
    // the title and over the card's own image. It shares the title's anchor and offset, and being
    // 800 by 130 against 760 by 110 it shows 20 units at each side and 10 above and below.
    ribbon.SetAsFirstSibling();
    Fill(ribbon, Sprite::RoundedRect(64, 24), Color::Hex(0xC2413B), false);
    panel->ribbon = Ref<Transform>(&ribbon);
    return *panel;
}

Pelta::LosePanel& AddLosePanel(RectTransform& canvas) {
    RectTransform& root = UiLayout::Stretched("LosePanel", canvas);
    auto* panel = root.gameObject().AddComponent<Pelta::LosePanel>();
    panel->SetTag("LosePanel");
    // The shared panel is complete as it stands, so the returned parts are not needed.
    BuildEndPanel(*panel, root, "Out of room", "No free border cell is left.", "Try again", Color::Hex(0x7FD3F5));
    return *panel;
}

} // namespace

LevelInterface LevelInterface::Add(Camera& camera) {
    LevelInterface ui;

    Canvas& inGameCanvas =
        AddCanvas("InGameCanvas", RenderMode::ScreenSpaceCamera, &camera, Pelta::InGamePanel::PlayingPlane, 0);
    RectTransform& inGameRoot = UiLayout::Stretched("InGamePanel", *inGameCanvas.rectTransform());
    auto* inGame = inGameRoot.gameObject().AddComponent<Pelta::InGamePanel>();
    inGame->SetTag("InGamePanel");
    inGame->inGameCanvas = Ref<Canvas>(&inGameCanvas);
    inGameRoot.gameObject().AddComponent<CanvasGroup>();
    auto* fade = inGameRoot.gameObject().AddComponent<Animation>();
    fade->playAutomatically = false;
    inGame->animationComponent = Ref<Animation>(fade);
    // The clip lengths of 0.4 s and 0.3 s are repeated in the two durations below; keep each pair
    // equal.
    inGame->showAnimation = FadeClip("InGameShow", 0.f, 1.f, 0.4f);
    inGame->hideAnimation = FadeClip("InGameHide", 1.f, 0.f, 0.3f);
    inGame->showDuration = 0.4f;
    inGame->hideDuration = 0.3f;
    ui.inGame = Ref<Pelta::InGamePanel>(inGame);
    ui.goal = Ref<TargetGUIItem>(&AddGoalCounter(inGameRoot, ui.goalAim));

    // Sorting order 20 against the in-game canvas's 0 puts the end panels on top. The lose panel
    // is added after the win panel, so it would draw over it if both were visible.
    Canvas& endCanvas = AddCanvas("LevelEndCanvas", RenderMode::ScreenSpaceOverlay, nullptr, 100.f, 20);
    ui.win = Ref<Pelta::WinPanel>(&AddWinPanel(*endCanvas.rectTransform()));
    ui.lose = Ref<Pelta::LosePanel>(&AddLosePanel(*endCanvas.rectTransform()));
    return ui;
}
