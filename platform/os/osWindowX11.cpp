// The drawable size as the X server has it. Kept apart: the X11 headers define short macro names.
#include "platform/os/osWindowSdl.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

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
