// The night layer's levels computed again after a light changed, with 2 and with 20 lights of
// radius 260 spread over the screen (demo level 45 has two). Aim: about 0.3 ms or less.
#include "game/fx/cDarkFog.h"
#include "game/fx/cLightSource.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void NightLayerRecompute(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Map::cDarkFog night;
    std::vector<cLightSource> lights(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        cLightSource& light = lights[static_cast<size_t>(i)];
        light.x = 100 + (i * 523) % 1200;
        light.y = 80 + (i * 211) % 640;
        light.baseIntensity = light.target = 2.5f;
        light.radius = 260.0f;
        night.AddLight(&light);
    }
    night.Refresh();
    int frame = 0;
    for (auto _ : state) {
        lights[0].intensity = (++frame & 1) ? 2.4f : 2.6f; // one flicker step
        night.Refresh();
        benchmark::DoNotOptimize(night.levels.data());
    }
    state.counters["recomputed"] = static_cast<double>(night.recomputeCount);
}
BENCHMARK(NightLayerRecompute)->Arg(2)->Arg(20)->Unit(benchmark::kMicrosecond);

} // namespace
