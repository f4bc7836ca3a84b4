// Sprites per frame, the engine against SDL2's own renderer (SDL_RenderCopy, opengl driver):
// the same scene of alpha-blended 64 x 64 sprites cut from one 512 x 512 atlas image, drawn by
// the engine (sprite -> draw batch -> gl device) and by SDL2, both offscreen in one process and
// frame by frame in turn (engine, SDL2, engine, ...), so that load from other programs on a
// shared machine weighs on both alike. Every frame is cleared and read back whole, so it is
// finished before the next one starts.
//
// Counters: engine_ms and sdl_ms, each side's median frame time; sdl/engine, the median of the
// ratios of neighbouring frames (above 1: the engine is faster); same_frame, 1 when both drew
// the same colours; faults/frame, minor page faults of the process per frame pair.
// Run: taskset -c 0,1 env LP_NUM_THREADS=2 build/tools/bench/bench_SpriteDraw
// The driver's shader cache on disk is off (MESA_SHADER_CACHE_DISABLE), as in a first run.
// BENCH_HEAP=default leaves the heap's thresholds at glibc's defaults.
#include "engine/app/appVersion.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grSprite.h"
#include "platform/os/osHeap.h"
#include "platform/os/osMessageBox.h"
#include "platform/os/osWindow.h"
#include "tools/bench/benchFrame.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kAtlas = 512, kCell = 64, kCells = kAtlas / kCell;

// The atlas: 64 cells, each a soft disc of its own colour on transparent ground (ARGB).
std::vector<uint32_t> AtlasPixels()
{
    std::vector<uint32_t> pixels(size_t(kAtlas) * kAtlas);
    for (int y = 0; y < kAtlas; ++y)
        for (int x = 0; x < kAtlas; ++x) {
            const int cell = (y / kCell) * kCells + x / kCell;
            const int dx = x % kCell - 32, dy = y % kCell - 32;
            const int d2 = dx * dx + dy * dy;
            const uint32_t alpha = d2 >= 1024 ? 0 : uint32_t(255 - d2 * 255 / 1024);
            pixels[size_t(y) * kAtlas + x] = alpha << 24 | uint32_t(cell * 37 & 0xFF) << 16 |
                                             uint32_t(cell * 91 & 0xFF) << 8 |
                                             uint32_t(255 - cell * 3);
        }
    return pixels;
}

// Sprite i of the scene: its atlas cell and its place on the screen.
struct sPlace {
    int cellX, cellY, x, y;
};
std::vector<sPlace> Scene(int sprites)
{
    std::vector<sPlace> scene(static_cast<size_t>(sprites));
    for (int i = 0; i < sprites; ++i) {
        const int cell = (i * 7) % (kCells * kCells);
        scene[size_t(i)] = sPlace{(cell % kCells) * kCell, (cell / kCells) * kCell,
                                  (i * 97) % (kWidth - kCell), (i * 61) % (kHeight - kCell)};
    }
    return scene;
}

// The engine's side: the application window, the device and the atlas sprite.
struct sEngineSide {
    CBaseSprite* atlas = nullptr;
    std::string path;

    bool Open()
    {
        osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
        appBraskEngineInit(BRASKENGINE_VERSION);
        path = std::filesystem::temp_directory_path().string() + "/bench_sprite_atlas.png";
        if (!benchWritePng(path, kAtlas, kAtlas, AtlasPixels()) ||
            !osWindowCreate("bench", 0, 0, kWidth, kHeight, false) ||
            grInit(kWidth, kHeight, 32, 0, 0, nullptr) != GR_INIT_OK)
            return false;
        atlas = grLoadSprite(path.c_str());
        return atlas != nullptr;
    }
    void Frame(const std::vector<sPlace>& scene, std::vector<uint32_t>& pixels)
    {
        static const sRenderState blend(2, 2, 1, GR_BLEND_ALPHA);
        grBeginScene(); // clears to opaque black
        for (const sPlace& p : scene)
            grDrawSprite(blend, p.x, p.y, kCell, kCell, atlas, p.cellX, p.cellY, kCell, kCell,
                         0xFFFFFFFFu, 0);
        grEndScene();
        IRenderSurface* back = nullptr;
        grGetDevice()->GetRenderTarget(0, &back);
        grGetDevice()->ReadPixels(back, pixels.data(), kWidth * 4); // waits for the frame
        back->Release();
    }
    void Close()
    {
        grDone(false);
        osWindowDestroy();
        std::filesystem::remove(path);
    }
};

