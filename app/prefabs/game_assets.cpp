#include "app/prefabs/game_assets.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/prefabs/board_prefabs.h"
#include "app/prefabs/box_lock_puppet_prefabs.h"
#include "engine/log.h"
#include "engine/paths.h"
#include "engine/resources.h"
#include "game/params/sheet_page_files.h"
#include "game/tween_settings.h"

namespace {

struct Assets {
    std::shared_ptr<LevelParameters> levelTable;
    std::shared_ptr<GameParameters> tuning;
    std::shared_ptr<ItemParameters> items;
};

// The level pages, overrides first. When the table the overrides make is refused, one error
// names the page and cell, and the shipped pages are read instead: a bad edit never leaves the
// game without levels.
void LoadLevelPages(LevelParameters& table, GameParameters& tuning) {
    const auto& names = SheetPageFiles::BuiltInPageNames;
    std::optional<LevelDataError> error = table.Load(SheetPageFiles::Load(names), tuning);
    if (error && std::any_of(names.begin(), names.end(), engine::Resources::IsOverridden)) {
        engine::Log::Error(
            fmt::format("the level pages in {} are refused: {}; the shipped level pages are used instead",
                        engine::Paths::ConfigDir().string(), error->what()));
        error = table.Load(SheetPageFiles::Load(names, engine::ResourceOrigin::ShippedOnly), tuning);
    }
    if (error)
        engine::Log::Error(fmt::format("the shipped level pages are refused: {}; no level can start", error->what()));
    else
        engine::Log::Info(fmt::format("Level table loaded: {} levels", table.levelData.size()));
}

Assets Load() {
    Assets assets;
    // A broken override of any of these files is logged once and the shipped file is read instead.
    assets.tuning = std::make_shared<GameParameters>(
        engine::Resources::Load<GameParameters>("GameParameters").value_or(GameParameters{}));
    assets.levelTable = std::make_shared<LevelParameters>();
    LoadLevelPages(*assets.levelTable, *assets.tuning);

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

// The five curves of TweenSettings.json, each [[time, value, inTangent, outTangent], ...] with two
// keys or more; a file with a curve short of that is refused whole.
struct TweenCurves {
    static constexpr const char* Names[] = {"throwPathCurve", "flipJumpEase", "lightingPathEase",
                                            "targetAnimationPathEase", "itemDestroyEase"};
    std::vector<engine::AnimationCurve> curves; // in the order of Names

    static std::optional<TweenCurves> FromJson(const engine::JsonNode& node, std::string* whyNot) {
        TweenCurves read;
        for (const char* name : Names) {
            std::vector<engine::Keyframe> frames;
            for (engine::JsonNode key : node[name]) {
                bool numbers = key.IsArray() && key.Count() == 4;
                for (engine::JsonNode part : key)
                    numbers = numbers && part.IsNumber();
                if (!numbers) break;
                frames.emplace_back(key[0].AsFloat(), key[1].AsFloat(), key[2].AsFloat(), key[3].AsFloat());
            }
            if (frames.size() < 2 || static_cast<int>(frames.size()) != node[name].Count()) {
                *whyNot = fmt::format("curve \"{}\" is not two keys or more of four numbers", name);
                return std::nullopt;
            }
            read.curves.emplace_back(std::move(frames));
        }
        return read;
    }
};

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
    std::optional<TweenCurves> read = engine::Resources::Load<TweenCurves>("TweenSettings");
    // With no readable file at all (logged) the moves still run, on straight lines.
    auto curve = [&read](size_t i) {
        return read ? read->curves[i] : engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    };
    settings.throwPathCurve = curve(0);
    settings.flipJumpEase = curve(1);
    settings.lightingPathEase = curve(2);
    settings.targetAnimationPathEase = curve(3);
    settings.itemDestroyEase = curve(4);
}

void GameAssets::ResetForTests() {
    loaded.reset();
}
