/*
 * Pins down the frame clock, the frame-rate text and the conversion of doubles to int. The fixture
 * switches the platform clock to manual, so time moves by the amounts passed to osClockAdvance and
 * the expected readings are exact. appStartTimer sets the zero point from which the later readings
 * count.
 */
#include "engine/app/appClock.h"
#include "engine/app/appMain.h"
#include "platform/os/osClock.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

class AppClock : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Manual mode must come before appStartTimer, or the start would be taken from the running
        // clock.
        osClockSetManual(true);
        appStartTimer();
    }
    void TearDown() override { osClockSetManual(false); }
};

TEST_F(AppClock, FrameTimeIsTheTimeSinceThePreviousCall)
{
    osClockAdvance(40);
    EXPECT_FLOAT_EQ(appGetFrameTime(), 40.0f) << "since appStartTimer";
    osClockAdvance(7);
    EXPECT_FLOAT_EQ(appGetFrameTime(), 7.0f);
    EXPECT_FLOAT_EQ(appGetFrameTime(), 0.0f);
    osClockAdvance(2000);
    EXPECT_FLOAT_EQ(appGetFrameTime(), 2000.0f);
    EXPECT_FLOAT_EQ(appGetTime(), 2047.0f);
}

TEST_F(AppClock, FrameRateAppearsAfterMoreThanAHundredFramesAndRefreshesEvery101)
{
    appSetShowFPS(true);
    osClockAdvance(10);
    appDrawFPS(); // the first reading only
    // At 10 ms a frame, the 101 frames after the first reading take 1010 ms: 101 * 1000 / 1010 =
    // 100.0.
    for (int i = 0; i < 100; ++i) {
        osClockAdvance(10);
        appDrawFPS();
    }
    EXPECT_EQ(appGetFPS(), 0.0f) << "100 frames counted: nothing yet";
    EXPECT_STREQ(appFPSText(), "");
    osClockAdvance(10);
    appDrawFPS();
    EXPECT_FLOAT_EQ(appGetFPS(), 100.0f);
    EXPECT_STREQ(appFPSText(), "FPS=100.0");

    // The same count at 20 ms a frame takes 2020 ms, which gives 50.0.
    for (int i = 0; i < 100; ++i) {
        osClockAdvance(20);
        appDrawFPS();
    }
    EXPECT_FLOAT_EQ(appGetFPS(), 100.0f) << "kept until the next 101 frames";
    osClockAdvance(20);
    appDrawFPS();
    EXPECT_FLOAT_EQ(appGetFPS(), 50.0f);

    appSetShowFPS(false);
    appDrawFPS();
    EXPECT_STREQ(appFPSText(), "") << "not drawn while the display is off";
}

TEST(AppMath, ToIntTruncatesTowardZero)
{
    // Values outside the int range stop at its limits, and NaN becomes 0.
    const struct {
        double value;
        int expected;
    } cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {0.0, 0},
        {-0.5, 0},
        {1e12, 2147483647},
        {-1e12, -2147483647 - 1},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mathToInt(c.value), c.expected) << c.value;
}

} // namespace
