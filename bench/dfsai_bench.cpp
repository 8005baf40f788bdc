// The merge route search on boards where a plain enumeration of every simple path is slow, then a
// hunt for boards that are slow for the game's own search.
//
// The table: the whole radius-5 board of one colour, compact clusters on a radius-7 board, random
// dense boards, the whole radius-7 board (the plain search never ends there) and every board a hunt
// ever found over 1 ms. It prints each board's plain and game times and their ratio, measured in
// this run; the plain search is timed only where it ends within ten million steps.
//
// The hunt: boards of every shipped radius (2 to 7) of the shapes that are hard for the search,
// colour 1 on most cells with a patch of jokers next to it, or colour 1 on 70 to 100 % of the cells
// with 0 to 8 jokers scattered, holes and closed cells; from each a hill climb on the search time
// (one cell or the start changed at a time, each candidate timed three times keeping the best). It
// prints the worst board as a code that route_boards::FromCode rebuilds, its time beside the plain
// search's, and every board over 1 ms, for the table below.
//
// The search over frames: a search that does not fit a frame's step budget goes on in the next
// frames. For the table's boards, how long one budget's worth of steps took at most; then the
// merge as the game runs it, on real cells in a headless runtime, on the table's slowest boards:
// the longest time one frame spent searching and the frames the route took.
//
// Goals: the game's search under 1 ms on every board of the table and of the hunt, and 1000 times
// faster than the plain search on the radius-5 board; no frame of a merge spends more than a
// frame's share (2 ms of a 60 Hz frame's 16.7) searching, its budget's steps taking about 1 ms.
//   dfsai_bench --hunt_seconds=60 --hunt_seed=1     (0 seconds: the table alone)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>

#include "app/prefabs/board_prefabs.h"
#include "bench/ratio_reporter.h"
#include "engine/fiber.h"
#include "engine/frame_hooks.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "game/dfsai.h"
#include "game/level_manager.h"
#include "game/match_handler.h"
#include "game/objects/grid_item.h"
#include "game/objects/i_item_base.h"
#include "game/route_search_queue.h"
#include "game/table_rotater.h"
#include "tests/game/route_boards.h"

