/*
 * Builds a small playable board in code: a table that turns under a drag, hex cells with coloured
 * stacks, a circling spark and an interface with a shuffle button. Compose seeds the random
 * numbers, makes the materials, lays out the cells, and only then has Stacks fill them. Afterwards
 * the button's handler calls the same Shuffle, which clears and refills the cells, while Counter
 * polls the turner and the stacks and rewrites its label when a number changes. The components
 * reach one another through Ref handles that are tested before use.
 */
#include "app/scenes/test_scene.h"

#include <fmt/format.h>
#include <memory>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/trail_renderer.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_particle_system.h"

using namespace engine;

namespace {

constexpr float Slot = 0.195f; // a piece's height in a stack

// Eight clear colours, then the joker.
const uint32_t Palette[] = {0xE84A5F, 0xFF9F43, 0xFECA57, 0x2ED573, 0x1EC8D8, 0x3B7DDD, 0x9B59D0, 0xFF6FA8};

// Holds shared pointers, so a copy of this struct refers to the same materials, and changing one
// of them shows on everything that wears it.
struct Looks {
    std::vector<std::shared_ptr<Material>> pieces; // 0..7 colours, 8 joker
    std::shared_ptr<Material> cellRim, cellTop, table, tableRim;
};

Looks MakeLooks() {
    Looks looks;
    for (uint32_t rgb : Palette) {
        auto m = Material::Create(fmt::format("Piece {:06X}", rgb), Color::Hex(rgb));
        m->shine = 0.45f;
        m->smoothness = 0.7f;
        looks.pieces.push_back(m);
    }
    auto joker = Material::Create("Joker", Color::Hex(0xFFF4D6));
    joker->shine = 1.f;
    joker->smoothness = 0.9f;
    joker->iridescence = 0.75f;
    joker->emission = Color::Hex(0x2A2410);
    // The joker has to be added after the palette loop: Shuffle picks it by index 8, the slot
    // behind the eight colours.
    looks.pieces.push_back(joker);
    looks.cellRim = Material::Create("Cell rim", Color::Hex(0x39436B));
    looks.cellTop = Material::Create("Cell top", Color::Hex(0x56628F));
    looks.cellTop->shine = 0.15f;
    looks.table = Material::Create("Table", Color::Hex(0x27304F));
    looks.table->shine = 0.2f;
    looks.tableRim = Material::Create("Table rim", Color::Hex(0x1B2140));
    return looks;
}

// Turns the table while the pointer is dragged after a press that was not on the interface.
class TableTurner : public Component {
public:
    float degreesPerUnit = 4.f; // per unit of the "Mouse X" axis
    int turns = 0;              // drags that turned the table

protected:
    // The press decides whether this drag may turn the table, the frames after it rotate, and the
    // release counts. The branches exclude one another, so the frame of the press itself never
    // rotates.
    void Update() override {
        if (Input::GetMouseButtonDown(0)) {
            EventSystem* events = EventSystem::current();
            // A press over the interface leaves the whole drag inactive, even if the pointer later
            // slides off. With no event system, every press may start a drag.
            _dragging = !(events && events->IsPointerOverGameObject());
            _turned = false;
        } else if (Input::GetMouseButton(0) && _dragging) {
            // Touch movement is scaled into the units of the mouse axis, so degreesPerUnit serves
            // both.
            float drag = Input::touchCount() > 0 ? Input::GetTouch(0).deltaPosition.x * Input::MouseAxisScale
                                                 : Input::GetAxis("Mouse X");
            if (drag != 0.f) {
                // The sign is reversed: a drag of 0.5 turns the table by -2 degrees about the
                // vertical axis.
                transform().RotateWorld({0.f, -drag * degreesPerUnit, 0.f});
                _turned = true;
            }
        } else if (Input::GetMouseButtonUp(0)) {
            // Counted once per drag, on release, however many frames it rotated. A press that
            // never moved leaves the number alone.
            if (_dragging && _turned) ++turns;
            _dragging = false;
        }
    }

private:
    bool _dragging = false, _turned = false;
};

// The board's stacks: rebuilt with new colours on demand.
class Stacks : public Component {
public:
    Looks looks;
    std::vector<Ref<Transform>> cells;
    // A positive number gives every stack that height; zero or less lets Shuffle draw a height for
    // each cell.
    int piecesPerCell = 0;

