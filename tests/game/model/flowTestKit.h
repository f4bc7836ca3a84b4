// The game started for the application flow's tests: a fresh game folder with its own user
// folder, the players list, the music playlist and the caught music emptied, and everything
// the flow leaves behind given back afterwards. Steps of 25 ms, one at a time, drawn on a device
// without pixels (no test of the flow reads one; a test that checks draws sets its own device).
#pragma once

#include "core/anim/cAnimationManager.h"
#include "core/util/debugSwitches.h"
#include "engine/base/cSingleton.h"
#include "engine/base/logMessage.h"
#include "engine/config/iniApi.h"
#include "engine/config/settings.h"
#include "engine/graphics/grDevice.h"
#include "core/ui/UIMenuWithFade.h"
#include "engine/ui/UIWnd.h"
#include "flowMusicCapture.h"
#include "game/model/appFlow.h"
#include "game/model/cAchievements.h"
#include "game/model/cPlayerList.h"
#include "game/model/gameLevel.h"
#include "game/model/gameMain.h"
#include "gameStartKit.h"
#include "support/rdPixelless.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

// The engine's error log while it lives, in a file of the test program's own that it removes
// afterwards; it gives the text written meanwhile.
class cErrorLogWatch {
public:
    cErrorLogWatch()
    {
        logSetErrorLog(true, Path().c_str());
        logOpen(); // the mark after the header a newly opened file starts with
        std::error_code error;
        const auto size = std::filesystem::file_size(Path(), error);
        m_mark = error ? 0 : static_cast<size_t>(size);
    }
    ~cErrorLogWatch()
    {
        logSetErrorLog(false, ""); // closes the file
        std::error_code error;
        std::filesystem::remove(Path(), error);
    }
    cErrorLogWatch(const cErrorLogWatch&) = delete;
    cErrorLogWatch& operator=(const cErrorLogWatch&) = delete;
    std::string Text() const
    {
        const std::string text = readFileBytes(Path());
        return text.size() > m_mark ? text.substr(m_mark) : std::string();
    }
    // How many times the text holds the part.
    size_t Count(const std::string& part) const
    {
        const std::string text = Text();
        size_t n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
    }

private:
    static const std::string& Path()
    {
        static const std::string path =
            (std::filesystem::temp_directory_path() /
             ("brask-flow-" + std::to_string(getpid()) + "-gerr.log"))
                .string();
        return path;
    }
    size_t m_mark = 0;
};

class FlowTest : public GameStartTest {
protected:
    void SetUp() override
    {
        GameStartTest::SetUp();
        rdUsePixellessDevice();
        profileSetUserFolder((work.Path() / "user").string().c_str());
        profileInit();
        gPlayerList = cPlayerList();
        Core::gAnimationManager.Reset();
        appResetMusicPlaylist();
        flowMusicRequests().clear();
        flowFadeTimes().clear();
    }
    void TearDown() override
    {
        GameStartTest::TearDown();
        gPlayerList = cPlayerList();
        gameReleaseAchievements();
        gameResetWorkersSkin();
        Core::gAnimationManager.Reset();
        work.Write("data/test.ini", "[main]\n");
        iniFreeAll();
        gameReadDebugSwitches(nullptr);
        iniFreeAll();
        appDestroySingletons();
        rdSetSystemFactory(nullptr);
    }
    // One 25 ms step of the frame, then the scene drawn (screens hear of their fades there).
    void Step()
    {
        gameSetAccumulator(-25.0f);
        gameAdvance(25.0f);
        if (gameHasRootWindow()) {
            gameDrawScene();
            grEndScene();
        }
    }
    // Steps while the fading screen fades in, at most limit; whether it is shown.
    bool StepUntilShown(Core::UIMenuWithFade* screen, int limit = 60)
    {
        for (int step = 0; step < limit && screen->m_screenState == 0; ++step)
            Step();
        return screen->m_screenState == 1;
    }
    UIWnd* Screen() const
    {
        UIWnd* root = gameRootWindow();
        return root && root->GetChildCount() > 0 ? root->ChildAt(0) : nullptr;
    }
    template <class T> T* ScreenAs() const { return dynamic_cast<T*>(Screen()); }
    // Steps until the screen is a T, at most limit of them; the screen (null when never).
    template <class T> T* StepUntil(int limit = 200)
    {
        for (int step = 0; step < limit && !ScreenAs<T>(); ++step)
            Step();
        return ScreenAs<T>();
    }
};
