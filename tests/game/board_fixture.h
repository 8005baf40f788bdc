// A small board on a headless runtime, for the merge chain and the throw: cells from the board
// template laid out in rows (odd rows half a cell to the right, so neighbours are 1 apart), filled
// with pieces from cell codes, with the table input at the origin, a goal counter with its flight
// template, and an idle level manager (inactive, so it starts no level) that can end one. Steps
// at a fixed 60 frames a second with the log captured and the preferences in a temp folder.
//   Board board = MakeBoard({{"1/1", "1", "."}, {"~1", "9"}});   // "." no cell; "~" animating
//   Step(Seconds(3));
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/prefabs/board_prefabs.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/random.h"
#include "engine/render/trail_renderer.h"
#include "engine/runtime.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "framework/static/pelta_haptic.h"
#include "game/level_event_handler.h"
#include "game/level_manager.h"
#include "game/tween_settings.h"
#include "game/objects/grid_item.h"
#include "game/objects/i_item_base.h"
#include "game/params/grid_data.h"
#include "game/table_rotater.h"
#include "game/ui/target/target_gui_controller.h"
#include "tests/engine/temp_xdg_dirs.h"

namespace game_test {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

struct Board {
    std::vector<Ref<GridItem>> cells; // row by row, in creation (and so neighbour-query) order

    GridItem& operator[](size_t i) const { return *cells.at(i); }
    size_t IndexOf(const GridItem* cell) const {
        for (size_t i = 0; i < cells.size(); ++i)
            if (cells[i].get() == cell) return i;
        return SIZE_MAX;
    }
    std::vector<size_t> Indices(const std::vector<Ref<GridItem>>& route) const {
        std::vector<size_t> out;
        for (const auto& cell : route)
            out.push_back(IndexOf(cell.get()));
        return out;
    }
};

// Piece values of a cell, bottom first.
inline std::vector<int> Stack(const GridItem& cell) {
    std::vector<int> values;
    for (const auto& piece : cell.items)
        values.push_back(piece->Value);
    return values;
}

// Takes every piece off `cell` and destroys it, as a merge moving the stack away would leave
// the cell.
inline void Empty(GridItem& cell) {
    std::vector<IItemBase*> pieces;
    for (const auto& piece : cell.items)
        pieces.push_back(piece.get());
    cell.RemoveItem(pieces);
    for (IItemBase* piece : pieces)
        engine::Destroy(&piece->gameObject());
}

class BoardFixture : public ::testing::Test {
protected:
    static constexpr float Dt = 1.f / 60.f;
    static int Seconds(float s) { return static_cast<int>(s / Dt + 0.5f); }

    BoardFixture() {
        engine::Preferences::ResetForTests();
        LevelManager::ResetForTests();
        TweenSettings::ResetForTests(); // a scene loaded by an earlier test set the shipped curves
        Pelta::PeltaHaptic::ResetForTests();
        LevelEventHandler::RecreateEvents();
        engine::Random::InitState(7);

        table = GameObject::Create("Table")->AddComponent<TableRotater>();

        GameObject* counter = GameObject::Create("TargetGUIItem");
        goal = counter->AddComponent<TargetGUIItem>();
        goal->counterText = Ref<engine::Text>(GameObject::Create("Counter")->AddComponent<engine::Text>());
        goal->barSlider = Ref<engine::Slider>(GameObject::Create("Bar")->AddComponent<engine::Slider>());

        flights = GameObject::Create("TargetGUIController")->AddComponent<TargetGUIController>();
        flights->item = Ref<TargetGUIItem>(goal);
        flights->targetParticleTemplate = {"Carrier", [](GameObject& go) { go.AddComponent<engine::TrailRenderer>(); }};
        GameObject* aim = GameObject::Create("ParticleTarget");
        aim->transform().SetPosition({0.f, 6.f, 16.f}); // a flight ends at (0, 6, 1)
        flights->particleTarget = Ref<engine::Transform>(&aim->transform());

        // inactive: it starts no level, but ends one when the goal is reached
        GameObject* levelObject = GameObject::Create("LevelManager");
        levelObject->SetActive(false);
        level = levelObject->AddComponent<LevelManager>();
        level->levelParameters = std::make_shared<LevelParameters>();
        level->levelParameters->levelData.resize(5);
    }

    void Step(int frames = 1) { runtime->Steps(frames, Dt); }

    // Runs frames until `done` holds or `limit` frames have passed; true when it held.
    template <class Pred> bool StepUntil(Pred done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // A cell code as the level data writes it (top piece first), with busy markers in front:
    // "~" animating, "^" a throw flying in, "#" struck by the booster; "L", "P" and "B" make a
    // locked, puppet or box cell.
    GridItem* MakeCell(std::string code, Vector3 position) {
        GridItem* cell = engine::Instantiate<GridItem>(BoardPrefabs::Cell(), position, engine::Quaternion::identity());
        for (; !code.empty() && std::string("~^#LPB").find(code[0]) != std::string::npos; code.erase(0, 1)) {
            switch (code[0]) {
            case '~':
                cell->Animating = 1;
                break;
            case '^':
                cell->Throwing = true;
                break;
            case '#':
                cell->BlockMatch = true;
                break;
            case 'L':
                cell->IsLocked = true;
                break;
            case 'P':
                cell->IsPuppet = true;
                break;
            case 'B':
                cell->IsBox = true;
                break;
            }
            if (code[0] == 'L' || code[0] == 'P' || code[0] == 'B')
                cell->GetItemValue = code[0] == 'L' ? 101 : code[0] == 'P' ? 201 : 301;
        }
        if (code.empty()) return cell;
        const GridData data(code);
        if (data.isClosed) {
            cell->IsClosed = true;
            cell->gameObject().SetActive(false);
            return cell;
        }
        for (int value : data.items)
            AddPiece(*cell, value);
        return cell;
    }

    IItemBase* AddPiece(GridItem& cell, int value) {
        IItemBase* piece = value == 9 ? engine::Instantiate<IItemBase>(BoardPrefabs::Joker())
                                      : engine::Instantiate<IItemBase>(BoardPrefabs::Piece(value));
        cell.AddItem(piece);
        piece->transform().SetParent(&cell.transform(), engine::WorldPositionStays::No);
        piece->transform().SetLocalPosition(piece->GetLocalTargetPosition(&cell));
        return piece;
    }

    // Rows of cell codes; "." leaves the place empty. Row r sits at z = 0.866 r, its cells 1
    // apart along x, odd rows shifted by half a cell.
    Board MakeBoard(const std::vector<std::vector<std::string>>& rows, Vector3 origin = {}) {
        Board board;
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = 0; c < rows[r].size(); ++c) {
                if (rows[r][c] == ".") continue;
                const Vector3 at = origin + Vector3{static_cast<float>(c) + (r % 2 ? 0.5f : 0.f), 0.f,
                                                    0.8660254f * static_cast<float>(r)};
                board.cells.emplace_back(MakeCell(rows[r][c], at));
            }
        return board;
    }

    engine::test::TempXdgDirs dirs;
    engine::LogCapture log;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    TableRotater* table = nullptr;
    TargetGUIItem* goal = nullptr;
    TargetGUIController* flights = nullptr;
    LevelManager* level = nullptr;
};

} // namespace game_test
