// The throw: the landing path under the fixed ray as the table turns, the queue of three stacks
// dealt from the level's throw list, the flight onto the landing cell and the refusals.
#include <gtest/gtest.h>

#include <cmath>

#include "app/prefabs/game_assets.h"
#include "app/prefabs/play_prefabs.h"
#include "engine/haptics.h"
#include "game/hex_board_layout.h"
#include "game/throwable_manager.h"
#include "game/throwable_selector.h"
#include "tests/game/board_fixture.h"

namespace game_test {
namespace {

// The boards the builder lays out for radius 5 and 7, drawn by hand in its creation order: one
// line for each of its columns (0.866 apart along +z), the column's rows 1 apart along +x, "."
// where the lattice has no cell (the left-out centre among them). The fixture's rows shift odd
// lines by half a cell, which is the half cell between neighbouring columns.
struct BoardPicture {
    Vector3 centre; // where the picture's left-out centre would stand
    std::vector<std::vector<std::string>> rows;
};
const BoardPicture Radius5{{2.f, 0.f, 2.f * 0.8660254f},
                           {
                               {".", "0", "0", "0"},
                               {"0", "0", "0", "0"},
                               {"0", "0", ".", "0", "0"},
                               {"0", "0", "0", "0"},
                               {".", "0", "0", "0"},
                           }};
const BoardPicture Radius7{{3.5f, 0.f, 3.f * 0.8660254f},
                           {
                               {".", ".", "0", "0", "0", "0"},
                               {".", "0", "0", "0", "0", "0"},
                               {".", "0", "0", "0", "0", "0", "0"},
                               {"0", "0", "0", ".", "0", "0", "0"},
                               {".", "0", "0", "0", "0", "0", "0"},
                               {".", "0", "0", "0", "0", "0"},
                               {".", ".", "0", "0", "0", "0"},
                           }};

class Throw : public BoardFixture {
protected:
    Throw() {
        level->itemParameters = GameAssets::Items();
        level->gameParameters = std::make_shared<GameParameters>();
        level->gameParameters->throwMatchDelay = 50;
        LevelData& data = level->levelParameters->levelData[0];
        data.throwableOffset = -3.6f;
        data.throwDatas = {ThrowData("1"), ThrowData("2/2")};

        selector = GameObject::Create("ThrowableSelector")->AddComponent<ThrowableSelector>();
        GameObject* queue = GameObject::Create("ThrowableManager");
        manager = queue->AddComponent<ThrowableManager>();
        manager->gameParameters = level->gameParameters;
        manager->throwableTemplate = PlayPrefabs::Throwable();
        manager->selector = Ref<ThrowableSelector>(selector);
        for (int slot = 0; slot < 3; ++slot) {
            GameObject* point = GameObject::Create("Slot", &queue->transform());
            point->transform().SetLocalPosition({1.5f * static_cast<float>(slot), 0.f, 0.f});
            manager->throwableObjectPositions.emplace_back(&point->transform());
        }
        table->table = Ref<engine::Transform>(&table->transform());
        Step(); // everything wakes
    }

    // A whole board of `radius` (5 or 7) on the table, centred on it, every cell open and empty.
    void BuildBoard(int radius) {
        const BoardPicture& picture = radius == 5 ? Radius5 : Radius7;
        board = MakeBoard(picture.rows, Vector3{} - picture.centre);
        for (const auto& cell : board.cells)
            cell->transform().SetParent(&table->transform(), engine::WorldPositionStays::Yes);
    }

    // The cell `steps` cells out from the centre along the ray (world -Z), once the table has
    // turned so that a row of the lattice lies under it.
    GridItem* AlongRay(int steps) {
        for (const auto& cell : board.cells) {
            const Vector3 p = cell->transform().position();
            if (std::fabs(p.x) < 0.01f && std::fabs(p.z + static_cast<float>(steps)) < 0.01f) return cell.get();
        }
        return nullptr;
    }

