// The desktop display.
#pragma once

// Size of the primary display's desktop mode in pixels; false (and zeros) without video.
bool osGetDesktopSize(int& w, int& h);
// Awake on: the screen saver and display power-saving stay off until awake is off again.
void osSetDisplayAwake(bool awake);
bool osIsDisplayAwake();
