// The CPU cost of one frame on the null backend, with the showcase scene's full board: 91 cells
// on a turning table, five pieces on each (546 lit meshes), a trail and particles, a canvas with
// texts and a button; and with the game scene itself at its first level, the table dragged. Two
// ways: as the tests run it (no draw lists), and with the draw lists built as the window backend
// gets them. Each is timed frame by frame over 600 frames (median and 99th percentile) and against
// an empty scene's frame measured in the same run. Goal: a median of at most 1 ms of CPU a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/scenes/scenes.h"
#include "app/scenes/test_scene.h"
#include "engine/input.h"
#include "engine/render/render_pipeline.h"
#include "engine/runtime.h"
#include "engine/scene_manager.h"

namespace {

using namespace engine;

constexpr float Dt = 1.f / 60.f;
constexpr int Frames = 600;

struct Figures {
    double median, p99; // microseconds
};

enum class Scene { Empty, FullBoard, Game };

void Compose(Scene scene) {
    switch (scene) {
    case Scene::Empty:
        SceneManager::SetBuildList({{"Empty", [] {}}});
        break;
    case Scene::FullBoard:
        SceneManager::SetBuildList({{"Board", [] { TestScene::Compose({.radius = 5, .piecesPerCell = 5}); }}});
        break;
    case Scene::Game:
        SceneManager::SetBuildList(Scenes::BuildList());
        break;
    }
}

// Steps a scene with the pointer dragging back and forth, so the table turns every frame.
Figures Measure(Scene scene, bool buildLists) {
    RenderPipeline::SetBuildHeadless(buildLists);
    Compose(scene);
    Runtime runtime;
    runtime.LoadFirstScene(scene == Scene::Game ? Scenes::Game : 0);
    runtime.Steps(120, Dt); // the level builds its board; caches and pools warm up
    Input::FeedPointerMove({100, 500});
    Input::FeedButtonDown(0);
    std::vector<double> times;
    times.reserve(Frames);
    for (int i = 0; i < Frames; ++i) {
        Input::FeedPointerMove({100.f + static_cast<float>((i * 7) % 300), 500.f});
        auto start = std::chrono::steady_clock::now();
        runtime.Step(Dt);
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    Input::FeedButtonUp(0);
    runtime.Step(Dt);
    RenderPipeline::SetBuildHeadless(false);
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[static_cast<size_t>(times.size() * 0.99)]};
}

void BM_FullBoardFrame(benchmark::State& state) {
    RenderPipeline::SetBuildHeadless(state.range(0) != 0);
    SceneManager::SetBuildList({{"Bench", [] { TestScene::Compose({.radius = 5, .piecesPerCell = 5}); }}});
    Runtime runtime;
    runtime.LoadFirstScene();
    runtime.Steps(30, Dt);
    for (auto _ : state)
        runtime.Step(Dt);
    RenderPipeline::SetBuildHeadless(false);
}
BENCHMARK(BM_FullBoardFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // The game saves progress: keep it out of the user's own folders.
    std::filesystem::path home = std::filesystem::temp_directory_path() / "hexstack-frame-bench";
    setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();

    const Figures empty = Measure(Scene::Empty, false);
    const Figures emptyLists = Measure(Scene::Empty, true);
    const Figures full = Measure(Scene::FullBoard, false);
    const Figures lists = Measure(Scene::FullBoard, true);
    const Figures game = Measure(Scene::Game, false);
    const Figures gameLists = Measure(Scene::Game, true);
    std::printf("\nFrame CPU time over %d frames (microseconds)\n", Frames);
    std::printf("  %-34s %9s %9s %14s\n", "", "median", "p99", "median/empty");
    auto row = [&](const char* name, Figures f, Figures base) {
        std::printf("  %-34s %9.1f %9.1f %14.1f\n", name, f.median, f.p99, f.median / base.median);
    };
    row("empty scene", empty, empty);
    row("full board, as in the tests", full, empty);
    row("full board, draw lists built", lists, emptyLists);
    row("game scene, as in the tests", game, empty);
    row("game scene, draw lists built", gameLists, emptyLists);
    std::printf("  share of the 1 ms budget (median, draw lists built): full board %.2f, game %.2f\n",
                lists.median / 1000.0, gameLists.median / 1000.0);
    std::filesystem::remove_all(home);
    benchmark::Shutdown();
    return 0;
}
