// Letterbox geometry, game size and the window-to-game point conversion.
#include "engine/graphics/grLetterbox.h"

#include "engine/graphics/grGlobals.h"

#include <cmath>

int grRound(double value)
{
    return static_cast<int>(std::nearbyint(value)); // the default mode rounds halves to even
}

sGrLetterbox grComputeLetterbox(int clientWidth, int clientHeight, int gameWidth, int gameHeight)
{
    if (clientWidth < 1 || clientHeight < 1 || gameWidth < 1 || gameHeight < 1)
        return sGrLetterbox{1.0f, 0, 0};
    // The height decides first and the width takes over if the game would not fit. For 800x600 in
    // 1280x1024 the first scale is about 1.707, making the game 1365 wide, so the scale becomes
    // 1280 / 800 = 1.6 and 64 rows are left over.
    float scale = static_cast<float>(clientHeight) / static_cast<float>(gameHeight);
    if (static_cast<float>(gameWidth) * scale > static_cast<float>(clientWidth))
        scale = static_cast<float>(clientWidth) / static_cast<float>(gameWidth);
    const int restX =
        grRound(static_cast<float>(clientWidth) - static_cast<float>(gameWidth) * scale);
    const int restY =
        grRound(static_cast<float>(clientHeight) - static_cast<float>(gameHeight) * scale);
    // Integer halving drops the odd pixel: a rest of 5 gives an offset of 2, and the far side gets
    // the remaining 3.
    return sGrLetterbox{scale, restX / 2, restY / 2};
}

int grLetterboxBarWidth(const sGrLetterbox& box)
{
    return grRound(static_cast<float>(box.offsetX) / box.scale);
}

void grSetGameSize(int width, int height)
{
    if (!gGr.system)
        return;
    gGr.modeWidth = gGr.gameWidth = width;
    gGr.modeHeight = gGr.gameHeight = height;
    // Uses the client size as it stands now, so that has to be set before the game size.
    const sGrLetterbox box = grComputeLetterbox(gGr.clientWidth, gGr.clientHeight, width, height);
    gGr.scaleX = gGr.scaleY = box.scale;
    gGr.offsetX = box.offsetX;
    gGr.offsetY = box.offsetY;
}

void grGetGameSize(int* width, int* height)
{
    *width = gGr.system ? gGr.gameWidth : 0;
    *height = gGr.system ? gGr.gameHeight : 0;
}

gPoint grScreenToLogical(int x, int y, bool clamp)
{
    // The offset is in back-buffer pixels, so it comes off before the division. With scale 1.8 and
    // offsetX 240, x = 960 gives 720 / 1.8 = 400.
    gPoint p{grRound(static_cast<float>(x - gGr.offsetX) / gGr.scaleX),
             grRound(static_cast<float>(y - gGr.offsetY) / gGr.scaleY)};
    if (clamp) {
        // The upper limit is the size itself, not the last pixel: in an 800 wide game a point in
        // the right bar gives 800, so callers that index by it must allow for that.
        p.x = p.x < 0 ? 0 : p.x > gGr.gameWidth ? gGr.gameWidth : p.x;
        p.y = p.y < 0 ? 0 : p.y > gGr.gameHeight ? gGr.gameHeight : p.y;
    }
    return p;
}

void grGetLetterbox(float* scale, int* offsetX, int* offsetY)
{
    if (scale)
        *scale = gGr.scaleX;
    if (offsetX)
        *offsetX = gGr.offsetX;
    if (offsetY)
        *offsetY = gGr.offsetY;
}

void grGetBackBufferSize(int* width, int* height)
{
    if (width)
        *width = gGr.clientWidth;
    if (height)
        *height = gGr.clientHeight;
}
