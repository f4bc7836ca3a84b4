// Message queue over SDL's event queue: posted messages, translated input, quit, timers.
#include "platform/os/osMessages.h"
#include "platform/os/osClock.h"
#include "platform/os/osEventTranslate.h"
#include "platform/os/osKeysSdl.h"
#include "platform/os/osMessageCodes.h"
#include "platform/os/osSdl.h"
#include "platform/os/osWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <vector>

namespace {

// due is the osTimeMs value at which the timer next fires; it wraps around with the clock.
struct Timer {
    uintptr_t id;
    uint32_t period;
    uint32_t due;
};

// Upper limit of one sleep in osWaitMessage. osPostMessage only fills gPosted and wakes nobody, so
// a message from another thread is noticed when the slice ends.
constexpr uint32_t kWaitSliceMs = 50;
constexpr uint32_t kMinTimerMs = 10; // shorter periods would keep the queue never empty

// Guards gPosted alone; the other state here has no lock and belongs to the main thread.
std::mutex gPostedLock;
std::deque<osMessage> gPosted;
std::deque<osMessage> gInput;
bool gQuit = false;
int gQuitCode = 0;
std::vector<Timer> gTimers;
osWindowProc gProc = nullptr;

bool sdlEventsUp()
{
    return SDL_WasInit(SDL_INIT_EVENTS) != 0;
}

void pumpEvents()
{
    // Comes before the SDL test, so it is polled even while SDL's event subsystem is down.
    osSingleInstancePoll();
    if (!sdlEventsUp())
        return;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        osTranslateEvent(event, gInput);
}

bool takePosted(osMessage& out)
{
    std::lock_guard<std::mutex> lock(gPostedLock);
    if (gPosted.empty())
        return false;
    out = gPosted.front();
    gPosted.pop_front();
    return true;
}

bool postedWaiting()
{
    std::lock_guard<std::mutex> lock(gPostedLock);
    return !gPosted.empty();
}

bool due(const Timer& t, uint32_t now)
{
    // The signed difference keeps the order right across the 32-bit wrap: with now 0xFFFFFFFB and
    // due 5 it is -10, so not due yet. This holds for distances below 2^31 ms.
    return int32_t(now - t.due) >= 0;
}

bool takeTimer(osMessage& out)
{
    uint32_t now = osTimeMs();
    for (Timer& t : gTimers) {
        if (due(t, now)) {
            // Counts from now, not from the old due time, so missed periods merge into one
            // message: a 100 ms timer taken 350 ms late fires once, then again 100 ms later.
            t.due = now + t.period;
            out = {OS_WM_TIMER, t.id, 0};
            return true;
        }
    }
    return false;
}

bool anythingWaiting()
{
    if (postedWaiting() || !gInput.empty() || gQuit)
        return true;
    uint32_t now = osTimeMs();
    // The same test as in takeTimer, so a wait that ends for a timer leaves osPeekMessage one to
    // take.
    return std::any_of(gTimers.begin(), gTimers.end(), [&](const Timer& t) { return due(t, now); });
}

// Milliseconds until the next timer is due, at most one wait slice.
uint32_t waitSlice()
{
    // A timer due in 20 ms gives 20, an overdue one 0, one due in 200 ms the full 50.
    uint32_t slice = kWaitSliceMs;
    uint32_t now = osTimeMs();
    for (const Timer& t : gTimers)
        slice = std::min(slice, uint32_t(std::max<int32_t>(int32_t(t.due - now), 0)));
    return slice;
}

} // namespace

void osSetWindowProc(osWindowProc proc)
{
    gProc = proc;
}

