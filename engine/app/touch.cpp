// Touch input simulated with the mouse: the left button (mode 1) or the held digit keys
// (mode 2) each make one touch.
#include "engine/app/appInput.h"

#include "engine/app/appState.h"
#include "platform/os/osKeys.h"
#include "platform/os/osMessageCodes.h"

#include <algorithm>
#include <vector>

namespace {

// Makes touches out of mouse messages and routes them to the game, with a list keyed by the mouse
// button or a digit key. appSimulateTouch converts the point and hands it to down, move or up for
// each key concerned. Down creates the entry if needed, while move and up ignore a key without
// one. A touch that begins when no other is held is primary and is also routed as ordinary pointer
// input.
constexpr uint32_t kMouseTouchKey = OS_VK_LBUTTON;

std::vector<sAppTouch> g_touches; // newest first
int g_lastTouchId = 0;

int packed(int x, int y)
{
    // x takes the low 16 bits and y the high ones: (3, 2) gives 0x20003. The mask keeps a negative
    // x out of y's half.
    return static_cast<int>((static_cast<uint32_t>(x) & 0xFFFF) | (static_cast<uint32_t>(y) << 16));
}

void simulate(uint32_t key, uint32_t message, int x, int y)
{
    switch (message) {
    case OS_WM_LBUTTONDOWN:
        appTouchDown(key, x, y);
        break;
    case OS_WM_LBUTTONUP:
        appTouchUp(key, x, y);
        break;
    case OS_WM_MOUSEMOVE:
        appTouchMove(key, x, y);
        break;
    default:
        break;
    }
}

} // namespace

void appSimulateTouch(uint32_t message, intptr_t lParam)
{
    const int mode = appFrame().touchMode;
    if (mode == 0)
        return;
    const int point = appPackGamePoint(osPointX(lParam), osPointY(lParam));
    const int x = point & 0xFFFF, y = (point >> 16) & 0xFFFF;
    if (mode == 1) {
        simulate(kMouseTouchKey, message, x, y);
        return;
    }
    if (mode != 2)
        return;
    // With 3 and 5 held, one button press starts two touches at the same point; 3 comes first in
    // this order and becomes primary if the list was empty.
    static constexpr int kDigits[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    for (int digit : kDigits) {
        const uint32_t key = OS_VK_0 + digit;
        if (osKeyIsDown(key))
            simulate(key, message, x, y);
    }
}

sAppTouch* appTouchFind(uint32_t key, bool create)
{
    for (sAppTouch& touch : g_touches)
        if (touch.key == key)
            return &touch;
    if (!create)
        return nullptr;
    // Tested before the insert, which makes the list non-empty. When the primary touch ends and
    // others stay, none of them takes over; a new primary needs an empty list.
    const bool primary = g_touches.empty();
    g_touches.insert(g_touches.begin(), sAppTouch{key, ++g_lastTouchId, 0, 0, primary});
    // Points into the vector, so a later insert or erase can invalidate it; use it at once and do
    // not keep it.
    return &g_touches.front();
}

void appTouchRemove(uint32_t key)
{
    g_touches.erase(std::remove_if(g_touches.begin(), g_touches.end(),
                                   [key](const sAppTouch& t) { return t.key == key; }),
                    g_touches.end());
}

void appTouchDown(uint32_t key, int x, int y)
{
    sAppTouch* touch = appTouchFind(key, true);
    touch->x = x;
    touch->y = y;
    const int point = packed(x, y);
    if (touch->primary) {
        // The move goes first, so the press arrives with the pointer already at its new place.
        appRouteInput(kInputMove, 1, point);
        appRouteInput(kInputPress, 1, point);
    }
    appRouteTouch(kInputTouchDown, touch->id, point);
}

void appTouchMove(uint32_t key, int x, int y)
{
    sAppTouch* touch = appTouchFind(key, false);
    if (!touch)
        return;
    touch->x = x;
    touch->y = y;
    const int point = packed(x, y);
    if (touch->primary)
        appRouteInput(kInputMove, 1, point);
    appRouteTouch(kInputTouchMove, touch->id, point);
}

void appTouchUp(uint32_t key, int x, int y)
{
    sAppTouch* touch = appTouchFind(key, false);
    if (!touch)
        return;
    // Id and flag are copied out because appTouchRemove erases the entry that touch points to.
    // Code reached by the routing below finds this touch already gone from the list.
    const int id = touch->id;
    const bool primary = touch->primary;
    appTouchRemove(key);
    const int point = packed(x, y);
    if (primary)
        appRouteInput(kInputRelease, 1, point);
    appRouteTouch(kInputTouchUp, id, point);
}

void appTouchClear()
{
    g_touches.clear();
    g_lastTouchId = 0;
}

int appTouchCount()
{
    return static_cast<int>(g_touches.size());
}
