// One step of the demo main menu: an update of 25 ms and a drawn frame (background, the drifting
// light, the player pad, seven animated buttons, the version line, the promotion and web-link
// buttons, the title), with and without an open dialog (the options). Arguments: device (0 the
// recorder, 1 the gl device on an offscreen window, its frame waited for by a read-back) and
// dialog (0 none, 1 the options open). Aim on the recorder: under 2 ms.
//
// Runs in a folder of its own linked to the bench build's demo data (BRASK_BENCH_DATA), the
// frame animations of data/animations.bin in the registry, a player present (no name entry).
// Run: taskset -c 0,1 env LP_NUM_THREADS=2 build/tools/bench/bench_MainMenuFrame
#include "core/anim/animFile.h"
#include "core/anim/cAnimationManager.h"
#include "core/util/cBinaryStream.h"
#include "core/util/gameScreen.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDevice.h"
#include "engine/ui/UIWnd.h"
#include "game/menu/UIMainMenu.h"
#include "game/menu/UIOptions.h"
#include "game/menu/menuWidgets.h"
#include "game/model/cPlayerList.h"
#include "game/model/cProfile.h"
#include "platform/os/osMessageBox.h"
#include "platform/os/osWindow.h"
#include "platform/render/IRenderSystem.h"
#include "platform/render/recorder/rdRecorder.h"
#include "tools/bench/benchDemoFolder.h"
#include "tools/bench/benchFrame.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kMenuBenchW = 1024, kMenuBenchH = 768;

class MainMenuBench {
public:
    bool Open(benchmark::State& state, bool recorder)
    {
        if (!m_folder.Enter("bench-mainmenu")) {
            state.SkipWithError("no temporary folder");
            return false;
        }
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
        if (recorder)
            rdSetSystemFactory([] { return rdCreateRecorderSystem(nullptr); });
        else
            rdSetSystemFactory(nullptr);
        m_window = !recorder && osWindowCreate("bench", 0, 0, kMenuBenchW, kMenuBenchH, false);
        if ((!recorder && !m_window) ||
            grInit(kMenuBenchW, kMenuBenchH, 32, 0, 0, recorder ? &m_windowToken : nullptr) !=
                GR_INIT_OK) {
            state.SkipWithError(recorder ? "no recorder device" : "no gl device");
            return false;
        }
        gameSetScreenValues(kMenuBenchW, kMenuBenchH, 0);
        Menu::RegisterWidgets();
        Core::cBinaryStream stream;
        const int32_t records = stream.Open(Core::kAnimFilePath) ? stream.ReadInt() : 0;
        for (int stage = 1; stage <= Core::animFileStageCount(records); ++stage)
            Core::animLoadFileStage(stream, records, stage, Core::gAnimationManager);
        gPlayerList.AddPlayer(u"Bench");
        gPlayerList.current = 0;
        m_root = new UIWnd();
        m_menu = new Menu::UIMainMenu();
        m_root->AddChild(m_menu);
        m_menu->Layout(Menu::kMainMenuFile, "Main", 0);
        for (int i = 0; i < 40; ++i) // faded in and shown
            Step();
        return m_menu->m_screenState == 1;
    }
    void OpenOptions() { m_menu->dialog.Open(Menu::UIOptions::Create(cProfile::Instance())); }
    void Step()
    {
        m_root->Update(25);
        grBeginScene();
        m_root->Draw();
        grEndScene();
        if (m_window) { // the frame finished by reading a pixel back
            IRenderSurface* back = nullptr;
            grGetDevice()->GetRenderTarget(0, &back);
            grGetDevice()->ReadPixels(back, m_pixels.data(), kMenuBenchW * 4);
            back->Release();
        }
    }
    void Close()
    {
        delete m_root;
        gPlayerList = cPlayerList();
        grDone(false);
        if (m_window)
            osWindowDestroy();
        rdSetSystemFactory(nullptr);
        Core::gAnimationManager.Reset();
        iniFreeAll();
        appDestroySingletons();
        m_folder.Leave();
    }

private:
    cBenchDemoFolder m_folder;
    int m_windowToken = 0;
    bool m_window = false;
    UIWnd* m_root = nullptr;
    Menu::UIMainMenu* m_menu = nullptr;
    std::vector<uint32_t> m_pixels = std::vector<uint32_t>(size_t(kMenuBenchW) * kMenuBenchH);
};

void BM_MainMenuFrame(benchmark::State& state)
{
    MainMenuBench bench;
    if (!bench.Open(state, state.range(0) == 0)) {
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
