// Fuzz target: the per-user window settings. The input is profgame.ini; its window place and
// size ([main] xs, ys, x, y, FullScreen) are read as at start-up, the window is placed on the
// desktop and made (on SDL's offscreen driver), and closing it writes the settings back.
//
// The target runs in a folder of its own (made the working folder); the user folder is "user".
#include "fuzz_temp.h"
#include "engine/app/appState.h"
#include "engine/app/appVersion.h"
#include "engine/app/appWindow.h"
#include "engine/config/iniApi.h"
#include "engine/config/settings.h"
#include "platform/os/osFolders.h"
#include "platform/os/osMessageBox.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

bool PrepareSettingsFolder()
{
    if (!fuzzEnterTempFolder("fuzz-window-settings"))
        return false;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return OS_IDOK; });
    appBraskEngineInit(BRASKENGINE_VERSION);
    std::ofstream("game.ini") << "[main]\nname=Fuzz\n";
    profileSetUserFolder("user");
    profileInit();
    appFrame().title.AssignUtf8("Fuzz");
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = PrepareSettingsFolder();
    if (!ready || size > (1u << 14))
        return 0;
    // The engine path has backslashes: the file goes where the game reads it.
    std::ofstream(osPathFromEngine(profileGetUserPath()), std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    iniFreeAll();
    appReadWindowSettings();
    appMakeWindow();
    appCloseWindow();
    iniFreeAll();
    return 0;
}
