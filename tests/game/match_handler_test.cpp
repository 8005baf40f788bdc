// Merge chains on small boards with a fixed step: runs travelling along the route, clears of ten
// or more, the goal flight, re-matching, jokers, and when the action ends.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <fmt/format.h>

#include "engine/task.h"
#include "game/match_handler.h"
#include "game/params/level_data.h"
#include "tests/game/board_fixture.h"

namespace game_test {
namespace {

std::vector<int> Ones(int n, std::vector<int> below = {}) {
    below.insert(below.end(), n, 1);
    return below;
}

std::string Code(const std::vector<int>& bottomFirst) {
    std::string code;
    for (auto it = bottomFirst.rbegin(); it != bottomFirst.rend(); ++it) {
        if (!code.empty()) code += '/';
        code += std::to_string(*it);
    }
    return code;
}

class MatchChain : public BoardFixture {
protected:
    MatchChain() {
        LevelData goalOf100;
        goalOf100.targetCount = 100;
        flights->Init(goalOf100);
        LevelEventHandler::OnItemExlode.Add([this](bool merged) { explosions += merged ? 1 : 0; });
    }

    // Runs the chain from `start` to its end and a few seconds on, for the goal flight.
    void RunChain(GridItem& start) {
        engine::Task<> chain = MatchHandler::Match(&start);
        ASSERT_TRUE(StepUntil([&] { return chain.IsCompleted(); }, Seconds(20)));
        Step(Seconds(5));
    }

