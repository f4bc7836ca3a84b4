// The window procedure: window state messages.
#include "engine/app/appInput.h"

#include "engine/app/appState.h"
#include "engine/graphics/grDevice.h"
#include "engine/sound/sndApi.h"
#include "platform/os/osDisplay.h"
#include "platform/os/osMessageCodes.h"
#include "platform/os/osMessages.h"
#include "platform/os/osWindow.h"

namespace {

// Keeps the active flag; pauses or resumes the sounds; tells the game about a change.
void setActive(bool active)
{
    sAppFrame& f = appFrame();
    const bool changed = f.active != active;
    f.active = active;
    sndPauseAll(active);
    if (!active)
        grFlip(nullptr, nullptr);
    if (changed)
        appCallGameCallback(0, 4, active ? 1 : 0);
}

} // namespace

intptr_t appWndProc(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    sAppFrame& f = appFrame();
    switch (message) {
    case OS_WM_DESTROY:
        if (f.fullScreen == 0)
            osWindowGetPosition(f.x, f.y);
        osPostQuitMessage(0);
        break;
    case OS_WM_SIZE: {
        const bool active = wParam != OS_SIZE_MINIMIZED && wParam != OS_SIZE_MAXHIDE;
        const bool changed = f.active != active;
        f.active = active;
        sndPauseAll(active);
        if (changed)
            appCallGameCallback(0, 4, active ? 1 : 0);
        if (wParam == OS_SIZE_MAXIMIZED)
            appCallGameCallback(0, 6, 0);
        break;
    }
    case OS_WM_ACTIVATE:
        setActive(wParam == OS_WA_ACTIVE || wParam == OS_WA_CLICKACTIVE);
        break;
    case OS_WM_TIMER:
        if (wParam == kAwakeTimerId)
            osSetDisplayAwake(f.fullScreen != 0 && f.active);
        break;
    default:
        break;
    }
    return osDefWindowProc(message, wParam, lParam);
}
