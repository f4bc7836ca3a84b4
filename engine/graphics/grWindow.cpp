// The application window as the device sizes it: client area = the size asked for, centred when
// windowed; the back buffer follows the size the window really has.
#include "engine/app/appMain.h"
#include "engine/graphics/grGlobals.h"
#include "platform/os/osDisplay.h"
#include "platform/os/osWindow.h"

float grGetWindowDpiScale()
{
    if (!osWindowExists())
        return 1.0f;
    const float scale = osWindowGetPixelScale();
    return scale > 0.0f ? scale : 1.0f;
}

void grPlaceWindow(int width, int height)
{
    if (!grDeviceWindowIsApplicationWindow() || appIsHostWindow() || !osWindowExists())
        return;
    // The back buffer counts drawable pixels; the window is placed in desktop pixels.
    const float scale = grGetWindowDpiScale();
    const int clientWidth = grRound(static_cast<float>(width) / scale);
    const int clientHeight = grRound(static_cast<float>(height) / scale);
    if (gGr.modeFullScreen) {
        osWindowPlace(0, 0, clientWidth, clientHeight);
        return;
    }
    int left = 0, top = 0, right = 0, bottom = 0;
    osWindowGetBorders(left, top, right, bottom);
    int screenWidth = 0, screenHeight = 0;
    osGetDesktopSize(screenWidth, screenHeight);
    const int outerWidth = clientWidth + left + right;
    const int outerHeight = clientHeight + top + bottom;
    osWindowPlace((screenWidth - outerWidth) / 2 + left, (screenHeight - outerHeight) / 2 + top,
                  clientWidth, clientHeight);
}

// The window's client area in drawable pixels differs from the size grInit asked for.
bool grWindowNeedsPlacing()
{
    if (!grDeviceWindowIsApplicationWindow() || !osWindowExists())
        return false;
    int w = 0, h = 0;
    osWindowGetClientSize(w, h);
    const float scale = grGetWindowDpiScale();
    return grRound(static_cast<float>(w) * scale) != gGr.requestedWidth ||
           grRound(static_cast<float>(h) * scale) != gGr.requestedHeight;
}

// A window manager may refuse the size or the full screen asked for, and an X server without one
// ignores full screen: the frame is drawn for the size the window really has.
bool grFollowWindowSize()
{
    if (!grDeviceWindowIsApplicationWindow() || !osWindowExists())
        return false;
    int w = 0, h = 0;
    osWindowGetDrawableSize(w, h);
    if (w < 1 || h < 1 || (w == gGr.clientWidth && h == gGr.clientHeight))
        return false; // a minimised window keeps the frame it had
    gGr.clientWidth = w;
    gGr.clientHeight = h;
    gGr.present.backBufferWidth = static_cast<uint32_t>(w);
    gGr.present.backBufferHeight = static_cast<uint32_t>(h);
    grSetGameSize(gGr.gameWidth, gGr.gameHeight);
    gGr.resizePending = true;
    return true;
}