intptr_t osDefWindowProc(uint32_t message, uintptr_t, intptr_t lParam)
{
    if (message == OS_WM_CLOSE) {
        osWindowDestroy();
    } else if (message == OS_WM_NCHITTEST) {
        int x = osPointX(lParam), y = osPointY(lParam), w = 0, h = 0;
        // Converts the desktop point in place, so that it can be compared with the client size.
        osScreenToClient(x, y);
        osWindowGetClientSize(w, h);
        return (x >= 0 && y >= 0 && x < w && y < h) ? OS_HT_CLIENT : OS_HT_NOWHERE;
    }
    return 0;
}

bool osPeekMessage(osMessage& out)
{
    pumpEvents();
    if (takePosted(out))
        return true;
    if (!gInput.empty()) {
        out = gInput.front();
        gInput.pop_front();
        // Noted on removal, not on translation, so the key state matches the message being
        // handled. Posted messages skip this step and leave the key state alone.
        osKeyNoteMessage(out);
        return true;
    }
    if (gQuit) {
        // Cleared on delivery, so one request yields one quit message.
        gQuit = false;
        out = {OS_WM_QUIT, uintptr_t(gQuitCode), 0};
        return true;
    }
    return takeTimer(out);
}

void osWaitMessage()
{
    pumpEvents();
    while (!anythingWaiting()) {
        uint32_t slice = waitSlice();
        SDL_Event event;
        if (sdlEventsUp()) {
            // The wait removes the event from SDL's queue, so it must be translated here or it
            // would be lost. The loop then checks again whether a message is waiting.
            if (SDL_WaitEventTimeout(&event, int(slice)))
                osTranslateEvent(event, gInput);
        } else {
            osSleep(slice);
        }
        pumpEvents();
    }
}

intptr_t osDispatchMessage(const osMessage& msg)
{
    return osSendMessage(msg.message, msg.wParam, msg.lParam);
}

intptr_t osSendMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    return gProc ? gProc(message, wParam, lParam) : osDefWindowProc(message, wParam, lParam);
}

bool osPostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // In the posted queue a quit would overtake waiting input; gQuit is looked at only after both
    // queues are empty.
    if (message == OS_WM_QUIT)
        return false;
    std::lock_guard<std::mutex> lock(gPostedLock);
    gPosted.push_back({message, wParam, lParam});
    return true;
}

void osPostQuitMessage(int exitCode)
{
    gQuit = true;
    // A second request before delivery replaces the exit code.
    gQuitCode = exitCode;
}

bool osCloseWaiting()
{
    pumpEvents();
    const auto isClose = [](const osMessage& m) { return m.message == OS_WM_CLOSE; };
    {
        std::lock_guard<std::mutex> lock(gPostedLock);
        if (std::any_of(gPosted.begin(), gPosted.end(), isClose))
            return true;
    }
    return gQuit || std::any_of(gInput.begin(), gInput.end(), isClose);
}

void osSetTimer(uintptr_t id, uint32_t periodMs)
{
    // Keeps each id unique in the list, which lets osKillTimer stop at the first match.
    osKillTimer(id);
    periodMs = std::max(periodMs, kMinTimerMs);
    gTimers.push_back({id, periodMs, osTimeMs() + periodMs});
}

bool osKillTimer(uintptr_t id)
{
    auto it =
        std::find_if(gTimers.begin(), gTimers.end(), [&](const Timer& t) { return t.id == id; });
    if (it == gTimers.end())
        return false;
    gTimers.erase(it);
    return true;
}

void osMessagesReset()
{
    {
        std::lock_guard<std::mutex> lock(gPostedLock);
        gPosted.clear();
    }
    gInput.clear();
    gQuit = false;
    gQuitCode = 0;
    gTimers.clear();
    gProc = nullptr;
    // Key releases may have been dropped with the queue, so held keys are forgotten too.
    osTranslateReset();
    osKeyClearAll();
}

// Drops the input messages of a window that is going away (osWindow.cpp).
void osMessagesDropInput()
{
    // Posted messages, timers and a pending quit survive, unlike in osMessagesReset.
    gInput.clear();
    osTranslateReset();
    osKeyClearAll();
}
