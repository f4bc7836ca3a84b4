// Mouse, window and device messages, and the queue's order, timers, waiting and dispatch.
#include "platform/os/osClock.h"
#include "platform/os/osKeys.h"
#include "platform/os/osMessageCodes.h"
#include "platform/os/osWindowFixture.h"
#include "support/sdlEvents.h"

#include <atomic>
#include <functional>
#include <thread>

namespace {

using OsMessagesTest = OsWindowFixture;

// The click count picks the message: 2 gives a double click, while 1 and 3 give an ordinary press.
// A release stays a release whatever its count.
TEST_F(OsMessagesTest, MouseEventsBecomeButtonAndMoveMessages)
{
    const Uint32 w = windowId();
    struct Case {
        const char* what;
        SDL_Event event;
        osMessage expected;
    };
    // The order matters, because button state carries over from case to case: "move while held"
    // has the left flag only because "left down" came before it. A press already includes its own
    // button in the flags, and a release no longer does. In the last case x = -5 is 0xFFFB in the
    // low word and y = -7 is 0xFFF9 in the high word.
    const Case cases[] = {
        {"move", sdlMotion(w, 10, 20), {OS_WM_MOUSEMOVE, 0, osPackPoint(10, 20)}},
        {"left down",
         sdlButton(w, SDL_BUTTON_LEFT, true, 1, 5, 6),
         {OS_WM_LBUTTONDOWN, OS_MK_LBUTTON, osPackPoint(5, 6)}},
        {"move while held",
         sdlMotion(w, 7, 8),
         {OS_WM_MOUSEMOVE, OS_MK_LBUTTON, osPackPoint(7, 8)}},
        {"left up",
         sdlButton(w, SDL_BUTTON_LEFT, false, 1, 5, 6),
         {OS_WM_LBUTTONUP, 0, osPackPoint(5, 6)}},
        {"left double",
         sdlButton(w, SDL_BUTTON_LEFT, true, 2, 5, 6),
         {OS_WM_LBUTTONDBLCLK, OS_MK_LBUTTON, osPackPoint(5, 6)}},
        {"left third click",
         sdlButton(w, SDL_BUTTON_LEFT, true, 3, 5, 6),
         {OS_WM_LBUTTONDOWN, OS_MK_LBUTTON, osPackPoint(5, 6)}},
        {"left up again",
         sdlButton(w, SDL_BUTTON_LEFT, false, 3, 5, 6),
         {OS_WM_LBUTTONUP, 0, osPackPoint(5, 6)}},
        {"right down",
         sdlButton(w, SDL_BUTTON_RIGHT, true, 1, 1, 2),
         {OS_WM_RBUTTONDOWN, OS_MK_RBUTTON, osPackPoint(1, 2)}},
        {"right double",
         sdlButton(w, SDL_BUTTON_RIGHT, true, 2, 1, 2),
         {OS_WM_RBUTTONDBLCLK, OS_MK_RBUTTON, osPackPoint(1, 2)}},
        {"right up",
         sdlButton(w, SDL_BUTTON_RIGHT, false, 1, 1, 2),
         {OS_WM_RBUTTONUP, 0, osPackPoint(1, 2)}},
        {"middle down",
         sdlButton(w, SDL_BUTTON_MIDDLE, true, 1, 3, 4),
         {OS_WM_MBUTTONDOWN, OS_MK_MBUTTON, osPackPoint(3, 4)}},
        {"middle double",
         sdlButton(w, SDL_BUTTON_MIDDLE, true, 2, 3, 4),
         {OS_WM_MBUTTONDBLCLK, OS_MK_MBUTTON, osPackPoint(3, 4)}},
        {"middle up",
         sdlButton(w, SDL_BUTTON_MIDDLE, false, 1, 3, 4),
         {OS_WM_MBUTTONUP, 0, osPackPoint(3, 4)}},
        {"outside while captured",
         sdlMotion(w, -5, -7),
         {OS_WM_MOUSEMOVE, 0, intptr_t(0xFFF9FFFB)}},
    };
    for (const Case& c : cases) {
        push(c.event);
        EXPECT_EQ(drain(), std::vector<osMessage>{c.expected}) << c.what;
    }
    // Each half must be read back as a signed 16-bit number, or -5 would come out as 65531.
    EXPECT_EQ(osPointX(intptr_t(0xFFF9FFFB)), -5);
    EXPECT_EQ(osPointY(intptr_t(0xFFF9FFFB)), -7);

    push(sdlButton(w, SDL_BUTTON_X1, true, 1, 0, 0));
    EXPECT_TRUE(drain().empty()) << "extra buttons are not for the engine";
}

TEST_F(OsMessagesTest, ButtonStateAndModifierKeysAreInTheMouseFlags)
{
    const Uint32 w = windowId();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = w;
    key.key.keysym.sym = SDLK_LCTRL;
    key.key.keysym.scancode = SDL_SCANCODE_LCTRL;
    push(key);
    push(sdlButton(w, SDL_BUTTON_RIGHT, true, 1, 0, 0));
    // The motion is given neither buttons nor modifiers, so the flags checked in its message have
    // to come from the state left by the two events before it.
    push(sdlMotion(w, 1, 1));
    std::vector<osMessage> got = drain();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[2].wParam, OS_MK_RBUTTON | OS_MK_CONTROL);
    EXPECT_TRUE(osKeyIsDown(OS_VK_RBUTTON));
}

