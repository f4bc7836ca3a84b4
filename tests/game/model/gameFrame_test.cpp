/*
 * Checks how the game cuts frame time into fixed 25 ms steps, what ends the catch-up early, how
 * wide a screen is chosen, and which events ask for the full-screen switch. Most step tests set
 * the accumulator by hand, pass a frame length to gameAdvance and compare the steps run, the time
 * left and the game clock. One goes through GameUpdate instead, with the system clock moved by
 * hand. The game clock runs on from case to case, so it is compared as a difference.
 */
#include "engine/app/appClock.h"
#include "engine/app/appGame.h"
#include "engine/app/appMain.h"
#include "game/model/gameMain.h"
#include "gameStartKit.h"
#include "platform/os/osClock.h"
#include "platform/os/osMessageCodes.h"
#include "platform/os/osMessages.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

namespace {

class GameFrame : public GameStartTest {
protected:
    // Starts the game ("data/test.ini" from the working folder).
    void Start(const std::string& testIni = "")
    {
        ASSERT_TRUE(Launch(testIni));
        ASSERT_TRUE(gameHasRootWindow());
    }
};

TEST_F(GameFrame, FixedStepsFromTheAccumulator)
{
    Start();
    // A step runs as long as the accumulator is not below zero, and takes 25 from it. So -10 + 60
    // = 50 gives steps at 50, 25 and 0 and leaves -25, while -25 + 24 = -1 gives none. The 2000 ms
    // frame counts as 300: -25 + 300 = 275 gives 12 steps.
    const struct {
        float start, frame;
        int steps;
        float left;
    } cases[] = {
        {-25.0f, 2000.0f, 12, -25.0f}, // capped at 300 ms
        {-1.0f, 2000.0f, 12, -1.0f},   {-10.0f, 60.0f, 3, -25.0f}, {-25.0f, 24.0f, 0, -1.0f},
        {-25.0f, 25.0f, 1, -25.0f},    {0.0f, 0.0f, 1, -25.0f},
    };
    for (const auto& c : cases) {
        gameSetAccumulator(c.start);
        const int clock = gameGetClock();
        EXPECT_EQ(gameAdvance(c.frame), c.steps) << c.start << " + " << c.frame;
        EXPECT_FLOAT_EQ(gameGetAccumulator(), c.left) << c.start << " + " << c.frame;
        EXPECT_EQ(gameGetClock() - clock, 25 * c.steps) << "the game clock follows the steps";
    }
}

// A close waiting in the queue (SIGTERM's, the window's) ends a frame's catch-up after the step
// under way, so a long frame does not hold the program's end.
TEST_F(GameFrame, AWaitingCloseEndsTheCatchUpAfterTheStepUnderWay)
{
    Start();
    const struct {
        uint32_t message;
        // Only the close shortens the catch-up in these cases; a waiting timer or key message
        // leaves all 12 steps.
        int steps;
    } cases[] = {{OS_WM_CLOSE, 1}, {OS_WM_TIMER, 12}, {OS_WM_KEYDOWN, 12}};
    for (const auto& c : cases) {
        ASSERT_TRUE(osPostMessage(c.message, 0, 0));
        gameSetAccumulator(-25.0f);
        const int clock = gameGetClock();
        EXPECT_EQ(gameAdvance(2000.0f), c.steps) << c.message;
        EXPECT_EQ(gameGetClock() - clock, 25 * c.steps) << c.message;
        // After one step 250 ms would still be due; the accumulator below zero shows that they
        // were dropped, not saved for the next frame.
        EXPECT_LT(gameGetAccumulator(), 0.0f) << "no time held over: " << c.message;
        osMessage taken;
        // Peeking also takes the message out of the queue, so the next case starts without it.
        ASSERT_TRUE(osPeekMessage(taken));
        EXPECT_EQ(taken.message, c.message) << "left in the queue for the loop";
    }
    EXPECT_EQ(gameAdvance(2000.0f), 12) << "the close taken: full catch-up again";
}

TEST_F(GameFrame, TripleSpeedTriplesTheCappedFrame)
{
    Start("Game_3Speed=1\n");
    gameSetAccumulator(-25.0f);
    // The cap comes before the tripling: 300 * 3 - 25 = 875, which gives 36 steps. Capping after
    // it would give 12.
    EXPECT_EQ(gameAdvance(2000.0f), 36);
    gameSetAccumulator(-25.0f);
    // Below the cap the frame is simply tripled: 50 * 3 - 25 = 125 gives 6 steps.
    EXPECT_EQ(gameAdvance(50.0f), 6);
}

TEST_F(GameFrame, UpdateUsesTheEngineFrameTimeAndEndsWithoutRootWindow)
{
    // Switched to manual before the timer starts, so that the frame times come only from
    // osClockAdvance.
    osClockSetManual(true);
    appStartTimer();
    Start();
    EXPECT_EQ(GameUpdate(), 0); // the first frame seen: no time before it counts
    const int clock = gameGetClock();
    gameSetAccumulator(-25.0f);
    // -25 + 100 = 75 gives steps at 75, 50, 25 and 0, four in all, and so 100 ms on the game
    // clock.
    osClockAdvance(100);
    EXPECT_EQ(GameUpdate(), 0);
    EXPECT_EQ(gameGetClock() - clock, 100);
    GameDone();
    EXPECT_FALSE(gameHasRootWindow());
    osClockAdvance(100);
    EXPECT_EQ(GameUpdate(), 1) << "no root window: the program ends";
    EXPECT_EQ(gameGetClock() - clock, 100) << "steps without a root window leave the clock";
    // The clock is shared by the whole test program, so it is given back for the tests that
    // follow.
    osClockSetManual(false);
}

TEST(GameScreen, WideDisplaysGetTheWideScreen)
{
    EXPECT_EQ(gameScreenWidthFor(1920), 1366);
    EXPECT_EQ(gameScreenWidthFor(1367), 1366);
    // The display must be wider than 1366 to get the wide screen; one of exactly 1366 gets 1024,
    // as do narrower ones.
    EXPECT_EQ(gameScreenWidthFor(1366), 1024);
    EXPECT_EQ(gameScreenWidthFor(1280), 1024);
    EXPECT_EQ(gameScreenWidthFor(800), 1024);
    const int offset = GameSetScreenSize();
    EXPECT_EQ(gameScreenHeight(), 768);
    EXPECT_EQ(offset, (gameScreenWidth() - 1024) / 2);
    // The result depends on the display the test runs on, so both are accepted: (1366 - 1024) / 2
    // = 171 and (1024 - 1024) / 2 = 0.
    EXPECT_TRUE(offset == 0 || offset == 171);
}

TEST_F(GameFrame, AltEnterAndMaximisingAskForTheFullScreenSwitch)
{
    Start();
    const struct {
        int code, a, b;
        bool fullScreen;
        // Enter needs the Alt bit, 1 << 29, and a press, not a release; it then switches both
        // ways. Maximising, the event 0 with 6, asks for the switch only from a window.
        bool switches;
    } cases[] = {
        {0x100, 13, 1 << 29, false, true},
        {0x100, 13, 1 << 29, true, true},
        {0x100, 13, 0, false, false},
        {0x100, 14, 1 << 29, false, false},
        {0x101, 13, 1 << 29, false, false},
        {0, 6, 0, false, true},
        {0, 6, 0, true, false},
        {0, 4, 1, false, false},
    };
    for (const auto& c : cases) {
        // Takes a request left by the case before, which would otherwise still be pending here.
        gameTakeFullScreenSwitch();
        appSetFullScreen(c.fullScreen);
        GameOnEvent(c.code, c.a, c.b);
        EXPECT_EQ(gameFullScreenSwitchPending(), c.switches) << c.code << " " << c.a;
    }
    GameDone();
    // Cleared after GameDone, so that a request found below could come only from the event.
    gameTakeFullScreenSwitch();
    GameOnEvent(0x100, 13, 1 << 29);
    EXPECT_FALSE(gameFullScreenSwitchPending()) << "nothing reaches the game without a root";
}

} // namespace
