// The stack wobble: a lag filter per piece whose strength follows how far the cell moved.
#include "game/objects/jelly_controller.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/prefab.h"
#include "engine/render/renderer.h"
#include "engine/scene_manager.h"
#include "game/objects/grid_item.h"
#include "game/objects/i_item_base.h"
#include "game/objects/jelly_data.h"
#include "game/objects/normal_item.h"
#include "tests/game/game_fixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// A piece as the templates rig it: JellyData on the piece, both points at its origin.
const engine::Prefab Piece{"Piece", [](GameObject& go) {
                               go.AddComponent<IItemBase>();
                               auto* jelly = go.AddComponent<JellyData>();
                               jelly->bottom = &GameObject::Create("Bottom", &go.transform())->transform();
                               jelly->top = &GameObject::Create("Top", &go.transform())->transform();
                           }};

class JellyTest : public game_test::GameFixture {
protected:
    JellyTest() {
        engine::SceneManager::SetBuildList({{"Empty", [] {}}});
        runtime->LoadFirstScene(0);
        GameObject* go = GameObject::Create("Cell"); // at the origin, so the first measurement reads 0
        cell = go->AddComponent<GridItem>();
        go->AddComponent<JellyController>();
    }

    void Stack(int count) {
        for (int i = 0; i < count; ++i)
            AddPiece();
    }
    JellyData* AddPiece() {
        const int slot = static_cast<int>(cell->items.size());
        auto* piece = engine::Instantiate<IItemBase>(Piece, &cell->transform());
        piece->transform().SetLocalPosition({0.f, NormalItem::Offset * slot, 0.f});
        cell->AddItem(piece);
        return Jelly(slot);
    }
    JellyData* Jelly(int slot) const { return cell->items[slot]->GetComponent<JellyData>(); }
    Vector3 Top(int slot) const { return Jelly(slot)->top->position(); }
    Vector3 Base(int slot) const { return Jelly(slot)->bottom->position(); }
    Vector3 Origin(int slot) const { return cell->items[slot]->transform().position(); }
    // How far the upper point trails its piece, sideways.
    float Lag(int slot) const { return Origin(slot).x - Top(slot).x; }
    // Moves the cell along x before the next frame, as the table input would.
    void MoveCell(float by) { cell->transform().SetPosition(cell->transform().position() + Vector3{by, 0.f, 0.f}); }

    GridItem* cell = nullptr;
};

TEST_F(JellyTest, AStillCellKeepsEveryUpperPointOnItsBase) {
    Stack(5);
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        for (int slot = 0; slot < 5; ++slot)
            ASSERT_LT(Vector3::Distance(Top(slot), Origin(slot)), JellyData::SnapDistance) << frame << " " << slot;
    }
}

TEST_F(JellyTest, AMovingCellMakesEachUpperPointTrailAndTheLagGrowsUpTheStack) {
    Stack(5);
    Step();
    std::vector<Vector3> before(5);
    for (int frame = 0; frame < 20; ++frame) {
        SCOPED_TRACE(frame);
        for (int slot = 1; slot < 5; ++slot)
            before[slot] = Top(slot);
        MoveCell(0.3f); // beyond the cap of 0.15 a frame: k = 0.85
        Step();
        // Until the lag settles, each step closes 85 % of the gap; once the point dragged along
        // by its piece lands within 0.005 of the target, the step leaves it there instead.
        if (frame < 2) {
            for (int slot = 1; slot < 5; ++slot) {
                const Vector3 expected = before[slot] + (Base(slot) - before[slot]) * 0.85f;
                EXPECT_LT(Vector3::Distance(Top(slot), expected), 1e-4f) << slot;
            }
        }
        EXPECT_EQ(Lag(0), 0.f); // the bottom piece never sways
        EXPECT_GT(Lag(1), 0.04f);
        for (int slot = 2; slot < 5; ++slot) {
            EXPECT_GE(Lag(slot), Lag(slot - 1)) << slot;
            // under the trailing upper point of the piece below as the frame began (carried along by
            // the cell), at its own height
            EXPECT_NEAR(Base(slot).x, before[slot - 1].x + 0.3f, 1e-5f);
            EXPECT_FLOAT_EQ(Base(slot).y, Origin(slot).y);
        }
    }
    EXPECT_GT(Lag(4), 3.f * Lag(1)); // the top of the stack lags most
}

