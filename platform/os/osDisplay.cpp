// The desktop display through SDL's video subsystem.
#include "platform/os/osDisplay.h"
#include "platform/os/osSdl.h"

#include <SDL2/SDL.h>

bool osGetDesktopSize(int& w, int& h)
{
    // Set first, so each failure path leaves zeros in both outputs.
    w = h = 0;
    SDL_DisplayMode mode{};
    if (!osSdlVideo() || SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return false;
    w = mode.w;
    h = mode.h;
    return true;
}

void osSetDisplayAwake(bool awake)
{
    if (!osSdlVideo())
        return;
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool osIsDisplayAwake()
{
    // Asks SDL for its actual state instead of keeping a flag here; with video not initialised the
    // answer is false.
    return SDL_WasInit(SDL_INIT_VIDEO) && !SDL_IsScreenSaverEnabled();
}
