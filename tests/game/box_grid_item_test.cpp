// The box cell: its pieces behind glass, hits from clears of neighbouring runs, the crack on the
// first survived hit, the wait for a still cell, and the release of its pieces, bottom first,
// exactly once.
#include <gtest/gtest.h>

#include "game/objects/box_grid_item.h"
#include "game/objects/grid_item.h"
#include "tests/game/box_lock_puppet_fixture.h"

namespace {

using engine::Ref;
using game_test::Values;

class BoxCell : public game_test::SpecialCellsFixture {
protected:
    BoxGridItem& BoxOf(GridItem& cell) {
        BoxGridItem* box = cell.GetBoxGridItem();
        EXPECT_NE(box, nullptr) << cell.gameObject().name << " has no box";
        return *box;
    }
    static bool Cracked(const BoxGridItem& box) { return box.brokenGlassObject->gameObject().activeSelf(); }
};

TEST_F(BoxCell, HoldsItsPiecesBottomFirstOffTheCellsStack) {
    std::vector<Ref<GridItem>> cells = Build({{"BOX-2-1/2/3"}});
    GridItem& cell = *cells[0];
    BoxGridItem& box = BoxOf(cell);

    EXPECT_TRUE(cell.IsBox);
    EXPECT_EQ(cell.GetItemValue, 301);
    EXPECT_TRUE(cell.IsEmpty());
    EXPECT_EQ(Values(box.Items()), (std::vector<int>{1, 2, 3}));
    for (size_t i = 0; i < box.Items().size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(box.Items()[i]->transform().parent(), &box.transform());
        EXPECT_NEAR(box.Items()[i]->transform().localPosition().y, 0.195f * static_cast<float>(i), 1e-5f);
    }
    EXPECT_EQ(box.text->text, "2");
}

// Each hit shows the points left; the glass cracks on the first hit the box survives, once; the
// last hit releases the pieces.
TEST_F(BoxCell, HitsCountDownAndCrackOnce) {
    struct Case {
        int health;
        std::vector<const char*> texts; // after each hit
        std::vector<bool> cracked;      // after each hit
    };
    const Case cases[] = {
        {3, {"2", "1", "0"}, {true, true, true}},
        {1, {"0"}, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        std::vector<Ref<GridItem>> cells = Build({{"BOX-" + std::to_string(c.health) + "-4/5"}});
        GridItem& cell = *cells[0];
        BoxGridItem& box = BoxOf(cell);
        const Ref<engine::ParticleSystem> crackEffect = box.glassParticle;

        for (size_t hit = 0; hit < c.texts.size(); ++hit) {
            SCOPED_TRACE(hit);
            box.Damage().Forget(); // the visible part of a hit happens at once
            EXPECT_EQ(box.text->text, c.texts[hit]);
            EXPECT_EQ(Cracked(box), c.cracked[hit]);
            if (hit + 1 < c.texts.size()) {
                Step(2);
                EXPECT_TRUE(cell.IsBox) << "broke with points left";
            }
        }
        EXPECT_EQ(crackEffect->transform().parent() == nullptr, c.cracked.front())
            << "the crack effect leaves the box when it plays";

        Step(2);
        EXPECT_FALSE(cell.IsBox);
        EXPECT_EQ(Values(cell.items), (std::vector<int>{4, 5}));
        EXPECT_EQ(cell.GetItemValue, 5);
        Step();
        EXPECT_EQ(cell.GetBoxGridItem(), nullptr) << "the box object is gone";
        Clear(cells);
    }
}

// A clear that also breaks the box lets the pieces still landing in its cell arrive first.
TEST_F(BoxCell, OpensOnlyOnceItsCellIsStill) {
    std::vector<Ref<GridItem>> cells = Build({{"BOX-1-2"}});
    GridItem& cell = *cells[0];
    cell.Animating = 1;
    BoxOf(cell).Damage().Forget();

    StepSeconds(1.f);
    EXPECT_TRUE(cell.IsBox);
    EXPECT_EQ(cell.GetItemValue, 301);

    cell.Animating = 0;
    Step(2);
    EXPECT_FALSE(cell.IsBox);
    EXPECT_EQ(Values(cell.items), (std::vector<int>{2}));
}

// Two hits that both wait for the still cell while the points reach zero: the pieces go into the
// cell once, not twice.
TEST_F(BoxCell, BreaksOnceWhenTwoHitsSeeZero) {
    std::vector<Ref<GridItem>> cells = Build({{"BOX-2-1/2/3"}});
    GridItem& cell = *cells[0];
    BoxGridItem& box = BoxOf(cell);
    cell.Animating = 1; // both hits wait here
    box.Damage().Forget();
    box.Damage().Forget();
    box.Damage().Forget(); // past zero: nothing
    Step(3);
    EXPECT_EQ(box.boxHealth, 0);
    EXPECT_EQ(box.text->text, "0");

    cell.Animating = 0;
    Step(3);
    EXPECT_EQ(Values(cell.items), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(cell.GetItemValue, 3);
    for (const auto& piece : cell.items)
        EXPECT_EQ(piece->transform().parent(), &cell.transform());
}

// Merge clears next to the box are what hit it: two clears of ten break a box of two points, and
// the released stack stays a plain stack that plays like any other.
TEST_F(BoxCell, NeighbouringClearsBreakIt) {
    // the box touches both merging cells, so it is next to the clear whichever way the run goes
    std::vector<Ref<GridItem>> cells = Build({{"1/1/1/1/1", "1/1/1/1/1", "0"}, {"BOX-2-3/3/4"}});
    GridItem& box = *cells[3];

    cells[0]->CheckMatch(true).Forget();
    ASSERT_TRUE(StepUntil([&] { return BoxOf(box).boxHealth == 1; }, 5.f)) << "the first clear did not hit the box";
    EXPECT_TRUE(box.IsBox);
    EXPECT_TRUE(Cracked(BoxOf(box)));

    StepSeconds(2.f); // the clear's shrink and pause
    for (int i = 0; i < 5; ++i) {
        AddPiece(*cells[0], 2);
        AddPiece(*cells[1], 2);
    }
    cells[1]->CheckMatch(true).Forget();
    ASSERT_TRUE(StepUntil([&] { return !box.IsBox; }, 5.f)) << "the second clear did not break the box";
    EXPECT_EQ(Values(box.items), (std::vector<int>{3, 3, 4}));
    EXPECT_EQ(box.GetItemValue, 4);

    StepSeconds(2.f);
    EXPECT_EQ(Values(box.items), (std::vector<int>{3, 3, 4})) << "nothing around it to merge with";
}

} // namespace
