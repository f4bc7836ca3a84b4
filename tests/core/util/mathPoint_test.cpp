/*
 * Checks rounding a float pair to an integer point, a single quadratic Bezier curve, and a chain
 * of such curves stored as records. In a chain each segment starts at one record's end point and
 * uses the next record's control and end points, so n records make n - 1 segments. The parameter
 * from 0 to 1 is spread evenly over the segments.
 */
#include "core/util/mathPoint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(PointMath, RoundsHalvesToEven)
{
    const struct {
        float x, y;
        int rx, ry;
    } cases[] = {
        {2.5f, 3.5f, 2, 4}, {-2.5f, -0.5f, -2, 0}, {1.4f, 1.6f, 1, 2}, {-1.6f, 0.0f, -2, 0}};
    for (const auto& c : cases) {
        // Filled with 99, which no case expects, so a coordinate left unwritten is noticed.
        gPoint p{99, 99};
        mathRoundPoint(&p, c.x, c.y);
        EXPECT_EQ(p.x, c.rx) << c.x;
        EXPECT_EQ(p.y, c.ry) << c.y;
    }
}

TEST(PointMath, QuadraticBezier)
{
    const gPointF p0{0.0f, 0.0f}, control{10.0f, 20.0f}, p2{40.0f, 0.0f};
    gPointF out;
    mathQuadBezier(&out, p0, control, p2, 0.0f);
    EXPECT_FLOAT_EQ(out.x, 0.0f);
    mathQuadBezier(&out, p0, control, p2, 1.0f);
    EXPECT_FLOAT_EQ(out.x, 40.0f);
    EXPECT_FLOAT_EQ(out.y, 0.0f);
    // At 0.5 the weights are 0.25, 0.5 and 0.25, so y is 0.5 * 20 = 10.
    mathQuadBezier(&out, p0, control, p2, 0.5f);
    EXPECT_FLOAT_EQ(out.x, 15.0f); // 0.5 * 10 + 0.25 * 40
    EXPECT_FLOAT_EQ(out.y, 10.0f);
}

class BezierChain : public ::testing::Test {
protected:
    // Record i ends at (10i, 10i) with its control point at (10i, 10i - 10).
    static std::vector<sBezierRecord> Chain(int count)
    {
        std::vector<sBezierRecord> records(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const float v = 10.0f * static_cast<float>(i);
            records[static_cast<size_t>(i)] = sBezierRecord{{v, v - 10.0f}, {v, v}};
        }
        return records;
    }
};

TEST_F(BezierChain, EndsAndMiddle)
{
    const auto chain = Chain(3);
    gPointF out{-1.0f, -1.0f};
    mathBezierChainPoint(&out, chain.data(), 0.0f, 3);
    EXPECT_FLOAT_EQ(out.x, 0.0f) << "record 0's end point";
    EXPECT_FLOAT_EQ(out.y, 0.0f);
    // From 1 upwards the result stays at the last record's end point, with no extension past it.
    for (float t : {1.0f, 5.0f}) {
        mathBezierChainPoint(&out, chain.data(), t, 3);
        EXPECT_FLOAT_EQ(out.x, 20.0f) << t;
        EXPECT_FLOAT_EQ(out.y, 20.0f) << t;
    }
    // Two segments make 0.25 * 2 = 0.5 within segment 0. It runs from (0, 0) by (10, 0) to (10,
    // 10), so x = 5 + 2.5 and y = 0 + 2.5.
    mathBezierChainPoint(&out, chain.data(), 0.25f, 3); // segment 0 at 0.5
    EXPECT_FLOAT_EQ(out.x, 7.5f);
    EXPECT_FLOAT_EQ(out.y, 2.5f);
    mathBezierChainPoint(&out, chain.data(), 0.5f, 3); // segment 1 at 0
    EXPECT_FLOAT_EQ(out.x, 10.0f);
    EXPECT_FLOAT_EQ(out.y, 10.0f);
}

TEST_F(BezierChain, StaysInsideTheChain)
{
    // Just under 1 with 26 records the quotient rounds to 25: the last segment at its end.
    const auto long26 = Chain(26);
    gPointF out;
    // Valid segments are 0 to 24. Taking 25 as a segment number would need record 26, one past the
    // end of the array.
    mathBezierChainPoint(&out, long26.data(), std::nextafter(1.0f, 0.0f), 26);
    EXPECT_FLOAT_EQ(out.x, 250.0f);
    EXPECT_FLOAT_EQ(out.y, 250.0f);

    const auto chain = Chain(3);
    mathBezierChainPoint(&out, chain.data(), -0.5f, 3); // the first segment, extended back
    EXPECT_TRUE(std::isfinite(out.x) && std::isfinite(out.y));

    const auto one = Chain(1);
    out = gPointF{-1.0f, -1.0f};
    mathBezierChainPoint(&out, one.data(), 0.3f, 1);
    EXPECT_FLOAT_EQ(out.x, 0.0f) << "one record: its end point";

    // Refilled with -1 because an empty or null chain must leave the output untouched.
    out = gPointF{-1.0f, -1.0f};
    mathBezierChainPoint(&out, chain.data(), 0.3f, 0);
    mathBezierChainPoint(&out, nullptr, 0.3f, 2);
    EXPECT_FLOAT_EQ(out.x, -1.0f) << "no records: nothing";
}

} // namespace