namespace {

using route_boards::Board;
using route_boards::Cell;
using route_boards::CodedBoard;

constexpr double GoalMicroseconds = 1000.0;
constexpr double FrameShareMicroseconds = 2000.0;
constexpr double BudgetMicroseconds = 1000.0;

// Every board a hunt or a family run found over 1 ms with the search of its day, in the order found.
const char* const SlowBoards[] = {
    // seven jokers in a corner, one colour on the rest (104 ms before the search knew what a joker patch gives)
    "7:20:1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1/4,1,1,1,1,1,1,1/3,9,1,1,1,1,1/3,9,9,9,9,9,9,1",
    // found by hand-made family runs before the hunt (11.8, 3.0, 3.0 and 1.2 ms)
    "7:8:1/3,1,9,1,1,1,1,9,1/1,1,1,1,1/2,1,1,1,1,1,9,1,1,1,1/2,1,1,0,1,9,1,9,1,1,9,1,1,!",
    "7:21:3,1,1,1,1,1,3,2/1,4,1,2,1,4,1,1,1,1,1/1,1,1,1,1,1,1,1,1,1/2,1,1,1,1,1,1,1,1,1",
    "7:5:1,1,1,1/2,1,1,1,1,1,1,1,1,1,1,1,1/4,9,9,1,9,1,1,9,1/3,1/2,1,1,1,1/2,9,9,1,1,1,1,9",
    "7:5:1,1/2,1,4,1,1,2,1,1,1,1,4,1,1/2,!,1,1,!,3/2,1,1,1,1,1,1,3/1,1,1,1,1,1,1/2,1,1,1,1",
    // hunts, each a climb's top over 1 ms, newest search last (the first hunt's 31 ms, then 89, 16, 10 and 9 ms)
    "7:33:1,1,1/4,~1,1,1,1,9,1,1/3,1/3,1,3,!,1,1,1,1,1,0,~1,1,1/4,1,~1,~1,~1,1,1,1/4,!,1,1/3,1,1,1",
    "7:31:1,1,3,0,1,9,~1,1,!,1/2,1/2,1,9,~1,1,1/2,!,9,1,1,1,~1,1,1,1,1/3,1/2,1/3,1/2,1,1,1,1,1,1,1",
    "7:3:1,1,1,1,1,1,1,1,1,~1,1/2,1,1,!,~1,1,4,9,9,1,~1,~1,1,1,1/3,2,1,1/2,~1,9,1,~1,3,1/2,1,1/2",
    "6:32:~1,~1,~1,~1,~1,~1,~1,1,1,~1,1/1,1,1,1,!,1,1,1,9,1/3,1/2,1,1/4,9,1,1,~1,1,1/1,~1,9,~1,1,1,~1,1",
    "7:24:1,1,~1,~1,~1,0,0,1,1,1,1,1/3,1,1/3,1,~1,!,1,1,1,1,1,1,1,1/1,1,1,~1,1,1,2,1,0,1/4,1,1",
    "6:30:0,1,3/3,9,1,1,1,1,1,~1,3,1,!,1,1,1,1/3,1,1/4,1,~1,1,1/3,1,1,1,~1,3,4,1/2,1,1,1,1/2,1/4,1",
    "6:28:1,!,3,9,1,1,~1,1,1/4,1,1,0,0,0,1,1/4,1,1,~1,1,2,1,1,1,1,2/1,1,1,1,1,1/1,2,1/4,1,1/1,1",
    "6:28:1,1/3,4,1/3,1,1,1,1/3,1,1,1,1,1,!,1/4,1,1/2,1/3,1,~1,1,1,1,1,0,4,1/3,1,1,1/3,0,1,9,1,9,1",
    "7:30:1/2,1,1,0,1,1,1,1/4,1,1,1,1,1,1/2,4,1,1,1,1/4,1,1/3,~1,1,1,~1,~1,1,!,1,1,1,1,0,1/4,1,1",
    "6:35:1,~1,!,1,9,1,9,4,!,!,1,~1,~1,4,1,1,1,!,1,1,1,1,~1,1,1/2,1,1/2,4/2,1,1/1,1,~1,1,1,1,1/3",
    "7:31:1/3,9,1,1/3,1/4,1,9,1/2,~1,1,1,1,1/3,1/4,1/2,1,2,9,9,1,1,~1,1,1,1,1,0,1,1,1/4,1/3,1,~1,1,~1,~1",
    "7:34:1,~1,~1,1,1/4,1/2,~1,1/3,9,1,0,3,1,~1,~1,1/4,1,1,4,1,1/3,~1,1/2,1,1,1,0,1,1/4,1,~1,1,1/4,1,1,1",
    "6:2:1/4,1,1,0,1,1/4,1,9,~1,1,~1,1/3,1,1,1,1,~1,1,~1,~1,0,~1,1,9,1,1/2,0,~1,2,1,1/2,9,~1,1/4,1/2,9",
    "7:31:1/4,~1,1,1,1,1/3,0,9,1,1,4,1,3,1/2,1,1/2,4,~1,1/4,1,1,1,1,1,1,1,1,0,4,1,1,1,1,1,1,1",
    "6:35:9,1/4,!,1,~1,~1,1,1,1,1,1,9,1,1,1,~1,1,0,1,1,1,!,1,1,1,~1,1,1,1,1,1,1,1,1,1,1/4",
    "6:30:~1,1,~1,1,1/3,4,!,1,1,1,1/4,1,1/2,0,1/3,9,1,9,2,~1,9,~1,!,1/4,1,1/2,2,1,1,1/2,1,1,1/3,1,1,1/4",
    "7:8:1,1/4,1/3,1,1,1,1,1/3,1,3,1,1,1/3,2,3,1,1,!,1,1,1,1,1,1/3,3,1,1,1,~1,9,1/2,~1,1/2,1/4,1/3,1",
    "6:19:1,1,2,~1,1,1,1,1/3,1/1,1,1,1/3,1,!,~1,1/4,0,1,9,1,1,9,1,!,1,1,~1,~1,1,1,1,1,0,1/2,1,1",
    "6:27:1/4,1,1,1,1,1,1,!,1,1/1,1,9,9,1,1,1,1,3,!,1,1,~1,0,1,1,1,1,1,1,1,1,1,1,1,1,1",
    "7:30:1,1/2,~1,1,1,9,1,1,1/4,~1,1,4,1/3,1,1,1,1,1,1/4,1,1,9,1,1,1/3,1/3,1,9,1,1/3,1,1,0,1,1/3,1",
    "6:33:1/2,1,1,1,1,1,9,2,1,~1,!,1,1,9,~1,1/4,9,3,1,1,1,0,1/2,1,~1,9,1,1,1,1,1,~1,1/2,1/3,1,1",
    "7:9:1,1,1,1,1,1,1/4,1/2,~1,1,1/4,1,1,9,1,1,9,!,1,!,1,1,1,1/4,1,~1,~1,1,~1,~1,9,1,1,~1,1,1",
    "7:22:0,1,~1,2,1,1,1,2/4,9,1,~1,!,1,1,~1,1,1,1,~1,1,~1,1/2,1/2,1/3,4,1,1,0,1/3,2,1/4,9,1,1,1/2,1/4",
    "6:2:1,1,1,1,1,1,1/4,1,1,1,1/3,1,1/3,1/2,~1,0,!,1/2,1,4,1,1/4,4,2,~1,1,1,1,1,1,4,1/1,9,0,1/3,1",
    "6:31:1/3,0,1,1,~1,2,!,~1,1/4,0,1,1,~1,1/3,1,~1,~1,!,1,1,1/1,0,1,1,1/3,1/4,1/2,1,1,1,~1,1,1,1,1,1/2",
    "6:16:1/4,1/3,1,1,1,1,1,1/1,1,1,1,1,9,9,~1,1,1,1,1,1,0,1,1,1,~1,9,1,1,1/4,1,0,1/3,1,1/2,!,1",
    "6:25:1,1,4,~1,1,1,1,~1,0,1/2,1,1,0,~1,1,1,1/3,1/4,~1,!,1,1/4,1/4,~1,0,1,9,1,1,1/4,1/3,1/2,1,1,1,1/3",
    "7:34:1,1,1,1,1,3,1,1,~1,1,1,1,0,1,9,~1,!,0,1,1,1,1,1,1,~1,~1,1/3,4,2/4,1,1/3,1,1,1/4,1,1/4",
    "6:13:1/2,1,1,1/3,1,1,1,1,1,1,1,9,1/3,1,1,4,2/3,1,1,1/3,1/1,1/3,4/1,~1,3,1,1/3,1,3,1,!,1,1,1,1,1",
    "6:27:1,1/2,1,0,1,~1,!,~1,1,1,1,9,1,1/1,9,1,1,1,4,1,1,~1,1,1/2,1,9,3,1,1,1,~1,9,1,1,1,1/3",
    "6:33:1,1,~1,1,1,!,1,4,1,1,9,9,1/4,1/4,1/1,1/3,1,1,1,9,~1,1,9,9,1,1,~1,1,9,~1,1,1,~1,1,1,1/4",
    "6:34:1,1,1/2,1,1,1,1,1/2,1,~1,9,!,1/1,1,1,3,1,1/4,1/3,1/3,4,~1,1,9,1,3,1,9,~1,4,1,0,1,1/1,1,9",
    "7:19:1,1/3,1,1,!,0,1,1,1/3,1,1,1,1,1/4,9,1/4,1,1,1,1/3,!,~1,4,1,3,1/3,!,1,2,1/3,~1,~1,1,1/2,1,~1",
    "6:33:1,4,1,9,1/4,~1,1,1,1/2,1,1,3,1,1,0,1/4,1,1/2,1,1,!,1/3,1,1,1/4,2,9,9,1,1,1,1,9,1,1,3",
    "7:33:1/3,~1,~1,1,1,1/4,3,!,1,~1,4,1,1/3,1,1,9,1/1,!,4,1,!,1,1,1,1,~1,1,1,1,1/3,1,0,1/4,1,1,9",
    "7:33:1/3,~1,~1,9,1,9,1,1,1,1/4,1,1,9,1,~1,9,1,9,1,~1,1,1,1,1,9,1/1,1/4,9,~1,~1,1,1/2,1/2,1,~1,0",
    "7:1:1/4,1/3,1,1,9,1,1/2,1,1,~1,1,9,1/3,1/4,1,1,9,1,!,1,1,1,1,!,1,1,9,4,1/2,~1,4/3,1,1,9,1,~1",
    "6:6:1,1,9,0,1,1,1,!,1/4,1/3,1/4,1/2,1/4,~1,0,1,1,1/3,9,~1,9,1/3,9,0,1,1,1,~1,1/3,~1,9,1/4,9,~1,~1,~1",
    "7:22:1,1,9,1,1,2,1,1,4,1,1/3,1,3,1,1,1/2,9,4,1,1/4,1/2,0,1,1,1,1/2,1/3,1,1,1,1,1,1,1,1/1,1",
    "7:16:0,1,1,1,1,~1,1,~1,1/2,1,4,3,1,1,1,1,1,1,1/3,1,1,1,1/2,2,~1,1/4,1/3,1,!,1/2,1,1,1,1,~1,9",
    "6:26:1,0,1,2,1,1,1/4,1,~1,2,0,!,1,~1,9,1,1,1/2,9,1,1,1,1/2,1,1,1,1,1,1,1/1,1,1/2,1,1,1,1",
    "7:8:1,1,2,1/3,1,0,1,1,1,1,1/3,~1,9,1,1,~1,4,1/4,1,1,1/2,1,!,!,1,1/3,1,1,3,1/2,1,1,3,1,1/4,1",
    "7:19:!,1,~1,1,1,1/2,1/2,1,1/4,2,9,1/2,1/1,1/4,1/1,1,1,!,1,1,1,9,1/2,1,0,1,1/4,1,3,1,9,1,1,1,1,1/4",
    "7:6:9,1/1,1,1,1,1,1,~1,1/3,1/2,9,!,1,1,~1,1,1,!,~1,1/4,9,1,1,1,0,~1,!,1,9,1,1,1,1,1,1,1",
    "6:21:1,1,1,4,1,1,9,~1,1,~1,1/3,1,1,!,1,1,1,1,1,1,1,1/1,!,2,1/2,~1,1,1,0,9,1,1,0,9,3,1",
    "6:16:1,1,1,1,9,9,1,2,1,1,1/3,9,1,1,0,1,1,1/3,!,1,1/3,1,1/3,1,1/2,1,9,1/3,1,1/4,1,1,1/4,1,1,1",
    "7:30:1/3,1,1,~1,4,2,~1,!,1,1,1,3,1,1,3,1,1,1,4,~1,1/1,1,1,1,1,1,1,1,1,1/3,1,1/4,1,1,9,1/3",
    "7:19:1,0,1,1,1,9,1/4,1,1,1,0,!,1,1/2,1/3,9,1,1,1,1,1,1/3,1,1,~1,1,1/4,2,1,!,1/1,1/2,~1,3,1/4,1",
    "6:27:1/3,1,1,~1,1,1/3,1,1,2/2,1,1/3,1/4,0,!,1/3,1/2,1,1,1/3,9,1,1,1,!,1,!,1,1,1,~1,1,~1,1,2,1/4,0",
    "7:26:~1,1,1,1,1,1,1,0,1/4,~1,1,1/3,1,9,1,3,1/1,1,4,1,1/4,1,9,1,1/4,1/3,1/2,1/4,9,!,1,1,9,1/3,1,1",
    "6:25:~1,1,1,0,~1,3,1,~1,0,1,~1,!,1/3,1/2,~1,1,1,~1,1/2,~1,1,~1,1,1/3,~1,1,1/4,0,1,0,1,1,!,1/4,1,1",
    "6:19:1,9,~1,1/3,1,9,1,1,1,~1,1,0,~1,1,1,~1,1,1,~1,1,1/2,1,1,1,1,1,~1,~1,1/3,1,!,1/2,1,1,1,1",
    "7:15:1/4,1,1,1,1,1,1/3,1/2,9,1/2,1,1,1/2,9,1,1/2,1,1,0,1,1,1,9,1/3,1,0,1,!,1,1,9,1,1/3,9,1/3,~1",
    "6:30:1,1,1/4,1,1/2,2,1,1,1/3,1,1,4,1/3,1,1,1/4,1/1,1,1,1,~1,1,1,~1,2,1,1,9,1,1,1,1,1,1,1/2,~1",
    "6:30:1/4,~1,1,1/3,1,4,1,1,1,0,~1,0,1,~1,1,~1,~1,1,1/4,~1,~1,2,1,9,1,1,1/2,1/3,1,1,1/4,1,1,1,1,1",
    "7:9:1,1,1,1,1,1,1,1,~1,1,~1,1/2,1,1/4,1/3,9,1/3,2,1,1,9,1,0,9,1,0,1/4,1,~1,1/3,9,0,1,1,1,1",
    "7:1:!,1,1,1,1,0,1,1,1,1,9,1,!,1,1,1/2,1,1/4,1/3,~1,!,~1,~1,0,1,0,1/2,9,1,0,1/3,1,1/2,1,1,1",
    "6:19:1,1/4,1,1/2,1/4,1/2,!,1/2,3,1,9,~1,1/2,~1,1,1/4,1/3,~2,1/1,1,1/2,3,1,1/3,1,1,1,1,0,1,9,9,1,~1,~1,1",
    "7:16:9,1,~1,~1,~1,1/4,1/3,1,~1,1/1,!,!,1,1/3,1,1/2,1,1,1,1/3,1,1,1,~1,1/4,1,1/2,1,!,1,9,1/3,2,4,!,1",
    "6:26:~1,1,1,2,1,1,1,1/3,~1,1,~1,1,9,~1,0,9,~1,1,0,1,1,1/3,~1,1,~1,1,1/3,1/4,!,1,!,9,1,1,1/2,1",
    "7:10:1,1,1,1,1,9,~1,0,1,1,1,9,1/2,1,0,1,0,1,9,1,1,~1,1,1/2,1/3,1,1,~1,0,1,1/4,3,1,1,~1,9",
    "6:6:9,1,!,1,1,1,1/3,1,1,2/4,1/3,1/2,!,2,1,1/4,~1,0,1,1/2,1,1,1/3,3,1,2,1/4,1/3,1,1,0,1/4,1,0,1,1",
    "7:28:1,1,1,1/2,1,1,1,1,1,3,9,1,1,!,1,1,9,1,~1,0,1/2,1/4,1,!,1/2,1/4,~1,1/4,1,9,0,1,1,1,1,1",
    "7:11:1/4,1,1,1/3,1,0,1,~1,1/3,1,9,1,1/3,1,1,9,1,1,1,~1,1/3,1/4,1,3,1,1,1,3,1/4,!,1,1,1/4,~1,1,1",
    "6:18:1/3,1/4,9,1/3,~1,1,~1,1,~1,1,1,1,1,1/4,1,1/2,1/3,1,1,1,9,~1,1,3,1,~1,~1,~1,1,~1,9,~1,3,1,1/3,1",
    "7:27:1,1,9,1,1,1,1,1,1/3,1,2,9,1/2,9,0,~1,1,1,~1,1,1,1,9,1,!,9,1,1,1,~1,1,~1,0,1,1,~1",
    "6:34:~1,1/1,1,1,1,1,!,1,1,~1,4,1/4,0,1,~1,1,0,~1,3,1,0,1,4,4/4,~1,1/2,1,1,1,1,2,1,1,1/3,1,1/3",
    "6:14:~1,1/2,1,1,1,1,0,0,1,1,1,1,0,9,1,1,1/2,1,1,1,1,1,1,~1,1,2,3,1,1/2,1,9,9,1,1,1,~1",
    "6:0:1/2,1,1,1,9,0,1/4,1,1,1,1,1,1,~1,1,~1,1,1,9,!,1/4,!,~1,0,1,1,1,1/2,1,1,9,1,~1,1,1/4,1",
    "6:11:1/3,1,1/4,1,1,!,1,2,1,1,1,1/3,0,1,1,1,0,1/4,0,1,1,1,4,4,1/4,~1,0,1,1,1,9,1/3,~1,9,1,1/4",
    "7:26:1,1,1,1/4,~1,9,1/4,9,2,1,1,1,1,1,1/2,1,9,4,1,1/1,~1,1,1,1/3,1,1,1,1,9,1,9,1/2,1,1,~1,1",
    "7:32:9,1,0,1,1,1/2,1/2,1/4,1,9,~1,1,4,1,1,~1,1,9,9,1,1,0,1/4,1,9,1,1,1,9,1,1/4,1/2,1,1,1,1",
    "7:30:!,1/3,1,4,1/2,2,1,1,1,1/4,1/2,1,9,1/4,~1,0,9,1,1,0,1,4,2,~1,9,1/2,1,1,1,~1,1,0,1/2,1,1,1",
    "7:14:1/3,9,1/4,1,1,1,1,1/2,1/1,1,2,~1,3/4,1,1,1,9,1,1,9,9,~1,~1,0,!,1,1,1,1/3,1,1/4,2,1,0,1/4,1/2",
    "6:17:~1,1/4,1,~1,1,1,1/2,!,1,1,1,1,!,9,1/2,0,~1,1/2,1/4,1,1,1,2/4,!,1,1,1,1,1,1,1,~1,1,1,1,1/4",
    "6:14:1,1,1,1,1,1/3,1,2,9,1,0,9,1/4,9,1,1,9,1,~1,1,~1,1,1,1,1,3,1,1,3,9,1,1,1,1,1,0",
    "6:32:1,1,~1,1/4,1,1,1,1,1/4,9,1/2,1,~1,1,1,1/3,1,1/4,3,~1,1,9,9,~1,1,1/4,1,1,1,9,1/4,!,1,1/4,1/3,1/2",
    "7:16:1,1,~1,1,1,~1,1/4,1,1,~1,3,1/4,1,1,1/4,0,1/3,1,1,1,0,1,!,~1,0,!,1/4,1,1/2,1,1,1,1,1,1,~1/1",
    "6:2:1,~1,1,1,3,~1,2,1,1,1,1,1/2,!,0,1,1,1/4,1,~1,1,1,1/3,3,1,1/1,~1,1,1,0,!,1,1,1/4,1,1/3,~1",
    "6:14:1/1,1,~1,1,1,1,9,1,0,1,1/3,4,1/3,1,1,~1,1,2,1,~1,2,1,~1,~1,9,1,1,1,9,1,!,1,1,1,1,1",
    "6:14:1,1/2,1,1,1,1,2,0,1,1/4,1,1,4,9,1,1,1/2,1,1,1,1,1,~1,1,1/4,1/4,9,1/3,1/2,1,9,9,!,1,1,1/3",
    "6:35:1,1,1,1,1,9,1/2,!,1,1/2,!,1,1,9,1/3,1,1,9,2,1,1,1,1,0,1,1,1/2,1,~1,1,!,~1,~1,1,1,1",
    "6:7:1/1,~1,1,1,1,9,9,1,1/2,~1,1,1/4,9,0,1/4,1,9,~1,1,~1,~1,1,~1,~1,1/3,1,1,1,1/2,1,9,~1,~1,1,1,9",
    // the first hunt after the search went over frames (3.9, 3.8, 2.9, 2.4 and 1.4 ms)
    "7:21:0,1,9,1,1,1,0,9,1,1/1,1,1,1,9,1,1,1/4,~1,1,1,~1,1,~1,2,1,1,1,1,1,9,1,~1,2,1/2,1,~1",
    "6:8:~1,1,1/2,1/2,1,1,1/4,1/2,1/3,~1,1,~1,~1,~1,0,1,0,!,2,~1,1,1,1,~1,1,1,1,1/3,1,1/2,1,!,1/2,1/3,1,9",
    "6:10:~1,!,9,9,4/4,~1,1,1,1,~1,1,1,9,0,1/4,1,1/2,3,!,1,1,1,1/3,~1,0,1,1,1/4,4,~1,1/1,1,~1,1,1/4,1",
    "6:33:9,1,0,1/1,1,1,1,~1,1/3,~1,!,1,0,1,9,1,1,1,1/1,~1,1/2,1,1/2,1,1,!,1/3,1,1,3,~1,!,1,1,0,1",
    "7:7:9,1,1,1/1,~1,1,9,1,~1,1,~1,1/4,1,!,1,9,1,1,1,1,1,~1,1,0,1,1/2,1,1,9,1,1,1,1,1,1,1",
};

struct BoardCase {
    std::string name;
    DFSAI::Graph graph;
    bool plain = true; // false: the plain search would not finish in this run
};

// Within this many steps the plain search ends in about a second.
constexpr int64_t PlainBudget = 100'000'000;
// The table times the plain search only where it ends within this many, a few tenths of a second.
constexpr int64_t TablePlainBudget = 10'000'000;

std::vector<BoardCase> Boards() {
    std::vector<BoardCase> boards;
    boards.push_back({"whole radius-5", route_boards::WholeBoard(5).Snapshot(0)});
    // a cell of the ring round the missing centre, so the clusters wrap the hole
    const int seed = 17;
    for (int size : {12, 16, 19, 21})
        boards.push_back({"cluster " + std::to_string(size), route_boards::Cluster(7, size, seed).Snapshot(seed)});
    std::mt19937 rng(99);
    for (int found = 0; found < 3;) {
        route_boards::RandomBoard random = route_boards::MakeRandomBoard(rng, 7, 2, 0.6);
        if (random.start < 0) continue;
        DFSAI::Graph graph = random.board.Snapshot(random.start);
        // dense enough to matter, small enough for the plain search to end in this run
        route_boards::PlainSearch probe(graph, 20000000);
        if (!probe.Route() || probe.Steps() < 10000) continue;
        boards.push_back({"random dense " + std::to_string(++found), std::move(graph)});
    }
    boards.push_back({"whole radius-7", route_boards::WholeBoard(7).Snapshot(0), false});
    for (size_t i = 0; i < std::size(SlowBoards); ++i) {
        const std::optional<CodedBoard> coded = route_boards::FromCode(SlowBoards[i]);
        if (!coded) {
            std::fprintf(stderr, "slow board %zu: not a board code, left out\n", i + 1);
            continue;
        }
        DFSAI::Graph graph = coded->board.Snapshot(coded->start);
        const bool plain = route_boards::PlainSearch(graph, TablePlainBudget).Route().has_value();
        boards.push_back({"slow board " + std::to_string(i + 1), std::move(graph), plain});
    }
    return boards;
}

// --- the hunt -----------------------------------------------------------------------------------

// Best of three, so a descheduled run does not pass for a slow board.
double SearchMicroseconds(const DFSAI::Graph& graph) {
    double best = 1e300;
    for (int i = 0; i < 3; ++i) {
        const auto begin = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(DFSAI::FindLongestRoute(graph));
        const auto end = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::micro>(end - begin).count());
    }
    return best;
}

