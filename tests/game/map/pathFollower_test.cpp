// The path follower and the direction of a vector: segments, rates, the end of a walk, speed
// changes.
#include "game/map/cPathFollower.h"
#include "game/map/mapDirection.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

cPath followerPath(std::initializer_list<sPathPoint> points)
{
    cPath path;
    for (const sPathPoint& p : points)
        path.PushBack(p);
    return path;
}

TEST(MapDirection, EightSectorsWithYGrowingDownwards)
{
    // Directions count clockwise from 0 for up, so right is 2 and down is 4. Each sector is 45
    // degrees wide and centred on its direction, which puts a border at 22.5 degrees: (100, 30)
    // still counts as right, (100, 45) already as down and right. A zero vector gives 2.
    struct Case {
        float dx, dy;
        int direction;
    } cases[] = {
        {1, 0, 2},  {0, 1, 4},   {-1, 0, 6},  {0, -1, 0}, {1, 1, 3},
        {0, 0, 2},  {1, -1, 1},  {-1, 1, 5},  {-1, -1, 7}, {100, 30, 2}, // 16.7 degrees
        {100, 45, 3}, // 24.2 degrees
        {3, -100, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mapDirectionFromVector(c.dx, c.dy), c.direction) << c.dx << "," << c.dy;
}

TEST(PathFollower, APathOfOnePointEndsAtOnce)
{
    cPathFollower follower;
    follower.Start(0.1f, followerPath({{40, 50, 0}}));
    // There is no segment to walk, so Start itself ends the walk, and each later Advance reports
    // true without moving.
    EXPECT_TRUE(follower.ended);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(follower.Advance(25.0f));
    EXPECT_FLOAT_EQ(follower.GetPosition().x, 40.0f);
    EXPECT_FLOAT_EQ(follower.GetPosition().y, 50.0f);
    EXPECT_EQ(follower.GetDirection().x, 0);
    EXPECT_EQ(follower.GetDirection().y, 0);

    follower.Start(0.1f, cPath{});
    EXPECT_TRUE(follower.ended);
    EXPECT_TRUE(follower.Advance(25.0f));
}

TEST(PathFollower, ASegmentShorterThanAPixelEndsTheWalk)
{
    cPathFollower follower;
    // The first two points are equal, so the first segment has length 0, which could not serve as
    // the divisor of the rate. The walk ends there and the third point is not visited.
    follower.Start(0.1f, followerPath({{10, 10, 0}, {10, 10, 0}, {50, 10, 0}}));
    EXPECT_TRUE(follower.ended) << "the first segment";

    // Later: at the waypoint before it.
    follower.Start(1.0f, followerPath({{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {30, 0, 0}}));
    EXPECT_FALSE(follower.ended);
    // Twelve pixels pass the waypoint at x = 10, and the segment that follows has no length. The
    // walk ends at 10 although the path goes on to 30.
    EXPECT_TRUE(follower.Advance(12.0f));
    EXPECT_TRUE(follower.ended);
    EXPECT_FLOAT_EQ(follower.GetPosition().x, 10.0f);
}

TEST(PathFollower, TheRateIsSpeedOverTheTruncatedThreeDimensionalLength)
{
    struct Case {
        sPathPoint to;
        int length;
    } cases[] = {{{3, 4, 0}, 5}, {{1, 1, 1}, 1}, {{0, 20, 10}, 22}, {{-7, 0, 0}, 7}};
    // The height counts in the length and the root is cut to a whole number: (0, 20, 10) gives
    // 22.36, so 22, and (1, 1, 1) gives 1.73, so 1, which is still long enough to walk.
    for (const Case& c : cases) {
        cPathFollower follower;
        follower.Start(0.5f, followerPath({{0, 0, 0}, c.to}));
        EXPECT_EQ(follower.SegmentLength(), c.length);
        EXPECT_FLOAT_EQ(follower.rate, 0.5f / static_cast<float>(c.length));
        // The direction is the plain difference of the two points, not scaled to unit length.
        EXPECT_EQ(follower.GetDirection().x, c.to.x);
        EXPECT_EQ(follower.GetDirection().y, c.to.y);
    }
}

TEST(PathFollower, TheOvershootPastAWaypointIsDroppedOneWaypointPerCall)
{
    cPathFollower follower;
    follower.Start(1.0f, followerPath({{0, 0, 0}, {10, 0, 0}, {20, 0, 10}, {20, 10, 10}}));
    // The rate is 1 / 10 on this first segment, so t becomes 0.4.
    EXPECT_FALSE(follower.Advance(4.0f));
    EXPECT_FLOAT_EQ(follower.GetPosition().x, 4.0f);
    EXPECT_EQ(follower.GetLayerHeight(), 0);

    // Only 6 pixels are left to the waypoint. The other 94 are thrown away, so one long step
    // cannot skip a waypoint, and t starts at 0 on the next segment.
    EXPECT_TRUE(follower.Advance(100.0f)) << "far past two waypoints";
    EXPECT_EQ(follower.index, 1);
    EXPECT_FLOAT_EQ(follower.t, 0.0f);
    EXPECT_FLOAT_EQ(follower.GetPosition().x, 10.0f);
    EXPECT_EQ(follower.GetLayerHeight(), 0);
    EXPECT_FLOAT_EQ(follower.rate, 1.0f / 14.0f) << "length of (10, 0, 10), truncated";

    // Fourteen pixels at a rate of 1 / 14 bring t to exactly 1, which already counts as reaching
    // the waypoint.
    EXPECT_TRUE(follower.Advance(14.0f));
    EXPECT_EQ(follower.index, 2);
    EXPECT_EQ(follower.GetLayerHeight(), 10);
    EXPECT_FALSE(follower.ended);

    EXPECT_TRUE(follower.Advance(13.0f)) << "the last segment, overshot";
    EXPECT_TRUE(follower.ended);
    EXPECT_FLOAT_EQ(follower.GetPosition().x, 20.0f);
    EXPECT_FLOAT_EQ(follower.GetPosition().y, 10.0f) << "ends on the last point";
    EXPECT_TRUE(follower.Advance(25.0f));
}

TEST(PathFollower, SpeedChangesRescaleTheRate)
{
    // On 20 pixels a speed of 0.2 means a rate of 0.2 / 20 = 0.01. A speed close to zero is
    // treated as zero: the rate becomes 0 while the speed field keeps its last value. A walk
    // started at speed 0 has no old rate to scale, so the length is used.
    struct Case {
        float start;     // the speed the walk starts with
        float newSpeed;
        float rate;      // afterwards, on a segment of 20 pixels
        float speed;
    } cases[] = {
        {0.1f, 0.2f, 0.01f, 0.2f},
        {0.2f, 0.05f, 0.0025f, 0.05f},
        {0.1f, 0.00001f, 0.0f, 0.1f}, // stands, the old speed kept
        {0.1f, 0.0f, 0.0f, 0.1f},
        {0.0f, 0.1f, 0.005f, 0.1f},   // afresh from the segment's length
    };
    for (const Case& c : cases) {
        cPathFollower follower;
        follower.Start(c.start, followerPath({{0, 0, 0}, {0, 20, 0}}));
        follower.SetSpeed(c.newSpeed);
        EXPECT_FLOAT_EQ(follower.rate, c.rate) << c.start << " -> " << c.newSpeed;
        EXPECT_FLOAT_EQ(follower.speed, c.speed) << c.start << " -> " << c.newSpeed;
    }
}

TEST(PathFollower, AStoppedWalkGoesOnWhenItGetsASpeedAgain)
{
    cPathFollower follower;
    follower.Start(0.1f, followerPath({{0, 0, 0}, {0, 20, 0}}));
    // 50 x 0.1 = 5 of 20 pixels, so t is 0.25.
    follower.Advance(50.0f); // a quarter of the way
    follower.SetSpeed(0.0f);
    EXPECT_FALSE(follower.Advance(1000.0f)) << "stands";
    follower.SetSpeed(0.2f);
    EXPECT_FLOAT_EQ(follower.rate, 0.01f);
    // Another 50 x 0.01 brings t to 0.75, or y = 15, so the standstill cost no progress. The last
    // 25 bring it to 1.
    EXPECT_FALSE(follower.Advance(50.0f));
    EXPECT_FLOAT_EQ(follower.GetPosition().y, 15.0f) << "from where it stood, twice as fast";
    EXPECT_TRUE(follower.Advance(25.0f));
}

} // namespace