TEST_F(OsMessagesTest, WheelGives120PerNotchInTheHighWordAndADesktopPoint)
{
    struct Case {
        const char* what;
        int y;
        float preciseY;
        Uint32 direction;
        int delta;
    };
    // A notch is 120. The precise value counts where there is one, so 0.5 gives 60 although y is
    // 0; where it is 0, y is used, so 2 gives 240. A flipped device changes the sign before the
    // limit is applied: 1000 notches are 120000, then -120000, then -32768. Limiting first would
    // end at -32767.
    const Case cases[] = {
        {"away from the user", 1, 1.0f, SDL_MOUSEWHEEL_NORMAL, 120},
        {"toward the user", -1, -1.0f, SDL_MOUSEWHEEL_NORMAL, -120},
        {"two notches", 2, 0.0f, SDL_MOUSEWHEEL_NORMAL, 240},
        {"flipped device", 1, 1.0f, SDL_MOUSEWHEEL_FLIPPED, -120},
        {"half a notch", 0, 0.5f, SDL_MOUSEWHEEL_NORMAL, 60},
        // A spin too fast for the 16-bit word keeps its direction at the word's limit.
        {"very fast away", 300, 300.0f, SDL_MOUSEWHEEL_NORMAL, 32767},
        {"very fast toward", -300, -300.0f, SDL_MOUSEWHEEL_NORMAL, -32768},
        {"very fast, flipped", 1000, 0.0f, SDL_MOUSEWHEEL_FLIPPED, -32768},
    };
    // Wheel messages carry desktop coordinates, unlike the client coordinates of the other mouse
    // messages, so the window's position is added to the pointer's.
    int wx = 0, wy = 0;
    osWindowGetPosition(wx, wy);
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = windowId();
        e.wheel.y = c.y;
        e.wheel.preciseY = c.preciseY;
        e.wheel.direction = c.direction;
        e.wheel.mouseX = 30;
        e.wheel.mouseY = 40;
        push(e);
        std::vector<osMessage> got = drain();
        ASSERT_EQ(got.size(), 1u) << c.what;
        EXPECT_EQ(got[0].message, OS_WM_MOUSEWHEEL);
        // The delta is the high word; the cast through 16 bits brings back its sign.
        EXPECT_EQ(int16_t(uint16_t(got[0].wParam >> 16)), c.delta) << c.what;
        EXPECT_EQ(got[0].wParam & 0xFFFF, 0u);
        int x = osPointX(got[0].lParam), y = osPointY(got[0].lParam);
        EXPECT_EQ(x, wx + 30);
        EXPECT_EQ(y, wy + 40);
        // Converts in place and must undo the offset, giving the 30, 40 that were put into the
        // event.
        osScreenToClient(x, y);
        EXPECT_EQ(x, 30);
        EXPECT_EQ(y, 40);
    }
}

