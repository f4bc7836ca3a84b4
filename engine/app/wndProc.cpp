// The window procedure: window messages to engine input events and notifications.
#include "engine/app/appInput.h"

#include "engine/app/appCursor.h"
#include "engine/app/appState.h"
#include "engine/graphics/grDevice.h"
#include "engine/sound/sndApi.h"
#include "platform/os/osDisplay.h"
#include "platform/os/osKeys.h"
#include "platform/os/osMessageCodes.h"
#include "platform/os/osMessages.h"
#include "platform/os/osMouse.h"
#include "platform/os/osWindow.h"

namespace {

// Keeps the active flag, pauses or resumes the sounds, tells the game about a change.
void setActive(bool active, bool flipWhenInactive)
{
    sAppFrame& f = appFrame();
    // Must be read before the store below. It limits notification 4 to real changes; the sound
    // call runs every time, and so does the flip when it is asked for.
    const bool changed = f.active != active;
    f.active = active;
    sndPauseAll(active);
    if (!active && flipWhenInactive)
        grFlip(nullptr, nullptr);
    if (changed)
        appCallGameCallback(kInputNotify, 4, active ? 1 : 0);
}

int pointX(intptr_t lParam)
{
    return osPointX(lParam);
}

int pointY(intptr_t lParam)
{
    return osPointY(lParam);
}

void buttonDown(int button, intptr_t lParam)
{
    // With the mouse captured, the button-up reaches this window even if the pointer has left it
    // by then; buttonUp ends the capture.
    osSetCapture();
    appOnMouseDown(button, pointX(lParam), pointY(lParam));
}

void buttonUp(int button, intptr_t lParam)
{
    osReleaseCapture();
    appOnMouseUp(button, pointX(lParam), pointY(lParam));
}

bool refusedSystemCommand(uintptr_t command)
{
    return command == OS_SC_SIZE || command == OS_SC_MOVE || command == OS_SC_MONITORPOWER;
}

} // namespace