TEST_F(JellyTest, ThePullFollowsTheSpeedAndIsWeakerOnALandingCell) {
    struct Case {
        const char* name;
        float move;    // this frame, before it runs
        bool throwing; // the cell is a throw's landing cell
        float remains; // of the gap to the base after the step: 1 - k
    };
    const Case cases[] = {
        {"still", 0.f, false, 0.f},   {"still, landing", 0.f, true, 0.2f},  {"slow", 0.05f, false, 0.05f},
        {"fast", 0.4f, false, 0.15f}, {"fast, landing", 0.4f, true, 0.35f},
    };
    Stack(2);
    Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cell->Throwing = c.throwing;
        JellyData* jelly = Jelly(1);
        // a trailing upper point, wherever the last case left it
        jelly->top->SetPosition(Origin(1) + Vector3{-0.2f, 0.f, 0.1f});
        jelly->target = jelly->top->position();
        const Vector3 from = jelly->target;
        MoveCell(c.move);
        Step();
        const float gap = Vector3::Distance(Base(1), from);
        EXPECT_NEAR(Vector3::Distance(Base(1), Top(1)), gap * c.remains, 1e-4f);
        cell->Throwing = false;
        MoveCell(0.f);
        Step(2); // settle with a still cell
    }
}

TEST_F(JellyTest, WhilePiecesHopInTheBasesGoHomeAndTheFilterStepsTwice) {
    Stack(4);
    Step();
    MoveCell(0.3f);
    Step(); // measured: 0.15, so k = 0.85 from now on
    MoveCell(0.3f);
    Step();
    ASSERT_GT(Vector3::Distance(Base(2), Origin(2)), 1e-3f); // chained under the trailing point below

    cell->Animating = 1;
    const Vector3 from = Top(1);
    Step();
    for (int slot = 1; slot < 4; ++slot)
        EXPECT_EQ(Jelly(slot)->bottom->localPosition(), Vector3::zero()) << slot;
    // two steps of k = 0.85 with the cell still: 0.15 of 0.15 of the gap remains
    EXPECT_NEAR(Vector3::Distance(Top(1), Base(1)), Vector3::Distance(from, Base(1)) * 0.15f * 0.15f, 1e-4f);
}

TEST_F(JellyTest, ANewPieceRebuildsTheRecordsFromWhereTheUpperPointsAre) {
    Stack(3);
    Step();
    for (int frame = 0; frame < 5; ++frame) {
        MoveCell(0.3f);
        Step();
    }
    MoveCell(0.3f); // moves the trailing points along with their pieces
    const Vector3 from = Top(2);
    AddPiece();
    Step();
    // no jump to the base: the filter goes on from the upper point's place
    const Vector3 expected = from + (Base(2) - from) * 0.85f;
    EXPECT_LT(Vector3::Distance(Top(2), expected), 1e-4f);
    EXPECT_EQ(cell->GetComponent<JellyController>()->jellyDataArray.size(), 3u);
}

TEST_F(JellyTest, APieceWithoutARecordIsReportedAndTheCellGoesOn) {
    Stack(1);
    GameObject* bare = GameObject::Create("Bare", &cell->transform());
    cell->AddItem(bare->AddComponent<IItemBase>());
    Step();
    EXPECT_TRUE(log.ContainsError("has no JellyData"));
    EXPECT_EQ(Top(0), Origin(0));
}

} // namespace

namespace {

class JellyBoardTest : public game_test::GameFixture {};

TEST_F(JellyBoardTest, EveryStackOnTheFirstBoardHangsItsPiecesFromTheirUpperPoints) {
    LoadGameScene();
    StepSeconds(3.f);
    const auto& grids = LevelManager::Instance()->Grids();
    ASSERT_FALSE(grids.empty());
    int stacked = 0;
    for (const auto& cell : grids) {
        ASSERT_TRUE(cell->GetComponent<JellyController>());
        for (const auto& piece : cell->items) {
            JellyData* jelly = piece->GetComponentInChildren<JellyData>(true);
            ASSERT_TRUE(jelly);
            for (auto* renderer : piece->GetComponentsInChildren<engine::Renderer>(true))
                EXPECT_TRUE(renderer->transform().IsChildOf(jelly->top.get())) << renderer->name();
            // at rest every upper point sits on its base
            EXPECT_LT(Vector3::Distance(jelly->top->position(), piece->transform().position()),
                      JellyData::SnapDistance);
        }
        stacked += cell->items.size() > 1;
    }
    EXPECT_GT(stacked, 0);
    EXPECT_FALSE(log.ContainsError("JellyData"));
}

} // namespace