// Focus gives two messages in mirrored order: the application is activated before the window, and
// the window deactivated before the application.
TEST_F(OsMessagesTest, WindowEventsBecomeActivationSizeAndCloseMessages)
{
    const Uint32 w = windowId();
    // The real size of the test window. The pushed size events do not resize it, which is why
    // "restored from maximised" reports 320 x 200 again after 800 x 600.
    const intptr_t size = osPackPoint(320, 200);
    struct Case {
        const char* what;
        SDL_Event event;
        std::vector<osMessage> expected;
    };
    // Each case builds on the state left by the one before, so the order must stay. A repeated
    // restore or an unchanged size gives nothing, and a resize keeps the maximised state until a
    // restore ends it. When the pointer leaves, its last client point 10, 20 is reported on the
    // desktop: with the window at 100, 50 that is 110, 70.
    const Case cases[] = {
        {"focus gained",
         sdlWindowEvent(w, SDL_WINDOWEVENT_FOCUS_GAINED),
         {{OS_WM_ACTIVATEAPP, 1, 0}, {OS_WM_ACTIVATE, OS_WA_ACTIVE, 0}}},
        {"focus lost",
         sdlWindowEvent(w, SDL_WINDOWEVENT_FOCUS_LOST),
         {{OS_WM_ACTIVATE, OS_WA_INACTIVE, 0}, {OS_WM_ACTIVATEAPP, 0, 0}}},
        {"minimised",
         sdlWindowEvent(w, SDL_WINDOWEVENT_MINIMIZED),
         {{OS_WM_SIZE, OS_SIZE_MINIMIZED, 0}}},
        {"restored",
         sdlWindowEvent(w, SDL_WINDOWEVENT_RESTORED),
         {{OS_WM_SIZE, OS_SIZE_RESTORED, size}}},
        {"restored again: no change", sdlWindowEvent(w, SDL_WINDOWEVENT_RESTORED), {}},
        {"maximised",
         sdlWindowEvent(w, SDL_WINDOWEVENT_MAXIMIZED),
         {{OS_WM_SIZE, OS_SIZE_MAXIMIZED, size}}},
        {"resized while maximised",
         sdlWindowEvent(w, SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600),
         {{OS_WM_SIZE, OS_SIZE_MAXIMIZED, osPackPoint(800, 600)}}},
        {"restored from maximised",
         sdlWindowEvent(w, SDL_WINDOWEVENT_RESTORED),
         {{OS_WM_SIZE, OS_SIZE_RESTORED, size}}},
        {"resized",
         sdlWindowEvent(w, SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480),
         {{OS_WM_SIZE, OS_SIZE_RESTORED, osPackPoint(640, 480)}}},
        {"same size reported twice", sdlWindowEvent(w, SDL_WINDOWEVENT_SIZE_CHANGED, 640, 480), {}},
        {"pointer moves", sdlMotion(w, 10, 20), {{OS_WM_MOUSEMOVE, 0, osPackPoint(10, 20)}}},
        {"pointer left: last desktop point",
         sdlWindowEvent(w, SDL_WINDOWEVENT_LEAVE),
         {{OS_WM_NCMOUSEMOVE, OS_HT_NOWHERE, osPackPoint(110, 70)}}},
        {"close button", sdlWindowEvent(w, SDL_WINDOWEVENT_CLOSE), {{OS_WM_CLOSE, 0, 0}}},
        {"another window", sdlWindowEvent(w + 1000, SDL_WINDOWEVENT_CLOSE), {}},
        {"exposed: nothing", sdlWindowEvent(w, SDL_WINDOWEVENT_EXPOSED), {}},
    };
    for (const Case& c : cases) {
        push(c.event);
        EXPECT_EQ(drain(), c.expected) << c.what;
    }
}

TEST_F(OsMessagesTest, QuitSignalAndDeviceEventsBecomeMessages)
{
    struct Case {
        const char* what;
        Uint32 type;
        osMessage expected;
    };
    // A quit event becomes a close message, the same as the close button gives, and not
    // OS_WM_QUIT.
    const Case cases[] = {
        {"quit (signal)", SDL_QUIT, {OS_WM_CLOSE, 0, 0}},
        {"joystick added", SDL_JOYDEVICEADDED, {OS_WM_DEVICECHANGE, OS_DBT_DEVNODES_CHANGED, 0}},
        {"joystick removed",
         SDL_JOYDEVICEREMOVED,
         {OS_WM_DEVICECHANGE, OS_DBT_DEVNODES_CHANGED, 0}},
        {"audio device added",
         SDL_AUDIODEVICEADDED,
         {OS_WM_DEVICECHANGE, OS_DBT_DEVNODES_CHANGED, 0}},
    };
    for (const Case& c : cases) {
        // These events have no window id, so the filter that drops other windows' events must let
        // them through.
        SDL_Event e{};
        e.type = c.type;
        push(e);
        EXPECT_EQ(drain(), std::vector<osMessage>{c.expected}) << c.what;
    }
}

