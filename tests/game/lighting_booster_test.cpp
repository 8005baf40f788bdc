// The lightning booster in the game scene: which cells a strike sequence takes, its rhythm, what
// a strike does to a cell and the goal, and how a sequence ends when its level does.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "tests/game/booster_fixture.h"

namespace {

class LightningBooster : public game_test::BoosterFixture {};

// The first filled, idle cells in board order, up to the set number, struck 0.4 s apart; each is
// emptied at once and blocked until its strike is over; the whole stack counts toward the goal
// (its bottom piece flies there); nothing charges the meter.
TEST_F(LightningBooster, StrikesTheFirstIdleFilledCellsInOrder) {
    StartLevel(2, {.maxTargets = 2});
    Cell(0).Animating = 1; // pieces still hopping in: passed over
    int ends = 0, strikes = 0;

    Booster()
        .Use(
            Meter().firePoint, [&] { ++ends; }, [&] { ++strikes; })
        .Forget();
    EXPECT_EQ(strikes, 1);
    EXPECT_TRUE(Cell(1).IsEmpty()) << "the first target leaves its cell at once";
    EXPECT_TRUE(Cell(1).BlockMatch);
    EXPECT_TRUE(Cell(3).BlockMatch);
    EXPECT_EQ(Cell(3).items.size(), 4u) << "the second waits its turn";

    StepSeconds(0.38f);
    EXPECT_EQ(Cell(3).items.size(), 4u);
    StepSeconds(0.05f);
    EXPECT_EQ(strikes, 2);
    EXPECT_TRUE(Cell(3).IsEmpty());

    StepSeconds(0.8f); // 2 x 0.4 + 0.5 after the start
    EXPECT_EQ(ends, 0);
    StepSeconds(0.1f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(strikes, 2) << "no more than the set number";
    EXPECT_EQ(Cell(0).items.size(), 2u);
    EXPECT_EQ(Cell(7).items.size(), 2u) << "past the limit";

    ASSERT_TRUE(StepUntil([&] { return GoalCounter().LeftCount() == Goal - 5; }, 6.f))
        << "left " << GoalCounter().LeftCount();
    EXPECT_FALSE(Cell(1).BlockMatch);
    EXPECT_FALSE(Cell(3).BlockMatch);
    EXPECT_EQ(Meter().currentCollectCount, 0) << "struck pieces do not charge the meter";
    EXPECT_FALSE(LightingBooster::IsWorking);
}

// A struck stack of four: the top three shrink 187 ms apart (0.1875 s cut to whole ms), top first.
TEST_F(LightningBooster, ShrinksAStruckStackTopFirst) {
    StartLevel(2, {.maxTargets = 1});
    Cell(0).Animating = 1;
    Cell(1).Animating = 1;
    std::vector<engine::Ref<IItemBase>> stack(Cell(3).items.begin(), Cell(3).items.end());
    int exploded = 0;
    LevelEventHandler::OnItemExlode.Add([&](bool normal) {
        EXPECT_FALSE(normal);
        ++exploded;
    });

    Booster().Use(Meter().firePoint, nullptr, nullptr).Forget();
    StepSeconds(0.85f + 0.1f); // the bolt's flight, its stay on the stack, then a bit of the first shrink
    EXPECT_NE(stack[3]->transform().localScale().x, 1.f) << "the top piece shrinks first";
    EXPECT_FLOAT_EQ(stack[2]->transform().localScale().x, 1.f);
    StepSeconds(0.187f);
    EXPECT_NE(stack[2]->transform().localScale().x, 1.f) << "the next starts when the top one is half gone";
    EXPECT_FLOAT_EQ(stack[0]->transform().localScale().x, 1.f) << "the bottom piece flies instead";

    StepSeconds(1.5f);
    EXPECT_EQ(exploded, 3);
    EXPECT_TRUE(stack[3] == nullptr && stack[2] == nullptr && stack[1] == nullptr);
}

// A level end between strikes stops the sequence at once, also when the next level loads right
// away; the cells not struck keep their pieces, and the end callback still comes.
TEST_F(LightningBooster, StopsBetweenStrikesWhenItsLevelEnds) {
    struct Case {
        const char* name;
        bool replay;
    };
    for (const Case c : {Case{"the level ends", false}, Case{"the next level loads at once", true}}) {
        SCOPED_TRACE(c.name);
        Restart();
        built = 0;
        StartLevel(2);
        int ends = 0;
        Booster()
            .Use(
                Meter().firePoint, [&] { ++ends; }, nullptr)
            .Forget();
        engine::Ref<GridItem> second(&Cell(1)), third(&Cell(3));
        StepSeconds(0.2f);
        Level().EndLevel(false);
        if (c.replay) Level().LoadNewLevel(false).Forget();
        StepSeconds(0.22f);
        EXPECT_EQ(ends, 1) << "the end callback waits no longer";
        ASSERT_TRUE(second && third);
        EXPECT_EQ(second->items.size(), 1u);
        EXPECT_EQ(third->items.size(), 4u);
        EXPECT_FALSE(LightingBooster::IsWorking);

        StepSeconds(3.f);
        if (c.replay) {
            EXPECT_EQ(GoalCounter().LeftCount(), Goal) << "the old level's strike counted in the new one";
            EXPECT_EQ(Cell(1).items.size(), 1u);
        }
        EXPECT_FALSE(log.Contains("A task ended with an exception"));
    }
}

} // namespace