class Hunt {
public:
    explicit Hunt(unsigned seed) : _rng(seed) {}

    void Run(double seconds) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        CodedBoard current = Fresh();
        double currentTime = Time(current);
        int stale = 0;
        while (std::chrono::steady_clock::now() < until) {
            if (stale > 150) {
                Climbed(current, currentTime);
                current = Fresh();
                currentTime = Time(current);
                stale = 0;
                continue;
            }
            CodedBoard next = current;
            Mutate(next);
            const double time = Time(next);
            if (time > currentTime) {
                current = std::move(next);
                currentTime = time;
                stale = 0;
            } else {
                ++stale;
            }
        }
        Climbed(current, currentTime);
    }

    void Print() const {
        std::printf("\nhunt: %ld boards; %zu climbs ended over %.0f us (goal: none)\n", _tried, _slow.size(),
                    GoalMicroseconds);
        for (const auto& [time, code] : _slow)
            std::printf("  %10.1f us  \"%s\"\n", time, code.c_str());
        if (_worstCode.empty()) return;
        const std::optional<CodedBoard> worst = route_boards::FromCode(_worstCode);
        const DFSAI::Graph graph = worst->board.Snapshot(worst->start);
        const auto begin = std::chrono::steady_clock::now();
        route_boards::PlainSearch plain(graph, PlainBudget);
        const bool ended = plain.Route().has_value();
        const double plainTime =
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
        std::printf("worst board: game %.1f us (goal: under %.0f us), plain ", _worstTime, GoalMicroseconds);
        if (ended) {
            std::printf("%.1f us\n", plainTime);
        } else {
            std::printf("not done after %lld steps (%.0f us)\n", static_cast<long long>(PlainBudget), plainTime);
        }
        std::printf("  \"%s\"\n", _worstCode.c_str());
    }

