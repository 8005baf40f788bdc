// Piece hops and shrinks on the real templates: a run hops top piece first, 100 ms apart, and
// lands upside down; a shrink raises OnItemExlode once; destroying a piece ends its waits; a
// joker shows a colour once, and keeps its look while it still holds 9.
#include <gtest/gtest.h>

#include <vector>

#include "engine/game_object.h"
#include "engine/quaternion.h"
#include "game/objects/grid_item.h"
#include "game/objects/joker_item.h"
#include "game/objects/normal_item.h"
#include "game/tween_extensions.h"
#include "tests/game/game_fixture.h"

namespace {

using engine::Vector3;

class Pieces : public game_test::GameFixture {
protected:
    // Two neighbouring cells: a stack of three (top first) and an empty one.
    void SetUp() override {
        GameAssets::LevelTable()->levelData = {
            PlainLevel(4, [](int c, int i) { return c == 1 && i == 1 ? std::string("1/1/1") : std::string("0"); })};
        LoadGameScene();
        StepSeconds(1.5f);
        const auto& grids = LevelManager::Instance()->Grids();
        from = grids[4].get(); // column 1, row 1
        to = grids[5].get();   // column 1, row 2
        ASSERT_EQ(from->items.size(), 3u);
        engine::Haptics::ClearPlayed();
        log.Clear();
    }

    GridItem* from = nullptr;
    GridItem* to = nullptr;
};

TEST(HopArc, LiftsAlongTheUpVector) {
    struct Case {
        float t;
        Vector3 up, expected;
    };
    const Case cases[] = {
        {0.5f, {0, 1, 0}, {1.f, 0.75f, 0.f}},     {0.5f, {0, 0, 0}, {1.f, 0.f, 0.f}},   // no up: the straight line
        {0.25f, {0, 1, 0}, {0.5f, 0.5625f, 0.f}}, {0.5f, {0, 3, 0}, {1.f, 0.75f, 0.f}}, // the up vector is normalised
        {1.2f, {0, 1, 0}, {2.4f, -0.72f, 0.f}}, // an overshooting ease dips past the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        Vector3 p = TweenExtensions::CalcJumpVector({0, 0, 0}, {2, 0, 0}, c.t, c.up, 0.75f);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-5f);
    }
}

TEST_F(Pieces, ARunHopsTopFirstAndLandsUpsideDown) {
    std::vector<IItemBase*> run;
    from->GetSameTopItems(run);
    from->RemoveItem(run);
    engine::Task<> hop = TweenExtensions::DOJump(run, to, false);

    // each hop counts into the target until it lands: launched 0.1 s apart, landing 0.5 s later
    struct Sample {
        float at;
        int animating;
    };
    const Sample timeline[] = {{0.05f, 1}, {0.15f, 2}, {0.25f, 3}, {0.58f, 2}, {0.68f, 1}, {0.78f, 0}};
    float now = 0.f;
    for (const Sample& s : timeline) {
        SCOPED_TRACE(s.at);
        StepSeconds(s.at - now);
        now = s.at;
        EXPECT_EQ(to->Animating, s.animating);
    }
    EXPECT_TRUE(hop.IsCompleted());

    // the run's top piece lands first, so it ends lowest
    ASSERT_EQ(to->items.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(to->items[k].Is(run[k]));
        EXPECT_NEAR(run[k]->transform().localPosition().y, 0.195f * k, 1e-5f);
        EXPECT_EQ(run[k]->transform().parent(), &to->transform());
        EXPECT_EQ(run[k]->transform().localRotation(), engine::Quaternion::identity());
    }
    EXPECT_TRUE(from->IsEmpty());
    EXPECT_EQ(from->GetItemValue, -1);
    EXPECT_EQ(to->GetItemValue, 1);
    EXPECT_EQ(log.Count("?2"), 3);
    EXPECT_EQ(log.Count("?") - log.Count("?2"), 3);
}

TEST_F(Pieces, TheFirstHopsOfAChainTakeLonger) {
    IItemBase* top = from->items.back().get();
    from->RemoveItem(top);
    engine::Task<> hop = TweenExtensions::DOJump(std::vector<IItemBase*>{top}, to, true);
    EXPECT_EQ(to->Animating, 1); // a run of one starts at once
    StepSeconds(0.7f);
    EXPECT_EQ(to->Animating, 1);
    StepSeconds(0.1f);
    EXPECT_EQ(to->Animating, 0);
    EXPECT_TRUE(hop.IsCompleted());
}

TEST_F(Pieces, AShrinkRaisesItsExplosionOnce) {
    std::vector<bool> explosions;
    LevelEventHandler::OnItemExlode.Add([&explosions](bool normal) { explosions.push_back(normal); });
    engine::Ref<IItemBase> piece = from->items.back();
    from->RemoveItem(piece.get());

    EXPECT_FLOAT_EQ(piece->DestroySelf(0.3f, false), 0.15f);
    StepSeconds(0.25f);
    EXPECT_TRUE(explosions.empty());
    StepSeconds(0.1f);
    ASSERT_EQ(explosions, std::vector<bool>{false});
    EXPECT_FALSE(piece);
    ASSERT_EQ(engine::Haptics::Played().size(), 1u);
    EXPECT_EQ(engine::Haptics::Played()[0].preset, engine::HapticPreset::RigidImpact);
    StepSeconds(0.5f);
    EXPECT_EQ(explosions.size(), 1u);
}

TEST_F(Pieces, DestroyingAPieceEndsItsWaits) {
    engine::Ref<IItemBase> piece = from->items.back();
    from->RemoveItem(piece.get());
    engine::Task<> hop = TweenExtensions::DOJump(std::vector<IItemBase*>{piece.get()}, to, false);
    StepSeconds(0.2f);
    engine::Destroy(&piece->gameObject());
    Step(2);
    EXPECT_TRUE(hop.IsCompleted());
    EXPECT_EQ(to->Animating, 1); // unsettled: the cell goes with its board

    // a shrink that had begun never reports
    int explosions = 0;
    LevelEventHandler::OnItemExlode.Add([&explosions](bool) { ++explosions; });
    IItemBase* other = from->items.back().get();
    other->DestroySelf(0.3f, true);
    engine::Destroy(&other->gameObject());
    StepSeconds(0.5f);
    EXPECT_EQ(explosions, 0);
}

TEST_F(Pieces, AJokerShowsItsColourOnce) {
    struct Case {
        int value;
        bool coloured;
    };
    for (Case c : {Case{3, true}, Case{9, false}}) {
        SCOPED_TRACE(c.value);
        JokerItem* joker = LevelManager::Instance()->itemParameters->GetJokerItem();
        auto before = joker->renderer->material();
        joker->Value = c.value;
        engine::Task<> convert = joker->Convert();
        EXPECT_TRUE(joker->JokerConverting);
        if (c.coloured)
            EXPECT_EQ(joker->renderer->material(), joker->normalMaterials[c.value - 1].get());
        else
            EXPECT_EQ(joker->renderer->material(), before);
        StepSeconds(0.55f);
        EXPECT_FALSE(joker->JokerConverting);
        EXPECT_TRUE(convert.IsCompleted());

        joker->Value = 5;
        joker->Convert().Forget(); // once only
        EXPECT_FALSE(joker->JokerConverting);
    }

    // destroyed during its show, the joker's wait ends with it
    JokerItem* joker = LevelManager::Instance()->itemParameters->GetJokerItem();
    joker->Value = 2;
    engine::Task<> convert = joker->Convert();
    engine::Destroy(&joker->gameObject());
    Step(2);
    EXPECT_TRUE(convert.IsCompleted());
}

} // namespace
