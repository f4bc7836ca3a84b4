// The real level drawn by the game's own code on the gl device (offscreen, the narrow 1024 x 768
// screen): demo level 1 and demo level 45 (night layer, lamps, rain) in mid-play as the level
// scenario kit plays them (tests/game/scenario/levelFrameScenario.h: play started, Workers sent
// to gather, 3 s played), then one 25 ms step and one frame after another: the map (background,
// objects, Workers, effects, fog, night layer, weather) and the interface root, presented with
// the letterbox pass and waited for (a read-back of a 4 x 4 target finishes the device's work).
// Only the frame is timed, not the step.
//
// Counters: fps and frame_ms (median frame), cpu_ms (process CPU per frame, every thread, the
// rasterizer's too), main_cpu_ms (the drawing thread alone), wait_ms (median of frame time minus
// the drawing thread's CPU: the rasterizer's work that the drawing thread waits for), draws
// (draw calls of the last frame).
// Run: taskset -c 0,1 env LP_NUM_THREADS=2 build-bench/tools/bench/bench_LevelFrame
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grGlobals.h"
#include "game/scenario/levelFrameScenario.h"
#include "tools/bench/benchFrame.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int kWarmUpMs = 1000;

class FrameSync {
public:
    bool Open()
    {
        IRenderDevice* device = grGetDevice();
        return device &&
               !rdFailed(device->CreateTexture(4, 4, 1, RD_USAGE_RENDERTARGET, RD_FMT_A8R8G8B8,
                                               RD_POOL_DEFAULT, &m_target)) &&
               !rdFailed(m_target->GetSurfaceLevel(0, &m_surface));
    }
    void Close()
    {
        if (m_surface)
            m_surface->Release();
        if (m_target)
            m_target->Release();
        m_surface = nullptr;
        m_target = nullptr;
    }
    void Wait()
    {
        uint32_t px[16];
        grGetDevice()->ReadPixels(m_surface, px, 16);
    }

private:
    IRenderTexture* m_target = nullptr;
    IRenderSurface* m_surface = nullptr;
};

void LevelFrame(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    LevelFrameScenario scenario;
    scenario.Open();
    FrameSync sync;
    if (testing::Test::HasFatalFailure() || !scenario.MidPlay(static_cast<int>(state.range(0))) ||
        !sync.Open()) {
        state.SkipWithError("the level did not load or play on the gl device");
        sync.Close();
        scenario.Close();
        return;
    }
    int draws = 0;
    const auto frame = [&] {
        scenario.DrawFrame();
        draws = gGr.stats.drawPrimitive;
        grFlip(nullptr, nullptr);
        sync.Wait();
    };
    const double start = benchNowMs();
    while (benchNowMs() - start < kWarmUpMs) {
        scenario.Step();
        frame();
    }
    std::vector<double> frameMs, cpuMs, mainCpuMs, waitMs;
    for (auto _ : state) {
        state.PauseTiming();
        scenario.Step();
        state.ResumeTiming();
        const sBenchUsage u0 = benchProcessUsage();
        const double c0 = benchThreadCpuMs();
        const double t0 = benchNowMs();
        frame();
        const double t1 = benchNowMs();
        const double c1 = benchThreadCpuMs();
        const sBenchUsage u1 = benchProcessUsage();
        frameMs.push_back(t1 - t0);
        cpuMs.push_back(u1.cpuMs - u0.cpuMs);
        mainCpuMs.push_back(c1 - c0);
        waitMs.push_back((t1 - t0) - (c1 - c0));
    }
    const double frameMedian = benchMedian(frameMs);
    state.counters["fps"] = frameMedian > 0 ? 1000.0 / frameMedian : 0.0;
    state.counters["frame_ms"] = frameMedian;
    state.counters["cpu_ms"] = benchMedian(cpuMs);
    state.counters["main_cpu_ms"] = benchMedian(mainCpuMs);
    state.counters["wait_ms"] = benchMedian(waitMs);
    state.counters["draws"] = draws;
    sync.Close();
    scenario.Close();
}
BENCHMARK(LevelFrame)->Arg(1)->Arg(45)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
