// Device resources around a reset: what goes before it and comes back after it, in order.
#include "engine/graphics/CRenderBatch.h"
#include "engine/graphics/CRenderTarget.h"
#include "engine/graphics/gTextureLib.h"
#include "engine/graphics/grGlobals.h"
#include "engine/graphics/grSpriteHooks.h"

namespace {
// Keeps the sprite table's callbacks and runs the two halves of a device reset. grReleaseResources
// lets go of managed resources, back buffer, sprites and batch buffers; grRestoreResources
// rebuilds them once a device exists. The hooks start out null, so each is tested before its call.
sGrSpriteHooks gSpriteHooks = {};
}

void grSetSpriteHooks(const sGrSpriteHooks& hooks)
{
    gSpriteHooks = hooks;
}

const sGrSpriteHooks& grGetSpriteHooks()
{
    return gSpriteHooks;
}

void grReleaseResources()
{
    gRenderBatch.Reset();
    grUnloadManagedResources();
    if (gGr.backBuffer)
        gGr.backBuffer->Unload();
    if (gSpriteHooks.releaseAll)
        gSpriteHooks.releaseAll();
    gTextureLib.DeleteAll();
    gRenderBatch.ReleaseBuffers();
}

void grRestoreResources(bool withSprites)
{
    if (!gGr.device)
        return;
    // The back buffer object is made once, from the client size; later restores reuse it.
    if (!gGr.backBuffer)
        gGr.backBuffer = new CBackBuffer(gGr.clientWidth, gGr.clientHeight);
    gGr.backBuffer->Restore();
    grSetRenderTarget(gGr.backBuffer);
    grRestoreManagedResources();
    if (withSprites && gSpriteHooks.restoreAll)
        gSpriteHooks.restoreAll();
    gRenderBatch.CreateBuffers();
}

void grRestoreAll()
{
    grRestoreResources(true);
}