// A close waiting in any form is seen before it is taken, and taking it leaves no close behind;
// other messages are no close.
TEST_F(OsMessagesTest, ACloseWaitingIsSeenWithoutTakingIt)
{
    EXPECT_FALSE(osCloseWaiting());
    struct Case {
        const char* what;
        // A function instead of an event, since some cases go through SDL and others straight into
        // the queue.
        std::function<void()> make;
        bool close;
    };
    const Case cases[] = {
        {"SIGTERM's quit event", [] { SDL_Event e{}; e.type = SDL_QUIT; push(e); }, true},
        {"the window's close", [this] { push(sdlWindowEvent(windowId(), SDL_WINDOWEVENT_CLOSE)); },
         true},
        {"a posted close", [] { osPostMessage(OS_WM_CLOSE, 0, 0); }, true},
        {"the quit message", [] { osPostQuitMessage(0); }, true},
        {"a move", [this] { push(sdlMotion(windowId(), 1, 2)); }, false},
        {"a posted message", [] { osPostMessage(OS_WM_USER + 1, 0, 0); }, false},
    };
    for (const Case& c : cases) {
        c.make();
        EXPECT_EQ(osCloseWaiting(), c.close) << c.what;
        // Asking twice shows that the first look did not take the close.
        EXPECT_EQ(osCloseWaiting(), c.close) << c.what << ": still waiting";
        // Exactly one message must be left: looking may neither lose nor double it.
        EXPECT_EQ(drain().size(), 1u) << c.what;
        EXPECT_FALSE(osCloseWaiting()) << c.what << " taken";
    }
}

TEST_F(OsMessagesTest, PostedComeBeforeInputQuitAfterInputTimersLast)
{
    // With the manual clock, time moves only through osClockAdvance, so the timer is due at a
    // known point.
    osClockSetManual(true);
    osSetTimer(7, 10);
    // The timer is due before anything else is queued, and still has to come last.
    osClockAdvance(10);
    push(sdlWindowEvent(windowId(), SDL_WINDOWEVENT_CLOSE));
    osPostQuitMessage(3);
    EXPECT_TRUE(osPostMessage(OS_WM_USER + 1, 11, 12));
    EXPECT_TRUE(osPostMessage(OS_WM_APP + 0x200, 13, 14));
    EXPECT_FALSE(osPostMessage(OS_WM_QUIT, 0, 0)) << "quit goes through osPostQuitMessage";
    // Posted messages keep their own order and pass the close that was pushed earlier. The quit
    // waits until the input is used up, although it was posted before both of them.
    std::vector<osMessage> expected = {
        {OS_WM_USER + 1, 11, 12}, {OS_WM_APP + 0x200, 13, 14}, {OS_WM_CLOSE, 0, 0},
        {OS_WM_QUIT, 3, 0},       {OS_WM_TIMER, 7, 0},
    };
    EXPECT_EQ(drain(), expected);
    // Back to real time, which the 20 ms timer of the wait test depends on.
    osClockSetManual(false);
}

TEST_F(OsMessagesTest, TimerFiresOncePerPeriodOfTheClock)
{
    osClockSetManual(true);
    osSetTimer(1001, 50000);
    EXPECT_TRUE(drain().empty());
    // One millisecond short of the period gives nothing; the next one makes exactly 50000 and the
    // timer fires.
    osClockAdvance(49999);
    EXPECT_TRUE(drain().empty());
    osClockAdvance(1);
    EXPECT_EQ(drain(), (std::vector<osMessage>{{OS_WM_TIMER, 1001, 0}}));
    osClockAdvance(150000); // three periods late: still one message waiting
    EXPECT_EQ(drain(), (std::vector<osMessage>{{OS_WM_TIMER, 1001, 0}}));
    // The first kill finds the timer and the second does not; after that, a further full period
    // must stay silent.
    EXPECT_TRUE(osKillTimer(1001));
    EXPECT_FALSE(osKillTimer(1001));
    osClockAdvance(50000);
    EXPECT_TRUE(drain().empty());

    osSetTimer(2, 0); // counts as 10 ms: the queue still runs empty
    EXPECT_TRUE(drain().empty());
    osClockAdvance(10);
    EXPECT_EQ(drain().size(), 1u);
    osClockSetManual(false);
}