// A case that breaks still goes on to osDefWindowProc at the end, so the system's own handling
// follows the engine's. A case that returns replaces that handling.
intptr_t appWndProc(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    sAppFrame& f = appFrame();
    switch (message) {
    case OS_WM_DESTROY:
        // A full-screen window's position is not stored, so f.x and f.y keep their windowed
        // values.
        if (f.fullScreen == 0)
            osWindowGetPosition(f.x, f.y);
        osPostQuitMessage(0);
        break;
    case OS_WM_SIZE:
        // Every size code except minimized and max-hide counts as active, so restoring the window
        // makes it active again.
        setActive(wParam != OS_SIZE_MINIMIZED && wParam != OS_SIZE_MAXHIDE, false);
        if (wParam == OS_SIZE_MAXIMIZED)
            appCallGameCallback(kInputNotify, 6, 0);
        break;
    case OS_WM_ACTIVATE:
        // Compares the whole wParam, whose high word is non-zero for a minimized window.
        // Activation while minimized (0x00010001) therefore matches neither value and counts as
        // inactive.
        setActive(wParam == OS_WA_ACTIVE || wParam == OS_WA_CLICKACTIVE, true);
        break;
    case OS_WM_PAINT:
    case OS_WM_ERASEBKGND:
        return 0;
    case OS_WM_DISPLAYCHANGE:
        if (!f.cursorFile.IsEmpty())
            appSetCursorFromFile(gString(f.cursorFile).c_str());
        break;
    case OS_WM_NCHITTEST: {
        // The system decides which part of the window the point is on. Any non-zero answer but the
        // client area, such as the title bar, counts as outside; zero leaves the pointer state
        // alone.
        const intptr_t hit = osDefWindowProc(message, wParam, lParam);
        if (hit == 0)
            return 0;
        appSetPointerInClient(hit == OS_HT_CLIENT);
        return hit;
    }
    case OS_WM_NCMOUSEMOVE:
        appSetPointerInClient(false);
        break;
    case OS_WM_KEYDOWN:
        appOnKeyDown(wParam, lParam);
        break;
    case OS_WM_SYSKEYDOWN:
        appOnKeyDown(wParam, lParam);
        // Alt itself stops here once the game has its press. Other system keys go on to the
        // default handler, which for instance turns Alt+F4 into a close request.
        if (wParam == OS_VK_MENU)
            return 0;
        break;
    case OS_WM_KEYUP:
    case OS_WM_SYSKEYUP:
        appOnKeyUp(wParam, lParam);
        break;
    case OS_WM_CHAR:
        // Each character goes to dbgTypeChar before appRunTypedWord is asked. If that returns
        // true, the game gets no kInputChar for this character.
        dbgTypeChar(static_cast<uint32_t>(wParam));
        if (!appRunTypedWord())
            appOnChar(wParam, lParam);
        break;
    case OS_WM_IME_CHAR:
        appOnChar(wParam, lParam);
        break;
    case OS_WM_SYSCOMMAND:
        // Returning here bypasses osDefWindowProc, which would otherwise carry out the command.
        if (refusedSystemCommand(wParam))
            return 1;
        break;
    case OS_WM_TIMER:
        // Evaluated afresh at each tick, so a change of full-screen or active state takes effect
        // at the next one.
        if (wParam == kAwakeTimerId)
            osSetDisplayAwake(f.fullScreen != 0 && f.active);
        break;
    case OS_WM_MOUSEMOVE:
        // The pointer state and the simulated touch are updated even when f.running is false; only
        // the mouse move event depends on it.
        appSetPointerInClient(true);
        appSimulateTouch(message, lParam);
        if (f.running)
            appOnMouseMoveOrLeave(wParam, pointX(lParam), pointY(lParam));
        break;
    case OS_WM_LBUTTONDOWN:
        appSimulateTouch(message, lParam);
        // Buttons are coded 1 left, 2 right and 4 middle. appOnMouseMoveOrLeave uses the same
        // codes for its releases, so the two must change together.
        buttonDown(1, lParam);
        break;
    case OS_WM_LBUTTONDBLCLK:
        // Windows sends this message in place of the second button-down of a double click. Passing
        // it on as a press keeps presses and releases paired.
        appOnMouseDown(1, pointX(lParam), pointY(lParam));
        break;
    case OS_WM_LBUTTONUP:
        osReleaseCapture();
        appSimulateTouch(message, lParam);
        appOnMouseUp(1, pointX(lParam), pointY(lParam));
        break;
    case OS_WM_RBUTTONDOWN:
        buttonDown(2, lParam);
        break;
    case OS_WM_RBUTTONDBLCLK:
        appOnMouseDown(2, pointX(lParam), pointY(lParam));
        break;
    case OS_WM_RBUTTONUP:
        buttonUp(2, lParam);
        break;
    case OS_WM_MBUTTONDOWN:
        buttonDown(4, lParam);
        break;
    case OS_WM_MBUTTONDBLCLK:
        appOnMouseDown(4, pointX(lParam), pointY(lParam));
        break;
    case OS_WM_MBUTTONUP:
        buttonUp(4, lParam);
        break;
    case OS_WM_MOUSEWHEEL: {
        int x = pointX(lParam), y = pointY(lParam);
        // Wheel messages carry screen coordinates, unlike the other mouse messages here, so the
        // point is converted before use.
        osScreenToClient(x, y);
        // The delta is the signed high word: 0xFF88 must become -120. Without the int16_t step it
        // would be 65416.
        appOnMouseWheel(static_cast<int16_t>(static_cast<uint16_t>(wParam >> 16)), x, y);
        break;
    }
    case OS_WM_POWERBROADCAST:
        if (wParam == OS_PBT_APMSUSPEND)
            appCallGameCallback(kInputNotify, 7, 0);
        else if (wParam == OS_PBT_APMRESUMEAUTOMATIC)
            appCallGameCallback(kInputNotify, 8, 0);
        break;
    case OS_WM_DEVICECHANGE:
        sndCreateDevice();
        break;
    case kFinishJobMessage:
        // Whoever sends this message must put a cAppJob pointer in lParam.
        appFinishJob(static_cast<int>(wParam), reinterpret_cast<cAppJob*>(lParam));
        break;
    default:
        break;
    }
    return osDefWindowProc(message, wParam, lParam);
}
