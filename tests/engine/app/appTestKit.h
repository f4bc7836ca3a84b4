// Test kit of the application frame: a fresh working folder with its own data folders, a
// captured message box and the fake game callbacks (fakeGame.cpp).
#pragma once

#include "engine/app/appFolders.h"
#include "engine/app/appMain.h"
#include "engine/app/appState.h"
#include "engine/base/logMessage.h"
#include "engine/graphics/grDevice.h"
#include "platform/os/osCursor.h"
#include "platform/os/osIcon.h"
#include "engine/config/iniApi.h"
#include "platform/os/osMessageBox.h"
#include "platform/os/osMessages.h"
#include "platform/os/osSystem.h"
#include "platform/os/osTestSupport.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// What the game callbacks saw, and how they answer.
struct FakeGame {
    std::vector<std::string> calls;         // "init", "done", "hook 5 0 0 <language>"
    std::vector<std::array<int, 3>> events; // (code, a, b) of GameOnEvent
    int frames = 0;
    std::function<int()> update; // the frame callback's answer (default: 1)
    std::function<void()> onInit;
};
FakeGame& fakeGame();

struct Box {
    std::string caption;
    std::string text;
    unsigned type;
};

class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        appForgetFolders(); // each case has its own data folders and reads its own files
        iniFreeAll();
        fakeGame() = FakeGame{};
        osMessagesReset();
        osSetMessageBoxHook(
            [this](const std::string& text, const std::string& caption, unsigned type) {
                boxes.push_back({caption, text, type});
                return osMessageBoxDefault(type);
            });
    }
    void TearDown() override
    {
        osSetMessageBoxHook({});
        if (grIsInit()) // a case that started graphics without its shut-down
            grDone(false);
        sAppFrame& f = appFrame(); // what a window left behind
        osCursorFree(f.cursor);
        osIconFree(f.bigIcon);
        osIconFree(f.smallIcon);
        osShutdown();
        osMessagesReset();
        appForgetFolders();
        iniFreeAll();
        appFrame() = sAppFrame{}; // a new process's frame: active, no window
        appDoneEngine();
        logSetLevel(kLogLevelUnread);
        dbgSetOutput(false);
    }

    void WriteGameIni(const std::string& body) const { work.Write("game.ini", body); }

    std::string DataHome() const { return (work.Path() / "xdg-data").string(); }
    std::string CacheHome() const { return (work.Path() / "xdg-cache").string(); }

    TempWorkFolder work;
    ScopedEnv dataEnv{"XDG_DATA_HOME", DataHome()};
    ScopedEnv cacheEnv{"XDG_CACHE_HOME", CacheHome()};
    // The runtime folder holds the single-instance lock: it must exist, or the lock falls back
    // to a folder that test programs running at the same time share.
    bool runtimeMade = std::filesystem::create_directories(work.Path() / "run");
    ScopedEnv runtimeEnv{"XDG_RUNTIME_DIR", (work.Path() / "run").string()};
    std::vector<Box> boxes;
};
