// The joystick as pseudo-key messages to the window procedure.
#include "engine/app/appInput.h"

#include "engine/app/appState.h"
#include "platform/os/osJoystick.h"
#include "platform/os/osMessageCodes.h"
#include "platform/os/osMessages.h"

namespace {

// Turns the joystick into key messages by comparing each poll with the one before. appJoystickInit
// takes the first of two devices that answers; while the device number is -1, appJoystickPoll does
// nothing. Buttons and stick directions send a message when their state changes, so a held button
// gives one key-down without repeats.
struct ButtonKey {
    uint32_t bit;
    uint32_t key;
};
constexpr ButtonKey kButtonKeys[] = {
    {OS_JOY_BUTTON1, 10}, {OS_JOY_BUTTON2, 11}, {OS_JOY_BUTTON3, 14}, {OS_JOY_BUTTON4, 15}};
constexpr uint32_t kStickLeft = 59, kStickRight = 58, kStickUp = 60, kStickDown = 61;
constexpr intptr_t kPressData = 15;

struct JoystickRecord {
    int device = -1;
    osJoystickPos last;
    osJoystickCaps caps;
};
JoystickRecord g_joystick;

} // namespace

void appJoystickInit()
{
    g_joystick = JoystickRecord();
    if (osJoystickCount() == 0)
        return;
    for (int device = 0; device < 2; ++device) {
        // The position read here is what the first poll compares with, so a button already held at
        // start sends no key-down.
        if (osJoystickGetPos(device, g_joystick.last)) {
            g_joystick.device = device;
            osJoystickGetCaps(device, g_joystick.caps);
            return;
        }
    }
}

void appJoystickPoll()
{
    if (g_joystick.device < 0)
        return;
    // Starts as a copy of the last reading, so if the read leaves it untouched, no button or
    // direction appears to have changed.
    osJoystickPos now = g_joystick.last;
    osJoystickGetPos(g_joystick.device, now);
    const uint32_t before = g_joystick.last.buttons;
    for (const ButtonKey& b : kButtonKeys) {
        if ((now.buttons & b.bit) && !(before & b.bit))
            osSendMessage(OS_WM_KEYDOWN, b.key, kPressData);
        else if (!(now.buttons & b.bit) && (before & b.bit))
            osSendMessage(OS_WM_KEYUP, b.key, kPressData);
    }
    const uint32_t centre = (g_joystick.caps.xMax - g_joystick.caps.xMin) / 2;
    const osJoystickPos last = g_joystick.last;
    g_joystick.last = now;
    // The subtraction wraps in unsigned arithmetic and the cast brings the sign back: with a
    // centre of 32767, x = 0 becomes -32767.
    appJoystickAxisKeys(static_cast<int>(last.x - centre), static_cast<int>(now.x - centre),
                        kStickLeft, kStickRight);
    appJoystickAxisKeys(static_cast<int>(last.y - centre), static_cast<int>(now.y - centre),
                        kStickUp, kStickDown);
}

void appJoystickStop()
{
    g_joystick.device = -1;
}

int appJoystickDevice()
{
    return g_joystick.device;
}

void appJoystickAxisKeys(int previous, int current, uint32_t negativeKey, uint32_t positiveKey)
{
    // The shift works in steps of 32 and rounds down: 0 to 31 gives 0, 32 gives 1, and -1 to -32
    // gives -1.
    const int p = previous >> 5;
    const int c = current >> 5;
    // Releases are sent before presses. A jump from p = 2 to c = -2 sends key-up for the positive
    // key, then key-down for the negative one; staying on one side sends nothing.
    if (p > 0 && c <= 0)
        osSendMessage(OS_WM_KEYUP, positiveKey, 0);
    if (p < 0 && c >= 0)
        osSendMessage(OS_WM_KEYUP, negativeKey, 0);
    if (p >= 0 && c < 0)
        osSendMessage(OS_WM_KEYDOWN, negativeKey, kPressData);
    if (p <= 0 && c > 0)
        osSendMessage(OS_WM_KEYDOWN, positiveKey, kPressData);
}
