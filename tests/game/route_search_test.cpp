// The merge route found over frames: a search that does not fit a frame's step budget goes on in
// the next frames while the game runs, the merge waiting for its route; the route is the one the
// plain exhaustive search finds; searches end in the order they began; one whose level ended is
// dropped; a cell emptied meanwhile is passed over; a search that fits costs no frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/fiber.h"
#include "engine/input.h"
#include "engine/task.h"
#include "engine/time.h"
#include "game/dfsai.h"
#include "game/grid_helper.h"
#include "game/match_handler.h"
#include "game/route_search_queue.h"
#include "tests/engine/input_script.h"
#include "tests/game/board_fixture.h"
#include "tests/game/route_boards.h"

namespace game_test {
namespace {

// Boards the benchmark's hunts found slow (thousands of search steps) on which the plain search
// still ends: colour 1 nearly everywhere, jokers, busy and closed cells.
const char* const SlowCodes[] = {
    "6:6:1,1,9,0,1,1,1,!,1/4,1/3,1/4,1/2,1/4,~1,0,1,1,1/3,9,~1,9,1/3,9,0,1,1,1,~1,1/3,~1,9,1/4,9,~1,~1,~1",
    "7:33:1/3,~1,~1,1,1,1/4,3,!,1,~1,4,1,1/3,1,1,9,1/1,!,4,1,!,1,1,1,1,~1,1,1,1,1/3,1,0,1/4,1,1,9",
};

route_boards::CodedBoard Coded(const char* code) {
    std::optional<route_boards::CodedBoard> coded = route_boards::FromCode(code);
    EXPECT_TRUE(coded.has_value()) << code;
    return coded.value_or(route_boards::CodedBoard{route_boards::Board::Hex(2), 0});
}

// The steps the search takes on a board, counted as the frame budget counts them.
int64_t SearchSteps(const route_boards::CodedBoard& coded) {
    const DFSAI::Graph graph = coded.board.Snapshot(coded.start);
    engine::Fiber fiber([&] { (void)DFSAI::FindLongestRoute(graph); });
    fiber.Resume();
    return fiber.StepsTaken();
}

// What the plain exhaustive search finds, as cell indices: the route and the first longest paths.
struct Plain {
    std::vector<size_t> route;
    std::vector<std::vector<size_t>> paths; // the first three
};

// Empty when it has not ended within `budget` steps.
std::optional<Plain> PlainSearch(const route_boards::CodedBoard& coded, int64_t budget = INT64_MAX) {
    std::vector<int> cellOf;
    const DFSAI::Graph graph = coded.board.Snapshot(coded.start, &cellOf);
    route_boards::PlainSearch plain(graph, budget);
    const std::optional<std::vector<int>> route = plain.Route();
    if (!route) return std::nullopt;
    auto cells = [&](const std::vector<int>& nodes) {
        std::vector<size_t> out;
        for (int node : nodes)
            out.push_back(static_cast<size_t>(cellOf[node]));
        return out;
    };
    Plain out;
    out.route = cells(*route);
    for (size_t i = 0; i < plain.Paths().size() && i < 3; ++i)
        out.paths.push_back(cells(plain.Paths()[i]));
    return out;
}

engine::Task<> Record(GridItem* cell, char name, std::string& ended, std::vector<Ref<GridItem>>& route) {
    route = co_await GridHelper::GetAllMatchAsync(cell);
    ended += name;
}

// Counts its frames and the presses it sees.
class FrameWatcher : public engine::Component {
public:
    int updates = 0;
    int presses = 0;

protected:
    void Update() override {
        ++updates;
        if (engine::Input::GetMouseButtonDown(0)) ++presses;
    }
};

class RouteOverFrames : public BoardFixture {
protected:
    RouteOverFrames() {
        LevelEventHandler::OnActionEnd.Add([this] { ++actionEnds; });
    }
    ~RouteOverFrames() override { RouteSearchQueue::StepBudget = RouteSearchQueue::DefaultStepBudget; }

