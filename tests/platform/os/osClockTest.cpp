/*
 * Checks the millisecond and performance counters in manual mode, where they move only through
 * osClockAdvance, and in real mode. The mode is shared by the whole process, so the fixture
 * switches back to real time after each test, even one stopped by a failed assertion.
 */
#include "platform/os/osClock.h"

#include <gtest/gtest.h>

namespace {

class OsClockTest : public ::testing::Test {
protected:
    void TearDown() override { osClockSetManual(false); }
};

TEST_F(OsClockTest, ManualModeFreezesBothCountersUntilAdvanced)
{
    osClockSetManual(true);
    ASSERT_TRUE(osClockIsManual());
    uint32_t ms = osTimeMs();
    uint64_t ticks = osPerfCounter();
    osSleep(15);
    EXPECT_EQ(osTimeMs(), ms);
    EXPECT_EQ(osPerfCounter(), ticks);

    osClockAdvance(25);
    EXPECT_EQ(osTimeMs(), ms + 25);
    EXPECT_EQ(osPerfCounter() - ticks, osPerfFrequency() / 1000 * 25);
}

TEST_F(OsClockTest, MillisecondsWrapAt32BitsAndDifferencesStayRight)
{
    osClockSetManual(true);
    uint32_t start = osTimeMs();
    // With start = 5000, toWrap is 4294962295. Eleven more milliseconds show 10, and 10 - 5000 in
    // 32 bits is 4294962306, which is toWrap + 11.
    uint32_t toWrap = 0xFFFFFFFFu - start; // ms until the counter shows 0xFFFFFFFF
    osClockAdvance(toWrap);
    EXPECT_EQ(osTimeMs(), 0xFFFFFFFFu);
    osClockAdvance(11);
    EXPECT_EQ(osTimeMs(), 10u);
    EXPECT_EQ(uint32_t(osTimeMs() - start), uint32_t(toWrap + 11));
}

TEST_F(OsClockTest, LeavingManualModeRunsOnFromTheFrozenValue)
{
    osClockSetManual(true);
    osClockAdvance(100000); // far ahead of the system clock
    uint64_t frozen = osPerfCounter();
    osClockSetManual(false);
    EXPECT_FALSE(osClockIsManual());
    uint64_t after = osPerfCounter();
    EXPECT_GE(after, frozen);
    // Less than one second's worth of ticks, whereas a return to the system clock would differ by
    // about the 100 seconds advanced.
    EXPECT_LT(after - frozen, osPerfFrequency()); // no jump back to the system clock either

    osClockAdvance(5000); // ignored in real mode
    EXPECT_LT(osPerfCounter() - after, osPerfFrequency());
}

TEST_F(OsClockTest, RealClockAdvancesAcrossASleep)
{
    uint64_t ticks = osPerfCounter();
    uint32_t ms = osTimeMs();
    osSleep(20);
    EXPECT_GE(osPerfCounter() - ticks, osPerfFrequency() / 1000 * 20);
    EXPECT_GE(uint32_t(osTimeMs() - ms), 19u); // whole milliseconds may round the start up
}

} // namespace