    // Takes every child of a cell for an old piece and destroys it, so nothing else may be
    // parented to a cell. That is why the badge over the centre hangs on the table instead.
    void Shuffle() {
        for (const Ref<Transform>& cell : cells) {
            if (!cell) continue;
            // Counting down keeps the remaining indices valid even if a child leaves the list as
            // it is destroyed.
            for (int i = cell->childCount() - 1; i >= 0; --i)
                Destroy(&cell->GetChild(i)->gameObject());
            int count = piecesPerCell > 0 ? piecesPerCell : Random::Range(1, 6);
            int colour = Random::Range(0, 8);
            for (int k = 0; k < count; ++k) {
                // The colour carries over from the piece below unless this 30 percent chance draws
                // again, which gives runs of one colour. The new draw may land on the same colour.
                if (Random::value() < 0.3f) colour = Random::Range(0, 8);
                // A joker replaces only the look of this piece; colour keeps its value, so a run
                // of colour 2 can go on above the joker.
                int look = Random::value() < 0.04f ? 8 : colour;
                GameObject* piece = GameObject::Create("Piece", cell.get());
                // Heights are local to the cell: the first piece sits at 0.2 and the fifth at 0.2
                // + 4 * 0.195 = 0.98.
                piece->transform().SetLocalPosition({0.f, 0.2f + Slot * k, 0.f});
                auto* r = piece->AddComponent<MeshRenderer>();
                r->mesh = Mesh::HexTile(0.42f, 0.17f, 0.05f);
                r->SetMaterial(looks.pieces[look]);
            }
        }
        ++shuffles;
    }
    // Includes the first fill made by Compose, which Counter subtracts.
    int shuffles = 0;
};

// A glowing spark that circles the table with a trail.
class Orbit : public Component {
public:
    float radius = 6.8f, speed = 0.8f, height = 1.2f;

protected:
    // The position comes from the clock rather than from the last frame, so it does not drift. At
    // speed 0.8 a lap takes about 7.9 seconds, with three bobs between heights 0.9 and 1.5. It is
    // local to the table, so turning the table carries the orbit along.
    void Update() override {
        float a = Time::time() * speed;
        transform().SetLocalPosition({std::cos(a) * radius, height + 0.3f * std::sin(a * 3.f), std::sin(a) * radius});
    }
};

class Counter : public Component {
public:
    Ref<Text> label;
    Ref<TableTurner> turner;
    Ref<Stacks> stacks;

protected:
    void Update() override {
        if (!label || !turner || !stacks) return;
        int turns = turner->turns, shuffles = stacks->shuffles - 1;
        // The text is formatted again only when a number has changed, not on every frame.
        if (turns == _turns && shuffles == _shuffles) return;
        _turns = turns;
        _shuffles = shuffles;
        label->text = fmt::format("Turns {}   Shuffles {}", turns, shuffles);
    }

private:
    // No turn count can be -1, so the first Update always gets past the comparison and writes the
    // label.
    int _turns = -1, _shuffles = -1;
};

RectTransform& UiObject(const char* name, Transform& parent) {
    return *GameObject::Create(name, &parent)->AddComponent<RectTransform>();
}

// Labels are not raycast targets, so a press on one goes to whatever lies beneath, such as the
// button's face.
Text& Label(RectTransform& rect, std::string text, float size, FontStyle style = FontStyle::Bold) {
    auto* label = rect.gameObject().AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = size;
    label->fontStyle = style;
    label->alignment = TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    label->shadow = true;
    return *label;
}

} // namespace

