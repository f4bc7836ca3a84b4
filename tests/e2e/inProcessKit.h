// The in-process e2e runs' start and end: the program folder (fresh user folders for XDG data,
// cache and runtime below root, set in the environment; the source game.ini; the built data
// linked in but its test.ini; a data/test.ini of [main] and the given lines), then the engine's
// services as the application frame starts them on the recorder device and the manual clock, the
// game window and GameInit; at the end GameDone and everything given back.
#pragma once

#include "core/anim/cAnimationManager.h"
#include "engine/app/appGame.h"
#include "engine/app/appMain.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "engine/config/settings.h"
#include "game/model/cPlayerList.h"
#include "platform/os/osClock.h"
#include "platform/os/osMessageBox.h"
#include "platform/os/osWindow.h"
#include "platform/render/cRenderCallLog.h"
#include "platform/render/recorder/rdRecorder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

inline void e2eMakeProgramFolder(const std::filesystem::path& root, const std::string& testIni)
{
    namespace fs = std::filesystem;
    for (const char* folder : {"user-data", "user-cache", "user-run"})
        fs::create_directories(root / folder);
    setenv("XDG_DATA_HOME", (root / "user-data").c_str(), 1);
    setenv("XDG_CACHE_HOME", (root / "user-cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root / "user-run").c_str(), 1);
    fs::copy_file(fs::path(BRASK_SOURCE_DIR) / "game.ini", root / "game.ini");
    fs::create_directories(root / "data");
    for (const fs::directory_entry& entry : fs::directory_iterator(BRASK_DATA_DIR))
        if (entry.path().filename() != "test.ini")
            fs::create_symlink(entry.path(), root / "data" / entry.path().filename());
    std::ofstream(root / "data" / "test.ini") << "[main]\n" << testIni;
}

// The window of the given size opened and the game started on it (false, nothing started, when
// the window does not open); calls records the device calls.
// The engine started on whatever render device the caller chose.
inline bool e2eStartEngine(const std::string& userFolder, int width, int height)
{
    osClockSetManual(true);
    appInitEngine();
    profileSetUserFolder(userFolder.c_str());
    profileInit();
    if (!osWindowCreate("e2e", 0, 0, width, height, false))
        return false;
    GameInit();
    return true;
}

inline bool e2eStartProgram(cRenderCallLog* calls, const std::string& userFolder, int width,
                            int height)
{
    rdUseRecorder(calls);
    return e2eStartEngine(userFolder, width, height);
}

inline void e2eEndProgram(bool started)
{
    if (started)
        GameDone();
    osWindowDestroy();
    rdUseRecorder(nullptr);
    osClockSetManual(false);
    gPlayerList = cPlayerList();
    Core::gAnimationManager.Reset();
    iniFreeAll();
    appDestroySingletons();
    osSetMessageBoxHook({});
}
