// The input callback: full-screen requests; the rest goes to the windows.
#include "game/model/gameMain.h"

#include "engine/app/appGame.h"
#include "engine/app/appMain.h"

namespace {

constexpr int kNotify = 0;
constexpr int kNotifyMaximised = 6;
constexpr int kPress = 0x100;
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
        break;
    default:
        break;
    }
}