void TestScene::Compose(const Options& options) {
    // Has to come before the first Shuffle, so that the same seed and options give the same board.
    Random::InitState(options.seed);
    Looks looks = MakeLooks();

    GameObject* cameraObject = GameObject::Create("Main Camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    // Radius 3 gives 8.45, half the visible height. Half the width on a 9:16 screen is then about
    // 4.75, against a table radius of 4.3.
    camera->orthographicSize = options.radius * 1.35f + 4.4f; // the table's width fills a 9:16 screen
    camera->backgroundColor = Color::Hex(0x141A33);
    camera->backgroundTopColor = Color::Hex(0x3A4F8A);
    cameraObject->transform().SetPosition({0.f, 24.f, -14.f});
    // The direction is worked out from the current position, so the camera must be placed first.
    cameraObject->transform().LookAt({0.f, 0.f, -0.6f});

    GameObject* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->intensity = 1.05f;
    sun->transform().SetEulerAngles({55.f, -35.f, 0.f});

    // The table and the board on it: axial hex coordinates, neighbours one unit apart.
    GameObject* table = GameObject::Create("Table");
    // The turner rotates this root object, so whatever should turn with the board is parented to
    // it.
    auto* turner = table->AddComponent<TableTurner>();
    GameObject* top = GameObject::Create("Top", &table->transform());
    top->transform().SetLocalPosition({0.f, -0.35f, 0.f});
    auto* topRenderer = top->AddComponent<MeshRenderer>();
    float tableRadius = options.radius + 1.3f;
    topRenderer->mesh = Mesh::Cylinder(tableRadius, 0.4f, 0.12f);
    topRenderer->sharedMaterials = {looks.tableRim, looks.table};

    auto* stacks = table->AddComponent<Stacks>();
    stacks->looks = looks;
    stacks->piecesPerCell = options.piecesPerCell;
    const int n = options.radius;
    for (int q = -n; q <= n; ++q)
        for (int r = std::max(-n, -q - n); r <= std::min(n, -q + n); ++r) {
            GameObject* cell = GameObject::Create(fmt::format("Cell {} {}", q, r), &table->transform());
            // 0.8660254 is half the square root of three. The neighbour at q 0, r 1 lands on (0.5,
            // 0.866), exactly one unit from the centre.
            cell->transform().SetLocalPosition({q + r * 0.5f, 0.f, r * 0.8660254f});
            auto* renderer = cell->AddComponent<MeshRenderer>();
            renderer->mesh = Mesh::HexPrism(0.47f, 0.25f, 0.05f);
            renderer->sharedMaterials = {looks.cellRim, looks.cellTop};
            stacks->cells.emplace_back(&cell->transform());
        }
    // Needs the looks, the piece count and the full list of cells, all set above.
    stacks->Shuffle();

    // A label standing on the centre cell, in the world: it turns with the table.
    GameObject* badge = GameObject::Create("Badge", &table->transform());
    auto* badgeRect = badge->AddComponent<RectTransform>();
    badgeRect->SetSizeDelta({160.f, 80.f});
    badge->transform().SetLocalPosition({0.f, 1.5f, 0.f});
    // Canvas units become world units at a hundredth: the 160 by 80 plate measures 1.6 by 0.8 on
    // the board.
    badge->transform().SetLocalScale(Vector3::one() * 0.01f);
    badge->transform().SetLocalEulerAngles({50.f, 0.f, 0.f});
    badge->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    RectTransform& plate = UiObject("Plate", *badgeRect);
    plate.Stretch();
    auto* plateImage = plate.gameObject().AddComponent<Image>();
    plateImage->sprite = Sprite::RoundedRect(64, 28);
    plateImage->type = ImageType::Sliced;
    plateImage->color = Color::Hex(0x141A33, 0.85f);
    RectTransform& badgeText = UiObject("Value", plate);
    badgeText.Stretch();
    Label(badgeText, "x10", 52.f).color = Color::Hex(0xFECA57);

    GameObject* spark = GameObject::Create("Spark", &table->transform());
    spark->AddComponent<Orbit>();
    auto* trail = spark->AddComponent<TrailRenderer>();
    trail->time = 0.6f;
    trail->startWidth = 0.35f;
    trail->additive = true;
    trail->colorGradient = Gradient::Between(Color::Hex(0xFFE29A), Color::Hex(0xFF6FA8, 0.f));
    auto* glitter = spark->AddComponent<ParticleSystem>();
    glitter->rateOverTime = 30.f;
    glitter->startLifetime = {0.4f, 0.9f};
    glitter->startSpeed = {0.2f, 0.8f};
    glitter->startSize = {0.1f, 0.25f};
    glitter->shape = ParticleShape::Sphere;
    // Particles stay where they were emitted while the spark moves on. At 30 a second, living 0.65
    // seconds on average, about 20 are alive at once.
    glitter->simulationSpace = ParticleSpace::World;
    glitter->blend = ParticleBlend::Additive;
    glitter->startColor = Color::Hex(0xFFE29A);
    glitter->colorOverLifetimeEnabled = true;
    glitter->colorOverLifetime = Gradient::Between(Color::white(), Color(1.f, 0.5f, 0.8f, 0.f));

    // The interface: a title, the counter and the shuffle button.
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    GameObject* canvasObject = GameObject::Create("Canvas");
    auto* canvasRect = canvasObject->AddComponent<RectTransform>();
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    canvas->planeDistance = 5.f;
    // Lets the event system find the graphics on this canvas, which both the button's clicks and
    // TableTurner's check of the pointer depend on.
    canvasObject->AddComponent<GraphicRaycaster>();

    RectTransform& title = UiObject("Title", *canvasRect);
    title.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    title.SetPivot({0.5f, 1.f});
    // With the anchors at both ends of the top edge, a width of 0 means the full width of the
    // canvas. The top pivot makes the y offset the distance below that edge.
    title.SetSizeDelta({0.f, 160.f});
    title.SetAnchoredPosition({0.f, -60.f});
    Label(title, "hexstack", 96.f).color = Color::Hex(0xFFF4D6);

    RectTransform& counter = UiObject("Counter", *canvasRect);
    counter.SetAnchors({0.f, 1.f}, {1.f, 1.f});
    counter.SetPivot({0.5f, 1.f});
    counter.SetSizeDelta({0.f, 80.f});
    // Starts where the title ends: 60 of margin plus its height of 160.
    counter.SetAnchoredPosition({0.f, -220.f});
    Text& counterText = Label(counter, "Drag to turn the table", 44.f, FontStyle::Normal);
    counterText.color = Color::Hex(0xC9D3F5);
    auto* counting = canvasObject->AddComponent<Counter>();
    counting->label = &counterText;
    counting->turner = turner;
    counting->stacks = stacks;

    RectTransform& buttonRect = UiObject("Shuffle", *canvasRect);
    buttonRect.SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
    buttonRect.SetPivot({0.5f, 0.f});
    buttonRect.SetSizeDelta({520.f, 150.f});
    buttonRect.SetAnchoredPosition({0.f, 140.f});
    auto* face = buttonRect.gameObject().AddComponent<Image>();
    face->sprite = Sprite::RoundedRect(96, 40);
    face->type = ImageType::Sliced;
    face->color = Color::Hex(0xFF9F43);
    RectTransform& caption = UiObject("Caption", buttonRect);
    caption.Stretch();
    Label(caption, "Shuffle", 64.f).color = Color::Hex(0x2A1A08);
    auto* button = buttonRect.gameObject().AddComponent<Button>();

    RectTransform& burstRect = UiObject("Burst", buttonRect);
    burstRect.SetSizeDelta({10.f, 10.f});
    auto* burst = burstRect.gameObject().AddComponent<UIParticleSystem>();
    burst->playOnAwake = false;
    burst->looping = false;
    burst->rateOverTime = 0.f;
    // With no steady rate and no looping, each Play releases these 40 stars once and nothing more.
    burst->bursts = {{0.f, 40}};
    burst->duration = 0.2f;
    burst->startSpeed = {300.f, 900.f};
    burst->startSize = {14.f, 30.f};
    burst->startColor = Color::Hex(0xFFE29A);
    burst->sprite = Sprite::Star(64);
    burst->gravityModifier = -60.f; // canvas units: the stars fall down the screen
    burst->colorOverLifetimeEnabled = true;
    burst->colorOverLifetime = Gradient::Between(Color::white(), Color(1.f, 1.f, 1.f, 0.f));

    auto* sound = canvasObject->AddComponent<AudioSource>();
    sound->playOnAwake = false;
    auto click = Synth::Click();
    // The handler outlives this function, so it captures handles by value, and each is tested
    // before use. The click sound is made once and shared by every press.
    Ref<Stacks> stacksRef(stacks);
    Ref<UIParticleSystem> burstRef(burst);
    Ref<AudioSource> soundRef(sound);
    button->onClick.Add([stacksRef, burstRef, soundRef, click] {
        if (stacksRef) stacksRef->Shuffle();
        if (burstRef) {
            // Removes stars still flying from the previous press, so quick presses restart the
            // burst instead of piling up.
            burstRef->Clear();
            burstRef->Play();
        }
        if (soundRef) soundRef->PlayOneShot(click);
    });
}
