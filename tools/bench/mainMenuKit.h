// The demo main menu for the main-menu benchmark and the frame tests: a folder of its own over
// the bench build's demo data (BRASK_BENCH_DATA), the recorder device or the gl device on a
// 1024 x 768 offscreen window, the frame animations of data/animations.bin in the registry, a
// player present (no name entry) whose profile lives in the folder's "user" folder, the menu laid
// out, faded in and shown.
#pragma once

#include "core/anim/animFile.h"
#include "core/anim/cAnimationManager.h"
#include "core/util/cBinaryStream.h"
#include "core/util/gameScreen.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "engine/config/settings.h"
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

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class cMainMenuKit {
public:
    static constexpr int kWidth = 1024, kHeight = 768;

    // Empty when the menu is shown, else what failed (Close still to be called).
    std::string Open(bool recorder)
    {
        if (!m_folder.Enter("bench-mainmenu"))
            return "no temporary folder";
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
        if (recorder)
            rdSetSystemFactory([] { return rdCreateRecorderSystem(nullptr); });
        else
            rdSetSystemFactory(nullptr);
        m_window = !recorder && osWindowCreate("bench", 0, 0, kWidth, kHeight, false);
        if ((!recorder && !m_window) ||
            grInit(kWidth, kHeight, 32, 0, 0, recorder ? &m_windowToken : nullptr) != GR_INIT_OK)
            return recorder ? "no recorder device" : "no gl device";
        gameSetScreenValues(kWidth, kHeight, 0);
        // The player's profile is saved when made (the options open it): into a file of its own.
        profileSetUserFolder((std::filesystem::current_path() / "user").string().c_str());
        profileInit();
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
        return m_menu->m_screenState == 1 ? "" : "the menu is not shown";
    }
    void OpenOptions() { m_menu->dialog.Open(Menu::UIOptions::Create(cProfile::Instance())); }
    // An update of 25 ms and a drawn frame; on the gl device the frame is finished by reading it
    // back (Pixels).
    void Step()
    {
        m_root->Update(25);
        grBeginScene();
        m_root->Draw();
        grEndScene();
        if (m_window) {
            IRenderSurface* back = nullptr;
            grGetDevice()->GetRenderTarget(0, &back);
            grGetDevice()->ReadPixels(back, m_pixels.data(), kWidth * 4);
            back->Release();
        }
    }
    const std::vector<uint32_t>& Pixels() const { return m_pixels; } // the last frame read back
    void Close()
    {
        delete m_root;
        m_root = nullptr;
        gPlayerList = cPlayerList();
        grDone(false);
        if (m_window)
            osWindowDestroy();
        m_window = false;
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
    std::vector<uint32_t> m_pixels = std::vector<uint32_t>(size_t(kWidth) * kHeight);
};
