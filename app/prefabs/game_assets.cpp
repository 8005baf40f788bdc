#include "app/prefabs/game_assets.h"

#include <fmt/format.h>

#include "app/prefabs/board_prefabs.h"
#include "app/prefabs/box_lock_puppet_prefabs.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "game/params/sheet_page_files.h"
#include "game/tween_settings.h"

namespace {

struct Assets {
    std::shared_ptr<LevelParameters> levelTable;
    std::shared_ptr<GameParameters> tuning;
    std::shared_ptr<ItemParameters> items;
};

Assets Load() {
    Assets assets;
    assets.tuning = std::make_shared<GameParameters>();
    if (std::optional<engine::JsonNode> tuning = engine::Resources::LoadJson("GameParameters"))
        *assets.tuning = GameParameters::FromJson(*tuning);

    // the built-in table goes through the parsers a download goes through
    SheetPages pages = SheetPageFiles::Load(SheetPageFiles::BuiltInPageNames);
    assets.levelTable = std::make_shared<LevelParameters>();
    assets.levelTable->Load(pages);
    assets.tuning->Load(pages);

    assets.items = std::make_shared<ItemParameters>();
    assets.items->gridTemplate = BoardPrefabs::Cell();
    for (int value = 1; value <= 8; ++value)
        assets.items->normalItems.push_back(BoardPrefabs::Piece(value));
    assets.items->jokerItem = BoardPrefabs::Joker();
    assets.items->lockedGridItem = SpecialCellPrefabs::Locked();
    assets.items->puppetGridItem = SpecialCellPrefabs::Puppet();
    assets.items->boxGridItem = SpecialCellPrefabs::Box();
    return assets;
}

std::optional<Assets> loaded; // on first use, for the whole run

const Assets& Shared() {
    if (!loaded) loaded = Load();
    return *loaded;
}

// A curve as [[time, value, inTangent, outTangent], ...].
engine::AnimationCurve CurveOf(const engine::JsonNode& keys, const char* name) {
    std::vector<engine::Keyframe> frames;
    for (engine::JsonNode key : keys)
        frames.emplace_back(key[0].AsFloat(), key[1].AsFloat(), key[2].AsFloat(), key[3].AsFloat());
    if (frames.size() < 2) {
        engine::Log::Error(
            fmt::format("TweenSettings: curve \"{}\" needs two keys or more; a straight line is used", name));
        return engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    }
    return engine::AnimationCurve(std::move(frames));
}

} // namespace

std::shared_ptr<LevelParameters> GameAssets::LevelTable() {
    return Shared().levelTable;
}

std::shared_ptr<GameParameters> GameAssets::Tuning() {
    return Shared().tuning;
}

std::shared_ptr<ItemParameters> GameAssets::Items() {
    return Shared().items;
}

void GameAssets::ApplyCurves(TweenSettings& settings) {
    std::optional<engine::JsonNode> curves = engine::Resources::LoadJson("TweenSettings");
    const engine::JsonNode root = curves ? *curves : engine::JsonNode();
    settings.throwPathCurve = CurveOf(root["throwPathCurve"], "throwPathCurve");
    settings.flipJumpEase = CurveOf(root["flipJumpEase"], "flipJumpEase");
    settings.lightingPathEase = CurveOf(root["lightingPathEase"], "lightingPathEase");
    settings.targetAnimationPathEase = CurveOf(root["targetAnimationPathEase"], "targetAnimationPathEase");
    settings.itemDestroyEase = CurveOf(root["itemDestroyEase"], "itemDestroyEase");
}

void GameAssets::ResetForTests() {
    loaded.reset();
}
