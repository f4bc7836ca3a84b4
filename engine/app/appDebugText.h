// Diagnostic text drawn with the engine's built-in font.
#pragma once

#include <cstdint>

class CGraphFont;

// The built-in debug font (CBuiltInFont), made on first use; it needs no data files.
CGraphFont* appGetBuiltInFont();
// Nothing for a null or empty text; else the text at (x, y), scale 1, in the ARGB colour.
void appDrawDebugText(int x, int y, const char* text, uint32_t color);
// Text on a dark box (0xB4000000) two pixels larger than the text; alignments: negative
// left/top of the box at (x, y), 0 centred, positive right/bottom.
void appDrawDebugLabel(const char* text, int x, int y, uint32_t color, int alignX, int alignY);
void appDrawDebugLabelW(const char16_t* text, int x, int y, uint32_t color, int alignX, int alignY);
