// The board builder and the board cell in the real game scene: the cells of every radius in
// creation order, recentred on the table, framed by the camera record of their radius, with the
// 1.1 sphere finding exactly the lattice neighbours; and the cell's build, match check and stack.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <fmt/format.h>

#include "engine/render/camera.h"
#include "engine/tween.h"
#include "framework/save/save_controller.h"
#include "game/objects/grid_item.h"
#include "game/objects/i_item_base.h"
#include "game/puzzle_camera_controller.h"
#include "tests/game/game_fixture.h"

namespace {

using engine::Vector3;
using Pelta::SaveController;

class Board : public game_test::GameFixture {
protected:
    // The game scene with its first level built and settled.
    void StartScene(std::vector<LevelData> levels) {
        GameAssets::LevelTable()->levelData = std::move(levels);
        LoadGameScene();
        LevelEventHandler::OnTableInitialized.Add([this] { ++built; });
        ASSERT_TRUE(StepUntil([this] { return built == 1; }));
    }
    LevelManager& Level() { return *LevelManager::Instance(); }
    void Rebuild(int index) {
        SaveController::SetLevel(index);
        const int before = built;
        Level().StartLevel();
        ASSERT_TRUE(StepUntil([&] { return built > before; }));
    }

    int built = 0;
};

TEST_F(Board, EachRadiusBuildsItsLatticeRecentredAndFramed) {
    std::vector<LevelData> levels;
    for (int radius = 2; radius <= 7; ++radius)
        levels.push_back(PlainLevel(radius));
    StartScene(levels);

    const std::vector<int> cellCounts{6, 6, 18, 18, 36, 36};
    for (int index = 0; index < 6; ++index) {
        const int radius = index + 2;
        SCOPED_TRACE(fmt::format("radius {}", radius));
        Rebuild(index);
        StepSeconds(0.6f); // the camera tween

        const auto& grids = Level().Grids();
        const std::vector<HexCellPlace> places = HexBoardLayout::Places(radius, 1.f);
        ASSERT_EQ(grids.size(), static_cast<size_t>(cellCounts[index]));
        ASSERT_EQ(places.size(), grids.size());

        Vector3 mean;
        for (size_t i = 0; i < grids.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(grids[i]->gameObject().name, fmt::format("Grid_{}_{}", places[i].column, places[i].row));
            EXPECT_EQ(grids[i]->transform().parent(), Level().tablePoint.get());
            mean += grids[i]->transform().position();
        }
        mean /= static_cast<float>(grids.size());
        const Vector3 pivot = Level().tablePoint->position();
        EXPECT_NEAR(mean.x, pivot.x, 1e-4f);
        EXPECT_NEAR(mean.y, pivot.y, 1e-4f);
        EXPECT_NEAR(mean.z, pivot.z, 1e-4f);

        const PuzzleCameraController& framing = *PuzzleCameraController::Instance();
        auto record = std::find_if(framing.cameraParameters.begin(), framing.cameraParameters.end(),
                                   [&](const CameraParameters& r) { return r.levelRadius == radius; });
        ASSERT_NE(record, framing.cameraParameters.end()) << "no camera record for this radius";
        EXPECT_FLOAT_EQ(framing.mainCam->orthographicSize, record->cameraSize);
        EXPECT_FLOAT_EQ(framing.glow->localScale().x, record->glowScale);

        // The neighbour query finds exactly the cells one lattice step away.
        for (const auto& cell : grids) {
            std::set<GridItem*> lattice;
            for (const auto& other : grids)
                if (other.get() != cell.get() &&
                    std::fabs(Vector3::Distance(other->transform().position(), cell->transform().position()) - 1.f) <
                        1e-3f)
                    lattice.insert(other.get());
            std::vector<GridItem*> found = cell->GetNeighbours(false, false, false, false);
            EXPECT_EQ(std::set<GridItem*>(found.begin(), found.end()), lattice) << cell->gameObject().name;
            EXPECT_LE(found.size(), 6u);
        }
    }
}

// The smallest board with every kind of column, worked out by hand from the builder's formula
// x = a/2 + (a i - h/2), z = a 0.866 + (a c 0.866 - C/2): radius 3 has C = 3 columns of h = 2, 3, 2
// rows, the rows of a column along +x, the columns along +z, and the centre (column 1, row 1) left
// out. The h/2 and C/2 terms are not scaled by the side length a.
struct LaidCell {
    int column, row;
    float x, z;
};
struct LayoutCase {
    float sideLength;
    std::vector<LaidCell> cells; // in creation order
};
const LayoutCase LayoutCases[] = {
    {1.f,
     {{0, 0, -0.5f, -0.6339746f},
      {0, 1, 0.5f, -0.6339746f},
      {1, 0, -1.f, 0.2320508f},
      {1, 2, 1.f, 0.2320508f},
      {2, 0, -0.5f, 1.0980762f},
      {2, 1, 0.5f, 1.0980762f}}},
    {2.f,
     {{0, 0, 0.f, 0.2320508f},
      {0, 1, 2.f, 0.2320508f},
      {1, 0, -0.5f, 1.9641016f},
      {1, 2, 3.5f, 1.9641016f},
      {2, 0, 0.f, 3.6961524f},
      {2, 1, 2.f, 3.6961524f}}},
};

TEST(HexBoardLayout, PlacesCellsByTheLatticeFormula) {
    for (const LayoutCase& c : LayoutCases) {
        SCOPED_TRACE(fmt::format("side length {}", c.sideLength));
        const std::vector<HexCellPlace> places = HexBoardLayout::Places(3, c.sideLength);
        ASSERT_EQ(places.size(), c.cells.size());
        for (size_t i = 0; i < places.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(places[i].column, c.cells[i].column);
            EXPECT_EQ(places[i].row, c.cells[i].row);
            EXPECT_NEAR(places[i].position.x, c.cells[i].x, 1e-5f);
            EXPECT_FLOAT_EQ(places[i].position.y, 0.f);
            EXPECT_NEAR(places[i].position.z, c.cells[i].z, 1e-5f);
        }
    }
}

// In the scene the same board stands around the table's pivot: the formula's places less their
// mean, which for radius 3 is (0, 0, 0.2320508).
TEST_F(Board, TheBuiltBoardStandsWhereTheFormulaPutsItAroundThePivot) {
    StartScene({PlainLevel(3)});
    struct Expected {
        const char* name;
        Vector3 offset; // from the pivot
    };
    const Expected expected[] = {
        {"Grid_0_0", {-0.5f, 0.f, -0.8660254f}}, {"Grid_0_1", {0.5f, 0.f, -0.8660254f}},
        {"Grid_1_0", {-1.f, 0.f, 0.f}},          {"Grid_1_2", {1.f, 0.f, 0.f}},
        {"Grid_2_0", {-0.5f, 0.f, 0.8660254f}},  {"Grid_2_1", {0.5f, 0.f, 0.8660254f}},
    };
    const auto& grids = Level().Grids();
    ASSERT_EQ(grids.size(), std::size(expected));
    const Vector3 pivot = Level().tablePoint->position();
    for (size_t i = 0; i < grids.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(grids[i]->gameObject().name, expected[i].name);
        const Vector3 offset = grids[i]->transform().position() - pivot;
        EXPECT_NEAR(offset.x, expected[i].offset.x, 1e-4f);
        EXPECT_NEAR(offset.y, expected[i].offset.y, 1e-4f);
        EXPECT_NEAR(offset.z, expected[i].offset.z, 1e-4f);
    }
}

TEST_F(Board, TheLastOfEighteenCellsAppearsLast) {
    StartScene({PlainLevel(5)});
    // a new build: the first cell's opening grows right away, the last one 0.85 s later
    Level().StartLevel();
    const auto& grids = Level().Grids();
    ASSERT_EQ(grids.size(), 18u);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(grids.front()->openningObject->localScale().x, 1.f);
    EXPECT_FLOAT_EQ(grids.back()->openningObject->localScale().x, 0.f);
    StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(grids.back()->openningObject->localScale().x, 1.f);
}

TEST_F(Board, CellsBuildFromTheirCodes) {
    StartScene({PlainLevel(4, [](int c, int i) {
        if (c == 0 && i == 0) return std::string("!");
        if (c == 0 && i == 1) return std::string("3/2/1");
        if (c == 0 && i == 2) return std::string("9-BORD");
        return std::string("0");
    })});
    StepSeconds(1.5f);
    const auto& grids = Level().Grids();

    const GridItem& closed = *grids[0];
    EXPECT_TRUE(closed.IsClosed);
    EXPECT_FALSE(closed.gameObject().activeSelf());
    EXPECT_EQ(closed.GetItemValue, -1);

    const GridItem& stack = *grids[1];
    ASSERT_EQ(stack.items.size(), 3u);
    EXPECT_EQ(stack.items[0]->Value, 1); // written top first, stacked bottom first
    EXPECT_EQ(stack.items[2]->Value, 3);
    EXPECT_EQ(stack.GetItemValue, 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(stack.items[k]->transform().localPosition().y, 0.195f * k, 1e-5f);

    const GridItem& joker = *grids[2];
    EXPECT_TRUE(joker.isBorder);
    EXPECT_EQ(joker.items.at(0)->itemType, ItemType::Joker);
    EXPECT_EQ(joker.GetItemValue, 9);
}

TEST_F(Board, StackPiecesGrowInOneAfterAnother) {
    StartScene({PlainLevel(4)});
    auto* cell = Level().itemParameters->GetGrid({20.f, 0.f, 0.f}, nullptr);
    int ended = 0;
    cell->Create(0, 0, GridData("1/2/3"), 0.f, [&ended] { ++ended; }).Forget();

    // the opening grows for 0.15 s; then the pieces come, bottom first, 0.1 s apart, 0.2 s each
    StepSeconds(0.1f);
    EXPECT_TRUE(cell->items.empty());
    StepSeconds(0.1f);
    ASSERT_EQ(cell->items.size(), 3u);
    EXPECT_EQ(cell->items[0]->Value, 3);
    EXPECT_GT(cell->items[0]->transform().localScale().x, 0.f);
    EXPECT_FLOAT_EQ(cell->items[1]->transform().localScale().x, 0.f);
    StepSeconds(0.3f); // 0.5 s in: the top piece is still growing
    EXPECT_EQ(ended, 0);
    StepSeconds(0.1f);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(cell->items[2]->transform().localScale().x, 1.f);
}

TEST_F(Board, ACellThatCannotBeBuiltStillEnds) {
    StartScene({PlainLevel(4)});
    // A piece code with no template (the level check keeps it out of loaded tables).
    auto* cell = Level().itemParameters->GetGrid({20.f, 0.f, 0.f}, nullptr);
    int ended = 0;
    cell->Create(0, 0, GridData("12"), 0.f, [&ended] { ++ended; }).Forget();
    StepSeconds(0.3f);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(log.ContainsError("Grid_0_0 could not be built"));

    // a closed cell ends before Create returns
    auto* closed = Level().itemParameters->GetGrid({22.f, 0.f, 0.f}, nullptr);
    closed->Create(0, 1, GridData("!"), 0.f, [&ended] { ++ended; }).Forget();
    EXPECT_EQ(ended, 2);
}

TEST_F(Board, MatchCheckOnEmptyAndBusyCells) {
    StartScene({PlainLevel(4)});
    int actionEnds = 0;
    LevelEventHandler::OnActionEnd.Add([&actionEnds] { ++actionEnds; });
    GridItem& cell = *Level().Grids()[1];

    cell.CheckMatch(true).Forget();
    EXPECT_EQ(actionEnds, 1); // an empty, idle cell ends the action at once
    cell.CheckMatch(false).Forget();
    EXPECT_EQ(actionEnds, 1);

    struct Busy {
        const char* what;
        std::function<void(GridItem&, bool)> set;
    };
    const Busy busy[] = {
        {"throwing", [](GridItem& g, bool on) { g.Throwing = on; }},
        {"animating", [](GridItem& g, bool on) { g.Animating = on ? 1 : 0; }},
        {"struck", [](GridItem& g, bool on) { g.BlockMatch = on; }},
    };
    for (const Busy& b : busy) {
        SCOPED_TRACE(b.what);
        b.set(cell, true);
        cell.CheckMatch(true).Forget();
        EXPECT_EQ(actionEnds, 1); // declined: no event
        b.set(cell, false);
    }
}

TEST_F(Board, NeighbourFlags) {
    StartScene({PlainLevel(4, [](int c, int i) {
        if (c == 1 && i == 1) return std::string("4");        // the cell asked
        if (c == 1 && i == 0) return std::string("4");        // same value
        if (c == 1 && i == 2) return std::string("9");        // joker: passes the same-value test
        if (c == 0 && i == 0) return std::string("5");        // another value
        if (c == 0 && i == 1) return std::string("!");        // closed: never a neighbour
        if (c == 2 && i == 1) return std::string("LOCKED-3"); // special: out with checkLocked
        return std::string("0");
    })});
    StepSeconds(1.5f);
    const auto& grids = Level().Grids();
    auto named = [&](int c, int i) -> GridItem& {
        return *std::find_if(grids.begin(), grids.end(), [&](const auto& g) {
                    return g->shapeIndex == c && g->index == i;
                })->get();
    };
    GridItem& asked = named(1, 1);
    auto names = [](const std::vector<GridItem*>& cells) {
        std::set<std::string> out;
        for (GridItem* g : cells)
            out.insert(g->gameObject().name);
        return out;
    };

    const std::set<std::string> all = names(asked.GetNeighbours(false, false, false, false));
    EXPECT_EQ(all.count("Grid_0_1"), 0u);
    EXPECT_EQ(all.count("Grid_2_1"), 1u);
    EXPECT_EQ(all.size(), 4u); // six around it, less the closed cell and the board's centre
    EXPECT_EQ(names(asked.GetNeighbours(false, true, false, false)).count("Grid_2_1"), 0u);
    EXPECT_EQ(names(asked.GetNeighbours(true, false, false, false)), (std::set<std::string>{"Grid_1_0", "Grid_1_2"}));
    named(1, 0).BlockMatch = true;
    EXPECT_EQ(names(asked.GetNeighbours(true, false, false, true)), (std::set<std::string>{"Grid_1_2"}));
}

TEST_F(Board, StackBookkeeping) {
    StartScene({PlainLevel(4, [](int c, int i) {
        if (c == 0 && i == 0) return std::string("5/5/5/3/3");
        if (c == 0 && i == 1) return std::string("2/2");
        return std::string("0");
    })});
    StepSeconds(1.5f);
    GridItem& tall = *Level().Grids()[0];
    GridItem& other = *Level().Grids()[1];

    EXPECT_EQ(tall.GetSameItemCount(), 3);
    std::vector<IItemBase*> run;
    tall.GetSameTopItems(run);
    ASSERT_EQ(run.size(), 3u);
    EXPECT_TRUE(tall.items.back().Is(run.front())); // top piece first

    // a list holding pieces of another cell removes only this cell's
    std::vector<IItemBase*> mixed{run[0], other.items[0].get()};
    tall.RemoveItem(mixed);
    EXPECT_EQ(tall.items.size(), 4u);
    EXPECT_EQ(tall.GetItemValue, 5);
    EXPECT_EQ(other.items.size(), 2u);

    EXPECT_EQ(tall.RemoveItem(other.items[0].get()), other.items[0].get()); // absent: nothing happens
    EXPECT_EQ(tall.items.size(), 4u);
    tall.RemoveItem(
        std::vector<IItemBase*>{tall.items[0].get(), tall.items[1].get(), tall.items[2].get(), tall.items[3].get()});
    EXPECT_TRUE(tall.IsEmpty());
    EXPECT_EQ(tall.GetItemValue, -1);
}

} // namespace
