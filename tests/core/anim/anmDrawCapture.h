// What node animations hand to the engine's drawing calls, caught at the link (the calls still
// run): sprite quads and text draws with the transform and clip rectangle current at the call.
// Also a count of heap allocations while armed.
#pragma once

#include "engine/base/gPoint.h"
#include "engine/graphics/sRenderState.h"
#include "platform/render/rdTypes.h"

#include <cstdint>
#include <string>
#include <vector>

struct sCapturedSprite {
    sRenderState state;
    gPointF destination[4];
    gPointF source[4];
    uint32_t diffuse[4];
    uint32_t specular[4];
    int time;
    int clip[4]; // left, top, right, bottom
};

struct sCapturedText {
    sRenderState state;
    float x, y, xScale, yScale;
    std::u16string text;
    uint32_t colour;
    int fontState, xalign, yalign;
    sRenderMatrix transform;
};

std::vector<sCapturedSprite>& anmCapturedSprites();
std::vector<sCapturedText>& anmCapturedTexts();
void anmClearCaptures();

// Heap allocations (malloc, calloc, realloc, new, new[]) counted while armed.
void anmCountAllocations(bool armed);
long anmAllocationCount();
