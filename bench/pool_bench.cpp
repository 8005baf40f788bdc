// Handing effects out of a pool against making and destroying them: 100 particle items come into
// play, live for a frame, and go away again in the next one (destroyed, or back to the pool).
// Prints both times and their ratio, measured in this run. Goal: while free items remain the
// pool creates nothing, so it should win clearly.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "engine/prefab.h"
#include "engine/render/particle_system.h"
#include "engine/runtime.h"
#include "framework/pool/pool_controller.h"
#include "framework/pool/pool_items/particle_pool_item.h"

using namespace Pelta::Pool;

namespace {

constexpr int Batch = 100;

const engine::Prefab Effect{"Hit", [](engine::GameObject& go) {
                                auto* particles = go.AddComponent<engine::ParticleSystem>();
                                auto* item = go.AddComponent<ParticlePoolItem>();
                                item->particleItem = engine::Ref<engine::ParticleSystem>(particles);
                            }};

void CreateAndDestroy(benchmark::State& state) {
    engine::Runtime runtime;
    std::vector<engine::GameObject*> live(Batch);
    for (auto _ : state) {
        for (auto& go : live)
            go = engine::Instantiate(Effect);
        runtime.Step(1.f / 60.f);
        for (auto* go : live)
            engine::Destroy(go);
        runtime.Step(1.f / 60.f);
    }
}

void FromThePool(benchmark::State& state) {
    engine::Runtime runtime;
    auto* controller = engine::GameObject::Create("Pools")->AddComponent<PoolController>();
    controller->defaultPoolLength = Batch;
    Pool* pool = controller->GetPool(Effect);
    std::vector<IPoolItemBase*> live(Batch);
    for (auto _ : state) {
        for (auto& item : live) {
            item = pool->GetItem();
            item->IPoolItemBase::Enable(); // active, without the effect's own timed return
        }
        runtime.Step(1.f / 60.f);
        for (auto* item : live)
            item->Disable();
        runtime.Step(1.f / 60.f);
    }
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("create and destroy", CreateAndDestroy)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("from the pool", FromThePool)->Unit(benchmark::kMicrosecond);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto plain = reporter.times.find("create and destroy");
    const auto pooled = reporter.times.find("from the pool");
    if (plain != reporter.times.end() && pooled != reporter.times.end())
        std::printf("\n%d items a frame: create and destroy %.1f us, pool %.1f us, pool %.1fx faster\n", Batch,
                    plain->second, pooled->second, plain->second / pooled->second);
    benchmark::Shutdown();
    return 0;
}
