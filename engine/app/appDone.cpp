// Shut-down of the frame and of the engine services.
#include "engine/app/appMain.h"

#include "engine/app/appInput.h"
#include "engine/app/appMessageBox.h"
#include "engine/app/appState.h"
#include "engine/app/appVersion.h"
#include "engine/app/appWindow.h"
#include "engine/base/cSingleton.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDevice.h"
#include "engine/sound/sndApi.h"
#include "platform/os/osSingleInstance.h"
#include "platform/os/osSystem.h"

void appDoneEngine()
{
    iniFreeAll();
    appDestroySingletons();
    // Freed a second time in case destroying the singletons read settings again.
    iniFreeAll();
    appEngineDone();
}

void appDone()
{
    sAppFrame& f = appFrame();
    // The two checks only report a missing sndDone or grDone call; the shut-down then goes on
    // without making it.
    if (sndIsInit())
        appMessageBox("Program inited sound with sndInit()",
                      "Program must deinited sound with sndDone()", 0);
    if (grIsInit())
        appMessageBox("Program inited graphics with grInit()",
                      "Program must deinited graphics with grDone()", 0);
    // A non-empty title stands for a window that was created.
    if (!f.title.IsEmpty())
        appCloseWindow();
    // Waits for the jobs while the engine services still exist.
    appClearJobs();
    appDoneEngine();
    if (f.instanceHeld) {
        osSingleInstanceRelease();
        // Cleared so that a second appDone does not release the instance again.
        f.instanceHeld = false;
    }
    osShutdown();
}
