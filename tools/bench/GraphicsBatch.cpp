// Quads per second through the draw batch: into the recorder device (no logging, so the batch,
// state cache and buffer locking are what is measured) and into the gl device (offscreen),
// finished with a read-back each frame.
#include "engine/app/appVersion.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grDraw.h"
#include "platform/os/osWindow.h"
#include "platform/render/recorder/rdRecorder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

IRenderSystem* SilentRecorder()
{
    return rdCreateRecorderSystem(nullptr);
}

void DrawQuads(int count)
{
    for (int i = 0; i < count; ++i) {
        const int x = (i * 13) % 240, y = (i * 7) % 240;
        grFillRect(x, y, x + 8, y + 8, 0xFF000000u | uint32_t(i * 2654435761u));
    }
}

void BM_QuadsIntoRecorder(benchmark::State& state)
{
    appBraskEngineInit(BRASKENGINE_VERSION);
    rdSetSystemFactory(SilentRecorder);
    int window = 0;
    if (grInit(256, 256, 32, 0, 0, &window) != GR_INIT_OK) {
        state.SkipWithError("no device");
        return;
    }
    const int quads = int(state.range(0));
    for (auto _ : state) {
        grBeginScene();
        DrawQuads(quads);
        grFlip(nullptr, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * quads);
    grDone(false);
    rdSetSystemFactory(nullptr);
}
BENCHMARK(BM_QuadsIntoRecorder)->Arg(1000)->Arg(10000);

void BM_QuadsIntoGL(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    appBraskEngineInit(BRASKENGINE_VERSION);
    if (!osWindowCreate("bench", 0, 0, 256, 256, false) ||
        grInit(256, 256, 32, 0, 0, nullptr) != GR_INIT_OK) {
        state.SkipWithError("no gl device");
        return;
    }
    const int quads = int(state.range(0));
    std::vector<uint32_t> pixels(256 * 256);
    for (auto _ : state) {
        grBeginScene();
        DrawQuads(quads);
        grEndScene();
        IRenderSurface* back = nullptr;
        grGetDevice()->GetRenderTarget(0, &back);
        grGetDevice()->ReadPixels(back, pixels.data(), 256 * 4); // waits for the frame
        back->Release();
    }
    state.SetItemsProcessed(state.iterations() * quads);
    grDone(false);
    osWindowDestroy();
}
BENCHMARK(BM_QuadsIntoGL)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