    // Real cells where the model has them, in its creation order, so that their neighbour queries
    // list each other in the model's order.
    Board MakeModelBoard(const route_boards::Board& model, Vector3 origin = {}) {
        const std::string code = route_boards::Code(model, 0);
        std::string cells = code.substr(code.find(':', code.find(':') + 1) + 1);
        Board board;
        for (size_t i = 0; i < model.cells.size(); ++i) {
            const size_t end = std::min(cells.find(','), cells.size());
            const Vector3 at = origin + Vector3{model.cells[i].x, 0.f, model.cells[i].z};
            board.cells.emplace_back(MakeCell(cells.substr(0, end), at));
            cells.erase(0, end + 1);
        }
        return board;
    }

    static std::vector<std::vector<int>> Stacks(const Board& board) {
        std::vector<std::vector<int>> stacks;
        for (const auto& cell : board.cells)
            stacks.push_back(Stack(*cell));
        return stacks;
    }

    // The next case's board meets none of these cells.
    void Clear(std::initializer_list<const Board*> boards) {
        for (const Board* board : boards)
            for (const auto& cell : board->cells)
                engine::Destroy(&cell->gameObject());
        Step();
    }

    static std::vector<std::vector<size_t>> KeptPaths(const Board& board) {
        std::vector<std::vector<size_t>> paths;
        for (const DFSAI::Path& path : DFSAI::Paths)
            paths.push_back(board.Indices(path.Items));
        return paths;
    }

