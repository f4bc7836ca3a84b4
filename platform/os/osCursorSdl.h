// Platform-internal: applies the current cursor and the show counter to the window.
#pragma once

struct SDL_Surface;

void osCursorApply();
// Before video stops: frees the SDL side of every cursor (handles stay valid as arrows),
// makes the arrow current and sets the show counter back to 0.
void osCursorReleaseSdl();
// An image file as a 32-bit RGBA surface (PNG through libpng, other formats through stb_image);
// null when it cannot be read, has no pixels or is larger than 4096 on a side.
SDL_Surface* osImageLoad(const char* path);
