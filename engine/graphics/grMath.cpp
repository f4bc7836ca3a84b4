/*
 * Builds projection, translation and scaling matrices by value for row vectors, with the offsets
 * in the fourth row; the projection divides by each extent, so no pair of its limits may be equal.
 */
#include "engine/graphics/grMath.h"

sRenderMatrix mathOrthoOffCenter(float left, float right, float bottom, float top, float nearZ,
                                 float farZ)
{
    sRenderMatrix m{};
    // For 0 to 800 the factor is 0.0025 and the offset -1, so 800 lands on 1.
    m.m[0][0] = 2.0f / (right - left);
    m.m[1][1] = 2.0f / (top - bottom);
    m.m[2][2] = 1.0f / (farZ - nearZ);
    m.m[3][0] = -(left + right) / (right - left);
    m.m[3][1] = -(top + bottom) / (top - bottom);
    m.m[3][2] = -nearZ / (farZ - nearZ);
    m.m[3][3] = 1.0f;
    return m;
}

sRenderMatrix mathTranslation(float x, float y, float z)
{
    sRenderMatrix m = rdMatrixIdentity();
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}

sRenderMatrix mathScaling(float x, float y, float z)
{
    sRenderMatrix m{};
    m.m[0][0] = x;
    m.m[1][1] = y;
    m.m[2][2] = z;
    m.m[3][3] = 1.0f;
    return m;
}
