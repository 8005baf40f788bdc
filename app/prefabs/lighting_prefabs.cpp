#include "app/prefabs/lighting_prefabs.h"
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

bool InsideBolt(float x, float y) {
    bool inside = false;
    const size_t n = std::size(BoltShape);
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const float xi = BoltShape[i][0], yi = BoltShape[i][1];
        const float xj = BoltShape[j][0], yj = BoltShape[j][1];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
}

// 4 x 4 samples a pixel for a smooth edge; args[0] is the sprite's size in pixels.
float BoltCoverage(float x, float y, const float* args) {
    const float pixel = 1.f / args[0];
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            hits += InsideBolt(x + (static_cast<float>(sx) - 1.5f) * pixel * 0.25f,
                               1.f - (y + (static_cast<float>(sy) - 1.5f) * pixel * 0.25f));
    return static_cast<float>(hits) / 16.f;
}

std::shared_ptr<const Sprite> BoltIcon() {
    static const std::shared_ptr<const Sprite> icon = [] {
        const float size = 96.f;
        return Sprite::FromCoverage("Bolt", 96, 96, BoltCoverage, &size);
    }();
    return icon;
}

Image& Disc(const char* name, Transform& parent, float inset, Color colour) {
    auto* image = UiLayout::Stretched(name, parent, inset).gameObject().AddComponent<Image>();
    image->sprite = Sprite::Circle(128);
    image->color = colour;
    image->raycastTarget = false; // the meter never keeps a throw from starting
    return *image;
}

void BuildBolt(GameObject& go) {
    auto* head = go.AddComponent<MeshRenderer>();
    head->mesh = Mesh::Sphere(0.14f);
    auto glow = Material::Create("BoltHead", Color::white());
    glow->emission = Color::Hex(0xFFF3B0);
    head->sharedMaterials = {glow};

    auto* trail = go.AddComponent<TrailRenderer>();
    trail->time = 0.22f;
    trail->startWidth = 0.32f;
    trail->endWidth = 0.f;
    trail->additive = true;
    trail->colorGradient = Gradient({{Color::white(), 0.f}, {Color::Hex(Spark), 0.35f}, {Color::Hex(0xFF9A2E), 1.f}},
                                    {{1.f, 0.f}, {0.f, 1.f}});

    auto* sparks = go.AddComponent<ParticleSystem>();
    sparks->rateOverTime = 70.f;
    sparks->shape = ParticleShape::Sphere;
    sparks->shapeRadius = 0.08f;
    sparks->startLifetime = {0.15f, 0.35f};
    sparks->startSpeed = {0.3f, 1.2f};
    sparks->startSize = {0.05f, 0.12f};
    sparks->startColor = Color::Hex(Spark);
    sparks->sizeOverLifetimeEnd = 0.f;
    sparks->simulationSpace = ParticleSpace::World;
    sparks->blend = ParticleBlend::Additive;
}

void BuildCrash(GameObject& go) {
    auto* burst = go.AddComponent<ParticleSystem>();
    burst->looping = false;
    burst->duration = 0.5f;
    burst->rateOverTime = 0.f;
    burst->bursts = {{0.f, 48}};
    burst->shape = ParticleShape::Hemisphere;
    burst->shapeRadius = 0.25f;
    burst->startLifetime = {0.35f, 0.8f};
    burst->startSpeed = {1.5f, 4.f};
    burst->startSize = {0.08f, 0.2f};
    burst->startColor = Color::Hex(Spark);
    burst->gravityModifier = 0.4f;
    burst->drag = 2.f;
    burst->sizeOverLifetimeEnd = 0.f;
    burst->simulationSpace = ParticleSpace::World;
    burst->blend = ParticleBlend::Additive;
}

} // namespace

const Prefab& LightingPrefabs::Bolt() {
    static const Prefab bolt{"Lighting", BuildBolt};
    return bolt;
}

const Prefab& LightingPrefabs::Crash() {
    static const Prefab crash{"Crash", BuildCrash};
    return crash;
}

LightingFrame& LightingPrefabs::AddMeter(Camera& camera, std::shared_ptr<GameParameters> tuning) {
    GameObject* canvasObject = GameObject::Create("BoosterCanvas");
    canvasObject->AddComponent<RectTransform>();
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = Ref<Camera>(&camera);
    canvas->planeDistance = MeterPlane;
    canvas->referenceResolution = {1080.f, 1920.f};

    GameObject* frameObject = GameObject::Create("LightingFrame", &canvasObject->transform());
    auto* rect = frameObject->AddComponent<RectTransform>();
    rect->SetAnchors({1.f, 1.f}, {1.f, 1.f}); // the top right corner, below the frames along the top
    rect->SetPivot({0.5f, 0.5f});             // the fire point lies behind the gauge's middle
    rect->SetAnchoredPosition({-130.f, -400.f});
    rect->SetSizeDelta({180.f, 180.f});
    auto* meter = frameObject->AddComponent<LightingFrame>();
    meter->gameParameters = std::move(tuning);
    meter->canvasGroup = Ref<CanvasGroup>(frameObject->AddComponent<CanvasGroup>());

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

    GameObject* firePoint = GameObject::Create("FirePoint", rect);
    meter->firePoint = Ref<Transform>(&firePoint->transform());
    return *meter;
}