private:
    double Time(const CodedBoard& candidate) {
        ++_tried;
        const double time = SearchMicroseconds(candidate.board.Snapshot(candidate.start));
        if (time > _worstTime) {
            _worstTime = time;
            _worstCode = route_boards::Code(candidate.board, candidate.start);
        }
        return time;
    }

    // A climb's top, kept when over the goal: one board a climb, not each step on the way up.
    void Climbed(const CodedBoard& top, double time) {
        if (time > GoalMicroseconds) _slow.emplace(time, route_boards::Code(top.board, top.start));
    }

    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_rng); }

    CodedBoard Fresh() {
        const int radius = Pick(2, 7);
        route_boards::RandomBoard random =
            Pick(0, 1) == 0 ? route_boards::MakeJokerPatchBoard(_rng, radius, Pick(1, 8))
                            : route_boards::MakeDominatedBoard(_rng, radius, 0.7 + 0.1 * Pick(0, 3), Pick(0, 8));
        CodedBoard out{std::move(random.board), random.start};
        KeepStart(out);
        return out;
    }

    // One cell, or the start, changed.
    void Mutate(CodedBoard& candidate) {
        std::vector<Cell>& cells = candidate.board.cells;
        const int n = static_cast<int>(cells.size());
        if (Pick(0, 7) == 0) {
            candidate.start = Pick(0, n - 1);
        } else {
            Cell& cell = cells[Pick(0, n - 1)];
            cell.closed = cell.busy = false;
            switch (Pick(0, 7)) {
            case 0:
            case 1: cell.items = {1}; break;
            case 2: cell.items = {9}; break;
            case 3: cell.closed = true; break;
            case 4: cell.items.clear(); break;
            case 5: cell.items = {Pick(2, 4)}; break;
            case 6: cell.items = {Pick(2, 4), 1}; break;
            default:
                cell.items = {1};
                cell.busy = true;
                break;
            }
        }
        KeepStart(candidate);
    }

    // The merge starts on an idle cell with pieces; colour 1 where there is one.
    void KeepStart(CodedBoard& candidate) {
        auto fits = [&](int i) {
            const Cell& cell = candidate.board.cells[i];
            return !cell.closed && !cell.busy && !cell.special && !cell.items.empty();
        };
        if (candidate.start >= 0 && fits(candidate.start)) return;
        std::vector<int> ones, any;
        for (int i = 0; i < static_cast<int>(candidate.board.cells.size()); ++i)
            if (fits(i)) (candidate.board.cells[i].Value() == 1 ? ones : any).push_back(i);
        const std::vector<int>& from = ones.empty() ? any : ones;
        candidate.start = from.empty() ? 0 : from[Pick(0, static_cast<int>(from.size()) - 1)];
    }

    std::mt19937 _rng;
    long _tried = 0;
    double _worstTime = 0.0;
    std::string _worstCode;
    std::multimap<double, std::string, std::greater<>> _slow;
};

