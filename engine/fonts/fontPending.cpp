// Minimal form of the font manager until it lands: no font is ever loaded, so there are no
// references to count.
#include "engine/fonts/font.h"

CGraphFont* fontLoad(const char*, const char*, const char*)
{
    return nullptr;
}

CGraphFont* fontRetain(CGraphFont* font)
{
    return font;
}

void fontRelease(CGraphFont*) {}