    // A board of `radius` turned by `angle` degrees whose cells along the ray, from the centre
    // out, read `codes`; returns those cells.
    std::vector<GridItem*> LayRay(int radius, float angle, const std::vector<std::string>& codes) {
        table->ResetRotation();
        BuildBoard(radius);
        table->transform().RotateWorld({0.f, angle, 0.f});
        std::vector<GridItem*> ray;
        for (size_t i = 0; i < codes.size(); ++i) {
            GridItem* cell = AlongRay(static_cast<int>(i) + 1);
            if (!cell) {
                ADD_FAILURE() << "no cell " << i + 1 << " out along the ray";
                return ray;
            }
            const Vector3 at = cell->transform().position();
            engine::Destroy(&cell->gameObject());
            GridItem* replaced = MakeCell(codes[i], at);
            replaced->transform().SetParent(&table->transform(), engine::WorldPositionStays::Yes);
            ray.push_back(replaced);
        }
        Step(); // the replaced cells are gone
        return ray;
    }

    void ClearBoard(const std::vector<GridItem*>& ray) {
        for (const auto& cell : board.cells)
            if (cell) engine::Destroy(&cell->gameObject());
        for (GridItem* cell : ray)
            engine::Destroy(&cell->gameObject());
        board.cells.clear();
        Step();
    }

    // The level is built: the queue takes the level, the selector its ray.
    void StartLevel() {
        manager->TableInitialized();
        LevelEventHandler::OnLevelStart.Invoke();
        LevelEventHandler::OnTableInitialized.Invoke();
    }

    std::vector<int> Deal() const {
        std::vector<int> firsts;
        for (const auto& stack : manager->throwableObjects)
            firsts.push_back(
                stack->items.empty() ? 0 : static_cast<int>(stack->items.size()) * 10 + stack->items[0]->Value);
        return firsts;
    }

