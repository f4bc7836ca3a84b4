// The world transform and its stack.
#include "engine/graphics/CRenderBatch.h"
#include "engine/graphics/grDraw.h"
#include "engine/graphics/grGlobals.h"

namespace {

// Keeps the current world matrix in gWorld, passes changes on to the device and saves copies on a
// fixed stack. Multiplying and popping both go through grSetTransform, which ignores a matrix
// outside a scene.
constexpr int kStackDepth = 16;

sRenderMatrix gWorld = rdMatrixIdentity();
sRenderMatrix gStack[kStackDepth];
int gDepth = 0;

} // namespace

int grSetTransform(const sRenderMatrix& matrix)
{
    if (!gGr.sceneDepth || !gGr.device)
        return 0;
    // Flushed before the change, so that batched geometry is drawn under the old matrix.
    grFlushBatch();
    gWorld = matrix;
    return gGr.device->SetTransform(RD_TS_WORLD, matrix);
}

int grLoadTransform(const sRenderMatrix& matrix)
{
    return grSetTransform(matrix);
}

void grGetTransform(sRenderMatrix* matrix)
{
    if (matrix)
        *matrix = gWorld;
}

void grMultTransform(const sRenderMatrix& matrix)
{
    grLoadTransform(rdMatrixMultiply(matrix, gWorld));
}

void grPushMatrix()
{
    // A push onto a full stack stores nothing.
    if (gDepth < kStackDepth)
        gStack[gDepth++] = gWorld;
}

void grPopMatrix()
{
    if (gDepth > 0)
        grLoadTransform(gStack[--gDepth]);
}

void grResetTransform()
{
    gWorld = rdMatrixIdentity();
    gDepth = 0;
}

int grGetMatrixDepth()
{
    return gDepth;
}
