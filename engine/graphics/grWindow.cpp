// The application window as the device sizes it: client area = back buffer, centred when windowed.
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

// The window's client area in drawable pixels differs from the back buffer.
bool grWindowNeedsPlacing()
{
    if (!grDeviceWindowIsApplicationWindow() || !osWindowExists())
        return false;
    int w = 0, h = 0;
    osWindowGetClientSize(w, h);
    const float scale = grGetWindowDpiScale();
    return grRound(static_cast<float>(w) * scale) != gGr.clientWidth ||
           grRound(static_cast<float>(h) * scale) != gGr.clientHeight;
}