    FrameWatcher* watcher = GameObject::Create("Watcher")->AddComponent<FrameWatcher>();
    int actionEnds = 0;
};

// A merge on a slow board with a budget far below its search: every frame goes on (updates, input)
// while the merge waits, the search takes exactly as many frames as its steps need, and the route
// and longest paths it finds are the plain search's; then the run leaves the route's first cell.
TEST_F(RouteOverFrames, AMergeOnASlowBoardWaitsForItsRouteWhileTheFramesGoOn) {
    const route_boards::CodedBoard coded = Coded(SlowCodes[0]);
    const std::optional<Plain> plain = PlainSearch(coded);
    ASSERT_TRUE(plain.has_value());
    ASSERT_GE(plain->route.size(), 10u);
    const int64_t steps = SearchSteps(coded);
    const int64_t budget = 40;
    ASSERT_GT(steps, 20 * budget) << "not a slow board";
    RouteSearchQueue::StepBudget = budget;

    Board board = MakeModelBoard(coded.board);
    const std::vector<std::vector<int>> before = Stacks(board);
    engine::test::InputScript input({100.f, 100.f});

    engine::Task<> merge = board[static_cast<size_t>(coded.start)].CheckMatch(true);
    int frames = 0;
    while (RouteSearchQueue::PendingCount() > 0) {
        ASSERT_LT(frames, 10 * steps / budget) << "the search never ends";
        const int updates = watcher->updates;
        if (frames == 3) input.Press();
        if (frames == 4) input.Release();
        Step();
        ++frames;
        EXPECT_EQ(watcher->updates, updates + 1);
        if (RouteSearchQueue::PendingCount() > 0) {
            ASSERT_EQ(Stacks(board), before) << "moved before its route";
        }
    }
    // the first slice runs in the call, each frame after it one budget's worth
    EXPECT_EQ(frames, (steps + budget - 1) / budget - 1);
    EXPECT_EQ(watcher->presses, 1);
    EXPECT_EQ(KeptPaths(board), plain->paths);
    EXPECT_FALSE(merge.IsCompleted());
    EXPECT_EQ(actionEnds, 0);

    // the chain's first step takes the route's first cell's run to its second cell
    const size_t first = plain->route[0], second = plain->route[1];
    ASSERT_TRUE(StepUntil([&] { return Stacks(board) != before; }, Seconds(1)));
    for (size_t i = 0; i < board.cells.size(); ++i)
        if (i != first && i != second) {
            EXPECT_EQ(Stack(board[i]), before[i]) << "cell " << i;
        }
    EXPECT_LT(Stack(board[first]).size(), before[first].size());
}

// Whatever the budget, the route found over frames is the one the plain search finds, and the
// one the synchronous search finds; the longest paths kept are the first three in its order.
TEST_F(RouteOverFrames, ARouteFoundOverFramesIsTheOneFoundAtOnce) {
    std::vector<route_boards::CodedBoard> boards = {Coded(SlowCodes[0]), Coded(SlowCodes[1])};
    std::vector<Plain> plains = {*PlainSearch(boards[0]), *PlainSearch(boards[1])};
    // and dense random boards of two colours whose searches take a few hundred steps
    std::mt19937 rng(5);
    for (int attempt = 0; boards.size() < 6 && attempt < 2000; ++attempt) {
        route_boards::RandomBoard random = route_boards::MakeRandomBoard(rng, 5 + attempt % 3, 2, 0.6);
        if (random.start < 0) continue;
        const route_boards::CodedBoard coded{random.board, random.start};
        if (SearchSteps(coded) < 150) continue;
        if (std::optional<Plain> plain = PlainSearch(coded, 200'000)) {
            boards.push_back(coded);
            plains.push_back(*plain);
        }
    }
    ASSERT_EQ(boards.size(), 6u);
    const int64_t budgets[] = {3, 97, 1000, RouteSearchQueue::DefaultStepBudget};
    for (size_t b = 0; b < boards.size(); ++b) {
        const Plain& plain = plains[b];
        const int64_t steps = SearchSteps(boards[b]);
        for (int64_t budget : budgets) {
            if (steps / budget > 300) continue; // more frames would show nothing more
            SCOPED_TRACE("board " + std::to_string(b) + ", budget " + std::to_string(budget));
            RouteSearchQueue::StepBudget = budget;
            Board board = MakeModelBoard(boards[b].board);
            GridItem& start = board[static_cast<size_t>(boards[b].start)];
            std::string ended;
            std::vector<Ref<GridItem>> route;
            engine::Task<> search = Record(&start, 'r', ended, route);
            ASSERT_TRUE(StepUntil([&] { return !ended.empty(); }, static_cast<int>(steps / budget) + 2));
            EXPECT_EQ(board.Indices(route), plain.route);
            EXPECT_EQ(KeptPaths(board), plain.paths);
            EXPECT_EQ(board.Indices(GridHelper::GetAllMatch(&start)), plain.route);
            Clear({&board});
        }
    }
}

// A short search asked for behind a long one waits for it, though alone it would fit: routes come
// in the order they were asked for. Once nothing waits, a short search ends in the call again.
TEST_F(RouteOverFrames, SearchesEndInTheOrderTheyStarted) {
    const route_boards::CodedBoard slow = Coded(SlowCodes[0]);
    RouteSearchQueue::StepBudget = 60;
    Board board = MakeModelBoard(slow.board);
    Board line = MakeBoard({{"1/2", "1", "1"}}, {40.f, 0.f, 0.f}); // far off: no neighbour of the other
    std::string ended;
    std::vector<Ref<GridItem>> slowRoute, lineRoute, laterRoute;

    engine::Task<> first = Record(&board[static_cast<size_t>(slow.start)], 'A', ended, slowRoute);
    engine::Task<> second = Record(&line[1], 'B', ended, lineRoute);
    EXPECT_EQ(ended, "");
    EXPECT_EQ(RouteSearchQueue::PendingCount(), 2);
    ASSERT_TRUE(StepUntil([&] { return ended.size() == 2; }, 2000));
    EXPECT_EQ(ended, "AB");
    EXPECT_EQ(line.Indices(lineRoute), (std::vector<size_t>{0, 1, 2}));
    EXPECT_EQ(board.Indices(slowRoute), PlainSearch(slow)->route);

    Step(); // a frame's budget is shared by its searches: the next one gets a whole frame's
    engine::Task<> later = Record(&line[1], 'C', ended, laterRoute);
    EXPECT_EQ(ended, "ABC");
    EXPECT_EQ(line.Indices(laterRoute), (std::vector<size_t>{0, 1, 2}));
}

// A search whose level ends is dropped, whether under way or waiting its turn: its merge gets no
// route, moves nothing, raises no action end, and leaves the last search's paths alone.
TEST_F(RouteOverFrames, ASearchWhoseLevelEndedIsDropped) {
    struct Case {
        const char* name;
        bool behindAnother; // the dropped merge waits behind a search of its own level
    };
    const Case cases[] = {{"under way", false}, {"waiting its turn", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelManager::ResetForTests();
        RouteSearchQueue::StepBudget = 40;
        const route_boards::CodedBoard slow = Coded(SlowCodes[0]);
        Board board = MakeModelBoard(slow.board);
        Board line = MakeBoard({{"1/2", "1", "1"}}, {40.f, 0.f, 0.f});
        (void)GridHelper::GetAllMatch(&line[1]); // the last search's paths, to be kept
        const std::vector<std::vector<size_t>> keptBefore = KeptPaths(line);
        const std::vector<std::vector<int>> before = Stacks(board), lineBefore = Stacks(line);
        actionEnds = 0;

        engine::Task<> merge = board[static_cast<size_t>(slow.start)].CheckMatch(true);
        engine::Task<> queued = c.behindAnother ? line[1].CheckMatch(true) : engine::Task<>();
        Step(3);
        ASSERT_EQ(RouteSearchQueue::PendingCount(), c.behindAnother ? 2 : 1);
        level->EndLevel(false);
        Step();
        EXPECT_EQ(RouteSearchQueue::PendingCount(), 0);
        ASSERT_TRUE(StepUntil([&] { return merge.IsCompleted() && queued.IsCompleted(); }, 3));
        Step(Seconds(2));
        EXPECT_EQ(Stacks(board), before);
        EXPECT_EQ(Stacks(line), lineBefore);
        EXPECT_EQ(actionEnds, 0);
        EXPECT_EQ(KeptPaths(line), keptBefore);
        Clear({&board, &line});
    }
}

// Shutting the runtime down with a search paused unwinds it; the sanitized build checks that
// nothing it held leaks.
TEST_F(RouteOverFrames, ShuttingDownWithASearchUnderWayIsClean) {
    const route_boards::CodedBoard slow = Coded(SlowCodes[1]);
    RouteSearchQueue::StepBudget = 40;
    Board board = MakeModelBoard(slow.board);
    board[static_cast<size_t>(slow.start)].CheckMatch(true).Forget();
    Step(2);
    ASSERT_EQ(RouteSearchQueue::PendingCount(), 1);
    runtime.reset();
    EXPECT_EQ(RouteSearchQueue::PendingCount(), 0);
    runtime = std::make_unique<engine::Runtime>(); // the next search starts from an empty queue
    Board line = MakeBoard({{"1/2", "1"}});
    std::string ended;
    std::vector<Ref<GridItem>> route;
    engine::Task<> search = Record(&line[0], 'r', ended, route);
    EXPECT_EQ(ended, "r");
}

// A route cell that another chain empties while the search runs is passed over as the chain
// passes over any cell emptied since its route was found: an empty run moves nothing (not even
// onto a joker), and the runs behind it go on along the route.
TEST_F(RouteOverFrames, ACellEmptiedWhileTheSearchRunsIsPassedOver) {
    struct Case {
        const char* name;
        std::vector<std::string> row; // the route runs left to right
        size_t start;
        size_t emptied;
        std::vector<std::vector<int>> after;
    };
    const Case cases[] = {
        {"the first cell", {"1/2", "1", "1", "1"}, 1, 0, {{}, {}, {}, {1, 1, 1}}},
        {"a middle cell", {"1/2", "1", "1", "1"}, 1, 1, {{2}, {}, {}, {1, 1, 1}}},
        {"the last cell", {"1/2", "1", "1", "1"}, 1, 3, {{2}, {}, {}, {1, 1, 1}}},
        {"the giver before a joker", {"1", "9"}, 0, 0, {{}, {9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RouteSearchQueue::StepBudget = 1;
        Board board = MakeBoard({c.row});
        engine::Task<> merge = MatchHandler::Match(&board[c.start]);
        ASSERT_EQ(RouteSearchQueue::PendingCount(), 1) << "the search fitted its budget";
        Step();
        Empty(board[c.emptied]);
        ASSERT_TRUE(StepUntil([&] { return merge.IsCompleted(); }, Seconds(10)));
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(Stack(board[i]), c.after[i]) << "cell " << i;
        EXPECT_FALSE(log.ContainsError(""));
        Clear({&board});
    }
}

engine::Task<> AwaitSearch(std::function<void()> search, std::string& trail, bool& ranToEnd) {
    try {
        ranToEnd = co_await RouteSearchQueue::Run(std::move(search));
        trail += "resumed in frame " + std::to_string(engine::Time::frameCount()) + ";";
    } catch (const std::runtime_error& e) {
        trail += std::string("caught ") + e.what() + ";";
    }
}

// A search that goes on over frames ends in a frame's first phase, so what awaits it resumes in
// that same frame; one that throws hands its exception to its awaiter, and the next search goes on.
TEST_F(RouteOverFrames, AnAwaiterResumesInTheFrameItsSearchEndsAndGetsItsException) {
    RouteSearchQueue::StepBudget = 10;
    auto steps = [](int count, bool fails, std::string& trail) {
        return [count, fails, &trail] {
            for (int i = 0; i < count; ++i)
                engine::Fiber::Step();
            trail += "ended in frame " + std::to_string(engine::Time::frameCount()) + ";";
            if (fails) throw std::runtime_error("no route");
        };
    };
    std::string first, second;
    bool firstRan = false, secondRan = false;
    const int64_t start = engine::Time::frameCount();
    engine::Task<> failing = AwaitSearch(steps(25, true, first), first, firstRan);
    engine::Task<> next = AwaitSearch(steps(12, false, second), second, secondRan);
    Step(4);
    ASSERT_TRUE(failing.IsCompleted() && next.IsCompleted());
    // 25 steps: 10 in the call, 10 in the next frame, 5 in the one after; then 5 of the next
    // search in that frame and 7 in the one after
    auto frame = [&](int64_t after) { return std::to_string(start + after); };
    EXPECT_EQ(first, "ended in frame " + frame(2) + ";caught no route;");
    EXPECT_EQ(second, "ended in frame " + frame(3) + ";resumed in frame " + frame(3) + ";");
    EXPECT_TRUE(secondRan);
    EXPECT_FALSE(failing.IsFaulted());
}

// A search within its budget ends inside the call, so the merge's first hop comes in the first
// frame as it always did; one step short of it costs the merge exactly one frame.
TEST_F(RouteOverFrames, ASearchThatFitsItsBudgetCostsNoFrame) {
    std::optional<route_boards::CodedBoard> model = route_boards::FromCode("2:1:1/2,1,1,3,3,3");
    ASSERT_TRUE(model.has_value());
    const int64_t steps = SearchSteps(*model);
    ASSERT_GT(steps, 1);
    struct Case {
        int64_t budget;
        bool inTheCall;
        int firstMove; // frames after the merge starts
    };
    const Case cases[] = {{steps, true, 1}, {RouteSearchQueue::DefaultStepBudget, true, 1}, {steps - 1, false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("budget " + std::to_string(c.budget));
        RouteSearchQueue::StepBudget = c.budget;
        Board board = MakeModelBoard(model->board);
        std::string ended;
        std::vector<Ref<GridItem>> route;
        engine::Task<> search = Record(&board[1], 'r', ended, route);
        EXPECT_EQ(ended == "r", c.inTheCall);
        StepUntil([&] { return !ended.empty(); }, 5);
        Step(); // a frame's budget is shared by its searches: the merge's gets a whole frame's

        const std::vector<std::vector<int>> before = Stacks(board);
        engine::Task<> merge = MatchHandler::Match(&board[1]);
        int frames = 0;
        while (Stacks(board) == before && frames < 10) {
            Step();
            ++frames;
        }
        EXPECT_EQ(frames, c.firstMove);
        StepUntil([&] { return merge.IsCompleted(); }, Seconds(5));
        Clear({&board});
    }
}

} // namespace
} // namespace game_test
