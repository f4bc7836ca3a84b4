// The input callback: full-screen requests; the rest goes to the windows.
#include "game/model/gameMain.h"

#include "engine/app/appGame.h"
#include "engine/app/appMain.h"
#include "engine/ui/uiApi.h"

#include <cstdint>

namespace {

constexpr int kNotify = 0;
constexpr int kNotifyMaximised = 6;
constexpr int kPress = 0x100;
constexpr int kRelease = 0x101;
constexpr int kChar = 0x102;
constexpr int kMove = 0x200;
constexpr int kWheel = 0x20A;
constexpr float kWheelNotch = 120.0f;
constexpr int kKeyEnter = 13;
constexpr int kAltHeld = 1 << 29;

} // namespace

int GameOnEvent(int code, int a, int b)
{
    if (gameHasRootWindow())
        GameOnInput(code, a, b);
    return 0;
}

void GameOnInput(int code, int a, int b)
{
    switch (code) {
    case kNotify:
        if (a == kNotifyMaximised && !appIsFullScreen())
            GameRequestFullScreenSwitch();
        break;
    case kPress:
        if (a == kKeyEnter && (b & kAltHeld)) {
            GameRequestFullScreenSwitch();
            break;
        }
        uiRoutePress(a, b);
        break;
    case kRelease:
        uiRouteRelease(a, b);
        break;
    case kChar:
        uiRouteChar(a, b);
        break;
    case kMove:
        uiRouteMouseMove(a, b);
        break;
    case kWheel:
        uiRouteWheel(static_cast<int16_t>(static_cast<uint32_t>(a) >> 16) / kWheelNotch, a, b);
        break;
    default:
        break;
    }
}
