// Keys, characters and the mouse as engine input events in game coordinates.
#include "engine/app/appInput.h"

#include "engine/app/appCursor.h"
#include "engine/app/appState.h"
#include "engine/graphics/grDevice.h"
#include "platform/os/osCursor.h"
#include "platform/os/osKeys.h"
#include "platform/os/osMouse.h"

namespace {

// Starts as true, so a first appSetPointerInClient(true) changes nothing; the first call that acts
// is one with false.
bool g_pointerInside = true;

// Puts x in the low 16 bits and y in the high 16. The mask keeps the sign bits of a negative x out
// of y: (-1, 2) becomes 0x0002FFFF.
int packPoint(gPoint p)
{
    return static_cast<int>((static_cast<uint32_t>(p.x) & 0xFFFF) |
                            (static_cast<uint32_t>(p.y) << 16));
}

} // namespace

void appRouteInput(int code, int a, int b)
{
    appCallGameCallback(code, a, b);
}

void appRouteTouch(int code, int id, int point)
{
    appCallGameCallback(code, id, point);
}

void appOnKeyDown(uintptr_t wParam, intptr_t lParam)
{
    appRouteInput(kInputPress, static_cast<int>(wParam), static_cast<int>(lParam));
}

void appOnKeyUp(uintptr_t wParam, intptr_t lParam)
{
    appRouteInput(kInputRelease, static_cast<int>(wParam), static_cast<int>(lParam));
}

void appOnChar(uintptr_t wParam, intptr_t lParam)
{
    appRouteInput(kInputChar, static_cast<int>(wParam), static_cast<int>(lParam));
}

int appPackGamePoint(int x, int y)
{
    return packPoint(grScreenToLogical(x, y, true));
}

void appOnMouseDown(int button, int x, int y)
{
    appRouteInput(kInputPress, button, appPackGamePoint(x, y));
}

void appOnMouseUp(int button, int x, int y)
{
    appRouteInput(kInputRelease, button, appPackGamePoint(x, y));
}

void appOnMouseMove(uintptr_t keyState, int x, int y)
{
    appRouteInput(kInputMove, static_cast<int>(keyState), appPackGamePoint(x, y));
}

void appOnMouseWheel(int delta, int x, int y)
{
    // Moves the delta into the high 16 bits, as packPoint does with y: 120 becomes 7864320
    // (0x00780000), and a negative delta keeps its sign.
    appRouteInput(kInputWheel, delta * 65536, appPackGamePoint(x, y));
}

void appOnMouseMoveOrLeave(uintptr_t keyState, int x, int y)
{
    const gPoint p = grScreenToLogical(x, y, false);
    int w = 0, h = 0, bits = 0, fullScreen = 0;
    grGetMode(&w, &h, &bits, &fullScreen);
    // The far edges count as inside: with w = 800, x = 800 is still inside, while 801 and -1 are
    // outside.
    const bool outside = p.x < 0 || p.x > w || p.y < 0 || p.y > h;
    if (!fullScreen && w > 0 && h > 0 && outside) {
        osReleaseCapture();
        // With the capture gone, the real button-up may go to another window. Each button still
        // held therefore gets its release here, or the game would go on seeing it pressed. No move
        // event follows.
        if (osKeyIsDown(OS_VK_LBUTTON))
            appOnMouseUp(1, x, y);
        if (osKeyIsDown(OS_VK_RBUTTON))
            appOnMouseUp(2, x, y);
        if (osKeyIsDown(OS_VK_MBUTTON))
            appOnMouseUp(4, x, y);
        return;
    }
    appOnMouseMove(keyState, x, y);
}

void appSetPointerInClient(bool inside)
{
    // Only a change gets past this test, so repeated mouse messages don't repeat the notification.
    if (inside == g_pointerInside)
        return;
    // Stored before the callbacks below, so a game callback that asks appIsPointerInClient gets
    // the new state.
    g_pointerInside = inside;
    osShowCursor(!inside);
    if (inside) {
        appCallGameCallback(kInputNotify, 3, 1);
        return;
    }
    const sAppFrame& f = appFrame();
    // The temporary gString is a copy that lives until the call returns, so the name stays valid
    // even if f.cursorFile is reassigned meanwhile.
    if (osCursorGet() != f.cursor && !f.cursorFile.IsEmpty())
        appSetCursorFromFile(gString(f.cursorFile).c_str());
    appCallGameCallback(kInputNotify, 3, 0);
}

bool appIsPointerInClient()
{
    return g_pointerInside;
}