TEST_F(OsMessagesTest, WaitReturnsForAnEventAPostFromAnotherThreadOrATimer)
{
    // With an event already there the wait must return at once, and leave the event for drain to
    // take.
    push(sdlMotion(windowId(), 1, 1));
    osWaitMessage();
    EXPECT_EQ(drain().size(), 1u);

    std::thread poster([] {
        // The pause makes it likely that the main thread is already waiting when the post arrives.
        // If it is not, the message is simply there first and the result is the same.
        osSleep(30);
        osPostMessage(OS_WM_USER, 1, 2);
    });
    osWaitMessage();
    poster.join();
    EXPECT_EQ(drain(), (std::vector<osMessage>{{OS_WM_USER, 1, 2}}));

    // The queue is empty and nobody posts, so only the timer falling due can end this wait.
    osSetTimer(5, 20);
    osWaitMessage();
    EXPECT_EQ(drain(), (std::vector<osMessage>{{OS_WM_TIMER, 5, 0}}));
}

// Global because the window procedure is a plain function and has no other way to hand its record
// to the test.
std::vector<osMessage> gSeen;
bool gWindowAliveAtDestroy = false;

// Stands in for a program's window procedure: it answers OS_WM_USER itself, posts the quit at
// OS_WM_DESTROY and leaves the rest to the default handling.
intptr_t recordingProc(uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    // Recorded before handling, because the default handling of OS_WM_CLOSE calls back in here
    // with OS_WM_DESTROY; recording afterwards would reverse the two.
    gSeen.push_back({message, wParam, lParam});
    if (message == OS_WM_DESTROY) {
        gWindowAliveAtDestroy = osWindowExists();
        osPostQuitMessage(0);
    }
    if (message == OS_WM_USER)
        return 77;
    return osDefWindowProc(message, wParam, lParam);
}

TEST_F(OsMessagesTest, DispatchAndSendReachTheProcedureAndCloseEndsInQuit)
{
    gSeen.clear();
    osSetWindowProc(recordingProc);
    // Sending returns the procedure's own result, which is why it answers with the unmistakable
    // 77.
    EXPECT_EQ(osSendMessage(OS_WM_USER, 1, 2), 77);
    osMessage msg{OS_WM_KEYDOWN, 'A', 1};
    EXPECT_EQ(osDispatchMessage(msg), 0);
    // The window lies at 100, 50 and measures 320 x 200, so 419, 249 is its last inside point,
    // while x = 420 and x = 99 are just outside. These calls skip the procedure and therefore do
    // not appear in gSeen.
    EXPECT_EQ(osDefWindowProc(OS_WM_NCHITTEST, 0, osPackPoint(100 + 319, 50 + 199)),
              intptr_t(OS_HT_CLIENT));
    EXPECT_EQ(osDefWindowProc(OS_WM_NCHITTEST, 0, osPackPoint(100 + 320, 50)),
              intptr_t(OS_HT_NOWHERE));
    EXPECT_EQ(osDefWindowProc(OS_WM_NCHITTEST, 0, osPackPoint(99, 60)), intptr_t(OS_HT_NOWHERE));

    osSendMessage(OS_WM_CLOSE, 0, 0); // default handling destroys the window
    EXPECT_FALSE(osWindowExists());
    EXPECT_TRUE(gWindowAliveAtDestroy) << "the procedure sees the window at OS_WM_DESTROY";
    std::vector<osMessage> expected = {
        {OS_WM_USER, 1, 2},
        {OS_WM_KEYDOWN, 'A', 1},
        {OS_WM_CLOSE, 0, 0},
        {OS_WM_DESTROY, 0, 0},
    };
    EXPECT_EQ(gSeen, expected);
    // The quit was posted while the window was being destroyed and must survive that. It is only
    // in the queue: the procedure has not seen it.
    EXPECT_EQ(drain(), (std::vector<osMessage>{{OS_WM_QUIT, 0, 0}}));
}

TEST_F(OsMessagesTest, DestroyingTheWindowDropsItsWaitingInput)
{
    push(sdlMotion(windowId(), 1, 1));
    push(sdlMotion(windowId(), 2, 2));
    osMessage msg;
    ASSERT_TRUE(osPeekMessage(msg)); // both read from SDL, one returned
    osWindowDestroy();
    // The second move was already translated and waiting, and must go with the window instead of
    // reaching a program that no longer has one.
    EXPECT_FALSE(osPeekMessage(msg));
}

} // namespace
