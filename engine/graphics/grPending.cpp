// Minimal forms of the device functions the application frame and the game call, until the
// renderer lands with the device: they keep the mode, show the window and compute the
// letterbox mapping, and draw nothing.
#include "engine/graphics/grDevice.h"

#include "engine/app/appClock.h"
#include "engine/app/appMain.h"
#include "engine/app/appMessageBox.h"
#include "engine/app/appVersion.h"
#include "platform/os/osClock.h"
#include "platform/os/osDisplay.h"
#include "platform/os/osWindow.h"

#include <algorithm>
#include <cmath>

namespace {

bool g_init = false;
int g_width = 0, g_height = 0, g_bits = 0, g_fullScreen = 0;
float g_scale = 1.0f;
int g_offsetX = 0, g_offsetY = 0;

int nearest(float v)
{
    return static_cast<int>(std::nearbyint(v));
}

} // namespace

// Minimal form until the renderer lands: mode, window placement and letterbox only.
int grInit(int width, int height, int bits, int fullScreen, int, void*)
{
    appCheckEngineInit();
    if (g_init && width == g_width && height == g_height && bits == g_bits &&
        fullScreen == g_fullScreen)
        return 0;
    if (!osWindowExists()) {
        appMessageBox("Window not created", "Error", 0);
        return 4;
    }
    osWindowSetFullScreen(fullScreen != 0);
    appSetFullScreen(fullScreen);
    int backW = width, backH = height;
    if (fullScreen)
        osGetDesktopSize(backW, backH);
    g_init = true;
    g_width = width, g_height = height, g_bits = bits, g_fullScreen = fullScreen;
    g_scale = (width > 0 && height > 0) ? float(backH) / float(height) : 1.0f;
    if (width > 0 && float(width) * g_scale > float(backW))
        g_scale = float(backW) / float(width);
    g_offsetX = nearest(float(backW) - float(width) * g_scale) / 2;
    g_offsetY = nearest(float(backH) - float(height) * g_scale) / 2;
    if (!fullScreen) {
        int screenW = 0, screenH = 0;
        osGetDesktopSize(screenW, screenH);
        osWindowPlace((screenW - backW) / 2, (screenH - backH) / 2, backW, backH);
    }
    osWindowRaise();
    return 0;
}

// Minimal form until the renderer lands.
void grDone(bool)
{
    g_init = false;
    g_width = g_height = g_bits = g_fullScreen = 0;
}

// Minimal form until the renderer lands.
bool grIsInit()
{
    return g_init;
}

// Minimal form until the renderer lands.
int grGetMode(int* width, int* height, int* bits, int* fullScreen)
{
    if (width)
        *width = g_width;
    if (height)
        *height = g_height;
    if (bits)
        *bits = g_bits;
    if (fullScreen)
        *fullScreen = g_fullScreen;
    return g_fullScreen;
}

// Minimal form until the renderer lands: the desktop size.
void grQueryDisplayMode(int* width, int* height)
{
    int w = 0, h = 0;
    osGetDesktopSize(w, h);
    if (width)
        *width = w;
    if (height)
        *height = h;
}

// Minimal form until the renderer lands: no device, no scene.
bool grBeginScene()
{
    return false;
}

// Minimal form until the renderer lands.
void grEndScene() {}

// Minimal form until the renderer lands: the frame-rate count and one display refresh of
// waiting, as presenting would.
void grFlip(CSprite*, CSprite*)
{
    if (!g_init)
        return;
    appDrawFPS();
    osSleep(15);
}

// Minimal form until the renderer lands: the letterbox mapping of grInit.
gPoint grScreenToLogical(int x, int y, bool clamp)
{
    gPoint p{nearest(float(x - g_offsetX) / g_scale), nearest(float(y - g_offsetY) / g_scale)};
    if (clamp) {
        p.x = std::clamp(p.x, 0, std::max(g_width, 0));
        p.y = std::clamp(p.y, 0, std::max(g_height, 0));
    }
    return p;
}

// Minimal forms until the renderer lands.
void grReleaseResources() {}
void grRestoreAll() {}
void grDBGOut() {}
