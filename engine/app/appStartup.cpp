// Engine start: services in their fixed order, the window and the language.
#include "engine/app/appMain.h"

#include "engine/app/appClock.h"
#include "engine/app/appCrashDump.h"
#include "engine/app/appFolders.h"
#include "engine/app/appGame.h"
#include "engine/app/appInput.h"
#include "engine/app/appLanguage.h"
#include "engine/app/appLog.h"
#include "engine/app/appState.h"
#include "engine/app/appWindow.h"
#include "engine/config/cLocalisation.h"
#include "engine/config/iniApi.h"
#include "engine/config/locText.h"
#include "engine/config/settings.h"
#include "engine/files/cFileManager.h"
#include "engine/files/cResManager.h"
#include "engine/fonts/font.h"
#include "engine/graphics/grMath.h"
#include "platform/os/osCursor.h"

// Brings the engine up ahead of the game. appCreateWindow sets the log level, starts the services,
// mounts the optional resource pack and then makes a window, adopts the host's or goes on without
// one. The language is chosen near the end, when the profile folder and the pack are already in
// place. Results are left in the shared frame record.
void appInitEngine()
{
    locGetInstance();
    cResManager::Instance();
    fontGetManager();
    dbgInitMemoryMode();
    appStartTimer();
    mathInitTrigTables();
    gString userFolder;
    userFolder.AssignWide(appUserFolder());
    profileSetUserFolder(userFolder.c_str());
    profileInit();
    // Clearing comes before appReadWindowSettings can switch on the error log, which lies in this
    // same folder, so the new log is not wiped.
    fsClearFolder(appGetTempFolder());
}

void appMountResourcePack()
{
    bool use = false;
    settingsGetBool("resource_pack", "use", &use, false);
    if (!use)
        return;
    char file[1024] = "";
    settingsGetString("resource_pack", "file", file, sizeof(file), "");
    cFileManager::Instance()->InitResourcePack(file[0] ? file : "data.zip", 0, 0);
}

int appCreateWindow(appEventCallback callback, void* hostWindow)
{
    sAppFrame& f = appFrame();
    f.hostWindow = false;
    f.gameCallback = callback;
    appTouchClear();
    logInitLevel();
    appInitEngine();
    appMountResourcePack();
    appInitCrashDump("dump", "", "0.0");

    if (hostWindow) {
        // appMessageLoop returns at once on an empty title, so with a host window no frames are
        // run from there.
        f.title = u"";
        f.hostWindow = true;
    } else {
        gWString title;
        title.AssignUtf8(iniGetString(kGameIni, "main", "name", ""));
        f.title = title;
        if (!f.title.IsEmpty()) {
            appReadWindowSettings();
            if (f.className.IsEmpty())
                f.className = f.title;
            // Start-up stops here when the window existed already: cursor, joystick and language
            // are not set.
            if (appMakeWindow() != 0)
                return 1;
        }
    }
    // Asked again because appMakeWindow also returns 0 when no window could be made.
    if (appHasWindow()) {
        f.cursor = osCursorLoadArrow();
        osCursorSet(f.cursor);
        appJoystickInit();
    }
    profileGetInt("engine", "SimulateMultitouch", &f.touchMode, 0);
    settingsGetBool("engine", "ShowFPS", &f.showFps, false);
    locSetLanguage(appChooseLanguage().c_str());
    gameEmptyHook(5, 0, 0);
    return 0;
}
