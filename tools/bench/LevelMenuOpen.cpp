// Opening the level map: Menu::UILevelMenu::Load from the demo layout (fifty level buttons,
// nine collection buttons, the info panels, the map's node animation) and its first drawn
// frame, with the demo files cached as on a second visit. Aim: under 20 ms. The cold first
// open (nothing cached) is reported once as the counter "cold_ms".
//
// Runs on the recorder device in a folder of its own linked to the bench build's demo data
// (BRASK_BENCH_DATA); a 1366-pixel screen.
#include "core/anim/cAnimationManager.h"
#include "core/util/gameScreen.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDevice.h"
#include "game/menu/UILevelMenu.h"
#include "game/menu/levelMapShown.h"
#include "game/model/cProfile.h"
#include "platform/os/osMessageBox.h"
#include "platform/render/IRenderSystem.h"
#include "platform/render/recorder/rdRecorder.h"
#include "tools/bench/benchDemoFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class MenuFixture {
public:
    bool Open(benchmark::State& state)
    {
        if (!m_folder.Enter("bench-levelmenu")) {
            state.SkipWithError("no temporary folder");
            return false;
        }
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
        rdSetSystemFactory([] { return rdCreateRecorderSystem(nullptr); });
        if (grInit(1366, 768, 32, 0, 0, &m_windowToken) != GR_INIT_OK) {
            state.SkipWithError("no recorder device");
            return false;
        }
        gameSetScreenValues(1366, 768, 171);
        cProfile* profile = cProfile::Instance();
        profile->mode = 0;
        profile->levelMax.At(0) = 1;
        profile->levelLabel.At(0) = 1;
        return true;
    }

    void Close()
    {
        grDone(false);
        rdSetSystemFactory(nullptr);
        Core::gAnimationManager.Reset();
        iniFreeAll();
        appDestroySingletons();
        m_folder.Leave();
    }

    static void OpenAndDraw()
    {
        Menu::levelMapForgetShown();
        auto* menu = new Menu::UILevelMenu();
        menu->Load("data/menu/UILevelMenu.ini", "Main");
        menu->Draw();
        delete menu;
    }

private:
    cBenchDemoFolder m_folder;
    int m_windowToken = 0;
};

void BM_LevelMenuOpen(benchmark::State& state)
{
    MenuFixture fixture;
    if (!fixture.Open(state))
        return;
    const auto start = std::chrono::steady_clock::now();
    MenuFixture::OpenAndDraw();
    const double coldMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    for (auto _ : state)
        MenuFixture::OpenAndDraw();
    state.counters["cold_ms"] = coldMs;
    fixture.Close();
}
BENCHMARK(BM_LevelMenuOpen)->Unit(benchmark::kMillisecond);

} // namespace
