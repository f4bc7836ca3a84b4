// Platform-internal: the SDL subsystems the os stand-ins share. Not for engine code.
#pragma once

// Starts SDL's video subsystem once (kept until osShutdown); true when it is up.
bool osSdlVideo();
// True when the video subsystem runs on a driver that shows windows to a person
// (not the offscreen or dummy driver).
bool osSdlVideoIsReal();
// Starts SDL's joystick subsystem once (kept until osShutdown); true when it is up.
bool osSdlJoystick();
// The single-instance server's turn in the message pump (osSingleInstance.cpp).
void osSingleInstancePoll();
// Closes the joystick devices the platform opened (osJoystick.cpp), before SDL goes down.
void osJoystickCloseAll();
// Drops queued input messages of a window that is being destroyed (osMessages.cpp).
void osMessagesDropInput();
