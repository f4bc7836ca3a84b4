// The frame callback: fixed 25 ms steps, then one drawn frame.
#include "game/model/gameMain.h"

#include "core/ui/uiScreenSwitch.h"
#include "core/util/Random.h"
#include "core/util/debugSwitches.h"
#include "engine/app/appClock.h"
#include "engine/app/appGame.h"
#include "engine/app/appMain.h"
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grDraw.h"
#include "engine/ui/UIWnd.h"
#include "game/interface/cGameCursor.h"
#include "game/model/appFlow.h"

namespace {

constexpr float kStepMs = 25.0f;
constexpr float kFrameCapMs = 300.0f;

float g_accumulator = 0.0f;
int g_clock = 0;
bool g_framePresented = false; // the first frame has been presented

} // namespace

int gameAdvance(float frameMs)
{
    float frame = frameMs > kFrameCapMs ? kFrameCapMs : frameMs;
    if (gameDebugSwitch(DebugSwitch::Game_3Speed))
        frame *= 3.0f;
    g_accumulator += frame;
    int steps = 0;
    while (g_accumulator >= 0.0f) {
        if (UIWnd* root = gameRootWindow()) {
            g_clock += static_cast<int>(kStepMs);
            Random::gLogTime += static_cast<int>(kStepMs);
            {
                cFlowHandlerScope handlers;
                root->Update(static_cast<int>(kStepMs));
            }
            if (gGameCursor)
                gGameCursor->Update(static_cast<int>(kStepMs));
            appRunDeferredFlowSteps();
            uiDeleteRetiredWindows();
        }
        g_accumulator -= kStepMs;
        ++steps;
        // A loaded machine may take seconds for a frame's catch-up steps: a close waits no longer
        // than the step under way.
        if (g_accumulator >= 0.0f && appCloseRequested()) {
            g_accumulator = -kStepMs;
            break;
        }
    }
    return steps;
}

float gameGetAccumulator()
{
    return g_accumulator;
}

void gameSetAccumulator(float ms)
{
    g_accumulator = ms;
}

int gameGetClock()
{
    return g_clock;
}

void gameResetClock()
{
    g_clock = 0;
    g_framePresented = false;
}

int GameUpdate()
{
    if (!gameHasGraphics())
        return 1;
    // Until the player has seen a frame, time is no game time: the start-up's work before the
    // first frame and that frame's own drawing (the first pictures reaching the device) would
    // otherwise run the first screen's timers down in catch-up steps nobody sees.
    const float frame = appGetFrameTime();
    gameAdvance(g_framePresented ? frame : 0.0f);
    if (!gameHasRootWindow())
        return 1;
    if (appCloseRequested())
        return 0; // no frame drawn for a program that is closing
    GameDraw();
    if (!g_framePresented) {
        g_framePresented = true;
        appGetFrameTime();
    }
    return 0;
}

void GameDraw()
{
    if (gameTakeFullScreenSwitch()) {
        GameSetScreenSize();
        grInit(gameScreenWidth(), gameScreenHeight(), 32, appIsFullScreen() ? 0 : 1, -1, nullptr);
    }
    gameDrawScene();
    grFlip(gameGetBorder(), gameGetBorder());
}

void gameDrawScene()
{
    grBeginScene();
    if (UIWnd* root = gameRootWindow())
        root->Draw();
    gameDrawProfile();
    gameDrawCursor();
    uiDeleteRetiredWindows();
}

void gameDrawCursor()
{
    if (!gGameCursor)
        return;
    int left = 0, top = 0, right = 0, bottom = 0;
    grGetClipRect(&left, &top, &right, &bottom);
    grSetClipRect(0, 0, gameScreenWidth(), gameScreenHeight());
    gGameCursor->Render();
    grSetClipRect(left, top, right, bottom);
}