// --- the search over frames ----------------------------------------------------------------------

using Clock = std::chrono::steady_clock;

double Microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// The steps a search takes, counted as the frame budget counts them.
int64_t SearchSteps(const DFSAI::Graph& graph) {
    engine::Fiber fiber([&] { benchmark::DoNotOptimize(DFSAI::FindLongestRoute(graph)); });
    fiber.Resume();
    return fiber.StepsTaken();
}

// The longest one slice of `budget` steps took over a whole search; best of three searches.
double LongestSliceMicroseconds(const DFSAI::Graph& graph, int64_t budget) {
    double best = 1e300;
    for (int run = 0; run < 3; ++run) {
        double longest = 0.0;
        engine::Fiber fiber([&] { benchmark::DoNotOptimize(DFSAI::FindLongestRoute(graph)); });
        while (!fiber.IsDone()) {
            const Clock::time_point begin = Clock::now();
            fiber.Resume(budget);
            longest = std::max(longest, Microseconds(Clock::now() - begin));
        }
        best = std::min(best, longest);
    }
    return best;
}

// Real cells where the board model has them, 1 apart round the table centre at the origin.
std::vector<GridItem*> BuildCells(const Board& board) {
    std::vector<GridItem*> cells;
    for (const Cell& c : board.cells) {
        GridItem* cell =
            engine::Instantiate<GridItem>(BoardPrefabs::Cell(), {c.x, 0.f, c.z}, engine::Quaternion::identity());
        cells.push_back(cell);
        cell->BlockMatch = c.blockMatch;
        cell->Animating = c.busy ? 1 : 0;
        if (c.closed) {
            cell->IsClosed = true;
            cell->gameObject().SetActive(false);
            continue;
        }
        cell->IsLocked = c.special == 101;
        cell->IsPuppet = c.special == 201;
        cell->IsBox = c.special == 301;
        if (c.special) cell->GetItemValue = c.special;
        for (int value : c.items) {
            IItemBase* piece = value == 9 ? engine::Instantiate<IItemBase>(BoardPrefabs::Joker())
                                          : engine::Instantiate<IItemBase>(BoardPrefabs::Piece(value));
            cell->AddItem(piece);
            piece->transform().SetParent(&cell->transform(), engine::WorldPositionStays::No);
        }
    }
    return cells;
}

