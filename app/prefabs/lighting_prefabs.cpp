/*
 * Builds the booster's bolt, its impact burst and its meter from meshes, sprites and particle
 * systems. Bolt and Crash each wrap a build function in a prefab that is created on first use and
 * kept for the process. AddMeter builds scene objects at once, with a new canvas on every call,
 * and wires the gauge's parts into the LightingFrame it returns. The bolt shape is sampled into
 * one icon sprite, which the flying bolt and the meter share.
 */
#include "app/prefabs/lighting_prefabs.h"
#include "app/prefabs/board_look.h"
#include "app/prefabs/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/gradient.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_particle_system.h"

using namespace engine;

namespace {

constexpr uint32_t Spark = 0xFFE066; // the booster's yellow
constexpr float MeterPlane = 10.f;   // world units from the camera to the meter's canvas

// A zigzag bolt, y up, as a closed polygon over the unit square.
constexpr float BoltShape[][2] = {{0.60f, 0.98f}, {0.24f, 0.46f}, {0.47f, 0.46f}, {0.34f, 0.02f},
                                  {0.78f, 0.58f}, {0.54f, 0.58f}, {0.75f, 0.98f}};

// Even-odd test: each edge that crosses the point's height to its right flips the result. At (0.5,
// 0.52) the outline crosses at about x = 0.28 and x = 0.73; only the second lies to the right, so
// the point is inside.
bool InsideBolt(float x, float y) {
    bool inside = false;
    const size_t n = std::size(BoltShape);
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const float xi = BoltShape[i][0], yi = BoltShape[i][1];
        const float xj = BoltShape[j][0], yj = BoltShape[j][1];
        // Comparing both ends with the same strict test counts a shared corner once and skips
        // level edges, so yj - yi is never zero in the division.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

// 4 x 4 samples a pixel for a smooth edge; args[0] is the sprite's size in pixels.
float BoltCoverage(float x, float y, const float* args) {
    // The samples sit at -0.375, -0.125, 0.125 and 0.375 of a pixel around the given point. The 1
    // - y turns each one over to match the shape's y-up corners.
    const float pixel = 1.f / args[0];
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            hits += InsideBolt(x + (static_cast<float>(sx) - 1.5f) * pixel * 0.25f,
                               1.f - (y + (static_cast<float>(sy) - 1.5f) * pixel * 0.25f));
    // Coverage moves in steps of a sixteenth: 8 hits of 16 give 0.5.
    return static_cast<float>(hits) / 16.f;
}

std::shared_ptr<const Sprite> BoltIcon() {
    static const std::shared_ptr<const Sprite> icon = [] {
        // Must equal the sprite size passed below, because it sets the spacing of the samples.
        const float size = 96.f;
        return Sprite::FromCoverage("Bolt", 96, 96, BoltCoverage, &size);
    }();
    return icon;
}

// Adds one round layer of the gauge; later layers draw over earlier ones. With the fill inset by 8
// and the inner disc by 24, a ring 16 units wide is left to show the charge.
Image& Disc(const char* name, Transform& parent, float inset, Color colour) {
    auto* image = UiLayout::Stretched(name, parent, inset).gameObject().AddComponent<Image>();
    image->sprite = Sprite::Circle(128);
    image->color = colour;
    image->raycastTarget = false; // the meter never keeps a throw from starting
    return *image;
}

// A zigzag as tall as a cell is wide, turned to the camera, on a white-hot core with a wide
// trail: it reads as lightning from the meter all the way down to the struck stack.
void BuildBolt(GameObject& go) {
    auto* head = go.AddComponent<MeshRenderer>();
    head->mesh = Mesh::Sphere(0.16f);
    // With a black base and no shine, the head's colour comes from its emission alone.
    auto core = Material::Create("BoltCore", Color::black());
    core->emission = Color::Hex(0xFFFBE6);
    core->shine = 0.f;
    head->sharedMaterials = {core};

    // The zigzag has its own object so that it can be tilted by the camera's pitch without turning
    // the head. The glow sits on it and the bolt shape on a child that inherits the tilt, with
    // sorting orders 40 and 41 to keep the shape in front of its glow.
    GameObject* zigzag = GameObject::Create("Zigzag", &go.transform());
    zigzag->transform().SetLocalPosition({0.f, 0.35f, 0.f});
    zigzag->transform().SetLocalEulerAngles({BoardLook::CameraPitch, 0.f, 0.f});
    auto* glow = zigzag->AddComponent<SpriteRenderer>();
    glow->sprite = Sprite::SoftDot(128);
    glow->size = {1.6f, 1.6f};
    glow->color = Color::Hex(Spark, 0.55f);
    glow->sortingOrder = 40;
    GameObject* shape = GameObject::Create("Shape", &zigzag->transform());
    auto* bolt = shape->AddComponent<SpriteRenderer>();
    bolt->sprite = BoltIcon();
    bolt->size = {1.35f, 1.35f};
    bolt->color = Color::Hex(0xFFF6C8);
    bolt->sortingOrder = 41;

    auto* trail = go.AddComponent<TrailRenderer>();
    trail->time = 0.3f;
    trail->startWidth = 0.5f;
    trail->endWidth = 0.05f;
    trail->additive = true;
    // Colour and alpha have separate keys: white at the head, yellow by 0.35 and orange at the
    // tail, while alpha falls evenly from 1 to 0 over the whole length.
    trail->colorGradient = Gradient({{Color::white(), 0.f}, {Color::Hex(Spark), 0.35f}, {Color::Hex(0xFF9A2E), 1.f}},
                                    {{1.f, 0.f}, {0.f, 1.f}});

    auto* sparks = go.AddComponent<ParticleSystem>();
    sparks->rateOverTime = 90.f;
    sparks->shape = ParticleShape::Sphere;
    sparks->shapeRadius = 0.2f;
    sparks->startLifetime = {0.2f, 0.4f};
    sparks->startSpeed = {0.6f, 2.f};
    sparks->startSize = {0.1f, 0.22f};
    sparks->startColor = Color::Hex(Spark);
    sparks->sizeOverLifetimeEnd = 0.f;
    // Sparks stay where they were emitted as the head flies on; in local space they would travel
    // along with it. At 90 a second living 0.3 s on average, about 27 are alive at once.
    sparks->simulationSpace = ParticleSpace::World;
    sparks->blend = ParticleBlend::Additive;
}

void BuildCrash(GameObject& go) {
    auto* burst = go.AddComponent<ParticleSystem>();
    // A single shot: no steady rate, just 70 particles at time 0. Sparks can live 0.9 s, longer
    // than the 0.5 s duration, so the object has to outlast the duration for them to finish.
    burst->looping = false;
    burst->duration = 0.5f;
    burst->rateOverTime = 0.f;
    burst->bursts = {{0.f, 70}};
    burst->shape = ParticleShape::Hemisphere;
    burst->shapeRadius = 0.3f;
    burst->startLifetime = {0.4f, 0.9f};
    burst->startSpeed = {2.f, 5.f};
    burst->startSize = {0.14f, 0.32f};
    burst->startColor = Color::Hex(Spark);
    burst->gravityModifier = 0.4f;
    burst->drag = 2.f;
    burst->sizeOverLifetimeEnd = 0.f;
    burst->simulationSpace = ParticleSpace::World;
    burst->blend = ParticleBlend::Additive;
}

} // namespace

const Prefab& LightingPrefabs::Bolt() {
    // The static makes one prefab for the whole process, so the returned reference stays valid and
    // can be kept.
    static const Prefab bolt{"Lighting", BuildBolt};
    return bolt;
}

const Prefab& LightingPrefabs::Crash() {
    static const Prefab crash{"Crash", BuildCrash};
    return crash;
}

// Expects a live camera and takes over the caller's share of the tuning, which is moved into the
// meter.
LightingFrame& LightingPrefabs::AddMeter(Camera& camera, std::shared_ptr<GameParameters> tuning) {
    GameObject* canvasObject = GameObject::Create("BoosterCanvas");
    canvasObject->AddComponent<RectTransform>();
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = Ref<Camera>(&camera);
    canvas->planeDistance = MeterPlane;
    canvas->drawOverScene = true; // over tall stacks too
    canvas->referenceResolution = {1080.f, 1920.f};

    GameObject* frameObject = GameObject::Create("LightingFrame", &canvasObject->transform());
    auto* rect = frameObject->AddComponent<RectTransform>();
    // Both anchors are the same corner, so the size delta is the full size. In reference units the
    // 180-unit gauge spans 40 to 220 from the right edge and 310 to 490 from the top.
    rect->SetAnchors({1.f, 1.f}, {1.f, 1.f}); // the top right corner, below the frames along the top
    rect->SetPivot({0.5f, 0.5f});             // the fire point lies behind the gauge's middle
    rect->SetAnchoredPosition({-130.f, -400.f});
    rect->SetSizeDelta({180.f, 180.f});
    auto* meter = frameObject->AddComponent<LightingFrame>();
    meter->gameParameters = std::move(tuning);
    meter->canvasGroup = Ref<CanvasGroup>(frameObject->AddComponent<CanvasGroup>());

    // Everything visible hangs under this pivot, so scaling it resizes the whole gauge while the
    // frame and its fire point keep their place.
    RectTransform& pivot = UiLayout::Stretched("ScalePivot", *rect, 0.f);
    meter->scalePivot = Ref<Transform>(&pivot);
    Disc("Back", pivot, 0.f, Color::Hex(0x1B2142, 0.92f));
    Image& fill = Disc("Fill", pivot, 8.f, Color::Hex(Spark));
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Radial360;
    fill.fillOrigin = 2; // from the top, clockwise
    fill.SetFillAmount(0.f);
    meter->fillImage = Ref<Image>(&fill);
    Disc("Inner", pivot, 24.f, Color::Hex(0x2A3466));
    Image& icon = Disc("Icon", pivot, 44.f, Color::Hex(0xFFF4C2));
    icon.sprite = BoltIcon();

    // Added last, so the sparks draw over the discs. Radius, speed and size are in canvas units
    // here, hence 70 and 180 to 420 where the bolt's world-space sparks use fractions and small
    // numbers.
    auto* sparks = UiLayout::Stretched("Sparks", pivot, 0.f).gameObject().AddComponent<UIParticleSystem>();
    sparks->playOnAwake = false;
    sparks->looping = false;
    sparks->duration = 0.4f;
    sparks->rateOverTime = 0.f;
    sparks->bursts = {{0.f, 36}};
    sparks->shape = ParticleShape::Circle;
    sparks->shapeRadius = 70.f;
    sparks->startLifetime = {0.3f, 0.6f};
    sparks->startSpeed = {180.f, 420.f};
    sparks->startSize = {10.f, 26.f};
    sparks->startColor = Color::Hex(Spark);
    sparks->sizeOverLifetimeEnd = 0.f;
    sparks->blend = ParticleBlend::Additive;
    meter->particle = Ref<UIParticleSystem>(sparks);

    // Placed on the frame rather than the scale pivot, at the frame's own pivot, so its position
    // does not change when the gauge is scaled.
    GameObject* firePoint = GameObject::Create("FirePoint", rect);
    meter->firePoint = Ref<Transform>(&firePoint->transform());
    return *meter;
}
