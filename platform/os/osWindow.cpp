// The game window over one SDL window.
#include "platform/os/osWindow.h"
#include "platform/os/osCursorSdl.h"
#include "platform/os/osMessageCodes.h"
#include "platform/os/osMessages.h"
#include "platform/os/osMouse.h"
#include "platform/os/osSdl.h"
#include "platform/os/osWindowSdl.h"

#include <SDL2/SDL.h>

#include <dlfcn.h>

namespace {

// Keeps the process's one SDL window and answers questions about it, mostly straight from SDL's
// window flags. The exceptions are two pieces of cached state: gWindowed, the framed place to
// return to from full screen, and the drawable size, which is asked again through
// osWindowRefreshDrawableSize. Code that shows, resizes or switches the window must therefore
// refresh afterwards, and after fillDisplayWhenFullScreen where that applies. With no window, the
// setters do nothing and the getters give zeros, false or an empty title.
SDL_Window* gWindow = nullptr;

struct Rect {
    int x, y, w, h;
};
Rect gWindowed{}; // the framed window's place, kept while full screen
int gDrawableWidth = 0, gDrawableHeight = 0; // asked after each size, show or full-screen change

// Keeps the GL libraries SDL loads for a GL window mapped for the whole run: a window
// re-created on a mode switch then finds them loaded, and leak checkers keep seeing the
// libraries' own bookkeeping.
void pinGlLibraries()
{
    static bool pinned = false;
    if (pinned)
        return;
    // Set before loading, so a library that is absent is not looked for again at the next window.
    pinned = true;
    for (const char* name : {"libEGL.so.1", "libGL.so.1"})
        dlopen(name, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

// SDL reads these when it creates a window and its context, so they must be set before
// SDL_CreateWindow.
void setGlAttributes()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
}

bool hasFlag(Uint32 flag)
{
    return gWindow && (SDL_GetWindowFlags(gWindow) & flag) != 0;
}

// Full screen that nothing made cover its display (an X server without a window manager): the
// window is placed over the display's bounds by hand.
void fillDisplayWhenFullScreen()
{
    if (!hasFlag(SDL_WINDOW_FULLSCREEN_DESKTOP))
        return;
    SDL_Rect bounds{};
    const int display = SDL_GetWindowDisplayIndex(gWindow);
    int w = 0, h = 0;
    // Gives up when the display or the X window's size is unknown, as on a driver other than X11,
    // and when the window already covers the display.
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0 ||
        !osX11WindowSize(gWindow, w, h) || (w == bounds.w && h == bounds.h))
        return;
    osX11PlaceWithoutWindowManager(gWindow, bounds.x, bounds.y, bounds.w, bounds.h);
}

} // namespace

SDL_Window* osWindowGetSdl()
{
    return gWindow;
}

void osSdlDrawableSize(SDL_Window* window, int& w, int& h)
{
    w = h = 0;
    if (!window)
        return;
    // The application window answers from the cache, which spares a round trip to the X server at
    // each call; other windows are asked directly.
    if (window == gWindow) {
        w = gDrawableWidth;
        h = gDrawableHeight;
    } else if (!osX11WindowSize(window, w, h)) {
        SDL_GL_GetDrawableSize(window, &w, &h);
    }
}

void osWindowRefreshDrawableSize()
{
    // Zeroed first because osX11WindowSize leaves its outputs alone when it fails.
    gDrawableWidth = gDrawableHeight = 0;
    if (gWindow && !osX11WindowSize(gWindow, gDrawableWidth, gDrawableHeight))
        SDL_GL_GetDrawableSize(gWindow, &gDrawableWidth, &gDrawableHeight);
}

void osWindowGetDrawableSize(int& w, int& h)
{
    osSdlDrawableSize(gWindow, w, h);
}

bool osWindowCreate(const std::string& title, int x, int y, int w, int h, bool fullScreen)
{
    if (gWindow || !osSdlVideo())
        return false;
    w = w < 1 ? 1 : w;
    h = h < 1 ? 1 : h;
    Uint32 flags = SDL_WINDOW_HIDDEN | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    pinGlLibraries();
    setGlAttributes();
    gWindow = SDL_CreateWindow(title.c_str(), x, y, w, h, flags | SDL_WINDOW_OPENGL);
    // Without a loadable GL library the first attempt fails; a plain window still lets the program
    // run.
    if (!gWindow)
        gWindow = SDL_CreateWindow(title.c_str(), x, y, w, h, flags);
    if (!gWindow)
        return false;
    // Kept even when starting in full screen, so that leaving it later has a framed place and size
    // to go to.
    gWindowed = {x, y, w, h};
    fillDisplayWhenFullScreen();
    osWindowRefreshDrawableSize();
    SDL_StartTextInput();
    osCursorApply();
    return true;
}