struct MergeFigures {
    double longestFrame = 0.0; // microseconds one frame spent searching
    int frames = 0;            // from the merge's start to its route
};

// Time the queue's own frame hook takes: one hook just before it and one just after.
Clock::time_point g_queueTurnBegin;
double g_queueTurn = 0.0;

// A merge started on the board's start cell, stepped until its route is found.
MergeFigures MergeOverFrames(const CodedBoard& coded) {
    engine::LogCapture quiet; // the chain logs its joker conversions
    engine::Runtime runtime;
    LevelManager::ResetForTests();
    engine::GameObject::Create("Table")->AddComponent<TableRotater>();
    const std::vector<GridItem*> cells = BuildCells(coded.board);
    static const bool before = [] {
        engine::FrameHooks::Add(engine::FramePhase::Input, [] { g_queueTurnBegin = Clock::now(); });
        return true;
    }();
    (void)before;

    MergeFigures figures;
    const Clock::time_point begin = Clock::now();
    engine::Task<> merge = MatchHandler::Match(cells[coded.start]); // the first slice runs here
    figures.longestFrame = Microseconds(Clock::now() - begin);
    static const bool after = [] {
        engine::FrameHooks::Add(engine::FramePhase::Input,
                                [] { g_queueTurn = Microseconds(Clock::now() - g_queueTurnBegin); });
        return true;
    }();
    (void)after;
    while (RouteSearchQueue::PendingCount() > 0 && figures.frames < 100000) {
        runtime.Step(1.f / 60.f);
        ++figures.frames;
        figures.longestFrame = std::max(figures.longestFrame, g_queueTurn);
    }
    merge.Forget(); // the rest of the chain ends with the runtime
    return figures;
}

