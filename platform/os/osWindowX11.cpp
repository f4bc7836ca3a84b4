// The X window as the X server has it: its size, and its place set by hand where no window
// manager runs. Kept apart: the X11 headers define short macro names.
#include "platform/os/osWindowSdl.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

bool osX11WindowSize(SDL_Window* window, int& w, int& h)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes))
        return false;
    w = attributes.width;
    h = attributes.height;
    return true;
#else
    (void)window;
    (void)w;
    (void)h;
    return false;
#endif
}

bool osX11PlaceWithoutWindowManager(SDL_Window* window, int x, int y, int w, int h)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    ::Display* display = info.info.x11.display;
    // A window manager names its check window on the root window.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check != None) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        const int read = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                            XA_WINDOW, &type, &format, &items, &after, &data);
        if (data)
            XFree(data);
        if (read == Success && items > 0)
            return false;
    }
    XMoveResizeWindow(display, info.info.x11.window, x, y, static_cast<unsigned>(w),
                      static_cast<unsigned>(h));
    XSync(display, False);
    return true;
#else
    (void)window;
    (void)x;
    (void)y;
    (void)w;
    (void)h;
    return false;
#endif
}
