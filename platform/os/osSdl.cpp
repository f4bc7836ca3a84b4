// SDL subsystems started on demand by the os stand-ins and stopped by osShutdown.
#include "platform/os/osSdl.h"
#include "platform/os/osCursorSdl.h"
#include "platform/os/osSystem.h"
#include "platform/os/osWindow.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace {

bool gVideo = false;
bool gJoystick = false;

} // namespace

bool osSdlVideo()
{
    if (!gVideo) {
        // Closing the window is a message to the engine, never a quit by itself.
        SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        gVideo = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    return gVideo;
}

bool osSdlVideoIsReal()
{
    if (!gVideo)
        return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

bool osSdlJoystick()
{
    if (!gJoystick) {
        // The joystick is polled like a device, whether or not the window has the focus.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        gJoystick = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    }
    return gJoystick;
}

void osShutdown()
{
    osWindowDestroy();
    if (gJoystick) {
        osJoystickCloseAll();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        gJoystick = false;
    }
    if (gVideo) {
        osCursorReleaseSdl();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        gVideo = false;
    }
}
