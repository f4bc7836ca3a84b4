// Diagnostic text. The built-in font and the filled box come with the font and primitive
// functions; until then these draw nothing.
#include "engine/app/appDebugText.h"

#include "engine/base/memAlloc.h"
#include "engine/base/strConvert.h"

void appDrawDebugText(int, int, const char* text, uint32_t)
{
    if (!text || !text[0])
        return;
    // Minimal form: drawn once the built-in font exists.
}

void appDrawDebugLabel(const char* text, int x, int y, uint32_t color, int alignX, int alignY)
{
    if (!text)
        return;
    char16_t* wide = strToWide(text);
    appDrawDebugLabelW(wide, x, y, color, alignX, alignY);
    memFree(wide);
}

void appDrawDebugLabelW(const char16_t* text, int, int, uint32_t, int, int)
{
    if (!text)
        return;
    // Minimal form: box and text drawn once the built-in font and grFillRect exist.
}
