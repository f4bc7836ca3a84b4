// Tweens: one 25 ms update step of 10,000 looping timed values (each object of a level holds
// a few). Aim: under 20 microseconds per step.
#include "core/util/cTimedValue.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

void UpdateStep(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<Core::cTimedValue> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        values[static_cast<size_t>(i)].Setup(200 + (i % 37) * 25, 0.0f, 255.0f);
        values[static_cast<size_t>(i)].Restart();
    }
    for (auto _ : state) {
        for (Core::cTimedValue& value : values)
            value.Update(25);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
}
BENCHMARK(UpdateStep)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