    ThrowableSelector* selector = nullptr;
    ThrowableManager* manager = nullptr;
    Board board;
};

// The throws below play on the drawn boards: the builder must lay out the same cells in the same
// order, or what holds here need not hold in the game.
TEST_F(Throw, TheDrawnBoardsAreTheOnesTheBuilderLaysOut) {
    for (int radius : {5, 7}) {
        SCOPED_TRACE(radius);
        BuildBoard(radius);
        const std::vector<HexCellPlace> places = HexBoardLayout::Places(radius, 1.f);
        ASSERT_EQ(places.size(), board.cells.size());
        Vector3 mean; // the builder recentres its board on the table
        for (const HexCellPlace& place : places)
            mean += place.position;
        mean /= static_cast<float>(places.size());
        for (size_t i = 0; i < places.size(); ++i) {
            SCOPED_TRACE(i);
            const Vector3 laid = places[i].position - mean;
            const Vector3 drawn = board[i].transform().position();
            EXPECT_NEAR(laid.x, drawn.x, 1e-4f);
            EXPECT_NEAR(laid.y, drawn.y, 1e-4f);
            EXPECT_NEAR(laid.z, drawn.z, 1e-4f);
        }
        for (const auto& cell : board.cells)
            engine::Destroy(&cell->gameObject());
        board.cells.clear();
        Step();
    }
}

struct PathCase {
    const char* name;
    int radius;
    float angle;                  // degrees the table has turned
    std::vector<std::string> ray; // codes of the cells along the ray, from the centre outwards
    std::vector<int> path;        // cells of the landing path by their steps out from the centre
};

// Turned by 30 degrees plus a multiple of 60, a row of the lattice lies under the ray; the cell
// nearest the queue (farthest out) comes first, the landing cell last.
const PathCase PathCases[] = {
    {"a free row: the stack lands on the innermost cell", 5, 30.f, {"0", "0"}, {2, 1}},
    {"the other way round", 5, -30.f, {"0", "0"}, {2, 1}},
    {"a quarter turn", 5, 90.f, {"0", "0"}, {2, 1}},
    {"a cell holding pieces ends the path before it", 5, 30.f, {"1", "0"}, {2}},
    {"the cell nearest the queue holding pieces leaves no path", 5, 30.f, {"0", "2/2"}, {}},
    {"a locked cell ends the path", 5, 150.f, {"L", "0"}, {2}},
    {"a cell with pieces flying in ends the path", 5, 30.f, {"~0", "0"}, {2}},
    {"a cell a throw is flying to ends the path", 5, 210.f, {"^0", "0"}, {2}},
    {"three in a row: the third blocked, the second is the landing", 7, 30.f, {"B", "0", "0"}, {3, 2}},
    {"three in a row, free", 7, 270.f, {"0", "0", "0"}, {3, 2, 1}},
    {"cells under the ray that do not touch: no path", 7, 30.f, {"0", "!", "0"}, {}},
};

TEST_F(Throw, TheLandingPathRunsUnderTheRayToTheLastFreeCell) {
    for (const PathCase& c : PathCases) {
        SCOPED_TRACE(c.name);
        const std::vector<GridItem*> ray = LayRay(c.radius, c.angle, c.ray);
        ASSERT_EQ(ray.size(), c.ray.size());
        StartLevel();

        selector->UpdateList();
        std::vector<GridItem*> expected;
        for (int steps : c.path)
            expected.push_back(ray[static_cast<size_t>(steps - 1)]);
        std::vector<GridItem*> got;
        for (const auto& cell : selector->output)
            got.push_back(cell.get());
        EXPECT_EQ(got, expected);
        for (GridItem* cell : ray) {
            if (cell->IsClosed) continue;
            const bool landing = !expected.empty() && cell == expected.back();
            EXPECT_EQ(cell->selectableObject->gameObject().activeSelf(), landing)
                << "the marker shows on the landing only";
        }

        LevelEventHandler::OnLevelEnd.Invoke(false);
        EXPECT_TRUE(selector->output.empty()) << "a level end empties the path at once";
        ClearBoard(ray);
    }
}

// Four cells 1 apart around a middle one M, the queue straight below: N1 and N2 are equally near
// it, F1 and F2 equally far. Among equals the cell earlier in the list wins, for the start (the
// nearest) and for the end (the farthest) alike.
TEST_F(Throw, AmongEquallyDistantCellsTheEarliestListedWins) {
    StartLevel();
    manager->transform().SetPosition({0.f, 0.f, -4.f});
    const float row = 0.8660254f;
    GridItem* n1 = MakeCell("0", {-0.5f, 0.f, -3.f});
    GridItem* n2 = MakeCell("0", {0.5f, 0.f, -3.f});
    GridItem* m = MakeCell("0", {0.f, 0.f, -3.f + row});
    GridItem* f1 = MakeCell("0", {-0.5f, 0.f, -3.f + 2.f * row});
    GridItem* f2 = MakeCell("0", {0.5f, 0.f, -3.f + 2.f * row});

    struct Case {
        const char* name;
        std::vector<GridItem*> list, path;
    };
    const Case cases[] = {
        {"the nearer of two listed first starts", {n1, n2, m}, {n1, m}},
        {"and listed the other way round", {n2, n1, m}, {n2, m}},
        {"the farther of two listed first ends", {m, f1, f2}, {m, f1}},
        {"and listed the other way round", {m, f2, f1}, {m, f2}},
        {"ties at both ends", {n2, f1, n1, f2, m}, {n2, m, f1}},
        {"two equal cells alone: the first is start and end", {n2, n1}, {n2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Ref<GridItem>> list(c.list.begin(), c.list.end());
        std::vector<GridItem*> got;
        for (const auto& cell : selector->FixedList(list))
            got.push_back(cell.get());
        EXPECT_EQ(got, c.path);
    }
}

// When nothing can land because the line's very first cell is taken, that cell shows the blocked
// mark, on the selection's own passes; it follows the cell as the table turns and goes once the
// line is free again or the level ends.
TEST_F(Throw, ALineBlockedAtItsFirstCellShowsTheBlockedMarkThere) {
    GameObject* mark = GameObject::Create("BlockedMark");
    mark->SetActive(false);
    selector->blockedMark = Ref<engine::Transform>(&mark->transform());
    struct Case {
        const char* name;
        int radius;
        float angle;
        std::vector<std::string> ray; // from the centre out: the last is the line's first cell
        bool blocked;
    };
    const Case cases[] = {
        {"the first cell holds pieces", 5, 30.f, {"0", "2/2"}, true},
        {"the first cell is locked", 5, 150.f, {"0", "L"}, true},
        {"a throw is flying to the first cell", 5, 210.f, {"0", "^0"}, true},
        {"a free line", 5, 30.f, {"0", "0"}, false},
        {"blocked further in: the stack still lands on the first cell", 5, 30.f, {"1", "0"}, false},
        {"not joined under the ray: nothing lands, yet the first cell is free", 7, 30.f, {"0", "!", "0"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<GridItem*> ray = LayRay(c.radius, c.angle, c.ray);
        ASSERT_EQ(ray.size(), c.ray.size());
        StartLevel();
        selector->UpdateList();
        EXPECT_EQ(mark->activeSelf(), c.blocked);
        if (c.blocked) {
            GridItem* first = ray.back();
            EXPECT_LT(Vector3::Distance(mark->transform().position(), first->transform().position()), 1e-4f);
            table->transform().RotateWorld({0.f, 4.f, 0.f}); // less than a pass apart
            Step();
            EXPECT_LT(Vector3::Distance(mark->transform().position(), first->transform().position()), 1e-4f)
                << "the mark stays on its cell while the table turns";
            table->transform().RotateWorld({0.f, -4.f, 0.f});
        }
        LevelEventHandler::OnLevelEnd.Invoke(false);
        EXPECT_FALSE(mark->activeSelf()) << "a level end takes the mark away";
        ClearBoard(ray);
    }

    // freed: the next pass takes the mark away
    const std::vector<GridItem*> ray = LayRay(5, 30.f, {"0", "2/2"});
    StartLevel();
    selector->UpdateList();
    ASSERT_TRUE(mark->activeSelf());
    while (!ray.back()->IsEmpty())
        engine::Destroy(&ray.back()->RemoveItem()->gameObject());
    selector->UpdateList();
    EXPECT_FALSE(mark->activeSelf());
    ClearBoard(ray);
}

// The first refresh waits a second after the board is built; then the path follows the table.
TEST_F(Throw, TheSelectionRefreshesOnItsOwnOnceTheBoardStands) {
    BuildBoard(5);
    table->transform().RotateWorld({0.f, 30.f, 0.f});
    StartLevel();
    Step(Seconds(0.8f));
    EXPECT_TRUE(selector->output.empty());
    Step(Seconds(0.4f));
    ASSERT_EQ(selector->output.size(), 2u);
    EXPECT_EQ(selector->output.back().get(), AlongRay(1));

    table->transform().RotateWorld({0.f, 60.f, 0.f}); // another row under the ray
    Step(Seconds(0.2f));
    ASSERT_EQ(selector->output.size(), 2u);
    EXPECT_EQ(selector->output.back().get(), AlongRay(1));
}

// Three stacks wait, dealt from the throw list in order and again from its start; the third is
// not seen until it moves up.
TEST_F(Throw, TheQueueDealsTheThrowListAgainAndAgain) {
    BuildBoard(5);
    table->transform().RotateWorld({0.f, 30.f, 0.f});
    StartLevel();
    // stacks by height and colour: 11 is one 1, 22 two 2s
    EXPECT_EQ(Deal(), (std::vector<int>{11, 22, 11}));
    EXPECT_FLOAT_EQ(manager->throwableObjects[2]->transform().localScale().x, 0.f);
    EXPECT_FLOAT_EQ(manager->throwableObjects[1]->transform().localScale().x, 0.65f);

    Step(Seconds(1.2f));
    manager->Throw().Forget();
    EXPECT_EQ(Deal(), (std::vector<int>{22, 11, 22}));
    Step(Seconds(0.6f));
    EXPECT_FLOAT_EQ(manager->throwableObjects[1]->transform().localScale().x, 0.65f) << "the hidden one moved up";
    EXPECT_TRUE(manager->throwableObjects[0]->CanThrow);

    LevelEventHandler::OnLevelEnd.Invoke(true);
    EXPECT_TRUE(manager->throwableObjects.empty());
    StartLevel();
    EXPECT_EQ(Deal(), (std::vector<int>{11, 22, 11})) << "a new level deals from the start";

    // a level started again without an end (a start button) replaces the queue still standing
    StartLevel();
    EXPECT_EQ(Deal(), (std::vector<int>{11, 22, 11}));
    EXPECT_FALSE(log.ContainsError(""));
}

TEST_F(Throw, TheFrontStackFliesOntoTheLandingCellAndIsMatched) {
    BuildBoard(5);
    table->transform().RotateWorld({0.f, 30.f, 0.f});
    StartLevel();
    Step(Seconds(1.2f));
    GridItem* landing = AlongRay(1);
    ASSERT_EQ(selector->output.back().get(), landing);

    int started = 0, ended = 0;
    LevelEventHandler::OnActionStart.Add([&] { ++started; });
    LevelEventHandler::OnActionEnd.Add([&] { ++ended; });
    manager->Throw().Forget();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(landing->Throwing);
    EXPECT_EQ(landing->Animating, 1);
    EXPECT_EQ(Stack(*landing), (std::vector<int>{1})) << "on the stack from take-off";

    ASSERT_TRUE(StepUntil([&] { return ended == 1; }, Seconds(5)));
    EXPECT_FALSE(landing->Throwing);
    EXPECT_EQ(landing->Animating, 0);
    EXPECT_NEAR(landing->items[0]->transform().localPosition().magnitude(), 0.f, 1e-3f) << "in slot 1";
}

TEST_F(Throw, IsRefusedWithoutPlayOrWithoutAReadyStack) {
    BuildBoard(5);
    table->transform().RotateWorld({0.f, 30.f, 0.f});
    StartLevel();
    Step(Seconds(1.2f));
    int started = 0;
    LevelEventHandler::OnActionStart.Add([&] { ++started; });

    struct Refusal {
        const char* name;
        std::function<void()> arrange;
    };
    const Refusal refusals[] = {
        {"play is stopped", [] { LevelManager::CanPlay = false; }},
        {"the front stack is still moving up",
         [this, &started] {
             manager->Throw().Forget();
             started = 0;
         }},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        r.arrange();
        const std::vector<int> queued = Deal();
        engine::Haptics::ClearPlayed();
        Pelta::PeltaHaptic::ResetForTests();
        manager->Throw().Forget();
        EXPECT_EQ(started, 0);
        EXPECT_EQ(Deal(), queued);
        ASSERT_FALSE(engine::Haptics::Played().empty());
        EXPECT_EQ(engine::Haptics::Played().back().preset, engine::HapticPreset::LightImpact);
        LevelManager::CanPlay = true;
    }
}

// A level without throws is rejected when the table loads; should one get through, the queue
// stays empty and a release is refused like one without a ready stack.
TEST_F(Throw, ALevelWithoutThrowsQueuesNothingAndThrowsNothing) {
    level->levelParameters->levelData[0].throwDatas.clear();
    BuildBoard(5);
    table->transform().RotateWorld({0.f, 30.f, 0.f});
    StartLevel();
    EXPECT_TRUE(log.ContainsError("no throws"));
    EXPECT_TRUE(manager->throwableObjects.empty());
    Step(Seconds(1.2f));
    ASSERT_FALSE(selector->output.empty());

    int started = 0;
    LevelEventHandler::OnActionStart.Add([&] { ++started; });
    engine::Task<> refused = manager->Throw();
    EXPECT_TRUE(refused.IsCompleted());
    EXPECT_FALSE(refused.IsFaulted());
    EXPECT_EQ(started, 0);
}

} // namespace
} // namespace game_test
