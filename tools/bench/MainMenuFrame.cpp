// One step of the demo main menu: an update of 25 ms and a drawn frame (background, the drifting
// light, the player pad, seven animated buttons, the version line, the promotion and web-link
// buttons, the title), with and without an open dialog (the options). Arguments: device (0 the
// recorder, 1 the gl device on an offscreen window, its frame waited for by a read-back) and
// dialog (0 none, 1 the options open). Aim on the recorder: under 2 ms.
//
// The menu as tools/bench/mainMenuKit.h sets it up.
// Run: taskset -c 0,1 env LP_NUM_THREADS=2 build/tools/bench/bench_MainMenuFrame
#include "tools/bench/benchFrame.h"
#include "tools/bench/mainMenuKit.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void BM_MainMenuFrame(benchmark::State& state)
{
    cMainMenuKit bench;
    const std::string failed = bench.Open(state.range(0) == 0);
    if (!failed.empty()) {
        state.SkipWithError(failed.c_str());
        bench.Close();
        return;
    }
    if (state.range(1))
        bench.OpenOptions();
    std::vector<double> frameMs;
    for (auto _ : state) {
        const double t0 = benchNowMs();
        bench.Step();
        frameMs.push_back(benchNowMs() - t0);
    }
    state.counters["frame_ms"] = benchMedian(frameMs);
    bench.Close();
}
BENCHMARK(BM_MainMenuFrame)
    ->ArgNames({"gl", "dialog"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
