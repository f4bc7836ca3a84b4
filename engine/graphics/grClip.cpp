// The clip rectangle: device viewport plus an orthographic projection over game units.
#include "engine/graphics/CRenderBatch.h"
#include "engine/graphics/CRenderTarget.h"
#include "engine/graphics/grDraw.h"
#include "engine/graphics/grGlobals.h"
#include "engine/graphics/grMath.h"

#include <algorithm>
#include <cstring>

namespace {

// Every vertex moves half a game unit up and left before projection: pixel centres.
const sRenderMatrix& HalfUnitShift()
{
    static const sRenderMatrix shift = mathTranslation(-0.5f, -0.5f, 0.0f);
    return shift;
}

} // namespace

bool grTargetIsBackBuffer()
{
    // No current target means that drawing goes to the back buffer.
    return gGr.currentTarget == nullptr || gGr.currentTarget == gGr.backBuffer;
}

void grGetTargetSize(int* width, int* height)
{
    // These are pixels: the client area for the back buffer, which may differ from the game size
    // in modeWidth and modeHeight.
    if (grTargetIsBackBuffer()) {
        *width = gGr.clientWidth;
        *height = gGr.clientHeight;
    } else {
        *width = gGr.currentTarget->GetWidth();
        *height = gGr.currentTarget->GetHeight();
    }
}

void grSetViewportProjection(const sRenderViewport& viewport, float left, float top, float right,
                             float bottom)
{
    gGr.device->SetViewport(viewport);
    if (right <= left || bottom <= top)
        return; // an empty viewport draws nothing; the projection stays
    // Bottom is passed before top, so y grows downwards as in game units.
    const sRenderMatrix ortho = mathOrthoOffCenter(left, right, bottom, top, 0.0f, 1.0f);
    gGr.device->SetTransform(RD_TS_PROJECTION, rdMatrixMultiply(HalfUnitShift(), ortho));
}

// Takes the clip in game units, maps it to target pixels, cuts it to the target and converts the
// visible part back to game units for the projection. Returns 0 on success and also when there is
// no device, or the failing cooperative-level result.
int grApplyViewport(int left, int top, int right, int bottom, bool clamp)
{
    grFlushBatch(); // what is batched was meant for the previous clip
    const bool backBuffer = grTargetIsBackBuffer();
    int targetWidth = 0, targetHeight = 0;
    grGetTargetSize(&targetWidth, &targetHeight);
    // Clamping happens in game units, so the back buffer is limited by the mode size and not by
    // its pixel size; a render target uses its own size.
    if (clamp) {
        const int w = backBuffer ? gGr.modeWidth : targetWidth;
        const int h = backBuffer ? gGr.modeHeight : targetHeight;
        top = std::clamp(top, 0, std::max(h, 0));
        bottom = std::clamp(bottom, 0, std::max(h, 0));
        left = std::clamp(left, 0, std::max(w, 0));
        right = std::clamp(right, 0, std::max(w, 0));
    }
    // Stored before the device is tested, so grGetClipRect and grRectOffClip answer with the new
    // clip even when no viewport could be set.
    gGr.clipLeft = left;
    gGr.clipTop = top;
    gGr.clipWidth = right - left;
    gGr.clipHeight = bottom - top;
    if (!gGr.device)
        return 0;
    const tRenderResult coop = gGr.device->TestCooperativeLevel();
    if (rdFailed(coop))
        return coop;

    // The rectangle in target pixels.
    double x = left, y = top, w = gGr.clipWidth, h = gGr.clipHeight;
    // Only the back buffer is scaled and shifted: with scale 1.5 and offset 10, left 100 becomes
    // pixel 160. In other targets one game unit is one pixel.
    if (backBuffer) {
        x = grRound(static_cast<float>(left) * gGr.scaleX + static_cast<float>(gGr.offsetX));
        y = grRound(static_cast<float>(top) * gGr.scaleY + static_cast<float>(gGr.offsetY));
        w = grRound(static_cast<float>(gGr.clipWidth) * gGr.scaleX);
        h = grRound(static_cast<float>(gGr.clipHeight) * gGr.scaleY);
    }
    // The viewport stays inside the target; the projection keeps the mapping of the whole
    // rectangle, so what remains visible lands on the same pixels.
    const double x0 = std::clamp(x, 0.0, double(targetWidth)),
                 x1 = std::clamp(x + w, x0, double(targetWidth));
    const double y0 = std::clamp(y, 0.0, double(targetHeight)),
                 y1 = std::clamp(y + h, y0, double(targetHeight));
    // Example without clamping: left -10, width 100, scale 2 and offset 0 give x = -20 and w =
    // 200. On a target 150 pixels wide, x0 is 0 and x1 is 150, so gameLeft is 0 and gameRight is
    // 75, still two pixels per unit. The tests for w and h avoid a division by zero.
    double gameLeft = left, gameRight = right, gameTop = top, gameBottom = bottom;
    if (w > 0) {
        gameLeft = left + (x0 - x) * gGr.clipWidth / w;
        gameRight = left + (x1 - x) * gGr.clipWidth / w;
    }
    if (h > 0) {
        gameTop = top + (y0 - y) * gGr.clipHeight / h;
        gameBottom = top + (y1 - y) * gGr.clipHeight / h;
    }
    const sRenderViewport viewport{static_cast<int32_t>(x0),
                                   static_cast<int32_t>(y0),
                                   static_cast<uint32_t>(x1 - x0),
                                   static_cast<uint32_t>(y1 - y0),
                                   0.0f,
                                   1.0f};
    grSetViewportProjection(viewport, static_cast<float>(gameLeft), static_cast<float>(gameTop),
                            static_cast<float>(gameRight), static_cast<float>(gameBottom));
    return 0;
}

int grSetClipRect(int left, int top, int right, int bottom)
{
    // Equal edges are accepted and give an empty clip; only reversed edges are refused, and then
    // the old clip stays.
    if (left > right || top > bottom)
        return RD_ERR_INVALIDCALL;
    return grApplyViewport(left, top, right, bottom, true);
}

void grGetClipRect(int* left, int* top, int* right, int* bottom)
{
    if (left)
        *left = gGr.clipLeft;
    if (top)
        *top = gGr.clipTop;
    if (right)
        *right = gGr.clipLeft + gGr.clipWidth;
    if (bottom)
        *bottom = gGr.clipTop + gGr.clipHeight;
}

// True only when the rectangle certainly lies outside the clip, so a caller may skip drawing it;
// false promises nothing.
bool grRectOffClip(float left, float top, float right, float bottom)
{
    sRenderMatrix world;
    grGetTransform(&world);
    const sRenderMatrix identity = rdMatrixIdentity();
    // The clip is in untransformed units, so under a world transform the comparison would be
    // meaningless. The bytes must match exactly; a near-identity matrix merely gives up the
    // shortcut.
    if (std::memcmp(&world, &identity, sizeof world) != 0)
        return false;
    // One unit of margin on each side: for a clip from 0 to 640, a left edge at 640.5 is kept and
    // one at 641 is off.
    return right <= static_cast<float>(gGr.clipLeft - 1) ||
           bottom <= static_cast<float>(gGr.clipTop - 1) ||
           left >= static_cast<float>(gGr.clipLeft + gGr.clipWidth + 1) ||
           top >= static_cast<float>(gGr.clipTop + gGr.clipHeight + 1);
}
