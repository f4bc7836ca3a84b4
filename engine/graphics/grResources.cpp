// Device resources around a reset: what goes before it and comes back after it, in order.
#include "engine/graphics/CRenderBatch.h"
#include "engine/graphics/grGlobals.h"
#include "engine/graphics/grSpriteHooks.h"

namespace {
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
    if (gSpriteHooks.releaseAll)
        gSpriteHooks.releaseAll();
    gRenderBatch.ReleaseBuffers();
}

void grRestoreResources(bool withSprites)
{
    if (withSprites && gSpriteHooks.restoreAll)
        gSpriteHooks.restoreAll();
    gRenderBatch.CreateBuffers();
}

void grRestoreAll()
{
    grRestoreResources(true);
}
