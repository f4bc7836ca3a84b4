// The input callback: full-screen requests; the rest goes to the windows.
#include "game/model/gameMain.h"

#include "core/ui/uiScreenSwitch.h"
#include "engine/app/appGame.h"
#include "engine/app/appInput.h"
#include "engine/app/appMain.h"
#include "engine/ui/uiApi.h"
#include "engine/ui/uiKeys.h"
#include "game/interface/cGameCursor.h"
#include "game/model/appFlow.h"
#include "platform/os/osMessageCodes.h"

#include <cstdint>

namespace {

constexpr int kNotifyMaximised = 6;
constexpr int kKeyNextTrack = 119; // F8
constexpr float kWheelNotch = 120.0f;

} // namespace

int GameOnEvent(int code, int a, int b)
{
    if (gameHasRootWindow())
        GameOnInput(code, a, b);
    return 0;
}

// Windows retired by a handler are deleted once the routed event has returned.

namespace {

void inputRoute(int code, int a, int b)
{
    // The scope ends when this function returns, so it is already closed when GameOnInput runs the
    // deferred steps.
    cFlowHandlerScope handlers;
    switch (code) {
    case kInputNotify:
        if (a == kNotifyMaximised && !appIsFullScreen())
            GameRequestFullScreenSwitch();
        break;
    case kInputPress:
        // Alt+Enter is taken here and leaves the switch before uiRoutePress, so no window receives
        // it as a plain Enter.
        if (a == UI_KEY_ENTER && (static_cast<uint32_t>(b) & OS_KF_ALTDOWN)) {
            GameRequestFullScreenSwitch();
            break;
        }
        uiRoutePress(a, b);
        break;
    case kInputRelease:
        uiRouteRelease(a, b);
        break;
    case kInputChar:
        uiRouteChar(a, b);
        break;
    case kInputMove:
        if (gGameCursor) {
            // Both coordinates are packed in b as signed 16-bit halves: 0x0064FFFE gives x = -2
            // and y = 100. The cursor moves before the windows are told.
            gGameCursor->x = static_cast<int16_t>(static_cast<uint32_t>(b) & 0xFFFFu);
            gGameCursor->y = b >> 16;
        }
        uiRouteMouseMove(a, b);
        break;
    case kInputWheel:
        // The high half of a is the signed wheel travel: 0xFF88 is -120, which becomes -1.0 notch.
        uiRouteWheel(static_cast<int16_t>(static_cast<uint32_t>(a) >> 16) / kWheelNotch, a, b);
        break;
    default:
        break;
    }
}

} // namespace

void GameOnInput(int code, int a, int b)
{
    inputRoute(code, a, b);
    // Tested after routing, so the windows get this key press as well.
    if (code == kInputPress && a == kKeyNextTrack)
        PlayNextMusic(false);
    // Deferred steps run before the deletion, so windows they retire go in the same pass.
    appRunDeferredFlowSteps();
    uiDeleteRetiredWindows();
}
