// The frame's state and its small accessors.
#include "engine/app/appState.h"

#include "engine/graphics/grDevice.h"
#include "platform/os/osWindow.h"

#include <cmath>
#include <limits>

// Holds the one frame record of the process and the small functions that read and write it. The
// record is built on the first call of appFrame, so it does not depend on the order in which other
// files' globals are initialised. Events for the game pass through one gate, appCallGameCallback.
sAppFrame& appFrame()
{
    static sAppFrame frame;
    return frame;
}

bool appHasWindow()
{
    return appFrame().hostWindow || osWindowExists();
}

bool appIsHostWindow()
{
    return appFrame().hostWindow;
}

bool appIsActive()
{
    return appFrame().active;
}

void appSetActive(bool active)
{
    appFrame().active = active;
}

int appIsFullScreen()
{
    return appFrame().fullScreen;
}

void appSetFullScreen(int fullScreen)
{
    appFrame().fullScreen = fullScreen;
}

bool appIsRunning()
{
    return appFrame().running;
}

void appGetScreenSize(int* width, int* height)
{
    grQueryDisplayMode(width, height);
}

int appCallGameCallback(int code, int a, int b)
{
    const sAppFrame& f = appFrame();
    // The message loop sets running after GameInit has returned, so events raised during window
    // creation or GameInit get 0 and do not reach the game.
    if (!f.running || !f.gameCallback)
        return 0;
    return f.gameCallback(code, a, b);
}

int appNotifyGame(int code, int a, int b)
{
    return appCallGameCallback(code, a, b);
}

void appSetLoaderFlag(unsigned char flag)
{
    appFrame().loaderFlag = flag;
}

unsigned char appGetLoaderFlag()
{
    return appFrame().loaderFlag;
}

int mathToInt(double value)
{
    // NaN compares false with every number, so it would pass both range checks below and reach a
    // cast that is undefined for it.
    if (std::isnan(value))
        return 0;
    // Both int limits are exact as doubles: 3e9 stops here as 2147483647, and the final cast sees
    // values in range.
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
