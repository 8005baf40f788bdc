/*
 * Builds the shell's part of the canvas in code. Each section function places rectangles through
 * UiLayout, draws on them with the helpers Fill, Label and PillButton, adds the component that
 * runs them and gives it references to the objects it works on. ShellInterface::Add calls the
 * sections in turn and collects the results. Later children are drawn over earlier ones, so the
 * order of creation is also the drawing order. At run time control comes in through button
 * bindings and, for the tip banner, through the events of an animation clip.
 */
#include "app/prefabs/shell_interface.h"
#include "app/prefabs/ui_layout.h"

#include <memory>
#include <string>
#include <vector>

#include "app/prefabs/shell_icons.h"
#include "engine/animation.h"
#include "engine/animation_clip.h"
#include "engine/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "shell/audio/game_sounds.h"
#include "shell/ui/in_game_animation_event.h"

using namespace engine;

namespace {

using UiLayout::Placed;

constexpr Color Panel = Color::Hex(0x1B2142, 0.88f);
constexpr Color Card = Color::Hex(0x222B57, 0.97f);
constexpr Color Well = Color::Hex(0x0E1230, 0.9f);
constexpr Color Gold = Color::Hex(0xFFC93C);
constexpr Color Soft = Color::Hex(0xD6DDF7);
// On and Off tint the white toggle icons, so the state shows by colour as well as by shape.
constexpr Color On = Color::Hex(0x6BE38A);
constexpr Color Off = Color::Hex(0xF07A7A);

// Puts an Image on the rectangle. A sprite with a left border is drawn sliced, so its corners keep
// their shape when the box is stretched; a sprite without one, or no sprite, is drawn simple.
// Pointer catching is off unless asked for, so decoration leaves presses to the graphic behind it.
Image& Fill(RectTransform& rect, std::shared_ptr<const Sprite> sprite, Color colour, bool catchesPointer = false) {
    auto* image = rect.gameObject().AddComponent<Image>();
    image->sprite = std::move(sprite);
    // Tests image->sprite, because the parameter was moved from just above and no longer holds the
    // sprite.
    image->type = image->sprite && image->sprite->border.left > 0.f ? ImageType::Sliced : ImageType::Simple;
    image->color = colour;
    image->raycastTarget = catchesPointer;
    return *image;
}

// The caption does not catch the pointer, so a press on a button's text lands on the button's own
// fill.
Text& Label(RectTransform& rect, std::string text, float size, Color colour = Color::white(),
            TextAnchor alignment = TextAnchor::MiddleCenter) {
    auto* label = rect.gameObject().AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = size;
    label->alignment = alignment;
    label->fontStyle = FontStyle::Bold;
    label->color = colour;
    label->shadow = true;
    label->wrap = false;     // captions break only where they say so
    label->fitToRect = true; // a long value draws smaller, never past its box
    label->raycastTarget = false;
    return *label;
}

// A pill that catches the pointer and presses like a button.
Button& PillButton(RectTransform& rect, Color colour,
                   std::shared_ptr<const Sprite> sprite = Sprite::RoundedRect(64, 30)) {
    // The fill has to be a raycast target here: it is the graphic the pointer hits for this
    // button.
    Fill(rect, std::move(sprite), colour, true);
    return *rect.gameObject().AddComponent<Button>();
}

// --- top bar ------------------------------------------------------------------------------------

Pelta::LevelFrame& AddLevelCaption(RectTransform& canvas) {
    // The position is the pill's centre measured from the top left corner, so it spans 30 to 250
    // units across and 36 to 124 down. The gold pill starts at 145, which leaves a gap of 21.
    RectTransform& pill = Placed("LevelFrame", canvas, {0.f, 1.f}, {140.f, -80.f}, {220.f, 88.f});
    Fill(pill, Sprite::RoundedRect(64, 30), Panel);
    auto* frame = pill.gameObject().AddComponent<Pelta::LevelFrame>();
    frame->text = Ref<Text>(&Label(UiLayout::Stretched("Text", pill, 14.f), "Level 01", 40.f));
    return *frame;
}

Pelta::GoldFrame& AddGoldCounter(RectTransform& canvas) {
    RectTransform& pill = Placed("GoldFrame", canvas, {0.f, 1.f}, {140.f, -185.f}, {220.f, 80.f});
    Fill(pill, Sprite::RoundedRect(64, 30), Panel);
    auto* frame = pill.gameObject().AddComponent<Pelta::GoldFrame>();

    // The coin spans 16 to 72 units from the pill's left edge and the amount 88 to 212, so a long
    // number shrinks in its box before it can touch the coin.
    RectTransform& coin = Placed("Coin", pill, {0.f, 0.5f}, {44.f, 0.f}, {56.f, 56.f});
    Fill(coin, Sprite::Circle(64), Gold);
    Fill(Placed("Rim", coin, {0.5f, 0.5f}, {0.f, 0.f}, {38.f, 38.f}), Sprite::Ring(64, 8), Color::Hex(0xC98A12));

    RectTransform& amount = Placed("Amount", pill, {1.f, 0.5f}, {-70.f, 0.f}, {124.f, 70.f});
    frame->goldText = Ref<Text>(&Label(amount, "0", 40.f, Color::Hex(0xFFE7A3), TextAnchor::MiddleRight));
    return *frame;
}

// --- settings -----------------------------------------------------------------------------------

// A row of the settings card: the setting's name and a round toggle showing one of two pictures.
template <class Frame>
Frame& AddToggleRow(RectTransform& card, const char* name, float y, std::shared_ptr<const Sprite> onIcon,
                    std::shared_ptr<const Sprite> offIcon) {
    // The name serves as both object name and caption. Rows are placed by their centre: at y 100
    // and -90, with a height of 170, they span 15 to 185 and -175 to -5, which leaves 20 units
    // between them. A third row would need a taller card.
    RectTransform& row = Placed(std::string(name) + "Row", card, {0.5f, 0.5f}, {0.f, y}, {620.f, 170.f});
    Fill(row, Sprite::RoundedRect(64, 30), Well);
    Label(Placed("Name", row, {0.f, 0.5f}, {190.f, 0.f}, {320.f, 100.f}), name, 50.f, Soft, TextAnchor::MiddleLeft);

    RectTransform& toggle = Placed("Toggle", row, {1.f, 0.5f}, {-90.f, 0.f}, {140.f, 140.f});
    Button& button = PillButton(toggle, Color::Hex(0x2E3A66), Sprite::Circle(128));
    auto* frame = toggle.gameObject().AddComponent<Frame>();
    // Both pictures are created at the same spot and neither is hidden here; Frame gets both
    // references and has to choose. Frame must therefore offer on, off and OnClick.
    frame->on = Ref<Image>(&Fill(Placed("On", toggle, {0.5f, 0.5f}, {0.f, 0.f}, {104.f, 104.f}), onIcon, On));
    frame->off = Ref<Image>(&Fill(Placed("Off", toggle, {0.5f, 0.5f}, {0.f, 0.f}, {104.f, 104.f}), offIcon, Off));
    button.Bind(frame, &Frame::OnClick);
    return *frame;
}

// The gear, the dim and the Close button all call SettingsPopup::ChangeStatus, so one handler both
// opens and closes the popup. The gear is a sibling of the popup's root, not a child of it.
void AddSettings(RectTransform& canvas, ShellInterface& ui) {
    RectTransform& gear = Placed("SettingsButton", canvas, {1.f, 1.f}, {-95.f, -80.f}, {110.f, 110.f});
    Button& gearButton = PillButton(gear, Panel, Sprite::Circle(128));
    Fill(Placed("Icon", gear, {0.5f, 0.5f}, {0.f, 0.f}, {78.f, 78.f}), ShellIcons::Gear(), Soft);
    ui.settingsButton = Ref<Button>(&gearButton);

    RectTransform& root = UiLayout::Stretched("SettingsPopup", canvas);
    auto* popup = root.gameObject().AddComponent<SettingsPopup>();
    // Gives the popup the click sound. If no effect has that name, soundData keeps its default; if
    // several do, the last one wins.
    for (const auto& sound : GameSounds::Effects())
        if (sound->soundName == GameSounds::Click) popup->soundData = sound;
    gearButton.Bind(popup, &SettingsPopup::ChangeStatus);
    ui.settings = Ref<SettingsPopup>(popup);

    // the dim keeps presses off the board and closes the popup when pressed; it lies beside the
    // card, not above it, so a press on the card itself reaches no button of the dim
    RectTransform& panel = UiLayout::Stretched("Panel", root);
    // The popup works on this inner panel, which holds the dim and the card, while its component
    // sits on the root above.
    popup->rectTransform = Ref<RectTransform>(&panel);
    PillButton(UiLayout::Stretched("Dim", panel), Color::Hex(0x070A18, 0.6f), Sprite::White())
        .Bind(popup, &SettingsPopup::ChangeStatus);

    RectTransform& card = Placed("Card", panel, {0.5f, 0.5f}, {0.f, 40.f}, {760.f, 760.f});
    // The card catches the pointer itself. Otherwise a press between its controls would fall
    // through to the dim behind it and close the popup.
    Fill(card, Sprite::RoundedRect(96, 40), Card, true);
    Label(Placed("Title", card, {0.5f, 1.f}, {0.f, -100.f}, {660.f, 100.f}), "Settings", 72.f, Gold);
    ui.sound = Ref<Pelta::AudioFrame>(
        &AddToggleRow<Pelta::AudioFrame>(card, "Sound", 100.f, ShellIcons::SoundOn(), ShellIcons::SoundOff()));
    ui.haptic = Ref<Pelta::HapticFrame>(
        &AddToggleRow<Pelta::HapticFrame>(card, "Haptics", -90.f, ShellIcons::HapticOn(), ShellIcons::HapticOff()));

    RectTransform& close = Placed("CloseButton", card, {0.5f, 0.f}, {0.f, 110.f}, {380.f, 120.f});
    PillButton(close, Gold).Bind(popup, &SettingsPopup::ChangeStatus);
    Label(UiLayout::Stretched("Caption", close), "Close", 52.f, Color::Hex(0x1B2142));
}

// --- frames per second --------------------------------------------------------------------------

FPSCounterFrame& AddFpsLabel(RectTransform& canvas) {
    // The text stays empty until the counter writes to it; the counter gets its reference only
    // after the label is made.
    RectTransform& rect = Placed("FPSCounter", canvas, {1.f, 0.f}, {-130.f, 44.f}, {220.f, 56.f});
    auto* counter = rect.gameObject().AddComponent<FPSCounterFrame>();
    Text& label = Label(rect, "", 30.f, Color(1.f, 1.f, 1.f, 0.7f), TextAnchor::MiddleRight);
    counter->fpsText = Ref<Text>(&label);
    return *counter;
}

// --- tip banner ---------------------------------------------------------------------------------

// Slides up from below the screen once, driven by the events of a clip that plays at the start.
BottomPopup& AddTipBanner(RectTransform& canvas) {
    // The two markers draw nothing and only give the banner its end positions. They share its
    // anchor, so the heights compare directly: shown, the banner spans 225 to 375 units above the
    // bottom edge; hidden, its top lies 85 units below that edge.
    RectTransform& shown = Placed("TipShown", canvas, {0.5f, 0.f}, {0.f, 300.f}, {10.f, 10.f});
    RectTransform& hidden = Placed("TipHidden", canvas, {0.5f, 0.f}, {0.f, -160.f}, {10.f, 10.f});

    RectTransform& banner = Placed("TipBanner", canvas, {0.5f, 0.f}, {0.f, -160.f}, {940.f, 150.f});
    Fill(banner, Sprite::RoundedRect(64, 30), Panel);
    Label(UiLayout::Stretched("Text", banner), "Line up 10 pieces of one colour\nto clear them", 40.f, Soft);
    auto* popup = banner.gameObject().AddComponent<BottomPopup>();
    popup->open = Ref<Transform>(&shown);
    popup->off = Ref<Transform>(&hidden);
    banner.gameObject().SetActive(false);

    // The clip plays on an object of its own, because the banner itself starts inactive.
    GameObject* director = GameObject::Create("TipAnimation", &canvas);
    auto* relay = director->AddComponent<Pelta::_Game::Scripts::UI::InGameAnimationEvent>();
    relay->bottomPopup = Ref<BottomPopup>(popup);
    auto clip = std::make_shared<AnimationClip>("TipOnce");
    // The clip calls the relay by these names, so they must stay in step with its handlers. The
    // events come at 1 s and 7 s, which leaves six seconds between showing and hiding.
    clip->AddEvent(ShellInterface::TipShownAt, "OpenBottomPopup");
    clip->AddEvent(ShellInterface::TipHiddenAt, "HideBottomPopup");
    director->AddComponent<Animation>()->clip = clip; // plays when the scene starts
    return *popup;
}

// --- loading hints ------------------------------------------------------------------------------

std::shared_ptr<const AnimationClip> Fade(const char* name, float from, float to) {
    auto clip = std::make_shared<AnimationClip>(name);
    // The curve lasts 0.3 s, the same as showDuration and hideDuration in AddLoadPanel; change
    // them together.
    clip->SetCurve("", AnimatedProperty::Alpha, 0, AnimationCurve::EaseInOut(0.f, from, 0.3f, to));
    return clip;
}

// Levels 2, 3 and 4 show the first three hints; other levels draw among all of them.
const char* const Hints[] = {
    "A joker takes the colour\nof the pieces around it.",
    "A clear next to a box\nknocks a hit off it.",
    "Lightning charges as you clear:\nit clears whole cells.",
    "Keep border cells free:\nwhen none is left, the level is lost.",
    "A locked cell opens once\nenough pieces are cleared.",
};

LoadPanel& AddLoadPanel(RectTransform& canvas) {
    RectTransform& root = UiLayout::Stretched("LoadPanel", canvas);
    auto* panel = root.gameObject().AddComponent<LoadPanel>();
    panel->SetTag("LoadPanel");
    panel->deActiveObjectOnCreate = true;
    // The fades animate this group's alpha, so the card, its title and the hint fade as one.
    root.gameObject().AddComponent<CanvasGroup>();
    auto* animation = root.gameObject().AddComponent<Animation>();
    // Unlike the tip's clip, these must not start with the scene; the panel gets both clips and
    // the component to play them on.
    animation->playAutomatically = false;
    panel->animationComponent = Ref<Animation>(animation);
    panel->showAnimation = Fade("HintShow", 0.f, 1.f);
    panel->hideAnimation = Fade("HintHide", 1.f, 0.f);
    panel->showDuration = panel->hideDuration = 0.3f;

    RectTransform& card = Placed("Card", root, {0.5f, 0.5f}, {0.f, 0.f}, {860.f, 380.f});
    Fill(card, Sprite::RoundedRect(96, 40), Card);
    Label(Placed("Title", card, {0.5f, 1.f}, {0.f, -70.f}, {760.f, 80.f}), "Tip", 56.f, Gold);
    int index = 0;
    // All hints share one rectangle and are left active here, so the panel must show one at a time
    // through its list. The list keeps the order of Hints, which decides what the early levels
    // show.
    for (const char* hint : Hints) {
        RectTransform& text =
            Placed("Hint" + std::to_string(index++), card, {0.5f, 0.5f}, {0.f, -40.f}, {780.f, 200.f});
        Label(text, hint, 44.f, Soft);
        panel->hints.emplace_back(&text.gameObject());
    }
    return *panel;
}

} // namespace

// The scene keeps the objects alive, so a caller may drop the returned references, as the game
// scene does.
ShellInterface ShellInterface::Add(RectTransform& canvas) {
    ShellInterface ui;
    ui.level = Ref<Pelta::LevelFrame>(&AddLevelCaption(canvas));
    ui.gold = Ref<Pelta::GoldFrame>(&AddGoldCounter(canvas));
    ui.fps = Ref<FPSCounterFrame>(&AddFpsLabel(canvas));
    ui.tip = Ref<BottomPopup>(&AddTipBanner(canvas));
    ui.loadPanel = Ref<LoadPanel>(&AddLoadPanel(canvas));
    // Takes ui because it fills four fields, where the other sections return one component each.
    AddSettings(canvas, ui); // last: drawn over the rest of the canvas
    return ui;
}
