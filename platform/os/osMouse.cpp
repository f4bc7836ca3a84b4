// Mouse capture over SDL_CaptureMouse. The flag is kept also where the driver cannot
// capture (offscreen), so callers see the state they asked for.
#include "platform/os/osMouse.h"
#include "platform/os/osWindow.h"

#include <SDL2/SDL.h>

namespace {

bool gCaptured = false;

} // namespace

void osSetCapture()
{
    if (!osWindowExists())
        return;
    SDL_CaptureMouse(SDL_TRUE);
    gCaptured = true;
}

void osReleaseCapture()
{
    if (!gCaptured)
        return;
    SDL_CaptureMouse(SDL_FALSE);
    gCaptured = false;
}

bool osHasCapture()
{
    return gCaptured && osWindowExists();
}
