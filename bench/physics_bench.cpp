// Neighbour queries on a radius-7 board (36 cells with cylinder colliders under a turned table):
// every cell's 1.1 sphere, once with the board still, so the cached world shapes serve every
// query, and once with a pose change before each query, so every query rebuilds them. Prints the
// two times and their ratio, measured in this run: the cache's gain for a search that queries a
// still board many times in one frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/runtime.h"

using namespace engine;

namespace {

struct Board {
    GameObject* table = nullptr;
    GameObject* unrelated = nullptr; // moved to force a rebuild
    std::vector<Vector3> centres;
};

Board MakeBoard() {
    Board board;
    board.table = GameObject::Create("Table");
    board.unrelated = GameObject::Create("Elsewhere");
    const int columns = 7, k = 3;
    int h = k + 1;
    for (int c = 0; c < columns; ++c) {
        for (int i = 0; i < h; ++i) {
            if (c == k && i == h / 2) continue;
            GameObject* cell = GameObject::Create("Cell", &board.table->transform());
            cell->transform().SetLocalPosition({0.5f + (i - h * 0.5f), 0.f, 0.866f + (c * 0.866f - columns * 0.5f)});
            auto* collider = cell->AddComponent<CylinderCollider>();
            collider->SetHeight(0.2f);
        }
        h += c < k ? 1 : -1;
    }
    board.table->transform().SetEulerAngles({0.f, 23.f, 0.f});
    for (Transform* t : board.table->GetComponentsInChildren<Transform>())
        if (t != &board.table->transform()) board.centres.push_back(t->position());
    return board;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Runtime runtime;
    Board board = MakeBoard();

    benchmark::RegisterBenchmark("still board", [&](benchmark::State& state) {
        for (auto _ : state)
            for (Vector3 centre : board.centres)
                benchmark::DoNotOptimize(Physics::OverlapSphere(centre, 1.1f));
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("pose changed per query", [&](benchmark::State& state) {
        float x = 0.f;
        for (auto _ : state)
            for (Vector3 centre : board.centres) {
                board.unrelated->transform().SetLocalPosition({x += 1e-3f, 0.f, 0.f});
                benchmark::DoNotOptimize(Physics::OverlapSphere(centre, 1.1f));
            }
    })->Unit(benchmark::kMicrosecond);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double still = reporter.times["still board"], moving = reporter.times["pose changed per query"];
    if (still > 0.0)
        std::printf("\n36 neighbour queries: still %.2f us, rebuilt %.2f us, rebuilt / still = %.1f\n", still, moving,
                    moving / still);
    return 0;
}
