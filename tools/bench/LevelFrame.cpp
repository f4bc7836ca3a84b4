// The real level drawn by the game's own code on the gl device (offscreen, the narrow 1024 x 768
// screen): demo level 1 and demo level 45 (night layer, lamps, rain) in mid-play as the level
// scenario kit plays them (tests/game/scenario/levelFrameScenario.h: play started, Workers sent
// to gather, 3 s played), then one 25 ms step and one frame after another: the map (background,
// objects, Workers, effects, fog, night layer, weather) and the interface root, presented with
// the letterbox pass and waited for (a read-back of a 4 x 4 target finishes the device's work).
// Only the frames are timed, not the step.
//
// The fill floor, frame by frame in turn with the real frame: after each step the real frame is
// drawn (timed), then the same state once more with the draw capture on (untimed;
// engine/graphics/grDrawCapture.h: every batch run with its textures, states, vertices, target,
// viewport and transforms, and every clear), then that capture replayed sorted by state (timed;
// engine/graphics/grDrawReplay.h: same draws, one call per state group; draws regrouped only
// within a run to one render target, overlapping draws kept in order unless both only add),
// presented and waited for alike. One capture per timed frame. The replay uploads its vertices
// but no texture: what the step changed reached the device in the real frame. The groups keep
// apart what the device decides per call, except whether the texture rectangle a grouped call
// spans is opaque (it may then blend where single draws did not; same bytes). Before the timed
// frames the pixels of the three are compared.
//
// Counters: fps and frame_ms (median frame), floor_ms (median replayed frame), frame/floor
// (median ratio of neighbouring frames), cpu_ms (process CPU per frame, every thread, the
// rasterizer's too), main_cpu_ms (the drawing thread alone), wait_ms (median of frame time minus
// the drawing thread's CPU: the rasterizer's work that the drawing thread waits for), draws
// (draw calls of the last frame), floor_draws (the replay's), same_pixels (1 when the state drawn
// again and the replay both gave the real frame's bytes, 0 when not).
// Run: taskset -c 0,1 env LP_NUM_THREADS=2 build-bench/tools/bench/bench_LevelFrame
// BENCH_INORDER=1 replays the captured frame in its own order, one call per captured run (what
// the replay itself costs against the frame).
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grDrawCapture.h"
#include "engine/graphics/grDrawReplay.h"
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
    cGrDrawCapture capture;
    cGrDrawReplay replay;
    const auto captureFrame = [&] {
        capture.Clear();
        grSetDrawCapture(&capture);
        frame();
        grSetDrawCapture(nullptr);
        replay.Plan(capture, !std::getenv("BENCH_INORDER"));
    };
    const auto floorFrame = [&] {
        replay.Draw(true);
        sync.Wait();
    };
    const double start = benchNowMs();
    while (benchNowMs() - start < kWarmUpMs) {
        scenario.Step();
        frame();
    }
    // The state drawn again with the capture on, and the replay, each against the frame drawn
    // first, byte for byte.
    scenario.Step();
    frame();
    const std::vector<uint32_t> first = scenario.ReadFrame();
    captureFrame();
    bool samePixels = !first.empty() && scenario.ReadFrame() == first;
    floorFrame();
    samePixels = samePixels && scenario.ReadFrame() == first;

    std::vector<double> frameMs, floorMs, ratios, cpuMs, mainCpuMs, waitMs;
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
        state.PauseTiming();
        captureFrame();
        state.ResumeTiming();
        const double t2 = benchNowMs();
        floorFrame();
        const double t3 = benchNowMs();
        frameMs.push_back(t1 - t0);
        floorMs.push_back(t3 - t2);
        ratios.push_back((t1 - t0) / (t3 - t2));
        cpuMs.push_back(u1.cpuMs - u0.cpuMs);
        mainCpuMs.push_back(c1 - c0);
        waitMs.push_back((t1 - t0) - (c1 - c0));
    }
    const double frameMedian = benchMedian(frameMs);
    state.counters["fps"] = frameMedian > 0 ? 1000.0 / frameMedian : 0.0;
    state.counters["frame_ms"] = frameMedian;
    state.counters["floor_ms"] = benchMedian(floorMs);
    state.counters["frame/floor"] = benchMedian(ratios);
    state.counters["cpu_ms"] = benchMedian(cpuMs);
    state.counters["main_cpu_ms"] = benchMedian(mainCpuMs);
    state.counters["wait_ms"] = benchMedian(waitMs);
    state.counters["draws"] = draws;
    state.counters["floor_draws"] = replay.DrawCalls();
    state.counters["same_pixels"] = samePixels ? 1 : 0;
    replay.Release();
    sync.Close();
    scenario.Close();
}
BENCHMARK(LevelFrame)->Arg(1)->Arg(45)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
