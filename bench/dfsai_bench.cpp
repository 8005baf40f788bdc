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
// Goals: the game's search under 1 ms on every board of the table and of the hunt, and 1000 times
// faster than the plain search on the radius-5 board.
//   dfsai_bench --hunt_seconds=60 --hunt_seed=1     (0 seconds: the table alone)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>

#include "bench/ratio_reporter.h"
#include "game/dfsai.h"
#include "tests/game/route_boards.h"

namespace {

using route_boards::Board;
using route_boards::Cell;
using route_boards::CodedBoard;

constexpr double GoalMicroseconds = 1000.0;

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

    if (huntSeconds > 0) {
        Hunt hunt(huntSeed);
        hunt.Run(huntSeconds);
        hunt.Print();
    }
    benchmark::Shutdown();
    return 0;
}
