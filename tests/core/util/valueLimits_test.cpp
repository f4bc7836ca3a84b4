// Values read from data files held in range: positions and sizes, times, counts, scales and
// 64-bit sums; and a tween set up with the most negative period.
#include "core/util/cTimedValue.h"
#include "core/util/valueLimits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Each case runs boundary inputs through the Core limiters and compares the results exactly. The
// tables pair an input with its expected output, and the loops trace the input so that a failure
// names its row. The last case sets up a tween and steps it once, relying on the same time
// ceiling. The 32-bit ends are held as 64-bit values, so a row can go one past them without
// overflow.
constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();

// One input with the result expected from each of six limiters. Rows are filled by position, so
// the field order must match the table's columns.
struct sLimitRow {
    int64_t value;
    int32_t coord, time, timeFromZero, signedTime, count, int32;
};

TEST(ValueLimits, EachRangeKeepsValidValuesAndStopsTheRestAtItsEnds)
{
    // Inputs sit on both sides of each edge: 32767 passes as a coordinate, while 32768 is cut to
    // 32767 yet stays whole as a time.
    const sLimitRow rows[] = {
        // value        coord   time        from 0      signed       count  int32
        {kInt64Min, -32768, 1, 0, -1000000000, 0, int32_t(kInt32Min)},
        {kInt32Min, -32768, 1, 0, -1000000000, 0, int32_t(kInt32Min)},
        {-1000000001, -32768, 1, 0, -1000000000, 0, -1000000001},
        {-32769, -32768, 1, 0, -32769, 0, -32769},
        {-32768, -32768, 1, 0, -32768, 0, -32768},
        {-1, -1, 1, 0, -1, 0, -1},
        {0, 0, 1, 0, 0, 0, 0},
        {1, 1, 1, 1, 1, 1, 1},
        {25, 25, 25, 25, 25, 25, 25},
        {10000, 10000, 10000, 10000, 10000, 10000, 10000},
        {10001, 10001, 10001, 10001, 10001, 10000, 10001},
        {32767, 32767, 32767, 32767, 32767, 10000, 32767},
        {32768, 32767, 32768, 32768, 32768, 10000, 32768},
        {1000000000, 32767, 1000000000, 1000000000, 1000000000, 10000, 1000000000},
        {1000000001, 32767, 1000000000, 1000000000, 1000000000, 10000, 1000000001},
        {kInt32Max, 32767, 1000000000, 1000000000, 1000000000, 10000, int32_t(kInt32Max)},
        {kInt32Max + 1, 32767, 1000000000, 1000000000, 1000000000, 10000, int32_t(kInt32Max)},
        {kInt64Max, 32767, 1000000000, 1000000000, 1000000000, 10000, int32_t(kInt32Max)},
    };
    for (const sLimitRow& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(Core::LimitCoord(row.value), row.coord);
        EXPECT_EQ(Core::LimitTime(row.value), row.time);
        // The second argument lowers the floor from 1 to 0, so an input of -1 gives 0 here and 1
        // in the line above.
        EXPECT_EQ(Core::LimitTime(row.value, 0), row.timeFromZero);
        EXPECT_EQ(Core::LimitSignedTime(row.value), row.signedTime);
        EXPECT_EQ(Core::LimitCount(row.value), row.count);
        EXPECT_EQ(Core::LimitInt32(row.value), row.int32);
    }
}

TEST(ValueLimits, FloatingPositionsBecome16BitCoordinates)
{
    // Fractions are dropped toward zero, so -40.75 gives -40, not -41. NaN has no place in a range
    // and must give 0; converting it straight to an integer would be undefined.
    const struct {
        float value;
        int16_t coord;
    } rows[] = {{-1e30f, -32768},     {-32768.5f, -32768}, {-40.75f, -40}, {0.0f, 0},
                {299.9f, 299},        {32767.0f, 32767},   {32768.0f, 32767}, {3e9f, 32767},
                {INFINITY, 32767},    {-INFINITY, -32768}, {NAN, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(Core::LimitCoord16(row.value), row.coord);
    }
}

TEST(ValueLimits, SignedCountsKeepTheirSignUpTo10000)
{
    // Negative counts survive here: -2 stays -2, where LimitCount would give 0.
    const struct {
        int64_t value;
        int32_t count;
    } rows[] = {{kInt64Min, -10000}, {kInt32Min, -10000}, {-10001, -10000}, {-10000, -10000},
                {-2, -2},            {0, 0},              {17, 17},         {10000, 10000},
                {10001, 10000},      {kInt32Max, 10000},  {kInt64Max, 10000}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(Core::LimitSignedCount(row.value), row.count);
    }
}

TEST(ValueLimits, ScalesKeepTheirSignUpToAHundredfold)
{
    const struct {
        float value, scale;
    } rows[] = {{-INFINITY, -100.0f}, {-2147483648.0f, -100.0f}, {-100.5f, -100.0f},
                {-1.0f, -1.0f},       {0.0f, 0.0f},              {0.01f, 0.01f},
                {1.2f, 1.2f},         {100.0f, 100.0f},          {100.5f, 100.0f},
                {1e30f, 100.0f},      {INFINITY, 100.0f},        {NAN, 0.0f}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        // Exact float equality is intended: a scale within the range must come back unchanged, so
        // 0.01f equals the same literal.
        EXPECT_EQ(Core::LimitScale(row.value), row.scale);
    }
}

// The most negative period runs backwards over the longest time, as a long negative one does.
TEST(ValueLimits, ATweenWithTheMostNegativePeriodRunsBackwards)
{
    // The minimum has no positive counterpart in 32 bits, while -2000000000 can be negated but
    // exceeds the ceiling; both must end at kTimeMax.
    for (const int32_t period : {std::numeric_limits<int32_t>::min(), -2000000000}) {
        SCOPED_TRACE(period);
        Core::cTimedValue fade;
        fade.Setup(period, 0.0f, 255.0f);
        EXPECT_EQ(fade.timer.period, Core::kTimeMax);
        // The ends are swapped from the 0 to 255 given to Setup, which makes the speed negative.
        EXPECT_EQ(fade.start, 255.0f);
        EXPECT_EQ(fade.end, 0.0f);
        EXPECT_LT(fade.speed, 0.0f);
        fade.Restart();
        // Half of the 1000000000 ceiling passes in one step, so the tween is unfinished and stands
        // at 255 - 255 / 2 = 127.5.
        EXPECT_FALSE(fade.UpdateOnce(500000000));
        EXPECT_NEAR(fade.current, 127.5f, 0.5f) << "half way back after half the time";
    }
}

} // namespace
