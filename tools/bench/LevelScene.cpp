// A frame that stands for a full level, drawn by the engine on the gl device (offscreen): a
// 1366 x 768 background, 400 animated 64 x 64 sprites from four atlas pages and five particle
// emitters of 100 additive quads each, all drawn in depth order (so the batch breaks as a map
// breaks it), 60 interface panels each with a text label in the built-in font, and the
// letterbox pass of grFlip (its bars are empty: the window has the game screen's size). Every
// frame is presented and then waited for (a read-back of a 4 x 4 target finishes the device's
// work).
//
// In the same run, frame by frame in turn, the same quads are drawn sorted by state (background,
// each page, particles, panels, text): that frame's time is the fill floor of the machine.
//
// Before the timed frames: frames without particles, then the first frame with the additive
// particles (a state combination not drawn before) and the one after it; then full frames
// until the run's first second is over.
//
// Counters: fps and frame_ms (median frame in depth order), floor_ms (median sorted frame),
// frame/floor (median ratio of neighbouring frames), cpu_ms (process CPU per frame, every thread)
// and main_cpu_ms (the drawing thread alone), faults/frame (minor page faults per frame of the
// timed part), draws (draw calls of a frame in depth order), stall (first additive frame's time
// over the next frame's) and first_ms (that first frame's time). The driver's shader cache on
// disk is off (MESA_SHADER_CACHE_DISABLE), so every run pays what a first run pays.
// Run: taskset -c 0,1 env LP_NUM_THREADS=2 build/tools/bench/bench_LevelScene
// BENCH_HEAP=default leaves the heap's thresholds at glibc's defaults; BENCH_SHOT=file.png writes
// one frame (number 1000, depth order) at the end.
#include "platform/os/osHeap.h"
#include "tools/bench/levelSceneKit.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using namespace benchScene;

void BM_LevelScene(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0); // first-run compile times, every run
    const char* heap = std::getenv("BENCH_HEAP");
    if (!heap || std::strcmp(heap, "default") != 0)
        osHeapKeepFreedMemory();
    const double start = benchNowMs();
    sLevel level;
    if (!level.Open()) {
        state.SkipWithError("no gl device or no images");
        level.Close();
        return;
    }
    const sScene scene;
    int frame = 0;

    // Frames without particles, the first additive frame and the next, the rest of the second.
    for (int i = 0; i < 10 || benchNowMs() - start < 500.0; ++i)
        level.Frame(scene.depthOrder, frame++, false);
    double t0 = benchNowMs();
    level.Frame(scene.depthOrder, frame++, true);
    double t1 = benchNowMs();
    level.Frame(scene.depthOrder, frame++, true);
    const double firstMs = t1 - t0, nextMs = benchNowMs() - t1;
    while (benchNowMs() - start < 1000.0)
        level.Frame(scene.depthOrder, frame++, true);

    std::vector<double> frameMs, floorMs, ratios, cpuMs, mainCpuMs;
    int draws = 0;
    const long faultsBefore = benchProcessUsage().faults;
    for (auto _ : state) {
        const sBenchUsage u0 = benchProcessUsage();
        const double c0 = benchThreadCpuMs();
        t0 = benchNowMs();
        level.Frame(scene.depthOrder, frame, true, &draws);
        t1 = benchNowMs();
        const double c1 = benchThreadCpuMs();
        const sBenchUsage u1 = benchProcessUsage();
        level.Frame(scene.sorted, frame++, true);
        const double t2 = benchNowMs();
        frameMs.push_back(t1 - t0);
        floorMs.push_back(t2 - t1);
        ratios.push_back((t1 - t0) / (t2 - t1));
        cpuMs.push_back(u1.cpuMs - u0.cpuMs);
        mainCpuMs.push_back(c1 - c0);
    }
    const long faults = benchProcessUsage().faults - faultsBefore;
    if (const char* shot = std::getenv("BENCH_SHOT"))
        level.Shot(shot, scene.depthOrder, 1000);
    const double frameMedian = benchMedian(frameMs);
    state.counters["fps"] = frameMedian > 0 ? 1000.0 / frameMedian : 0.0;
    state.counters["frame_ms"] = frameMedian;
    state.counters["floor_ms"] = benchMedian(floorMs);
    state.counters["frame/floor"] = benchMedian(ratios);
    state.counters["cpu_ms"] = benchMedian(cpuMs);
    state.counters["main_cpu_ms"] = benchMedian(mainCpuMs);
    state.counters["faults/frame"] = double(faults) / double(2 * state.iterations());
    state.counters["draws"] = draws;
    state.counters["stall"] = firstMs / nextMs;
    state.counters["first_ms"] = firstMs;
    level.Close();
}
BENCHMARK(BM_LevelScene)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(150);

} // namespace
