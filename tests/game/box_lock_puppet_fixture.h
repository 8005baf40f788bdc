// A small board of real cells built from their level codes through the game's own factory, on
// the headless game fixture: locked, puppet and box children come from their templates and go
// through the same cell build as in a level. Around it only what the cells and the merge chain
// call: an idle level manager (inactive, so it starts no level) carrying the factory, the table
// input at the origin, and a goal counter with its flights. Rows of codes lie on the hex lattice
// (odd rows half a cell to the right), so neighbours are 1 apart.
//   std::vector<Ref<GridItem>> cells = Build({{"1/1", "BOX-2-3/4"}, {"0"}});
//   StepSeconds(2.f);
#pragma once

#include <string>
#include <vector>

#include "app/prefabs/board_prefabs.h"
#include "engine/game_object.h"
#include "engine/prefab.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/objects/grid_item.h"
#include "game/objects/i_item_base.h"
#include "game/params/grid_data.h"
#include "game/table_rotater.h"
#include "game/ui/target/target_gui_controller.h"
#include "game/ui/target/target_gui_item.h"
#include "tests/game/board_fixture.h"
#include "tests/game/game_fixture.h"

namespace game_test {

// Piece values of a stack, bottom first.
inline std::vector<int> Values(const std::vector<engine::Ref<IItemBase>>& stack) {
    std::vector<int> values;
    for (const auto& piece : stack)
        values.push_back(piece ? piece->Value : 0);
    return values;
}

class SpecialCellsFixture : public GameFixture {
protected:
    SpecialCellsFixture() {
        engine::GameObject::Create("Table")->AddComponent<TableRotater>();

        goal = engine::GameObject::Create("TargetGUIItem")->AddComponent<TargetGUIItem>();
        goal->counterText =
            engine::Ref<engine::Text>(engine::GameObject::Create("Count")->AddComponent<engine::Text>());
        goal->barSlider =
            engine::Ref<engine::Slider>(engine::GameObject::Create("Bar")->AddComponent<engine::Slider>());
        goal->Init(100);
        auto* flights = engine::GameObject::Create("TargetGUIController")->AddComponent<TargetGUIController>();
        flights->item = engine::Ref<TargetGUIItem>(goal);
        flights->targetParticleTemplate = {"Carrier",
                                           [](engine::GameObject& go) { go.AddComponent<engine::TrailRenderer>(); }};
        engine::GameObject* aim = engine::GameObject::Create("ParticleTarget");
        aim->transform().SetPosition({0.f, 6.f, 16.f});
        flights->particleTarget = engine::Ref<engine::Transform>(&aim->transform());

        engine::GameObject* levelObject = engine::GameObject::Create("LevelManager");
        levelObject->SetActive(false); // idle: the test builds its own board
        level = levelObject->AddComponent<LevelManager>();
        level->levelParameters = std::make_shared<LevelParameters>();
        level->levelParameters->levelData.resize(5);
        level->itemParameters = GameAssets::Items();
        level->gameParameters = GameAssets::Tuning();
    }

    // Builds every code through GridItem::Create at once (no stagger) and, unless told not to,
    // steps until each cell has called back. "." leaves its place empty; a leading "#" marks the
    // cell as struck by the booster from the start.
    std::vector<engine::Ref<GridItem>> Build(const std::vector<std::vector<std::string>>& rows, bool settle = true) {
        std::vector<engine::Ref<GridItem>> cells;
        auto left = std::make_shared<int>(0);
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c) {
                std::string code = rows[r][c];
                if (code == ".") continue;
                const bool struck = code.starts_with("#");
                if (struck) code.erase(0, 1);
                const engine::Vector3 at{static_cast<float>(c) + (r % 2 ? 0.5f : 0.f), 0.f,
                                         0.8660254f * static_cast<float>(r)};
                GridItem* cell = level->itemParameters->GetGrid(at, nullptr);
                ++*left;
                cell->Create(static_cast<int>(r), static_cast<int>(c), GridData(code), 0.f, [left] { --*left; })
                    .Forget();
                cell->BlockMatch = struck;
                cells.emplace_back(cell);
            }
        if (settle) {
            EXPECT_TRUE(StepUntil([left] { return *left == 0; })) << "the cells did not finish building";
        }
        return cells;
    }

    // Destroys a board, so the next one built in the same test stands alone.
    void Clear(std::vector<engine::Ref<GridItem>>& cells) {
        for (const auto& cell : cells)
            if (cell) engine::Destroy(&cell->gameObject());
        cells.clear();
        Step();
    }

    // A piece of `value` put on top of `cell` at once, as the cell build places them.
    IItemBase* AddPiece(GridItem& cell, int value) {
        IItemBase* piece = level->itemParameters->GetNormalItem(value - 1);
        cell.AddItem(piece);
        piece->transform().SetParent(&cell.transform(), engine::WorldPositionStays::No);
        piece->transform().SetLocalPosition(piece->GetLocalTargetPosition(&cell));
        return piece;
    }


    TargetGUIItem* goal = nullptr;
    LevelManager* level = nullptr;
};

} // namespace game_test