void PrintSearchOverFrames(const std::vector<BoardCase>& boards, const RatioReporter& reporter) {
    const auto alone = reporter.times.find("game/whole radius-5");
    const auto onFiber = reporter.times.find("fiber/whole radius-5");
    if (alone != reporter.times.end() && onFiber != reporter.times.end())
        std::printf("\na search on a fiber of its own: %.1f us against %.1f us on the whole radius-5 board "
                    "(goal: a few us more)\n",
                    onFiber->second, alone->second);
    const int64_t budget = RouteSearchQueue::StepBudget;
    double longestSlice = 0.0;
    std::string sliceBoard;
    for (const BoardCase& board : boards) {
        const double slice = LongestSliceMicroseconds(board.graph, budget);
        if (slice > longestSlice) {
            longestSlice = slice;
            sliceBoard = board.name;
        }
    }
    std::printf("frame budget: %lld search steps; one budget's steps took at most %.1f us (%s) (goal: about %.0f "
                "us)\n",
                static_cast<long long>(budget), longestSlice, sliceBoard.c_str(), BudgetMicroseconds);

    // the slowest coded boards of the table, merged as the game merges
    std::vector<std::pair<double, size_t>> slowest;
    for (size_t i = 0; i < std::size(SlowBoards); ++i) {
        const auto time = reporter.times.find("game/slow board " + std::to_string(i + 1));
        if (time != reporter.times.end()) slowest.push_back({time->second, i});
    }
    std::sort(slowest.rbegin(), slowest.rend());
    slowest.resize(std::min<size_t>(slowest.size(), 5));
    std::printf("%-16s %10s %10s %8s %18s\n", "merge on", "search us", "steps", "frames", "longest frame us");
    double worst = 0.0;
    for (const auto& [time, i] : slowest) {
        const std::optional<CodedBoard> coded = route_boards::FromCode(SlowBoards[i]);
        const int64_t steps = SearchSteps(coded->board.Snapshot(coded->start));
        MergeFigures best;
        best.longestFrame = 1e300;
        for (int run = 0; run < 3; ++run) { // best of three, so a descheduled frame does not count
            const MergeFigures figures = MergeOverFrames(*coded);
            if (figures.longestFrame < best.longestFrame) best = figures;
        }
        worst = std::max(worst, best.longestFrame);
        std::printf("%-16s %10.1f %10lld %8d %18.1f\n", ("slow board " + std::to_string(i + 1)).c_str(), time,
                    static_cast<long long>(steps), best.frames, best.longestFrame);
    }
    std::printf("longest frame spent searching during a merge: %.1f us (goal: at most %.0f us, a frame's share)\n",
                worst, FrameShareMicroseconds);
}

