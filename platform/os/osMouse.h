// Mouse capture: while captured, the window keeps receiving mouse messages when the
// pointer leaves it (until the buttons are released on some systems). Main thread only.
#pragma once

// Captures the mouse for the window; nothing without a window.
void osSetCapture();
// Releases the capture; nothing when not captured.
void osReleaseCapture();
// True while the window holds the capture.
bool osHasCapture();
