/*
 * Builds the identity and the row-by-column product of 4 x 4 matrices; the product grows in a
 * local, so it may be assigned back to either operand.
 */
#include "platform/render/rdTypes.h"

sRenderMatrix rdMatrixIdentity()
{
    sRenderMatrix r{};
    for (int i = 0; i < 4; ++i) r.m[i][i] = 1.0f;
    return r;
}

sRenderMatrix rdMatrixMultiply(const sRenderMatrix& a, const sRenderMatrix& b)
{
    sRenderMatrix r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] +
                        a.m[i][3] * b.m[3][j];
    return r;
}
