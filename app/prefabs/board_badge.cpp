/*
 * Builds a badge as a small tree: a holder at the given position, a tilted world-space canvas
 * scaled down under it, then a light disc with a dark disc inset on top. Add returns the dark
 * disc's rect and Count hangs a number on the rect it is given, so Add comes first.
 */
#include "app/prefabs/board_badge.h"

#include "app/prefabs/board_look.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/look_forward.h"

using namespace engine;

namespace {

constexpr float Units = 100.f; // canvas units across the badge

} // namespace

namespace BoardBadge {

RectTransform& Add(GameObject& parent, Vector3 localPosition, Upright upright) {
    GameObject* holder = GameObject::Create("Badge", &parent.transform());
    holder->transform().SetLocalPosition(localPosition);
    // The turning goes on the holder and the fixed pitch on the canvas below it, so the two
    // rotations stay on separate transforms.
    if (upright == Upright::Yes) holder->AddComponent<LookForward>();
    GameObject* canvasObject = GameObject::Create("Canvas", &holder->transform());
    auto* rect = canvasObject->AddComponent<RectTransform>();
    rect->SetSizeDelta({Units, Units});
    // Shrinks the 100 unit layout to world size: 0.56 / 100 = 0.0056 per unit, so the 7 unit inset
    // below is about 0.04 wide in the world.
    rect->SetLocalScale(Vector3::one() * (Diameter / Units));
    rect->SetLocalRotation(Quaternion::Euler(BoardLook::CameraPitch, 0.f, 0.f));
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->drawOverScene = true;

    GameObject* faceObject = GameObject::Create("Face", rect);
    auto* face = faceObject->AddComponent<RectTransform>();
    face->Stretch();
    // a light rim keeps the dark face apart from dark cells and pieces alike
    auto* rim = faceObject->AddComponent<Image>();
    rim->sprite = Sprite::Circle(128);
    rim->color = Color(1.f, 1.f, 1.f, 0.85f);
    rim->raycastTarget = false;
    GameObject* innerObject = GameObject::Create("Inner", face);
    auto* inner = innerObject->AddComponent<RectTransform>();
    inner->Stretch(7.f);
    auto* back = innerObject->AddComponent<Image>();
    back->sprite = Sprite::Circle(128);
    back->color = Color::Hex(0x1B2142, 0.94f);
    back->raycastTarget = false;
    return *inner;
}

Text& Count(RectTransform& face) {
    GameObject* textObject = GameObject::Create("Count", &face);
    auto* rect = textObject->AddComponent<RectTransform>();
    rect->Stretch(10.f);
    auto* text = textObject->AddComponent<Text>();
    text->fontSize = 52.f;
    text->fontStyle = FontStyle::Bold;
    text->alignment = TextAnchor::MiddleCenter;
    text->wrap = false;
    // With wrapping off a long number stays on one line, so it has to shrink to stay inside the
    // face.
    text->fitToRect = true;
    text->color = Color::white();
    text->raycastTarget = false;
    return *text;
}

} // namespace BoardBadge
