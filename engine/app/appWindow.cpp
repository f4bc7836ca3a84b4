// Window settings, creation and destruction.
#include "engine/app/appWindow.h"

#include "engine/app/appInput.h"
#include "engine/app/appLog.h"
#include "engine/app/appState.h"
#include "engine/base/logMessage.h"
#include "engine/config/iniApi.h"
#include "engine/config/settings.h"
#include "platform/os/osCursor.h"
#include "platform/os/osDisplay.h"
#include "platform/os/osIcon.h"
#include "platform/os/osMessages.h"
#include "platform/os/osWindow.h"

#include <algorithm>
#include <cstdint>

// Carries the window's size, place and full-screen mode from the profile into the frame record,
// through window creation and back to the profile on closing. appReadWindowSettings has to run
// before appMakeWindow, which fits the stored numbers to the desktop and keeps the fitted ones in
// the frame. appCloseWindow saves what the frame holds by then, and frees the cursor and icons
// after the window is gone.
void appReadWindowSettings()
{
    sAppFrame& f = appFrame();
    profileGetInt("main", "xs", &f.xs, 0);
    profileGetInt("main", "ys", &f.ys, 0);
    // Stored sizes are held in range: a negative size is none.
    f.xs = std::max(f.xs, 0);
    f.ys = std::max(f.ys, 0);
    profileGetInt("main", "x", &f.x, 0);
    profileGetInt("main", "y", &f.y, 0);
    profileGetInt("main", "FullScreen", &f.fullScreen, 0);
    f.errorLog = iniGetInt(kGameIni, "main", "log", 0) != 0;
    f.alwaysActive = iniGetInt(kGameIni, "main", "AlwaysActive", 0) != 0;
    f.debug = iniGetInt(kGameIni, "main", "debug", 0);
    appEnableErrorLog(f.errorLog);
}

int appCentreCoordinate(int position, int size, int screen)
{
    // With a size of 1024 on a screen of 1920, positions -1 and 1920 both give (1920 - 1024) / 2 =
    // 448, while 1919 is kept. The subtraction runs in 64 bits so that extreme sizes cannot
    // overflow it.
    if (position < 0 || position >= screen)
        return static_cast<int>((static_cast<int64_t>(screen) - size) / 2);
    return position;
}

int appMakeWindow()
{
    sAppFrame& f = appFrame();
    int screenW = 0, screenH = 0;
    osGetDesktopSize(screenW, screenH);
    // Sizes within the desktop (when it is known).
    if (screenW > 0)
        f.xs = std::clamp(f.xs, 0, screenW);
    if (screenH > 0)
        f.ys = std::clamp(f.ys, 0, screenH);
    // Placing follows the clamping because centring needs the final size: a stored width of 3000
    // on a 1920 desktop is first cut to 1920 and then centres at 0.
    f.x = appCentreCoordinate(f.x, f.xs, screenW);
    f.y = appCentreCoordinate(f.y, f.ys, screenH);

    gString title;
    title.AssignWide(f.title);
    if (osWindowExists() && osWindowGetTitle() == title.c_str()) {
        osWindowRaise();
        return 1;
    }
    // Installed before the window is created, so that messages raised during creation already have
    // their procedure.
    osSetWindowProc(appWndProc);
    if (!osWindowCreate(title.c_str(), f.x, f.y, f.xs, f.ys, f.fullScreen != 0)) {
        logMessage(0, "Window was not created\n");
        return 0;
    }
    if (f.bigIcon)
        osWindowSetIcon(f.bigIcon);
    else if (f.smallIcon)
        osWindowSetIcon(f.smallIcon);
    osSetTimer(kAwakeTimerId, kAwakeTimerMs);
    return 0;
}

void appCloseWindow()
{
    sAppFrame& f = appFrame();
    appJoystickStop();
    profileSetInt("main", "FullScreen", f.fullScreen, true);
    profileSetInt("main", "x", f.x, true);
    profileSetInt("main", "y", f.y, true);
    profileSetInt("main", "xs", f.xs, true);
    profileSetInt("main", "ys", f.ys, true);
    if (osWindowExists()) {
        osKillTimer(kAwakeTimerId);
        osWindowDestroy();
    }
    osCursorFree(f.cursor);
    // The frame outlives the window, so each pointer is cleared once freed and no stale address
    // stays behind.
    f.cursor = nullptr;
    osIconFree(f.bigIcon);
    f.bigIcon = nullptr;
    osIconFree(f.smallIcon);
    f.smallIcon = nullptr;
}
