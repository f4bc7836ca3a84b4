// The frame: scene begin (with the lost-device reset), end, flip with the letterbox bars, clear.
#include "engine/app/appClock.h"
#include "engine/app/appMain.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/CRenderBatch.h"
#include "engine/graphics/CRenderTarget.h"
#include "engine/graphics/grDraw.h"
#include "engine/graphics/grDrawCapture.h"
#include "engine/graphics/grGlobals.h"
#include "engine/graphics/grSpriteHooks.h"
#include "engine/graphics/grStateCache.h"

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000u;
constexpr int kDeviceRestored = 0x314;

void FillBlack(int left, int top, int right, int bottom)
{
    grFillRect(left, top, right, bottom, kOpaqueBlack);
}

void DrawBorder(int x, int width, CBaseSprite* sprite)
{
    // Without the hook nothing is drawn here. The height given is the full game height, and the
    // width may be negative, as DrawLetterboxBars passes it when one sprite serves both sides.
    if (grGetSpriteHooks().drawDefault)
        grGetSpriteHooks().drawDefault(x, 0, width, gGr.gameHeight, sprite, 0, 0,
                                       sprite->GetWidth(), sprite->GetHeight(), 0);
}

// Bars left and right of the game screen: the border sprites, black beyond them.
void DrawLetterboxBars(CBaseSprite* left, CBaseSprite* right)
{
    const int gameWidth = gGr.gameWidth, gameHeight = gGr.gameHeight;
    const int ox = grRound(static_cast<float>(gGr.offsetX) / gGr.scaleX);
    const int oy = grRound(static_cast<float>(gGr.offsetY) / gGr.scaleY);
    // The viewport is widened in game units, so the left bar lies at negative x and the right one
    // starts at gameWidth. An 800x600 game in a 1920x1080 back buffer has scale 1.8 and offsetX
    // 240, which makes ox 133.
    grApplyViewport(-ox, -oy, gameWidth + ox, gameHeight + oy, false);

    if (left) {
        // The sprite's width counts as back-buffer pixels, so it is divided by the scale. At scale
        // 1.8 a sprite 180 wide covers 100 units, from -100 to 0, and with ox 133 black fills -133
        // to -100.
        const int bw = grRound(static_cast<float>(left->GetWidth()) / gGr.scaleX);
        DrawBorder(-bw, bw, left);
        if (-ox < -bw)
            FillBlack(-ox, 0, -bw, gameHeight);
    } else {
        FillBlack(-ox, 0, 0, gameHeight);
    }

    const int outerRight = grRound(static_cast<float>(gGr.offsetX) / gGr.scaleX + gameWidth);
    if (!right)
        right = left;
    if (right) {
        const int rx = grRound(static_cast<float>(right->GetWidth()) / gGr.scaleX + gameWidth);
        const int width = rx - gameWidth;
        // When the left sprite stands in for a missing right one, its width is passed negated.
        DrawBorder(gameWidth, right == left ? -width : width, right);
        if (outerRight > rx)
            FillBlack(rx, 0, outerRight, gameHeight);
    } else {
        FillBlack(gameWidth, 0, outerRight, gameHeight);
    }
    // Brings the clip back to the game screen after drawing outside it.
    grSetClipRect(0, 0, gameWidth, gameHeight);
}

} // namespace