// SDL2's side: a window of its own with the opengl renderer and the atlas texture.
struct sSdlSide {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* atlas = nullptr;

    bool Open()
    {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear"); // the engine filters linearly too
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return false;
        window = SDL_CreateWindow("bench-sdl", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
        renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
        SDL_RendererInfo info{};
        if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 ||
            std::strcmp(info.name, "opengl") != 0)
            return false;
        const std::vector<uint32_t> pixels = AtlasPixels();
        atlas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                  kAtlas, kAtlas);
        if (!atlas)
            return false;
        SDL_UpdateTexture(atlas, nullptr, pixels.data(), kAtlas * 4);
        SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
        return true;
    }
    void Frame(const std::vector<sPlace>& scene, std::vector<uint32_t>& pixels)
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const sPlace& p : scene) {
            const SDL_Rect src{p.cellX, p.cellY, kCell, kCell};
            const SDL_Rect dst{p.x, p.y, kCell, kCell};
            SDL_RenderCopy(renderer, atlas, &src, &dst);
        }
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             kWidth * 4); // draws the batch and waits for the frame
    }
    void Close()
    {
        if (atlas)
            SDL_DestroyTexture(atlas);
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

bool SameColours(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    for (size_t i = 0; i < a.size(); ++i)
        if ((a[i] ^ b[i]) & 0x00FFFFFFu)
            return false;
    return true;
}

void BM_SpriteDrawInterleaved(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0); // first-run compile times, every run
    const char* heap = std::getenv("BENCH_HEAP");
    if (!heap || std::strcmp(heap, "default") != 0)
        osHeapKeepFreedMemory();
    sEngineSide engine;
    sSdlSide sdl;
    if (!engine.Open() || !sdl.Open()) {
        state.SkipWithError("no gl device or no opengl renderer");
        sdl.Close();
        engine.Close();
        return;
    }
    const std::vector<sPlace> scene = Scene(int(state.range(0)));
    std::vector<uint32_t> enginePixels(size_t(kWidth) * kHeight);
    std::vector<uint32_t> sdlPixels(size_t(kWidth) * kHeight);
    for (int i = 0; i < 3; ++i) { // first frames: uploads and shader set-up on both sides
        engine.Frame(scene, enginePixels);
        sdl.Frame(scene, sdlPixels);
    }
    const bool same = SameColours(enginePixels, sdlPixels);

    std::vector<double> engineMs, sdlMs, ratios;
    const long faultsBefore = benchProcessUsage().faults;
    for (auto _ : state) {
        const double t0 = benchNowMs();
        engine.Frame(scene, enginePixels);
        const double t1 = benchNowMs();
        sdl.Frame(scene, sdlPixels);
        const double t2 = benchNowMs();
        engineMs.push_back(t1 - t0);
        sdlMs.push_back(t2 - t1);
        ratios.push_back((t2 - t1) / (t1 - t0));
    }
    const long faults = benchProcessUsage().faults - faultsBefore;
    state.SetItemsProcessed(state.iterations() * state.range(0) * 2);
    state.counters["engine_ms"] = benchMedian(engineMs);
    state.counters["sdl_ms"] = benchMedian(sdlMs);
    state.counters["sdl/engine"] = benchMedian(ratios);
    state.counters["same_frame"] = same ? 1 : 0;
    state.counters["faults/frame"] = double(faults) / double(state.iterations());
    sdl.Close();
    engine.Close();
}
BENCHMARK(BM_SpriteDrawInterleaved)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(6.0);

} // namespace
