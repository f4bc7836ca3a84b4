// Joysticks over SDL's joystick subsystem; virtual devices over SDL's virtual joysticks.
#include "platform/os/osJoystick.h"
#include "platform/os/osSdl.h"

#include <SDL2/SDL.h>

#include <map>

namespace {

// osJoystickSetFake writes the axes 0 to 2, so this must stay at least 3.
constexpr int kFakeAxes = 3;
constexpr int kFakeButtons = 4;

// Opened devices by instance id (stable while the device stays attached).
std::map<SDL_JoystickID, SDL_Joystick*> gOpen;

// Gives the open handle of the device at an index, opening it on first use and keeping it in
// gOpen. An index can shift when another device comes or goes, so the lookup goes by instance id.
SDL_Joystick* openDevice(int device)
{
    if (!osSdlJoystick() || device < 0 || device >= SDL_NumJoysticks())
        return nullptr;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
    // SDL counts the opens of a device; reusing the handle keeps it at one open, matched by the
    // one close in closeDevice or osJoystickCloseAll.
    auto it = gOpen.find(id);
    if (it != gOpen.end())
        return it->second;
    SDL_Joystick* joystick = SDL_JoystickOpen(device);
    if (joystick)
        gOpen[id] = joystick;
    return joystick;
}

void closeDevice(SDL_JoystickID id)
{
    // A device that was never opened has no entry, and there is nothing to close.
    auto it = gOpen.find(id);
    if (it == gOpen.end())
        return;
    SDL_JoystickClose(it->second);
    gOpen.erase(it);
}

uint32_t axisValue(SDL_Joystick* joystick, int axis)
{
    Sint16 value = axis < SDL_JoystickNumAxes(joystick) ? SDL_JoystickGetAxis(joystick, axis) : 0;
    // Moves SDL's range up by 32768: -32768 gives 0, 0 gives 32768, 32767 gives 65535. A missing
    // axis takes the 0 above and so reads as centred.
    return uint32_t(int32_t(value) + 32768);
}

Sint16 sdlAxis(uint32_t value)
{
    // The reverse of axisValue. Larger values are clamped first, because 65536 - 32768 would not
    // fit a Sint16; 70000 gives 32767.
    return Sint16(int32_t(value > 65535 ? 65535 : value) - 32768);
}

} // namespace

void osJoystickCloseAll()
{
    for (auto& [id, joystick] : gOpen)
        SDL_JoystickClose(joystick);
    // Without this, openDevice could hand out a handle that has just been closed.
    gOpen.clear();
}

int osJoystickCount()
{
    return osSdlJoystick() ? SDL_NumJoysticks() : 0;
}

bool osJoystickGetCaps(int device, osJoystickCaps& caps)
{
    SDL_Joystick* joystick = openDevice(device);
    if (!joystick)
        return false;
    caps = {};
    caps.xMax = caps.yMax = caps.zMax = 65535;
    caps.numButtons = uint32_t(SDL_JoystickNumButtons(joystick));
    caps.numAxes = uint32_t(SDL_JoystickNumAxes(joystick));
    return true;
}

bool osJoystickGetPos(int device, osJoystickPos& pos)
{
    SDL_Joystick* joystick = openDevice(device);
    // Checked before pos is written, so a failed call leaves the caller's values alone.
    if (!joystick || !SDL_JoystickGetAttached(joystick))
        return false;
    // Refreshes SDL's stored state, so the values are current even when no events were pumped
    // since the last call.
    SDL_JoystickUpdate();
    pos.x = axisValue(joystick, 0);
    pos.y = axisValue(joystick, 1);
    pos.z = axisValue(joystick, 2);
    pos.buttons = 0;
    int buttons = SDL_JoystickNumButtons(joystick);
    // Button b sets bit b: buttons 0 and 2 held give 1 | 4 = 5.
    for (int b = 0; b < 4 && b < buttons; ++b)
        if (SDL_JoystickGetButton(joystick, b))
            pos.buttons |= 1u << b;
    return true;
}

int osJoystickAttachFake()
{
    if (!osSdlJoystick())
        return -1;
    int device =
        SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, kFakeAxes, kFakeButtons, 0);
    if (device < 0 || !openDevice(device))
        return -1;
    return device;
}

bool osJoystickSetFake(int device, const osJoystickPos& pos)
{
    if (!osSdlJoystick() || device < 0 || device >= SDL_NumJoysticks() ||
        !SDL_JoystickIsVirtual(device))
        return false;
    SDL_Joystick* joystick = openDevice(device);
    if (!joystick)
        return false;
    // SDL applies virtual values at its next joystick update, which osJoystickGetPos makes before
    // reading.
    SDL_JoystickSetVirtualAxis(joystick, 0, sdlAxis(pos.x));
    SDL_JoystickSetVirtualAxis(joystick, 1, sdlAxis(pos.y));
    SDL_JoystickSetVirtualAxis(joystick, 2, sdlAxis(pos.z));
    for (int b = 0; b < kFakeButtons; ++b)
        SDL_JoystickSetVirtualButton(joystick, b,
                                     (pos.buttons >> b) & 1 ? SDL_PRESSED : SDL_RELEASED);
    return true;
}

bool osJoystickDetachFake(int device)
{
    if (!osSdlJoystick() || device < 0 || device >= SDL_NumJoysticks() ||
        !SDL_JoystickIsVirtual(device))
        return false;
    // Must come before the detach: the index still names this device here, and gOpen must not keep
    // a handle to a removed one.
    closeDevice(SDL_JoystickGetDeviceInstanceID(device));
    return SDL_JoystickDetachVirtual(device) == 0;
}
