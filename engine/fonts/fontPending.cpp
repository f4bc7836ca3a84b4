// Minimal form of the font manager until it lands: no font is ever loaded, so there are no
// references to count and nothing is registered.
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

cFontManager* fontGetManager()
{
    static cFontManager manager;
    return &manager;
}

void cFontManager::ReleaseByName(const char*) {}