void osWindowDestroy()
{
    if (!gWindow)
        return;
    // The window procedure must hear of the destruction while gWindow is still valid, and the
    // capture is released while its window exists. Queued input is dropped last, once no window is
    // left.
    osSendMessage(OS_WM_DESTROY, 0, 0);
    osReleaseCapture();
    SDL_DestroyWindow(gWindow);
    gWindow = nullptr;
    gDrawableWidth = gDrawableHeight = 0;
    osMessagesDropInput();
}

bool osWindowExists()
{
    return gWindow != nullptr;
}

void osWindowSetTitle(const std::string& title)
{
    if (gWindow)
        SDL_SetWindowTitle(gWindow, title.c_str());
}

std::string osWindowGetTitle()
{
    return gWindow ? SDL_GetWindowTitle(gWindow) : "";
}

void osWindowShow()
{
    if (!gWindow)
        return;
    SDL_ShowWindow(gWindow);
    // A window created hidden in full screen may take its real size only when shown, so both steps
    // are repeated here.
    fillDisplayWhenFullScreen();
    osWindowRefreshDrawableSize();
}

void osWindowHide()
{
    if (gWindow)
        SDL_HideWindow(gWindow);
}

void osWindowRaise()
{
    if (!gWindow)
        return;
    if (osWindowIsMinimised())
        SDL_RestoreWindow(gWindow);
    SDL_ShowWindow(gWindow);
    SDL_RaiseWindow(gWindow);
}

void osWindowMinimise()
{
    if (gWindow)
        SDL_MinimizeWindow(gWindow);
}

void osWindowMaximise()
{
    if (gWindow)
        SDL_MaximizeWindow(gWindow);
}

void osWindowRestore()
{
    if (gWindow)
        SDL_RestoreWindow(gWindow);
}

bool osWindowIsVisible()
{
    return hasFlag(SDL_WINDOW_SHOWN);
}

bool osWindowIsMinimised()
{
    return hasFlag(SDL_WINDOW_MINIMIZED);
}

bool osWindowIsMaximised()
{
    return hasFlag(SDL_WINDOW_MAXIMIZED);
}

bool osWindowHasFocus()
{
    return hasFlag(SDL_WINDOW_INPUT_FOCUS);
}

bool osWindowSetFullScreen(bool fullScreen)
{
    if (!gWindow)
        return false;
    if (fullScreen == osWindowIsFullScreen())
        return true;
    if (fullScreen) {
        // Saved before the switch; afterwards SDL would report the full-screen place and size
        // instead.
        osWindowGetPosition(gWindowed.x, gWindowed.y);
        osWindowGetClientSize(gWindowed.w, gWindowed.h);
        const bool switched = SDL_SetWindowFullscreen(gWindow, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
        if (switched)
            fillDisplayWhenFullScreen();
        osWindowRefreshDrawableSize();
        return switched;
    }
    const bool switched = SDL_SetWindowFullscreen(gWindow, 0) == 0;
    // Not every driver gives the framed place back by itself.
    if (switched)
        osWindowPlace(gWindowed.x, gWindowed.y, gWindowed.w, gWindowed.h);
    // osWindowPlace has refreshed already after a successful switch; this also covers a failed
    // one.
    osWindowRefreshDrawableSize();
    return switched;
}

bool osWindowIsFullScreen()
{
    return hasFlag(SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void osWindowGetPosition(int& x, int& y)
{
    x = y = 0;
    if (gWindow)
        SDL_GetWindowPosition(gWindow, &x, &y);
}

void osWindowGetClientSize(int& w, int& h)
{
    w = h = 0;
    if (gWindow)
        SDL_GetWindowSize(gWindow, &w, &h);
}

void osWindowPlace(int x, int y, int w, int h)
{
    if (!gWindow)
        return;
    // SDL rejects sizes below 1, so 0 or a negative value becomes 1, as in osWindowCreate.
    SDL_SetWindowSize(gWindow, w < 1 ? 1 : w, h < 1 ? 1 : h);
    SDL_SetWindowPosition(gWindow, x, y);
    osWindowRefreshDrawableSize();
}

void osWindowGetBorders(int& left, int& top, int& right, int& bottom)
{
    left = top = right = bottom = 0;
    // SDL's order is top, left, bottom, right, unlike this function's own parameters.
    if (gWindow && SDL_GetWindowBordersSize(gWindow, &top, &left, &bottom, &right) != 0)
        left = top = right = bottom = 0;
}

float osWindowGetPixelScale()
{
    int w = 0, h = 0, pw = 0, ph = 0;
    osWindowGetClientSize(w, h);
    if (gWindow)
        SDL_GL_GetDrawableSize(gWindow, &pw, &ph);
    // A window 1280 wide with 2560 drawable pixels gives 2.0. The width test also prevents a
    // division by zero when there is no window.
    return (w > 0 && pw > 0) ? float(pw) / float(w) : 1.0f;
}

// With the client area at (100, 50), the desktop point (130, 70) becomes (30, 20). Without a
// window the position is (0, 0) and the point stays as it was.
void osScreenToClient(int& x, int& y)
{
    int wx = 0, wy = 0;
    osWindowGetPosition(wx, wy);
    x -= wx;
    y -= wy;
}
