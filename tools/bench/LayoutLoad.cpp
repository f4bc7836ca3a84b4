// Layout loading: one screen of 200 windows built by the layout loader (150 sprite windows
// sharing four images, 50 text windows in the demo's text font) with the INI file, the sprites
// and the font already cached, as a screen opened a second time is. Aim: under 10 ms.
//
// Runs on the recorder device in a folder of its own; the font comes from the demo data of
// the bench build (BRASK_BENCH_DATA).
#include "core/ui/uiLoader.h"
#include "engine/app/appVersion.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "engine/fonts/font.h"
#include "engine/graphics/grDevice.h"
#include "engine/ui/UIWnd.h"
#include "platform/os/osMessageBox.h"
#include "platform/render/IRenderSystem.h"
#include "platform/render/recorder/rdRecorder.h"
#include "tests/support/pngWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int kSprites = 150, kTexts = 50;
constexpr const char* kFile = "layout.ini";

std::string LayoutText()
{
    std::string text = "\xEF\xBB\xBF[Main]\nxs=1024\nys=768\nfont=textfont.fxml\n";
    for (int i = 0; i < kSprites; ++i) {
        const std::string image = "img" + std::to_string(i % 4) + ".png";
        text += "[S" + std::to_string(i) + "]\ntype=sprite\nnormal=" + image + "\nactive=" +
                image + "\nx=" + std::to_string(i % 20 * 50) + "\ny=" +
                std::to_string(i / 20 * 40) + "\nstage=1\nname=Button " + std::to_string(i) +
                "\n";
    }
    for (int i = 0; i < kTexts; ++i)
        text += "[T" + std::to_string(i) + "]\ntype=text\nx=10\ny=" + std::to_string(i * 14) +
                "\nxs=300\nys=40\nname=A line of text that wraps inside its frame, number " +
                std::to_string(i) + "\n";
    return text;
}

bool Prepare()
{
    char pattern[] = "/tmp/bench-layout-XXXXXX";
    if (!mkdtemp(pattern))
        return false;
    std::filesystem::current_path(pattern);
    for (int i = 0; i < 4; ++i)
        imgtest::writePngFile("img" + std::to_string(i) + ".png",
                              imgtest::solidRgba(64, 32, static_cast<uint8_t>(60 * i + 40)));
    std::error_code error;
    const std::filesystem::path fonts = std::filesystem::path(BRASK_BENCH_DATA) / "fonts";
    std::filesystem::copy_file(fonts / "textfont.fxml", "textfont.fxml", error);
    std::filesystem::copy_file(fonts / "textfont_0.png", "textfont_0.png", error);
    std::ofstream(kFile, std::ios::binary) << LayoutText();
    osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
    appBraskEngineInit(BRASKENGINE_VERSION);
    rdSetSystemFactory([] { return rdCreateRecorderSystem(nullptr); });
    static int window = 0;
    return grInit(1024, 768, 32, 0, 0, &window) == GR_INIT_OK;
}

UIWnd* LoadScreen()
{
    auto* screen = new UIWnd();
    screen->Load(kFile, "Main");
    char name[16]; // "S<n>", "T<n>" (built by snprintf: g++ 12 warns wrongly of "S" + to_string)
    for (int i = 0; i < kSprites; ++i) {
        std::snprintf(name, sizeof name, "S%d", i);
        uiCreateChildFromIni(screen, kFile, name, true);
    }
    for (int i = 0; i < kTexts; ++i) {
        std::snprintf(name, sizeof name, "T%d", i);
        uiCreateChildFromIni(screen, kFile, name, true);
    }
    return screen;
}

void LoadCachedLayout(benchmark::State& state)
{
    if (!Prepare()) {
        state.SkipWithError("no recorder device");
        return;
    }
    // The first screen stays: it keeps the INI file, the sprites and the font cached.
    std::unique_ptr<UIWnd> first(LoadScreen());
    if (first->GetChildCount() != kSprites + kTexts || !first->m_font) {
        state.SkipWithError("the layout did not load (demo font missing?)");
        return;
    }
    for (auto _ : state) {
        UIWnd* screen = LoadScreen();
        benchmark::DoNotOptimize(screen);
        state.PauseTiming();
        delete screen;
        state.ResumeTiming();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * (kSprites + kTexts));
    first.reset();
    iniFreeAll();
    appDestroySingletons();
    grDone(false);
}
BENCHMARK(LoadCachedLayout)->Unit(benchmark::kMillisecond);

} // namespace
