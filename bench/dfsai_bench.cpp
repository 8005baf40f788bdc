// The merge route search on boards where a plain enumeration of every simple path is slow: the
// whole radius-5 board of one colour, compact clusters on a radius-7 board, random dense boards
// and (game only, the plain search never ends there) the whole radius-7 board. Prints each
// board's plain and game times and their ratio, measured in this run. Goal: the game's search
// under 1 ms everywhere, and 1000 times faster than the plain search on the radius-5 board.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "bench/ratio_reporter.h"
#include "game/dfsai.h"
#include "tests/game/route_boards.h"

namespace {

struct BoardCase {
    std::string name;
    DFSAI::Graph graph;
    bool plain = true; // false: the plain search would not finish
};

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
    return boards;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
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
    for (const BoardCase& board : boards) {
        const auto game = reporter.times.find("game/" + board.name);
        const auto plain = reporter.times.find("plain/" + board.name);
        if (game == reporter.times.end()) continue;
        if (plain == reporter.times.end()) {
            std::printf("%-18s %14s %12.1f %12s\n", board.name.c_str(), "never ends", game->second, "-");
        } else {
            std::printf("%-18s %14.1f %12.1f %11.0fx\n", board.name.c_str(), plain->second, game->second,
                        plain->second / game->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}
