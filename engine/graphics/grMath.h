// Matrices and tables of the renderer.
#pragma once

#include "platform/render/rdTypes.h"

// Left-handed off-centre orthographic projection (row vectors): maps left..right to -1..1,
// bottom..top to -1..1 and nearZ..farZ to 0..1.
sRenderMatrix mathOrthoOffCenter(float left, float right, float bottom, float top, float nearZ,
                                 float farZ);
sRenderMatrix mathTranslation(float x, float y, float z);
sRenderMatrix mathScaling(float x, float y, float z);

// Tables of 1024 steps per turn: sin, cos and tan of i * 2pi / 1024, times 4096, truncated
// towards zero (the tangent's poles saturate). Filled once by mathInitTrigTables at start-up.
extern int gMathSin[1024];
extern int gMathCos[1024];
extern int gMathTan[1024];
void mathInitTrigTables();
