// The level map with 600 objects (a full level holds a few hundred): one update step
// (cMap::Update, then the animation step) and the draw-order sort before every draw, on a still
// map and with a tenth of the objects moving every frame. Aims: Update under 1 ms per step,
// Sort under 0.1 ms.
#include "core/anim/cAnimationManager.h"
#include "game/map/cMap.h"
#include "game/map/cObject.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// Deterministic positions: a small linear congruential sequence.
struct BenchSequence {
    uint32_t state = 12345;
    int Next(int n)
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
    }
};

// A map of count objects on ten layers over the 1366 x 768 map, each playing a looping
// animation; every tenth has a remove-block name, every twentieth is highlighted.
void FillMap(int count)
{
    cMap::Create();
    const int record = Core::gAnimationManager.AddRecord("BenchLoop", "");
    Core::gAnimationManager.RecordAt(record).player.timer.period = 800;
    Core::gAnimationManager.Sort();
    const Core::cAnimationPlayer* loop = Core::gAnimationManager.Get("BenchLoop");
    BenchSequence random;
    for (int i = 0; i < count; ++i) {
        auto* object = new Map::cObject();
        object->id = i + 1;
        object->layer = random.Next(10);
        object->x = static_cast<float>(random.Next(1366));
        object->y = static_cast<float>(random.Next(768));
        object->SetAnimationSlot(0, loop);
        object->SetAnimation(0, true);
        if (i % 10 == 0)
            object->removeBlockName.Set("BenchBridge");
        if (i % 20 == 0)
            object->SetHighlight(true);
        gMap->AddObject(object);
    }
    gMap->Sort();
}

void ClearMap()
{
    cMap::Destroy();
    Core::gAnimationManager.Reset();
}

void MapUpdate(benchmark::State& state)
{
    FillMap(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        gMap->Update(25);
        gMap->UpdateAnimations(25);
    }
    benchmark::DoNotOptimize(gMap->Count());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
    ClearMap();
}
BENCHMARK(MapUpdate)->Arg(600)->Unit(benchmark::kMicrosecond);

void MapUpdateOnly(benchmark::State& state)
{
    FillMap(static_cast<int>(state.range(0)));
    for (auto _ : state)
        gMap->Update(25);
    benchmark::DoNotOptimize(gMap->Count());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
    ClearMap();
}
BENCHMARK(MapUpdateOnly)->Arg(600)->Unit(benchmark::kMicrosecond);

void MapSortStill(benchmark::State& state)
{
    FillMap(static_cast<int>(state.range(0)));
    for (auto _ : state)
        gMap->Sort();
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
    ClearMap();
}
BENCHMARK(MapSortStill)->Arg(600)->Unit(benchmark::kMicrosecond);

void MapSortMoving(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    FillMap(count);
    BenchSequence random;
    for (auto _ : state) {
        // A tenth of the objects walk a few pixels (untimed: the sort is measured).
        state.PauseTiming();
        for (int i = 0; i < count / 10; ++i) {
            Map::cObject* object = gMap->At(random.Next(count));
            object->y += static_cast<float>(random.Next(7) - 3);
        }
        state.ResumeTiming();
        gMap->Sort();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
    ClearMap();
}
BENCHMARK(MapSortMoving)->Arg(600)->Unit(benchmark::kMicrosecond);

} // namespace