    int explosions = 0;
};

struct ClearCase {
    const char* name;
    std::vector<std::vector<int>> stacks; // bottom first, in a line; the route runs left to right
    std::vector<std::vector<int>> after;
    int cleared;
};

const ClearCase ClearCases[] = {
    {"runs of 4, 3 and 3 gather into ten on the last cell, which clears",
     {Ones(4, {2}), Ones(3), Ones(3)},
     {{2}, {}, {}},
     10},
    {"a run of nine stays", {Ones(5, {2}), Ones(4)}, {{2}, Ones(9)}, 0},
    {"exactly ten clears", {Ones(6, {2}), Ones(4)}, {{2}, {}}, 10},
    {"ten before the last cell is carried on, and all eleven clear", {Ones(10, {2}), Ones(1)}, {{2}, {}}, 11},
};

TEST_F(MatchChain, GathersRunsAndClearsTenOrMoreOnTheLastCell) {
    for (const ClearCase& c : ClearCases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> row;
        for (const auto& stack : c.stacks)
            row.push_back(Code(stack));
        Board board = MakeBoard({row});
        const int leftBefore = goal->LeftCount();
        const int explodedBefore = explosions;

        RunChain(board[1]); // a landing in the middle: the mixed end gives first

        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(Stack(board[i]), c.after[i]) << "cell " << i;
        // every cleared piece but the lowest shrinks; the lowest flies and counts for all
        EXPECT_EQ(explosions - explodedBefore, c.cleared ? c.cleared - 1 : 0);
        EXPECT_EQ(leftBefore - goal->LeftCount(), c.cleared);
        EXPECT_EQ(goal->counterText->text, fmt::format("{} / 100", 100 - goal->LeftCount()));
        for (const auto& cell : board.cells)
            engine::Destroy(&cell->gameObject());
        Step();
    }
}

// A piece whose joker conversion is still showing when its turn in a clear comes waits 250 ms,
// once, before it shrinks; the others go 75 ms apart as ever, and the lowest piece, which flies
// instead of shrinking, never waits. Six ones hop onto four and the ten clear on the last cell;
// each case is timed against the same clear with nothing converting, on the frame clock.
TEST_F(MatchChain, AConvertingPieceWaitsAQuarterSecondBeforeItShrinks) {
    struct Case {
        const char* name;
        std::function<void(Board&)> mark; // sets JokerConverting on pieces before the chain
        std::vector<int> waits;           // by the run's pieces, topmost first: 250 ms waits before it goes
    };
    const Case cases[] = {
        {"nothing converting", [](Board&) {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"the top piece of the last cell's own four",
         [](Board& b) { b[1].items[3]->JokerConverting = true; },
         {0, 0, 0, 0, 0, 0, 1, 1, 1, 1}},
        {"two of them, each waiting once",
         [](Board& b) {
             b[1].items[3]->JokerConverting = true;
             b[1].items[1]->JokerConverting = true;
         },
         {0, 0, 0, 0, 0, 0, 1, 1, 2, 2}},
        {"the lowest piece, which flies",
         [](Board& b) { b[1].items[0]->JokerConverting = true; },
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"every hopped piece, the first to go among them",
         [](Board& b) {
             for (size_t k = 1; k < b[0].items.size(); ++k)
                 b[0].items[k]->JokerConverting = true;
         },
         {1, 2, 3, 4, 5, 6, 6, 6, 6, 6}},
    };

    std::vector<int> plain; // frames from the clear to each piece's start, nothing converting
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board = MakeBoard({{Code(Ones(6, {2})), Code(Ones(4))}});
        c.mark(board);
        GridItem& last = board[1];
        engine::Task<> chain = MatchHandler::Match(&last);

        // the run as it stood on the last cell, topmost first, and the frame it left the cell
        std::vector<Ref<IItemBase>> run;
        int cleared = -1;
        // frames after the clear: a shrink (whose ease may swell the piece first), or the lowest
        // piece's flight, which starts with a shrink to half
        std::vector<int> starts;
        for (int frame = 0; frame < Seconds(10); ++frame) {
            if (cleared < 0 && last.items.size() == 10) run.assign(last.items.rbegin(), last.items.rend());
            Step();
            if (cleared < 0 && !run.empty() && last.items.empty()) {
                cleared = frame;
                starts.assign(run.size(), -1);
            }
            for (size_t j = 0; j < starts.size(); ++j)
                if (starts[j] < 0 && run[j] && std::fabs(run[j]->transform().localScale().x - 1.f) > 1e-3f)
                    starts[j] = frame - cleared;
        }
        ASSERT_TRUE(chain.IsCompleted());
        ASSERT_GE(cleared, 0) << "the ten never cleared";
        ASSERT_EQ(starts.size(), c.waits.size());
        for (size_t j = 0; j < starts.size(); ++j)
            ASSERT_GE(starts[j], 0) << "piece " << j << " never went";

        if (plain.empty()) {
            plain = starts;
            EXPECT_LE(plain[0], 1) << "the first shrink begins with the clear";
            for (size_t j = 0; j + 1 < plain.size(); ++j) {
                const float gap = static_cast<float>(plain[j + 1] - plain[j]) * Dt;
                EXPECT_GE(gap, 0.075f - 1e-4f) << "piece " << j + 1 << " went before the last was half gone";
                EXPECT_LE(gap, 0.075f + Dt + 1e-4f) << "piece " << j + 1;
            }
        }
        for (size_t j = 0; j < starts.size(); ++j) {
            SCOPED_TRACE(fmt::format("piece {} of the run", j));
            const float waited = static_cast<float>(starts[j] - plain[j]) * Dt;
            const float rule = 0.25f * static_cast<float>(c.waits[j]);
            EXPECT_GE(waited, rule - 1e-4f) << "went early";
            EXPECT_LE(waited, rule + static_cast<float>(c.waits[j]) * Dt + 1e-4f) << "waited longer than needed";
        }
        for (const auto& cell : board.cells)
            engine::Destroy(&cell->gameObject());
        Step(Seconds(5)); // the flight lands
    }
}

TEST_F(MatchChain, NothingMovesWhilePlayIsStopped) {
    Board board = MakeBoard({{Code(Ones(4, {2})), "1/1/1", "1/1/1"}});
    LevelManager::CanPlay = false;
    RunChain(board[1]);
    EXPECT_EQ(Stack(board[0]), Ones(4, {2}));
    EXPECT_EQ(Stack(board[2]), Ones(3));
}

// A gives its ones to B and is left with a 2 beside D's 2s: that merge runs to its end before
// the ones go on from B to C.
TEST_F(MatchChain, ACellLeftWithAnotherColourIsMatchedAgainFirst) {
    Board board = MakeBoard({{"1/1/2", "1", "1"}, {"2/2"}});
    GridItem &a = board[0], &c = board[2], &d = board[3];
    int twosDone = -1, onesArrived = -1;
    engine::Task<> chain = MatchHandler::Match(&a);
    for (int frame = 0; frame < Seconds(20) && !chain.IsCompleted(); ++frame) {
        Step();
        if (twosDone < 0 && Stack(a) == std::vector<int>{2, 2, 2} && a.Animating == 0) twosDone = frame;
        if (onesArrived < 0 && c.items.size() > 1) onesArrived = frame;
    }
    ASSERT_TRUE(chain.IsCompleted());
    EXPECT_EQ(Stack(a), (std::vector<int>{2, 2, 2}));
    EXPECT_TRUE(d.items.empty());
    EXPECT_EQ(Stack(c), Ones(4));
    ASSERT_GE(twosDone, 0);
    EXPECT_LT(twosDone, onesArrived);
}

struct JokerChainCase {
    const char* name;
    std::vector<std::vector<std::string>> rows;
    std::vector<std::vector<int>> after;
};

const JokerChainCase JokerChainCases[] = {
    {"a run landing on a joker turns it into the run's colour", {{"1/1/2", "9/3"}}, {{2}, {3, 1, 1, 1}}},
    {"a joker uncovered under the run takes the next cell's colour and follows it",
     {{"1/9/2", "1/1"}},
     {{2}, {1, 1, 1, 1}}},
    // A's uncovered joker sits next to a joker: it copies the fullest coloured neighbour, N's 5s
    {"a joker uncovered next to a joker copies its surroundings",
     {{"1/9/2", "9"}, {"5/5/5"}},
     {{2}, {9, 1}, {5, 5, 5, 5}}},
};

TEST_F(MatchChain, JokersTakeTheirColourOnTheWay) {
    for (const JokerChainCase& c : JokerChainCases) {
        SCOPED_TRACE(c.name);
        Board board = MakeBoard(c.rows);
        RunChain(board[0]);
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(Stack(board[i]), c.after[i]) << "cell " << i;
        for (const auto& cell : board.cells)
            engine::Destroy(&cell->gameObject());
        Step();
    }
}

struct ConvertCase {
    const char* name;
    std::vector<std::vector<std::string>> rows; // cell 0 is converted; cells 1 and 2 touch it
    std::vector<int> after;
    bool stillJokers = false;
};

const ConvertCase ConvertCases[] = {
    {"the fullest neighbour's topmost colour", {{"9", "4/4/4"}, {"9/7/7/7/7"}}, {7}},
    {"equal neighbours: the one the query meets first", {{"9", "4/4/4"}, {"6/6/6"}}, {4}},
    {"no coloured neighbour: the cell's own lowest colour", {{"9/9/3/2", "9/9"}, {"0"}}, {2, 3, 2, 2}},
    {"only jokers anywhere: they stay jokers", {{"9/9", "9"}, {"0"}}, {9, 9}, true},
};

TEST_F(MatchChain, AJokerWithoutAValueCopiesItsSurroundings) {
    for (const ConvertCase& c : ConvertCases) {
        SCOPED_TRACE(c.name);
        Board board = MakeBoard(c.rows);
        log.Clear();
        MatchHandler::JokerConvert(&board[0], -1);
        EXPECT_TRUE(log.Contains("JokerConvert target value is -1"));
        EXPECT_EQ(Stack(board[0]), c.after);
        EXPECT_EQ(board[0].GetItemValue, c.after.back());
        EXPECT_EQ(board[0].items.back()->itemType, c.stillJokers ? ItemType::Joker : ItemType::Normal);
        for (const auto& cell : board.cells)
            engine::Destroy(&cell->gameObject());
        Step();
    }
}

// The fail check and the puppet cells act on OnActionEnd: it must wait for the whole chain,
// nested chains and the pause after a clear included.
TEST_F(MatchChain, TheActionEndsOnlyAfterTheChainAndItsPause) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> rows;
        size_t landing;
    };
    const Case cases[] = {
        {"a clear", {{Code(Ones(4, {2})), "1/1/1", "1/1/1"}}, 1},
        {"a nested chain", {{"1/1/2", "1", "1"}, {"2/2"}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board = MakeBoard(c.rows);
        auto stacks = [&] {
            std::vector<std::vector<int>> now;
            for (const auto& cell : board.cells)
                now.push_back(Stack(*cell));
            return now;
        };
        int frame = 0, ended = -1, lastChange = -1; // frames by the step they happened in
        const int id = LevelEventHandler::OnActionEnd.Add([&] { ended = frame; });
        board[c.landing].CheckMatch(true).Forget();
        for (auto seen = stacks(); frame < Seconds(20) && ended < 0; ++frame) {
            Step();
            if (stacks() != seen) lastChange = frame;
            seen = stacks();
        }
        LevelEventHandler::OnActionEnd.Remove(id);
        ASSERT_GE(ended, 0);
        if (c.landing == 1) {
            EXPECT_GE(ended - lastChange, Seconds(1.f)) << "the second after a clear";
        }
        EXPECT_GT(ended, lastChange);
        for (const auto& cell : board.cells)
            engine::Destroy(&cell->gameObject());
        Step(Seconds(5));
    }
}

// Another chain can empty a route cell between the search and its step. Next to a joker the step
// then has no run to take a colour from: it converts and moves nothing.
TEST_F(MatchChain, AStepWithAnEmptiedCellNextToAJokerDoesNothing) {
    Board board = MakeBoard({{"1/2", "9"}});
    GridItem &a = board[0], &joker = board[1];
    engine::Task<> chain = MatchHandler::Match(&a); // the route A to the joker is found at once
    Empty(a);

    ASSERT_TRUE(StepUntil([&] { return chain.IsCompleted(); }, Seconds(5)));
    EXPECT_FALSE(chain.IsFaulted());
    EXPECT_EQ(Stack(joker), (std::vector<int>{9}));
    EXPECT_EQ(joker.items.back()->itemType, ItemType::Joker);
    EXPECT_FALSE(log.ContainsError(""));
}

// A new board destroys the old one while its chains may still be waiting: they end quietly.
TEST_F(MatchChain, AChainOnATornDownBoardEndsQuietly) {
    Board board = MakeBoard({{Code(Ones(4, {2})), "1/1/1", "1/1/1"}});
    engine::Task<> chain = MatchHandler::Match(&board[1]);
    ASSERT_TRUE(StepUntil([&] { return board[2].items.empty(); }, Seconds(10))); // the clear's pause
    for (const auto& cell : board.cells)
        engine::Destroy(&cell->gameObject());
    ASSERT_TRUE(StepUntil([&] { return chain.IsCompleted(); }, Seconds(5)));
    EXPECT_FALSE(chain.IsFaulted());
    Step(Seconds(3));
    EXPECT_FALSE(log.ContainsError(""));
}

} // namespace
} // namespace game_test
