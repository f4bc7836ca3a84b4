// Animation players: one 25 ms update step of 10,000 players (aim under 50 microseconds); and
// 1,000 sprites drawn with cAnimationPlayer::DrawAtInt against the same 1,000 grDrawSprite
// calls (aim: the players no more than 10% dearer), on the gl device (offscreen, the frame read
// back at its end as in SpriteDraw) and on the recorder device (the calls' own cost, no pixels).
#include "core/anim/cAnimationPlayer.h"
#include "engine/app/appVersion.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grSprite.h"
#include "platform/os/osMessageBox.h"
#include "platform/os/osWindow.h"
#include "platform/render/IRenderSystem.h"
#include "platform/render/recorder/rdRecorder.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Measures the cost of animation players, first updating many of them and then drawing through
// one. The two drawing benchmarks share OpenScene, Place, FinishFrame and CloseScene, so they
// differ only in the call that draws a sprite. Their argument picks the device, 0 for gl and 1 for
// the recorder. Window, device and sprite are set up before the timed loop, while beginning a
// frame and reading it back are inside it.
constexpr int kBenchW = 1024, kBenchH = 768, kSide = 64, kDrawn = 1000;

void UpdateStep(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<Core::cAnimationPlayer> players(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Core::cAnimationPlayer& p = players[static_cast<size_t>(i)];
        // Periods run from 400 to 1100 in steps of 25, and starts from 0 to 199, so the players
        // don't move in step. Every third one has no loop flag.
        p.timer.period = 400 + (i % 29) * 25;
        p.SetFlag(Core::ANIM_LOOP, i % 3 != 0);
        p.Start(i % 200);
    }
    for (auto _ : state) {
        for (Core::cAnimationPlayer& p : players)
            p.Update(25);
        benchmark::DoNotOptimize(players.data());
        // Makes the compiler treat the players' memory as read, so the updates can't be dropped as
        // unused.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
}
BENCHMARK(UpdateStep)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A 64 x 64 soft disc.
bool WriteDisc(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, kSide, kSide, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<uint8_t> row(size_t(kSide) * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // Alpha falls with the squared distance from (32, 32): 255 at the centre, 192 at 16
            // pixels from it (255 - 256 * 255 / 1024), and 0 from 32 pixels on, where the formula
            // would go negative.
            const int dx = x - 32, dy = y - 32, d2 = dx * dx + dy * dy;
            row[size_t(x) * 4 + 0] = 200;
            row[size_t(x) * 4 + 1] = uint8_t(x * 4);
            row[size_t(x) * 4 + 2] = uint8_t(y * 4);
            row[size_t(x) * 4 + 3] = d2 >= 1024 ? 0 : uint8_t(255 - d2 * 255 / 1024);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    return true;
}

// The gl device on an offscreen window (or the recorder) and the disc sprite; null (with an
// error) when missing.
CBaseSprite* OpenScene(benchmark::State& state, bool recorder)
{
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The factory outlasts a single benchmark, so the gl case must clear what a recorder run has
    // set.
    if (recorder)
        rdSetSystemFactory([] { return rdCreateRecorderSystem(nullptr); });
    else
        rdSetSystemFactory(nullptr);
    // Answers message boxes at once, so a run never waits for a click.
    osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
    appBraskEngineInit(BRASKENGINE_VERSION);
    const std::string path = std::filesystem::temp_directory_path().string() + "/bench_anim_disc.png";
    // The order matters: the window must exist before grInit, and a failed step skips those after
    // it.
    if (!WriteDisc(path) || !osWindowCreate("bench", 0, 0, kBenchW, kBenchH, false) ||
        grInit(kBenchW, kBenchH, 32, 0, 0, nullptr) != GR_INIT_OK) {
        state.SkipWithError("no gl device");
        return nullptr;
    }
    CBaseSprite* sprite = grLoadSprite(path.c_str());
    if (!sprite)
        state.SkipWithError("no sprite");
    return sprite;
}

void CloseScene()
{
    // Closes in the reverse order of opening, the device before its window.
    grDone(false);
    osWindowDestroy();
}

// The remainders keep x within 0 to 959 and y within 0 to 703, so a 64-pixel sprite lies fully on
// the screen. The same i gives the same place in both benchmarks.
gPoint Place(int i)
{
    return gPoint{(i * 97) % (kBenchW - kSide), (i * 61) % (kBenchH - kSide)};
}

void FinishFrame(std::vector<uint32_t>& pixels)
{
    grEndScene();
    IRenderSurface* back = nullptr;
    grGetDevice()->GetRenderTarget(0, &back);
    grGetDevice()->ReadPixels(back, pixels.data(), kBenchW * 4); // waits for the frame
    // GetRenderTarget hands out a reference, which has to be released in each frame.
    back->Release();
}

void BM_SpriteCalls(benchmark::State& state)
{
    CBaseSprite* sprite = OpenScene(state, state.range(0) != 0);
    if (!sprite)
        return;
    const sRenderState blend(2, 2, 1, GR_BLEND_ALPHA);
    std::vector<uint32_t> pixels(size_t(kBenchW) * kBenchH);
    for (auto _ : state) {
        grBeginScene();
        for (int i = 0; i < kDrawn; ++i) {
            const gPoint p = Place(i);
            grDrawSprite(blend, p.x, p.y, kSide, kSide, sprite, 0, 0, kSide, kSide, 0xFFFFFFFFu, 0);
        }
        FinishFrame(pixels);
    }
    state.SetItemsProcessed(state.iterations() * kDrawn);
    CloseScene();
}
// Wall time is used because drawing can wait on work outside this thread, which its CPU time would
// miss.
BENCHMARK(BM_SpriteCalls)->ArgName("recorder")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PlayerDrawAtInt(benchmark::State& state)
{
    CBaseSprite* sprite = OpenScene(state, state.range(0) != 0);
    if (!sprite)
        return;
    Core::cAnimationPlayer player;
    player.sprite = sprite;
    // With centring off, Place gives the top left corner, as it does for grDrawSprite.
    player.SetFlag(Core::ANIM_CENTRED, false);
    std::vector<uint32_t> pixels(size_t(kBenchW) * kBenchH);
    for (auto _ : state) {
        grBeginScene();
        for (int i = 0; i < kDrawn; ++i)
            player.DrawAtInt(Place(i));
        FinishFrame(pixels);
    }
    state.SetItemsProcessed(state.iterations() * kDrawn);
    // The player outlives CloseScene, so it lets go of the sprite before the device is shut down.
    player.sprite = nullptr;
    CloseScene();
}
BENCHMARK(BM_PlayerDrawAtInt)->ArgName("recorder")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
