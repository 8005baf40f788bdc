// The loading scene, section by section. Sections:
//   [SECTION] View        camera and the title card
//   [SECTION] Audio       music, one-shot sounds and their game cues (kept for the run)
//   [SECTION] Ads         the interstitial timer (kept for the run)
//   [SECTION] Start-up    spreadsheet connector, its loader, and the start-up controller
#include "app/scenes/loading_scene.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/prefabs/game_assets.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/sheet_connector/sheet_connector_data.h"
#include "framework/sheet_connector/sheet_connector_manager.h"
#include "shell/audio/game_sounds.h"
#include "shell/audio/music_base.h"
#include "shell/audio/sound_base.h"
#include "shell/audio/sound_cues.h"
#include "shell/controllers/load_scene_controller.h"
#include "shell/sheet_loader/sheet_loader.h"
#include "shell/static/ads_controller.h"

using namespace engine;
using Pelta::SheetConnector::SheetConnectorData;

namespace {

// Hands back a reference rather than a pointer, so callers can chain AddComponent onto the call.
// Without a parent the object is created at the root of the scene.
GameObject& Object(const char* name, Transform* parent = nullptr) {
    return *GameObject::Create(name, parent);
}

// --- [SECTION] View -----------------------------------------------------------------------------

RectTransform& UiObject(const char* name, Transform& parent) {
    // The layout component is the first one added, and callers reach the object again through the
    // gameObject() of the returned reference, so they need to keep only the rectangle.
    return *Object(name, &parent).AddComponent<RectTransform>();
}

// Both anchors sit at the parent's centre, so position is an offset from the middle, with positive
// y upwards. The label is returned so that a caller can override a default: the status line swaps
// white for its own colour.
Text& Caption(RectTransform& parent, const char* name, const char* text, float size, Vector2 position) {
    RectTransform& rect = UiObject(name, parent);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta({1000.f, size * 1.6f});
    auto* label = rect.gameObject().AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->alignment = TextAnchor::MiddleCenter;
    label->fontStyle = FontStyle::Bold;
    label->color = Color::white();
    label->shadow = true;
    label->raycastTarget = false;
    return *label;
}

// Every offset and size below is in units of the 1080 by 1920 portrait reference; changing that
// resolution means placing the whole card again.
void AddView() {
    auto* camera = Object("Main Camera").AddComponent<Camera>();
    camera->backgroundColor = Color::Hex(0x151B33);
    camera->backgroundTopColor = Color::Hex(0x33457A);

    GameObject& canvasObject = Object("Canvas");
    auto* canvasRect = canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>()->referenceResolution = {1080.f, 1920.f};

    // Three hex tiles stacked as on the board, above the title.
    const uint32_t tiles[] = {0x4A90E2, 0xF5A623, 0x7ED321};
    // The centres lie at 330, 376 and 422. The step of 46 is less than the height of 140, so the
    // tiles overlap into a stack. The lowest edge is at 330 - 70 = 260, clear of the title box,
    // which ends at 80 + 96 = 176.
    for (int i = 0; i < 3; ++i) {
        RectTransform& tile = UiObject("Tile", *canvasRect);
        tile.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        tile.SetAnchoredPosition({0.f, 330.f + 46.f * i});
        tile.SetSizeDelta({240.f, 140.f});
        auto* image = tile.gameObject().AddComponent<Image>();
        image->sprite = Sprite::Hexagon(128);
        image->color = Color::Hex(tiles[i]);
        image->raycastTarget = false;
    }
    Caption(*canvasRect, "Title", "Hex Stack", 120.f, {0.f, 80.f});
    Caption(*canvasRect, "Status", "Loading\xE2\x80\xA6", 48.f, {0.f, -80.f}).color = Color::Hex(0xC9D3F2);
}

// --- [SECTION] Audio ----------------------------------------------------------------------------

void AddAudio() {
    // The source and MusicBase are given the same clip, so a change of music has to reach both;
    // here the second is read from the first.
    GameObject& music = Object("Music");
    auto* musicSource = music.AddComponent<AudioSource>();
    musicSource->clip = GameSounds::Music();
    musicSource->loop = true;
    musicSource->volume = 0.f; // the fade-in raises it
    auto* musicBase = music.AddComponent<MusicBase>();
    musicBase->source = Ref<AudioSource>(musicSource);
    musicBase->clip = musicSource->clip;

    GameObject& sounds = Object("Sounds");
    sounds.AddComponent<AudioSource>()->playOnAwake = false;
    auto* soundBase = sounds.AddComponent<SoundBase>();
    soundBase->_soundDataArray = GameSounds::Effects();
    // A second source, apart from the one on Sounds. As a child of that object it stays with it
    // when the parent is moved.
    GameObject& booster = Object("BoosterSource", &sounds.transform());
    auto* boosterSource = booster.AddComponent<AudioSource>();
    boosterSource->playOnAwake = false;
    soundBase->boosterSource = Ref<AudioSource>(boosterSource);

    auto* cues = sounds.AddComponent<SoundCues>();
    // Looks a cue up in the array filled just above, so it must run after that assignment. The cue
    // shares the entry itself, not a copy. The first match wins, and a name that is not in the
    // array yields a null cue without any message.
    auto named = [soundBase](const char* name) {
        for (const auto& sound : soundBase->_soundDataArray)
            if (sound->soundName == name) return sound;
        return std::shared_ptr<SoundData>();
    };
    cues->throwSound = named(GameSounds::Throw);
    cues->landSound = named(GameSounds::Land);
    cues->clearSound = named(GameSounds::Clear);
    cues->mergeSound = named(GameSounds::Merge);
    cues->winSound = named(GameSounds::Win);
    cues->loseSound = named(GameSounds::Lose);
}

// --- [SECTION] Ads ------------------------------------------------------------------------------

void AddAds() {
    Object("ADSController").AddComponent<Pelta::ADSController>();
}

// --- [SECTION] Start-up -------------------------------------------------------------------------

// The spreadsheet's pages: the grids, the throw lists, the tuning. A user override of the
// settings resource may list its own.
const std::vector<std::string> DefaultPageNames{"Levels", "Throws", "Parameters"};


// Each object is wired to the one made before it: settings, connector, loader, controller.
// Connector and loader are handed the same settings object, so both work from one link and one
// page list.
void AddStartUp() {
    std::optional<SheetConnectorData> read = Resources::Load<SheetConnectorData>("GoogleSheetConnectorSettings");
    // With no settings resource, a default-constructed one stands in, so the pointer is never
    // null. The page names are then filled in if the list is empty, whether the resource was
    // absent or just listed none.
    auto settings = std::make_shared<SheetConnectorData>(read.value_or(SheetConnectorData{}));
    if (settings->pageNames.empty()) settings->pageNames = DefaultPageNames;

    auto* connector = Object("SheetConnectorManager").AddComponent<Pelta::SheetConnectorManager>();
    connector->scriptableData = settings;

    auto* loader = Object("SheetLoader").AddComponent<Pelta::SheetLoader>();
    loader->sheetConnectorData = settings;
    loader->sheetConnectorManager = Ref<Pelta::SheetConnectorManager>(connector);
    loader->levelParameters = GameAssets::LevelTable();
    loader->gameParameters = GameAssets::Tuning();

    auto* startUp = Object("LoadSceneController").AddComponent<Pelta::LoadSceneController>();
    startUp->isDevelopment = LoadingScene::DevelopmentBuild;
    // The shipped settings name no spreadsheet: without the user's own there is nothing to fetch.
    startUp->loadOnStart = !settings->link.empty();
    startUp->sheetLoader = Ref<Pelta::SheetLoader>(loader);
}

} // namespace

// The four steps pass nothing to one another. Start-up goes last, so the view, the audio and the
// ad timer already exist when its controller is created.
void LoadingScene::Compose() {
    AddView();
    AddAudio();
    AddAds();
    AddStartUp();
}
