// Platform-internal: applies the current cursor and the show counter to the window.
#pragma once

struct SDL_Surface;

void osCursorApply();
// Before video stops: frees the SDL side of every cursor (handles stay valid as arrows),
// makes the arrow current and sets the show counter back to 0.
void osCursorReleaseSdl();
// An image file as a 32-bit RGBA surface (stb_image); null when it cannot be read or has no
// pixels.
SDL_Surface* osImageLoad(const char* path);
