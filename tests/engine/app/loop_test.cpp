/*
 * Drives the real message loop with window messages sent before it, from inside the frame callback
 * or from a second thread, and checks which of them reach the game and when frames run.
 * StartWindow comes first because it writes the ini that appCreateWindow reads; after that the
 * frame callback's return value, or a close message, ends the loop. The last two tests hand the
 * entire run to appMain. The checks read the shared records in fakeGame and boxes.
 */
#include "appTestKit.h"

#include "engine/app/CEventQueue.h"
#include "engine/app/appGame.h"
#include "engine/app/appMain.h"
#include "engine/app/appState.h"
#include "engine/app/appVersion.h"
#include "engine/base/cSingleton.h"
#include "engine/graphics/grDevice.h"
#include "platform/os/osClock.h"
#include "platform/os/osMessageCodes.h"
#include "platform/os/osWindow.h"

#include <thread>

namespace {

using namespace BraskEngine;

// Counts the frame's message events.
struct FrameEventCounter : IEventHandler {
    explicit FrameEventCounter(int* count) : count(count) {}
    bool Handle(const CEvent& event) override
    {
        // The cast is unchecked, so subscribe this handler only to ids whose events are
        // CGameMessageEvent.
        const auto& message = static_cast<const CGameMessageEvent&>(event);
        if (message.GetParam(0) == 0 && message.GetParam(1) == 0 && message.GetParam(2) == 0)
            ++*count;
        return false;
    }
    // The counter's address is the key, so Unsubscribe(&frameEvents) finds the handler without a
    // pointer to it.
    bool Matches(const void* key) const override { return key == count; }
    int* count;
};

class AppLoop : public AppTest {
protected:
    void StartWindow(const std::string& extra = "")
    {
        WriteGameIni("[main]\nname=Demo\npath=DemoGame\nxs=64\nys=48\n" + extra);
        ASSERT_EQ(appCreateWindow(GameOnEvent, nullptr), 0);
        ASSERT_TRUE(osWindowExists());
    }
    // The frame callback answers 1 (close) on frame n.
    static void CloseOnFrame(int n)
    {
        // The lambda outlives this call, so n is captured by value. The frame count already
        // includes the running frame: CloseOnFrame(3) stops with frames at 3.
        fakeGame().update = [n] { return fakeGame().frames >= n ? 1 : 0; };
    }
};

TEST_F(AppLoop, FrameCallbackReturningOneClosesTheWindowAndEndsTheLoop)
{
    StartWindow();
    int frameEvents = 0;
    appGetEventQueue().Subscribe(new FrameEventCounter(&frameEvents), kFrameMessageEvent);
    CloseOnFrame(3);
    appMessageLoop(GameUpdate);
    EXPECT_EQ(fakeGame().frames, 3);
    EXPECT_EQ(frameEvents, 3) << "one frame event per pass, dispatched at once";
    EXPECT_FALSE(osWindowExists());
    // The handler holds the address of a local, so it has to go before the test returns.
    appGetEventQueue().Unsubscribe(&frameEvents);
}

TEST_F(AppLoop, EventsReachTheGameOnlyOnceTheLoopRuns)
{
    StartWindow();
    osSendMessage(OS_WM_SIZE, OS_SIZE_MINIMIZED, 0);
    EXPECT_FALSE(appIsActive()) << "the flag follows before the loop too";
    EXPECT_TRUE(fakeGame().events.empty()) << "dropped before the first pass";
    EXPECT_EQ(appCallGameCallback(1, 2, 3), 0);
    EXPECT_TRUE(fakeGame().events.empty());

    // The window must be active again here, since an inactive one would wait for a message and run
    // no frame.
    osSendMessage(OS_WM_SIZE, OS_SIZE_RESTORED, 0);
    fakeGame().update = [] {
        osSendMessage(OS_WM_SIZE, OS_SIZE_MINIMIZED, 0);
        osSendMessage(OS_WM_SIZE, OS_SIZE_RESTORED, 0);
        osSendMessage(OS_WM_SIZE, OS_SIZE_MAXIMIZED, 0);
        return 1;
    };
    appMessageLoop(GameUpdate);
    // Maximising an already active window adds {0, 6, 0} but no second {0, 4, 1}.
    const std::vector<std::array<int, 3>> expected = {{0, 4, 0}, {0, 4, 1}, {0, 6, 0}};
    EXPECT_EQ(fakeGame().events, expected);
}

TEST_F(AppLoop, InactiveWindowWaitsForMessagesAndRunsNoFrame)
{
    StartWindow();
    osSendMessage(OS_WM_ACTIVATE, OS_WA_INACTIVE, 0);
    ASSERT_FALSE(appIsActive());
    // The loop blocks this thread, so the close message has to come from another; the delay gives
    // the loop time to start waiting.
    std::thread closer([] {
        osSleep(100);
        osPostMessage(OS_WM_CLOSE, 0, 0);
    });
    appMessageLoop(GameUpdate);
    // Destroying a std::thread that is still joinable would terminate the program.
    closer.join();
    EXPECT_EQ(fakeGame().frames, 0);
    EXPECT_FALSE(osWindowExists()) << "closed through the waiting message";
}

TEST_F(AppLoop, AlwaysActiveKeepsFramesRunningEveryHundredMilliseconds)
{
    StartWindow("AlwaysActive=1\n");
    osSendMessage(OS_WM_ACTIVATE, OS_WA_INACTIVE, 0);
    CloseOnFrame(3);
    const uint32_t start = osTimeMs();
    appMessageLoop(GameUpdate);
    EXPECT_EQ(fakeGame().frames, 3);
    EXPECT_GE(osTimeMs() - start, 300u) << "100 ms of sleep before each inactive frame";
}

TEST_F(AppLoop, ActivationWhileMinimisedCountsAsInactive)
{
    StartWindow();
    fakeGame().update = [] {
        // The high word marks the window as minimised, so even OS_WA_ACTIVE gives {0, 4, 0}. The
        // next message gives {0, 4, 1} and the third changes nothing.
        osSendMessage(OS_WM_ACTIVATE, OS_WA_ACTIVE | (1u << 16), 0);
        osSendMessage(OS_WM_ACTIVATE, OS_WA_CLICKACTIVE, 0);
        osSendMessage(OS_WM_ACTIVATE, OS_WA_CLICKACTIVE, 0);
        return 1;
    };
    appMessageLoop(GameUpdate);
    const std::vector<std::array<int, 3>> expected = {{0, 4, 0}, {0, 4, 1}};
    EXPECT_EQ(fakeGame().events, expected) << "notified only on a change";
}

TEST_F(AppLoop, AppMainRunsTheWholeLifeCycle)
{
    WriteGameIni("[main]\nname=Demo\npath=DemoGame\nxs=64\nys=48\nx=5\ny=6\n");
    // The ini places the window at 5, 6, so finding 33, 44 in the saved file shows that the live
    // position is stored.
    fakeGame().onInit = [] { osWindowPlace(33, 44, 64, 48); };
    CloseOnFrame(2);
    EXPECT_EQ(appMain(nullptr, nullptr, "", 1, "{app-main-test}"), 0);
    const std::vector<std::string> calls = {"hook 5 0 0 en", "init", "done"};
    EXPECT_EQ(fakeGame().calls, calls);
    EXPECT_EQ(fakeGame().frames, 2);
    EXPECT_EQ(appSingletonCount(), 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(readFileBytes(DataHome() + "/DemoGame/profgame.ini"),
              "\xEF\xBB\xBF[main]\r\nFullScreen=0\r\nx=33\r\ny=44\r\nxs=64\r\nys=48\r\n")
        << "the window's last place, written in this order";
}

TEST_F(AppLoop, ShutDownWarnsAboutGraphicsLeftRunning)
{
    WriteGameIni("[main]\nname=Demo\npath=DemoGame\nxs=64\nys=48\n");
    // Nothing here calls grDone, which leaves graphics running for the shutdown to report.
    fakeGame().onInit = [] {
        appBraskEngineInit(BRASKENGINE_VERSION);
        grInit(64, 48, 32, 0, -1, nullptr);
    };
    CloseOnFrame(1);
    appMain(nullptr, nullptr, "", 1, "");
    // ASSERT stops the test before boxes[0] is read from an empty list.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Program inited graphics with grInit()");
    EXPECT_EQ(boxes[0].caption, "Program must deinited graphics with grDone()");
    EXPECT_EQ(boxes[0].type, 0u);
}

} // namespace
