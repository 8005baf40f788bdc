// The game scene, section by section. Sections:
//   [SECTION] Events        the hub, created first
//   [SECTION] Motion        the five ease curves
//   [SECTION] View          camera, light, level backgrounds
//   [SECTION] Controllers   the game controller (frame-rate cap, log switch) and the camera switcher
//   [SECTION] Table         the turning table, its glow and the board's pivot
//   [SECTION] Level         the level cycle and the services it calls on every level
//   [SECTION] Throw queue   the table input, the stacks beside the board and the landing selection
//   [SECTION] Booster       the lightning booster and its meter
//   [SECTION] Level panels  the in-game canvas with the goal counter, the win and lose panels
//   [SECTION] Interface     canvas, developer panel, then the registry over all of it
//   [SECTION] Shell         frames, settings, tip banner, loading hints, win stars, first-level hints
#include "app/scenes/game_scene.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/prefabs/board_look.h"
#include "app/prefabs/game_assets.h"
#include "app/prefabs/level_interface.h"
#include "app/prefabs/lighting_prefabs.h"
#include "app/prefabs/play_prefabs.h"
#include "app/prefabs/shell_interface.h"
#include "app/prefabs/tutorial_prefabs.h"
#include "app/prefabs/win_stars.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/controllers/ui/ui_controller.h"
#include "framework/save/save_controller.h"
#include "game/level_event_handler.h"
#include "game/level_manager.h"
#include "game/lighting_booster.h"
#include "game/puzzle_camera_controller.h"
#include "game/table_rotater.h"
#include "game/throwable_manager.h"
#include "game/throwable_selector.h"
#include "game/tween_settings.h"
#include "game/ui/background_controller.h"
#include "game/ui/cheat_ui.h"
#include "game/ui/lighting_frame.h"
#include "game/ui/mouse_input.h"
#include "game/ui/target/target_gui_controller.h"
#include "shell/controllers/camera_controller.h"
#include "shell/controllers/game_controller.h"

using namespace engine;

