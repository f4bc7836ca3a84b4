// Sprites per second: the same scene of 2000 alpha-blended 64 x 64 sprites, cut from one
// 512 x 512 atlas image, drawn by the engine (sprite -> draw batch -> gl device) and by SDL2's
// own renderer (SDL_RenderCopy, opengl driver). Both run offscreen on the same machine and read
// the whole frame back at its end, so every frame is finished before the next one starts.
#include "engine/app/appVersion.h"
#include "engine/base/memAlloc.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grSprite.h"
#include "platform/os/osMessageBox.h"
#include "platform/os/osWindow.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr int kAtlas = 512, kCell = 64, kCells = kAtlas / kCell;
constexpr int kSprites = 2000;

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

bool WritePng(const std::string& path, const std::vector<uint32_t>& argb)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, kAtlas, kAtlas, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(size_t(kAtlas) * 4);
    for (int y = 0; y < kAtlas; ++y) {
        for (int x = 0; x < kAtlas; ++x) {
            const uint32_t c = argb[size_t(y) * kAtlas + x];
            row[size_t(x) * 4 + 0] = uint8_t(c >> 16);
            row[size_t(x) * 4 + 1] = uint8_t(c >> 8);
            row[size_t(x) * 4 + 2] = uint8_t(c);
            row[size_t(x) * 4 + 3] = uint8_t(c >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return true;
}

// Sprite i of the scene: its atlas cell and its place on the screen.
struct sPlace {
    int cellX, cellY, x, y;
};
std::vector<sPlace> Scene()
{
    std::vector<sPlace> scene(kSprites);
    for (int i = 0; i < kSprites; ++i) {
        const int cell = (i * 7) % (kCells * kCells);
        scene[size_t(i)] = sPlace{(cell % kCells) * kCell, (cell / kCells) * kCell,
                                  (i * 97) % (kWidth - kCell), (i * 61) % (kHeight - kCell)};
    }
    return scene;
}

void BM_EngineSprites(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
    appBraskEngineInit(BRASKENGINE_VERSION);
    const std::string folder = std::filesystem::temp_directory_path().string();
    const std::string path = folder + "/bench_sprite_atlas.png";
    if (!WritePng(path, AtlasPixels()) || !osWindowCreate("bench", 0, 0, kWidth, kHeight, false) ||
        grInit(kWidth, kHeight, 32, 0, 0, nullptr) != GR_INIT_OK) {
        state.SkipWithError("no gl device");
        return;
    }
    CBaseSprite* atlas = grLoadSprite(path.c_str());
    if (!atlas) {
        state.SkipWithError("no atlas");
        return;
    }
    const std::vector<sPlace> scene = Scene();
    const sRenderState blend(2, 2, 1, GR_BLEND_ALPHA);
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    for (auto _ : state) {
        grBeginScene();
        for (const sPlace& p : scene)
            grDrawSprite(blend, p.x, p.y, kCell, kCell, atlas, p.cellX, p.cellY, kCell, kCell,
                         0xFFFFFFFFu, 0);
        grEndScene();
        IRenderSurface* back = nullptr;
        grGetDevice()->GetRenderTarget(0, &back);
        grGetDevice()->ReadPixels(back, pixels.data(), kWidth * 4); // waits for the frame
        back->Release();
    }
    state.SetItemsProcessed(state.iterations() * kSprites);
    grDone(false);
    osWindowDestroy();
    std::filesystem::remove(path);
}
BENCHMARK(BM_EngineSprites)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_SdlRendererSprites(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear"); // the engine filters linearly too
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 ||
        std::string(info.name) != "opengl") {
        state.SkipWithError(renderer ? "not the opengl renderer" : SDL_GetError());
        if (window)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    const std::vector<uint32_t> atlasPixels = AtlasPixels();
    SDL_Texture* atlas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, kAtlas, kAtlas);
    SDL_UpdateTexture(atlas, nullptr, atlasPixels.data(), kAtlas * 4);
    SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
    const std::vector<sPlace> scene = Scene();
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
    for (auto _ : state) {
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
    state.SetItemsProcessed(state.iterations() * kSprites);
    SDL_DestroyTexture(atlas);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_SdlRendererSprites)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

} // namespace