bool grBeginScene()
{
    // A scene that is already open counts as success. Calls do not nest: sceneDepth stays 1 and a
    // single grEndScene closes the scene.
    if (gGr.sceneDepth)
        return true;
    if (!gGr.device)
        return false;
    grFollowWindowSize();
    const tRenderResult coop = gGr.device->TestCooperativeLevel();
    if (coop == RD_ERR_DEVICELOST)
        return false;
    // Resources are released before Reset and restored only once it has succeeded, and the game is
    // told last, when they are back. If Reset fails, resizePending keeps its value, so a wanted
    // resize is tried again at the next call.
    if (coop == RD_ERR_DEVICENOTRESET || (coop == RD_OK && gGr.resizePending)) {
        grReleaseResources();
        if (rdFailed(gGr.device->Reset(gGr.present)))
            return false;
        gGr.resizePending = false;
        grRestoreAll();
        appNotifyGame(0, kDeviceRestored, 0);
    } else if (rdFailed(coop)) {
        return false;
    }
    if (rdFailed(gGr.device->BeginScene()))
        return false;
    // Set only after BeginScene succeeded: the shape and mesh functions draw nothing while this is
    // 0.
    gGr.sceneDepth = 1;
    grStateSceneDefaults();
    gRenderBatch.Reset();

    int width = 0, height = 0;
    grGetTargetSize(&width, &height);
    const sRenderViewport whole{
        0, 0, static_cast<uint32_t>(width), static_cast<uint32_t>(height), 0.0f, 1.0f};
    // A clear reaches only as far as the viewport, so the viewport covers the whole target first
    // and the area outside the game screen turns black too.
    gGr.device->SetViewport(whole);
    grDeviceClear(RD_CLEAR_TARGET | RD_CLEAR_ZBUFFER, kOpaqueBlack, 1.0f, 0);
    // Puts the last clip rectangle back in place of the whole-target viewport.
    grSetClipRect(gGr.clipLeft, gGr.clipTop, gGr.clipLeft + gGr.clipWidth,
                  gGr.clipTop + gGr.clipHeight);
    return true;
}

void grEndScene()
{
    if (!gGr.sceneDepth)
        return;
    // Vertices still waiting in the batch must be drawn while the device scene is open.
    gRenderBatch.Flush();
    gGr.device->EndScene();
    gGr.sceneDepth = 0;
}

bool grIsInScene()
{
    return gGr.sceneDepth != 0;
}

void grFlip(CSprite* left, CSprite* right)
{
    if (!gGr.hasDeviceWindow || !gGr.device)
        return;
    appDrawFPS();
    const tRenderResult coop = gGr.device->TestCooperativeLevel();
    // The bars come before grEndScene, because grFillRect draws nothing once sceneDepth is 0. A
    // sprite that is not a CBaseSprite becomes null in the cast and counts as not given.
    if (gGr.offsetX != 0 && coop == RD_OK)
        DrawLetterboxBars(dynamic_cast<CBaseSprite*>(left), dynamic_cast<CBaseSprite*>(right));
    grEndScene();
    // On any other device state the frame is dropped without being shown, yet the scene has been
    // closed and the counters still start again from 0.
    if (coop == RD_OK) {
        if (!appIsHostWindow() && appIsActive() && grWindowNeedsPlacing())
            grPlaceWindow(gGr.requestedWidth, gGr.requestedHeight);
        gGr.device->Present();
    }
    gGr.stats = sGrStatistics{};
}

void grClear(CRenderTarget* target, uint32_t argb)
{
    if (!gGr.device)
        return;
    grFlushBatch(); // what was drawn before the clear goes under it, not over it
    CRenderTarget* current = grGetRenderTarget();
    // A null target means the back buffer, whose size is taken from the client size below; other
    // targets report their own.
    if (!target)
        target = gGr.backBuffer;
    const bool other = target && target != current;
    if (other)
        target->MakeCurrent();
    sRenderViewport saved{};
    gGr.device->GetViewport(saved);
    int width = gGr.clientWidth, height = gGr.clientHeight;
    if (target && target != gGr.backBuffer) {
        width = target->GetWidth();
        height = target->GetHeight();
    }
    const sRenderViewport whole{
        0, 0, static_cast<uint32_t>(width), static_cast<uint32_t>(height), 0.0f, 1.0f};
    // Widened so that the clear is not cut off at the current clip rectangle.
    gGr.device->SetViewport(whole);
    grDeviceClear(RD_CLEAR_TARGET | RD_CLEAR_ZBUFFER, argb, 1.0f, 0);
    if (other && current)
        current->MakeCurrent(); // the device makes the viewport the whole target: set it again
    gGr.device->SetViewport(saved);
}
