// What the game scene shows of a board, as the window would draw it: border cells carry their
// rim, and the counts of box, locked and puppet cells draw over the whole scene, so no stack in
// front cuts them, and never over a neighbour's count, however the table is turned.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/prefabs/board_prefabs.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/world_matrix.h"
#include "engine/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/objects/grid_item.h"
#include "game/objects/i_item_base.h"
#include "game/table_rotater.h"
#include "tests/game/game_fixture.h"

namespace {

using engine::Vector3;

class SceneLook : public game_test::GameFixture {
protected:
    ~SceneLook() override { engine::RenderPipeline::SetBuildHeadless(false); }

    // The level on every entry of the table, played until its board stands and is framed.
    void Play(const LevelData& level) {
        GameAssets::LevelTable()->levelData = std::vector<LevelData>(5, level);
        LoadGameScene();
        StepSeconds(3.f);
        engine::RenderPipeline::SetBuildHeadless(true);
    }

    // Every inner cell special, the rim of tall stacks in front of them.
    static LevelData SpecialBoard() {
        const char* specials[] = {"BOX-3-1/2", "LOCKED-12", "PUPPET-1/2/3", "BOX-10-4", "LOCKED-130", "PUPPET-5"};
        int next = 0;
        return PlainLevel(5, [&](int column, int row) -> std::string {
            const int columns = HexBoardLayout::ColumnCount(5), height = HexBoardLayout::ColumnHeight(5, column);
            if (column == 0 || column == columns - 1 || row == 0 || row == height - 1) return "BORD-6/6/6/6/6/6/6";
            return specials[next++ % 6];
        });
    }

    static std::vector<GridItem*> Cells() {
        std::vector<GridItem*> cells;
        for (const auto& cell : LevelManager::Instance()->Grids())
            if (cell) cells.push_back(cell.get());
        return cells;
    }
};

TEST_F(SceneLook, BorderCellsAndOnlyThemCarryARim) {
    Play(PlainLevel(5));
    int borders = 0;
    for (GridItem* cell : Cells()) {
        SCOPED_TRACE(cell->gameObject().name);
        engine::Transform* rim = cell->transform().Find("Opening/BorderRim");
        ASSERT_NE(rim, nullptr);
        EXPECT_EQ(rim->gameObject().activeInHierarchy(), cell->isBorder);
        borders += cell->isBorder;
    }
    EXPECT_GT(borders, 0);
    EXPECT_LT(borders, static_cast<int>(Cells().size()));
}

TEST_F(SceneLook, SpecialCountsDrawOverTheSceneAndNeverOverANeighbours) {
    Play(SpecialBoard());
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);

    struct Badge {
        const GridItem* cell;
        engine::Canvas* canvas;
        const engine::Text* count;
    };
    std::vector<Badge> badges;
    for (GridItem* cell : Cells())
        for (engine::Canvas* canvas : cell->GetComponentsInChildren<engine::Canvas>())
            for (engine::Text* text : canvas->GetComponentsInChildren<engine::Text>())
                badges.push_back({cell, canvas, text});
    int specials = 0;
    for (GridItem* cell : Cells())
        specials += cell->IsBox || cell->IsLocked || cell->IsPuppet;
    ASSERT_EQ(specials, 6);       // the inner ring of a radius-5 board
    ASSERT_EQ(badges.size(), 6u); // one count each, and nothing else on the board labelled

    for (float turn : {0.f, 30.f, 75.f}) {
        SCOPED_TRACE(turn);
        TableRotater::Instance()->transform().SetRotation(engine::Quaternion::Euler(0.f, turn, 0.f));
        Step(); // the counts turn back to face the player
        const engine::RenderFrame& frame = engine::RenderPipeline::LastFrame();
        const engine::CameraPass* pass = nullptr;
        for (const engine::CameraPass& p : frame.cameras)
            if (p.camera == camera) pass = &p;
        ASSERT_NE(pass, nullptr);
        std::set<const engine::Text*> over, inScene;
        for (uint32_t i = 0; i < pass->overSceneCount; ++i)
            over.insert(frame.commands[pass->firstOverScene + i].text);
        for (uint32_t i = 0; i < pass->transparentCount; ++i)
            inScene.insert(frame.commands[pass->firstTransparent + i].text);
        for (const Badge& badge : badges) {
            EXPECT_TRUE(over.contains(badge.count)) << badge.cell->gameObject().name << " " << badge.count->text;
            EXPECT_FALSE(inScene.contains(badge.count));
        }

        // each badge as the circle it is on screen; neighbours' circles keep apart
        struct Disc {
            float x, y, r;
        };
        std::vector<Disc> discs;
        for (const Badge& badge : badges) {
            const engine::Matrix4x4 m = engine::LocalToWorld(badge.canvas->transform());
            const engine::Rect r = badge.canvas->rectTransform()->rect();
            const Vector3 centre = camera->WorldToScreenPoint(m.MultiplyPoint({r.center().x, r.center().y, 0.f}));
            const Vector3 edge = camera->WorldToScreenPoint(m.MultiplyPoint({r.x + r.width, r.center().y, 0.f}));
            discs.push_back({centre.x, centre.y, std::fabs(edge.x - centre.x)});
        }
        for (size_t a = 0; a < badges.size(); ++a)
            for (size_t b = a + 1; b < badges.size(); ++b) {
                const float apart = std::hypot(discs[a].x - discs[b].x, discs[a].y - discs[b].y);
                EXPECT_GT(apart, discs[a].r + discs[b].r)
                    << badges[a].cell->gameObject().name << " and " << badges[b].cell->gameObject().name;
            }
    }
}

// A piece that shrinks away in a clear bursts into sparks of its colour; one that only shrinks to
// half on its way to the goal counter does not, and neither does one that is still growing in.
TEST_F(SceneLook, APieceShrinkingAwayBurstsOnce) {
    auto burstCount = [] {
        int found = 0;
        for (engine::ParticleSystem* ps : engine::FindObjectsOfType<engine::ParticleSystem>())
            found += ps->gameObject().name == "ClearBurst";
        return found;
    };
    IItemBase* cleared = engine::Instantiate<IItemBase>(BoardPrefabs::Piece(1));
    IItemBase* flown = engine::Instantiate<IItemBase>(BoardPrefabs::Piece(2));
    IItemBase* growing = engine::Instantiate<IItemBase>(BoardPrefabs::Piece(3));
    growing->transform().SetLocalScale(Vector3::zero());
    Step();
    cleared->DestroySelf(0.3f, true);
    engine::Tween::Scale(flown->transform(), Vector3::one() * 0.5f, 0.3f);
    engine::Tween::Scale(growing->transform(), Vector3::one() * 0.3f, 0.3f);
    StepSeconds(0.5f);
    EXPECT_EQ(burstCount(), 1);
    StepSeconds(2.f);
    EXPECT_EQ(burstCount(), 0) << "the sparks go once they are spent";
}

} // namespace
