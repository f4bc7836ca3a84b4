// Joysticks: device count, capabilities and position as the engine reads them.
//
// Devices are numbered from 0 in the order the system lists them. Every axis reads
// 0 to 65535 with the centre at 32768; the first four buttons are the bits 1, 2, 4, 8.
// Main thread only.
#pragma once

#include <cstdint>

struct osJoystickCaps {
    uint32_t xMin = 0, xMax = 0;
    uint32_t yMin = 0, yMax = 0;
    uint32_t zMin = 0, zMax = 0;
    uint32_t numButtons = 0;
    uint32_t numAxes = 0;
};

struct osJoystickPos {
    uint32_t x = 0, y = 0, z = 0; // an axis the device lacks reads 32768
    uint32_t buttons = 0;         // bit i set while button i + 1 is held (first four)
};

constexpr uint32_t OS_JOY_BUTTON1 = 0x1;
constexpr uint32_t OS_JOY_BUTTON2 = 0x2;
constexpr uint32_t OS_JOY_BUTTON3 = 0x4;
constexpr uint32_t OS_JOY_BUTTON4 = 0x8;

// Number of joystick devices attached now (0 when the joystick system is unavailable).
int osJoystickCount();
// Capabilities of a device; false when there is no such device.
bool osJoystickGetCaps(int device, osJoystickCaps& caps);
// Current axes and buttons of a device; false (pos untouched) when it does not answer.
bool osJoystickGetPos(int device, osJoystickPos& pos);

// A virtual device for tests and scripted runs, with three axes and four buttons, centred;
// returns its device number, or -1 when it cannot be made.
int osJoystickAttachFake();
// Sets the virtual device's axes (0 to 65535) and buttons; false for a device that is
// not a virtual one.
bool osJoystickSetFake(int device, const osJoystickPos& pos);
// Removes a virtual device; false for a device that is not a virtual one.
bool osJoystickDetachFake(int device);
