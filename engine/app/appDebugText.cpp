// Diagnostic text: the built-in font, plain text and labels on a dark box.
#include "engine/app/appDebugText.h"

#include "engine/base/memAlloc.h"
#include "engine/base/strConvert.h"
#include "engine/fonts/CBuiltInFont.h"
#include "engine/graphics/grDraw.h"

CGraphFont* appGetBuiltInFont()
{
    return CBuiltInFont::Instance();
}

void appDrawDebugText(int x, int y, const char* text, uint32_t color)
{
    if (!text || !text[0])
        return;
    // The two 1.0f values are the scale and the two -1 values align the text's left and top to (x,
    // y).
    fontDrawTextUtf8(fontTextState(), appGetBuiltInFont(), static_cast<float>(x),
                     static_cast<float>(y), 1.0f, 1.0f, text, color, FONT_STATE_NORMAL, -1, -1);
}

void appDrawDebugLabel(const char* text, int x, int y, uint32_t color, int alignX, int alignY)
{
    if (!text)
        return;
    // The converted text is a separate allocation that belongs to this function, so it is freed
    // once the drawing call returns.
    char16_t* wide = strToWide(text);
    appDrawDebugLabelW(wide, x, y, color, alignX, alignY);
    memFree(wide);
}

void appDrawDebugLabelW(const char16_t* text, int x, int y, uint32_t color, int alignX, int alignY)
{
    if (!text)
        return;
    CGraphFont* font = appGetBuiltInFont();
    const int w = fontTextWidth(font, text);
    const int h = fontGetHeight(font);
    // With x 100 and a width of 40, left becomes 100, 80 or 60 for negative, zero or positive
    // alignX.
    const int left = alignX < 0 ? x : alignX == 0 ? x - w / 2 : x - w;
    const int top = alignY < 0 ? y : alignY == 0 ? y - h / 2 : y - h;
    // Filled before the text so that it lies behind it. The text call gets the original x and y,
    // because fontDrawText applies the alignment itself; passing left and top would shift it
    // twice.
    grFillRect(left - 2, top - 2, left + w + 2, top + h + 2, 0xB4000000u);
    fontDrawText(fontTextState(), font, static_cast<float>(x), static_cast<float>(y), 1.0f, 1.0f,
                 text, color, FONT_STATE_NORMAL, alignX, alignY);
}