// Our own flags; Google Benchmark leaves them in argv.
double FlagValue(int argc, char** argv, const char* name, double fallback) {
    const size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, length) == 0 && argv[i][length] == '=') return std::atof(argv[i] + length + 1);
    return fallback;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const double huntSeconds = FlagValue(argc, argv, "--hunt_seconds", 60.0);
    const unsigned huntSeed = static_cast<unsigned>(FlagValue(argc, argv, "--hunt_seed", 1.0));

    const std::vector<BoardCase> boards = Boards();
    for (const BoardCase& board : boards) {
        if (board.plain)
            benchmark::RegisterBenchmark(("plain/" + board.name).c_str(), [&board](benchmark::State& state) {
                for (auto _ : state) {
                    route_boards::PlainSearch plain(board.graph);
                    benchmark::DoNotOptimize(plain.Route());
                }
            })->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("game/" + board.name).c_str(), [&board](benchmark::State& state) {
            for (auto _ : state)
                benchmark::DoNotOptimize(DFSAI::FindLongestRoute(board.graph));
        })->Unit(benchmark::kMicrosecond);
    }
    // what a search that fits its budget pays for running on a fiber of its own
    benchmark::RegisterBenchmark("fiber/whole radius-5", [&boards](benchmark::State& state) {
        for (auto _ : state) {
            engine::Fiber fiber([&] { benchmark::DoNotOptimize(DFSAI::FindLongestRoute(boards[0].graph)); });
            fiber.Resume();
        }
    })->Unit(benchmark::kMicrosecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n%-18s %14s %12s %12s\n", "board", "plain (us)", "game (us)", "ratio");
    double worstGame = 0.0;
    for (const BoardCase& board : boards) {
        const auto game = reporter.times.find("game/" + board.name);
        const auto plain = reporter.times.find("plain/" + board.name);
        if (game == reporter.times.end()) continue;
        worstGame = std::max(worstGame, game->second);
        if (plain == reporter.times.end()) {
            std::printf("%-18s %14s %12.1f %12s\n", board.name.c_str(), "not timed", game->second, "-");
        } else {
            std::printf("%-18s %14.1f %12.1f %11.0fx%s\n", board.name.c_str(), plain->second, game->second,
                        plain->second / game->second, board.name == "whole radius-5" ? "  (goal: 1000x)" : "");
        }
    }
    std::printf("worst of the table: %.1f us (goal: under %.0f us)\n", worstGame, GoalMicroseconds);
    PrintSearchOverFrames(boards, reporter);

    if (huntSeconds > 0) {
        Hunt hunt(huntSeed);
        hunt.Run(huntSeconds);
        hunt.Print();
    }
    benchmark::Shutdown();
    return 0;
}
