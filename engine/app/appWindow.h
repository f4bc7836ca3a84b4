// The game window's creation and destruction (internal to engine/app).
#pragma once

// Reads xs, ys, x, y, FullScreen (per-user chain), log, AlwaysActive and debug (plain).
void appReadWindowSettings();
// x < 0 or x >= screen: (screen - size) / 2, truncated toward zero.
int appCentreCoordinate(int position, int size, int screen);
// Creates the hidden window with the frame's title, place and size, installs the window
// procedure and starts the display-awake timer. 1 when this process's window with the
// same title existed (it was brought forward), 0 otherwise (also when no window could be
// made: the frame then runs without one).
int appMakeWindow();
// Window settings written to the per-user file, window destroyed, cursor and icons freed.
void appCloseWindow();