namespace {

// What later sections take from earlier ones.
struct Scene {
    Ref<Camera> camera;
    Ref<BackgroundController> backgrounds;
    Ref<TableRotater> table;
    Ref<Transform> tablePoint;
    Ref<Transform> glow;
    Ref<RectTransform> canvas;
    Ref<LightingFrame> boosterMeter;
};

GameObject& Object(const char* name, Transform* parent = nullptr) {
    return *GameObject::Create(name, parent);
}

// --- [SECTION] Events ---------------------------------------------------------------------------

void AddEvents() {
    Object("LevelEventHandler").AddComponent<LevelEventHandler>();
}

// --- [SECTION] Motion ---------------------------------------------------------------------------

void AddMotion() {
    auto* settings = Object("TweenSettings").AddComponent<TweenSettings>();
    GameAssets::ApplyCurves(*settings);
}

// --- [SECTION] View -----------------------------------------------------------------------------

// The camera looks down on the table from the queue's side; the board sits a little above the
// middle of the portrait screen, the queue below it.
constexpr float CameraPitch = BoardLook::CameraPitch;
constexpr Vector3 CameraTarget{0.f, 0.f, -1.2f}; // the point in the middle of the screen

// One soft glow behind the table per level index, for every shipped level; the background fades
// in at each level start. Levels past the first eight take the first looks again.
constexpr uint32_t BackgroundTints[] = {0x5A7BD8, 0x45B39A, 0xD88A4A, 0x9A62D0, 0x3FA7D6, 0xD0566E,
                                        0x5FC26A, 0xC9A23E, 0x5A7BD8, 0x45B39A, 0xD88A4A, 0x9A62D0};

void AddView(Scene& scene) {
    GameObject& cameraObject = Object("Main Camera");
    auto* camera = cameraObject.AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 7.f;
    camera->backgroundColor = Color::Hex(0x151B33);
    camera->backgroundTopColor = Color::Hex(0x33457A);
    camera->shakesWithHaptics = true; // the desktop's stand-in for the vibrations
    const Quaternion look = Quaternion::Euler(CameraPitch, 0.f, 0.f);
    cameraObject.transform().SetPositionAndRotation(CameraTarget - look * Vector3::forward() * 30.f, look);
    scene.camera = Ref<Camera>(camera);

    GameObject& sun = Object("Light");
    sun.AddComponent<Light>()->intensity = 1.05f;
    sun.transform().SetEulerAngles({55.f, -35.f, 0.f});

    GameObject& backgrounds = Object("Backgrounds");
    auto* controller = backgrounds.AddComponent<BackgroundController>();
    int index = 0;
    for (uint32_t tint : BackgroundTints) {
        GameObject& picture = Object(fmt::format("Background_{}", index++).c_str(), &backgrounds.transform());
        picture.transform().SetPositionAndRotation(CameraTarget + look * Vector3::forward() * 12.f, look);
        auto* sprite = picture.AddComponent<SpriteRenderer>();
        sprite->sprite = Sprite::SoftDot(256);
        sprite->size = {9.f, 9.f};
        sprite->color = Color::Hex(tint, 0.f);
        sprite->sortingOrder = -100;
        controller->backgrounds.emplace_back(sprite);
        picture.SetActive(false);
    }
    scene.backgrounds = Ref<BackgroundController>(controller);
}

// --- [SECTION] Controllers ----------------------------------------------------------------------

void AddControllers(const Scene& scene) {
    Object("GameController").AddComponent<Pelta::GameController>(); // 60 fps, debug log on
    auto* cameras = Object("CameraController").AddComponent<CameraController>();
    cameras->cameras = {Ref<GameObject>(&scene.camera->gameObject())};
}

// --- [SECTION] Table ----------------------------------------------------------------------------

void AddTable(Scene& scene) {
    GameObject& table = Object("Table");
    scene.table = Ref<TableRotater>(table.AddComponent<TableRotater>());

    // The glow carries the round table top, so both grow with the board's radius.
    GameObject& glow = Object("Glow", &table.transform());
    glow.transform().SetLocalPosition({0.f, -0.42f, 0.f});
    GameObject& top = Object("Top", &glow.transform());
    auto* topRenderer = top.AddComponent<MeshRenderer>();
    topRenderer->mesh = Mesh::Cylinder(1.f, 0.05f, 0.02f);
    topRenderer->sharedMaterials = {BoardLook::Table()};
    GameObject& halo = Object("Halo", &glow.transform());
    halo.transform().SetLocalPosition({0.f, -0.03f, 0.f});
    auto* haloRenderer = halo.AddComponent<MeshRenderer>();
    haloRenderer->mesh = Mesh::Cylinder(1.08f, 0.02f);
    haloRenderer->sharedMaterials = {BoardLook::Glow()};
    glow.transform().SetLocalScale(Vector3::one() * 3.6f);
    scene.glow = Ref<Transform>(&glow.transform());

    GameObject& pivot = Object("TablePoint", &table.transform());
    scene.tablePoint = Ref<Transform>(&pivot.transform());
}

// --- [SECTION] Level ----------------------------------------------------------------------------

// Camera size and glow scale per board radius: the whole table and the queue below it fit the
// width of a 9:16 screen, with room at the sides for the goal flights, whose swing reaches 3.5
// units sideways of the cleared cell: at these sizes 95 % of them turn inside the picture (all
// of them would need the board at half the width).
const std::vector<CameraParameters> CameraRecords{
    {.levelRadius = 2, .cameraSize = 7.0f, .glowScale = 2.4f},
    {.levelRadius = 3, .cameraSize = 7.0f, .glowScale = 2.4f},
    {.levelRadius = 4, .cameraSize = 8.0f, .glowScale = 3.3f},
    {.levelRadius = 5, .cameraSize = 8.0f, .glowScale = 3.3f},
    {.levelRadius = 6, .cameraSize = 9.8f, .glowScale = 4.3f},
    {.levelRadius = 7, .cameraSize = 9.8f, .glowScale = 4.3f},
};

void AddLevel(const Scene& scene) {
    GameObject& cameraControl = Object("PuzzleCameraController");
    auto* framing = cameraControl.AddComponent<PuzzleCameraController>();
    framing->cameraParameters = CameraRecords;
    framing->mainCam = scene.camera;
    framing->glow = scene.glow;

    // Filled in by the goal counter's own section once it has its interface.
    Object("TargetGUIController").AddComponent<TargetGUIController>();

    GameObject& levelObject = Object("LevelManager");
    auto* level = levelObject.AddComponent<LevelManager>();
    level->levelParameters = GameAssets::LevelTable();
    level->gameParameters = GameAssets::Tuning();
    level->itemParameters = GameAssets::Items();
    level->backgroundController = scene.backgrounds;
    level->tablePoint = scene.tablePoint;
    level->tableRotater = scene.table;
}

// --- [SECTION] Throw queue ----------------------------------------------------------------------

// The queue stands in front of the table, towards the player (its z comes from each level): the
// front slot under the selection ray, the next one to its right, the third hidden behind it. The
// slots stand at the height of the cells' top faces, where thrown pieces land.
constexpr Vector3 QueueSlots[] = {{0.f, 0.f, 0.f}, {1.45f, 0.f, 0.25f}, {2.6f, 0.f, 0.4f}};

void AddThrowQueue(const Scene& scene) {
    scene.table->table = Ref<Transform>(&scene.table->transform()); // the table turns itself
    Object("MouseInput").AddComponent<MouseInput>();

    auto* selector = Object("ThrowableSelector").AddComponent<ThrowableSelector>();
    selector->_interval = 0.1f;
    selector->blockedMark = Ref<Transform>(&PlayPrefabs::AddBlockedMark());

    GameObject& queue = Object("ThrowableManager");
    auto* manager = queue.AddComponent<ThrowableManager>();
    manager->gameParameters = GameAssets::Tuning();
    manager->throwableTemplate = PlayPrefabs::Throwable();
    manager->selector = Ref<ThrowableSelector>(selector);
    int slot = 0;
    for (Vector3 at : QueueSlots) {
        GameObject& point = Object(fmt::format("Slot_{}", slot++).c_str(), &queue.transform());
        point.transform().SetLocalPosition(at);
        manager->throwableObjectPositions.emplace_back(&point.transform());
    }

    // the big background grows on a press and pulses on a throw; the small one is only a look
    GameObject& big = Object("BigBg", &queue.transform());
    big.transform().SetLocalPosition({0.f, -0.09f, 0.f});
    auto* bigLook = big.AddComponent<MeshRenderer>();
    bigLook->mesh = Mesh::Cylinder(0.78f, 0.04f, 0.02f);
    bigLook->sharedMaterials = {BoardLook::Glow()};
    manager->bigBg = Ref<Transform>(&big.transform());
    GameObject& small = Object("SmallBg", &queue.transform());
    small.transform().SetLocalPosition(QueueSlots[1] + Vector3{0.f, -0.09f, 0.f});
    auto* smallLook = small.AddComponent<MeshRenderer>();
    smallLook->mesh = Mesh::Cylinder(0.55f, 0.03f, 0.02f);
    smallLook->sharedMaterials = {BoardLook::Table()};
    manager->smallBg = Ref<Transform>(&small.transform());
}

// --- [SECTION] Booster --------------------------------------------------------------------------

// Before the interface, whose registry initialises the meter: the booster must exist by then.
void AddBooster(Scene& scene) {
    auto* booster = Object("LightingBooster").AddComponent<LightingBooster>();
    booster->gameParameters = GameAssets::Tuning();
    booster->lightingTemplate = LightingPrefabs::Bolt();
    booster->crashParticle = LightingPrefabs::Crash();

    scene.boosterMeter = Ref<LightingFrame>(&LightingPrefabs::AddMeter(*scene.camera, GameAssets::Tuning()));
}

// --- [SECTION] Level panels ---------------------------------------------------------------------

// On canvases of their own, so they are listed with the registry by hand: the in-game panel with
// the goal counter in front of the board, and the win and lose panels over everything.
void AddLevelPanels(const Scene& scene, Pelta::UIController& registry) {
    const LevelInterface ui = LevelInterface::Add(*scene.camera);
    TargetGUIController* flights = TargetGUIController::Instance();
    flights->item = ui.goal;
    flights->targetParticleTemplate = PlayPrefabs::GoalCarrier();
    flights->particleTarget = ui.goalAim;
    ui.goal->targetGUIController = Ref<TargetGUIController>(flights);
    registry.bases.emplace_back(ui.inGame);
    registry.bases.emplace_back(ui.goal);
    registry.bases.emplace_back(ui.win);
    registry.bases.emplace_back(ui.lose);
}

// --- [SECTION] Interface ------------------------------------------------------------------------

RectTransform& UiObject(const char* name, Transform& parent) {
    GameObject& go = Object(name, &parent);
    return *go.AddComponent<RectTransform>();
}

Text& Label(RectTransform& parent, const char* name, std::string text, float size) {
    RectTransform& rect = UiObject(name, parent);
    rect.Stretch();
    auto* label = rect.gameObject().AddComponent<Text>();
    label->text = std::move(text);
    label->fontSize = size;
    label->alignment = TextAnchor::MiddleCenter;
    label->fontStyle = FontStyle::Bold;
    label->color = Color::white();
    label->wrap = false;
    label->fitToRect = true;
    label->raycastTarget = false;
    return *label;
}

Button& ButtonAt(RectTransform& parent, const char* name, const char* caption, Vector2 position, Vector2 size) {
    RectTransform& rect = UiObject(name, parent);
    rect.SetAnchors({0.f, 0.f}, {0.f, 0.f});
    rect.SetPivot({0.f, 0.f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    auto* face = rect.gameObject().AddComponent<Image>();
    face->sprite = Sprite::RoundedRect(64, 20);
    face->type = ImageType::Sliced;
    face->color = Color::Hex(0x2E3A66, 0.92f);
    Label(rect, "Caption", caption, 34.f);
    return *rect.gameObject().AddComponent<Button>();
}

// The developer panel: shown only with the saved developer flag. It picks the level the next
// load plays and forces a win of the running one.
void AddCheatPanel(RectTransform& canvas) {
    RectTransform& panel = UiObject("CheatUI", canvas);
    panel.SetAnchors({0.f, 0.f}, {0.f, 0.f});
    panel.SetPivot({0.f, 0.f});
    panel.SetAnchoredPosition({24.f, 24.f});
    panel.SetSizeDelta({520.f, 96.f});
    auto* cheat = panel.gameObject().AddComponent<CheatUI>();

    RectTransform& shown = UiObject("Level", panel);
    shown.SetAnchors({0.f, 0.f}, {0.f, 0.f});
    shown.SetPivot({0.f, 0.f});
    shown.SetAnchoredPosition({96.f, 0.f});
    shown.SetSizeDelta({200.f, 96.f});
    cheat->levelText = Ref<Text>(&Label(shown, "Value", "", 34.f));

    ButtonAt(panel, "Previous", "<", {0.f, 0.f}, {88.f, 96.f}).Bind(cheat, &CheatUI::Previous);
    ButtonAt(panel, "Next", ">", {304.f, 0.f}, {88.f, 96.f}).Bind(cheat, &CheatUI::Next);
    ButtonAt(panel, "Win", "Win", {400.f, 0.f}, {120.f, 96.f}).Bind(cheat, &CheatUI::Win);
}

void AddShellInterface(RectTransform& canvas);

void AddInterface(Scene& scene) {
    Object("EventSystem").AddComponent<EventSystem>();

    GameObject& canvasObject = Object("Canvas");
    auto* canvasRect = canvasObject.AddComponent<RectTransform>();
    auto* canvas = canvasObject.AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    canvas->referenceResolution = {1080.f, 1920.f};
    canvasObject.AddComponent<GraphicRaycaster>();
    scene.canvas = Ref<RectTransform>(canvasRect);

    AddCheatPanel(*canvasRect);
    AddShellInterface(*canvasRect);

    // Last: the registry gathers every interface element created above it.
    auto* registry = canvasObject.AddComponent<Pelta::UIController>();
    registry->bases.emplace_back(scene.boosterMeter); // on its own canvas, outside this one
    AddLevelPanels(scene, *registry);
}

// --- [SECTION] Shell ----------------------------------------------------------------------------

// On the game canvas, below the registry: the level caption and gold counter, the settings popup
// with the sound and haptic toggles, the frame counter, the tip banner and the loading hints.
void AddShellInterface(RectTransform& canvas) {
    ShellInterface::Add(canvas);
}

// After the level panels: the stars go on the win panel's card. The first level's hints listen to
// the events the hub created first.
void AddShellParts(const Scene& scene) {
    if (auto* win = FindObjectOfType<Pelta::WinPanel>(true)) WinStars::Add(*win);
    TutorialPrefabs::Add(*scene.canvas, *scene.camera);
}

} // namespace

void GameScene::Compose() {
    Scene scene;
    AddEvents();
    AddMotion();
    AddView(scene);
    AddControllers(scene);
    AddTable(scene);
    AddLevel(scene);
    AddThrowQueue(scene);
    AddBooster(scene);
    AddInterface(scene);
    AddShellParts(scene);
}
