// The sprite calls of the draw family caught on their way to the engine (the test program links
// grDrawSprite and grDrawSpriteEx wrapped here, grDrawSpriteFrame in anmDrawCapture.cpp, which
// hands its quads to animRecordSpriteFrame; see CMakeLists.txt): each call's arguments are
// recorded, then the engine's own call runs.
#pragma once

#include "engine/base/gPoint.h"
#include "engine/graphics/sRenderState.h"

#include <cstdint>
#include <string>
#include <vector>

struct sAnimSpriteCall {
    std::string name; // "grDrawSprite", "grDrawSpriteEx" or "grDrawSpriteFrame"
    sRenderState state;
    float x, y, w, h;             // rectangle calls
    int sx, sy, sw, sh;           // source rectangle of the rectangle calls
    uint32_t diffuse[4];          // one colour four times for grDrawSprite
    uint32_t specular[4];
    gPointF destination[4];       // grDrawSpriteFrame
    gPointF source[4];
    int time;
};

std::vector<sAnimSpriteCall>& animSpriteCalls();
// A grDrawSpriteFrame quad into animSpriteCalls.
void animRecordSpriteFrame(const sRenderState& state, const gPointF* destination,
                           const gPointF* source, const uint32_t* diffuse,
                           const uint32_t* specular, int time);

// The four operation bytes as the family's table writes them: stage-0 alpha operation, stage-0
// colour operation, stage-1 colour operation, blend byte.
inline std::vector<int> animStateBytes(const sRenderState& s)
{
    return {s.alphaOp, s.colorOp, s.colorOp1, s.blend};
}
