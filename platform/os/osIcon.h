// Window icons: handles owned by the caller (osIconFree). Main thread only.
#pragma once

#include <cstdint>

struct osIcon;

// An icon of w x h pixels from 32-bit ARGB values (0xAARRGGBB, rows top to bottom);
// null for sizes below 1 or a null pixel array.
osIcon* osIconCreate(int w, int h, const uint32_t* argb);
// An icon from an image file (PNG, BMP, TGA, JPEG); null when it cannot be read.
osIcon* osIconLoadFile(const char* path);
void osIconFree(osIcon* icon);
// Size of the icon's image; zeros for null.
void osIconGetSize(const osIcon* icon, int& w, int& h);
// Gives the window the icon (the window manager copies it, so the icon may be freed);
// false when there is no window or no icon.
bool osWindowSetIcon(const osIcon* icon);
