// Map::cFogGrid: grid numbers, the ellipse rules, the side-offset conversion, map.bin opacities,
// GameEvent::FogAreaOpens and GameEvent::TotemDarkens, animated records and the fade.
#include "game/map/cFogGrid.h"

#include "core/util/cBinaryStream.h"
#include "engine/base/cSingleton.h"
#include "game/rules/cEvent.h"
#include "game/rules/gameEvents.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using Map::cFogGrid;

class FogGrid : public ::testing::Test {
protected:
    void SetUp() override { grid->Init(1366, 768); }
    void Fill(int alpha)
    {
        for (int r = 0; r < grid->Rows(); ++r)
            for (int c = 0; c < grid->Columns(); ++c) {
                grid->SetAlpha(c, r, false, alpha);
                grid->SetAlpha(c, r, true, alpha);
            }
    }
    // The upper alpha of the vertex at grid point (10 column, 10 row).
    int At(int column, int row) const { return grid->Alpha(column, row, false); }
    static Game::cEvent Event(int type, int x, int y, int rx, int ry, int duration, int delay,
                              int removeWhenDone)
    {
        Game::cEvent e(type);
        e.x = x;
        e.y = y;
        e.param0 = rx;
        e.param1 = ry;
        e.param2 = duration;
        e.param3 = delay;
        e.param4 = removeWhenDone;
        return e;
    }
    int Sum() const
    {
        int sum = 0;
        for (int r = 0; r < grid->Rows(); ++r)
            for (int c = 0; c < grid->Columns(); ++c)
                sum += grid->Alpha(c, r, false) + grid->Alpha(c, r, true);
        return sum;
    }

    std::unique_ptr<cFogGrid> grid = std::make_unique<cFogGrid>();
};

TEST_F(FogGrid, SizesOfBothScreens)
{
    EXPECT_EQ(grid->Columns(), 140);
    EXPECT_EQ(grid->Rows(), 78);
    cFogGrid narrow;
    narrow.Init(1024, 768);
    EXPECT_EQ(narrow.Columns(), 104); // b = 104, a multiple of 4
    EXPECT_EQ(narrow.Rows(), 78);
    cFogGrid odd;
    odd.Init(1000, 500);
    EXPECT_EQ(odd.Columns(), 104); // b = 102, plus 102 mod 4
    EXPECT_EQ(odd.Rows(), 52);
}

TEST_F(FogGrid, RadiusThirtyAtOnePointOnBothScreens)
{
    // Game point (500, 300) with side offset 171 is map point (329, 300), which is game point
    // (329, 300) on the 1024-wide screen: both change the same vertices.
    for (int side : {171, 0}) {
        SCOPED_TRACE(side);
        Fill(255);
        grid->RevealEllipse(true, 329 + side, 300, 30, 0, side);
        EXPECT_EQ(At(50, 30), 0);
        EXPECT_EQ(At(52, 30), 22); // u = 0.278: 255 x (0.078 x 1.125)
        EXPECT_EQ(At(50, 27), 255); // outside the ellipse
        EXPECT_FALSE(grid->IsFogged(329 + side, 300, side));
        EXPECT_TRUE(grid->IsFogged(329 + side, 260, side));
    }
}

TEST_F(FogGrid, RevealOnlyLowersAndCoverSparesClearVertices)
{
    Fill(255);
    grid->RevealEllipse(true, 500, 300, 60, 0, 171);
    std::vector<int> before;
    for (int c = 40; c < 60; ++c)
        before.push_back(At(c, 30));
    grid->RevealEllipse(true, 500, 300, 20, 0, 171); // smaller: never raises
    for (int c = 40; c < 60; ++c)
        EXPECT_LE(At(c, 30), before[c - 40]) << c;

    grid->SetAlpha(51, 31, false, 100);
    grid->RevealEllipse(false, 500, 300, 60, 0, 171);
    EXPECT_EQ(At(50, 30), 0);    // clear stays clear
    EXPECT_EQ(At(51, 31), 255);  // near the centre: fully fogged
    EXPECT_EQ(At(56, 30), 69);    // the rim: 255 x (1 - v), u = 0.847
}

TEST_F(FogGrid, ZeroRadiusRevealsNothingAndSecondRadiusDefaultsToFirst)
{
    Fill(255);
    grid->RevealEllipse(true, 500, 300, 0, 40, 171);
    EXPECT_EQ(Sum(), 255 * 2 * 140 * 78);
    grid->RevealEllipse(true, 500, 300, 40, 0, 171);
    // A circle: the same reach left and above.
    EXPECT_EQ(At(47, 30), At(50, 27));
}

TEST_F(FogGrid, IsFoggedFromAlpha246AndFalseOutside)
{
    grid->SetAlpha(50, 30, false, 245);
    EXPECT_FALSE(grid->IsFogged(500, 300, 171));
    grid->SetAlpha(50, 30, false, 246);
    EXPECT_TRUE(grid->IsFogged(500, 300, 171));
    EXPECT_TRUE(grid->IsFogged(509, 309, 171));
    EXPECT_TRUE(grid->IsFogged(329, 300, 0)); // the same map point on the narrow screen
    Fill(255);
    EXPECT_FALSE(grid->IsFogged(-1, 300, 171));
    EXPECT_FALSE(grid->IsFogged(1400, 300, 171));
    EXPECT_FALSE(grid->IsFogged(500, 780, 171));
    EXPECT_FALSE(grid->IsFogged(500, -1, 171));
}

class FogGridStream : public FogGrid {
protected:
    void TearDown() override
    {
        stream.Close();
        appDestroySingletons();
    }
    TempWorkFolder work;
    Core::cBinaryStream stream;
};

TEST_F(FogGridStream, OpacitiesRoundedClampedAndShortStreamClears)
{
    std::vector<float> values(cFogGrid::kOpacityBytes / 4, 0.0f);
    values[0] = 1.0f;                                   // column 0 upper
    values[1] = 0.5f;                                   // column 0 lower
    values[2 * (30 * 140 + 50)] = 2.0f;                 // clamped to 1
    values[2 * (30 * 140 + 51)] = -1.0f;                // clamped to 0
    values[2 * (30 * 140 + 52)] = std::numeric_limits<float>::quiet_NaN();
    values[2 * (77 * 140 + 139) + 1] = 0.1f;            // the last value
    std::string bytes(16, 'x');                          // leading bytes are not the fog's
    bytes.append(reinterpret_cast<const char*>(values.data()), values.size() * 4);
    work.Write("map.bin", bytes);
    ASSERT_TRUE(stream.Open("map.bin"));
    Fill(77);
    // Position at the opacities: a map stream is read from its end.
    for (int i = 0; i < 4; ++i)
        stream.ReadInt();
    ASSERT_TRUE(grid->ReadOpacities(stream));
    EXPECT_EQ(grid->Alpha(0, 0, false), 255);
    EXPECT_EQ(grid->Alpha(0, 0, true), 128);
    EXPECT_EQ(At(50, 30), 255);
    EXPECT_EQ(At(51, 30), 0);
    EXPECT_EQ(At(52, 30), 0);
    EXPECT_EQ(grid->Alpha(139, 77, true), 26);
    EXPECT_EQ(grid->Alpha(1, 0, false), 0);

    stream.Close();
    work.Write("short.bin", std::string(cFogGrid::kOpacityBytes - 1, '\x7f'));
    ASSERT_TRUE(stream.Open("short.bin"));
    Fill(200);
    EXPECT_FALSE(grid->ReadOpacities(stream));
    EXPECT_EQ(Sum(), 0);
    EXPECT_EQ(stream.Position(), 0);
}

TEST_F(FogGrid, ImmediateOpeningOfTheLastAreaStartsTheFade)
{
    Fill(255);
    grid->SetAreaCount(1);
    grid->OnEvent(Event(GameEvent::FogAreaOpens, 339, 390, 500, 400, 0, 0, 1), 171);
    EXPECT_EQ(grid->OpenedCount(), 1);
    EXPECT_TRUE(grid->AllOpened());
    EXPECT_FALSE(grid->IsFogged(700 + 171, 300, 171));
    grid->SetAlpha(139, 77, false, 255); // a vertex far away
    grid->UpdateAnimation(false);
    EXPECT_TRUE(grid->FadingOut());
    EXPECT_EQ(grid->Alpha(139, 77, false), 242);
    grid->UpdateAnimation(true); // hidden: no step
    EXPECT_EQ(grid->Alpha(139, 77, false), 242);
    grid->UpdateAnimation(false);
    EXPECT_EQ(grid->Alpha(139, 77, false), 229);
}

TEST_F(FogGrid, FadeNeedsEveryAreaAndToleratesMore)
{
    Fill(255);
    grid->SetAreaCount(2);
    grid->OnEvent(Event(GameEvent::FogAreaOpens, 100, 100, 30, 0, 0, 0, 1), 171);
    grid->UpdateAnimation(false);
    EXPECT_FALSE(grid->FadingOut());
    grid->OnEvent(Event(GameEvent::FogAreaOpens, 100, 100, 0, 0, 0, 0, 1), 171); // no radius
    EXPECT_EQ(grid->OpenedCount(), 1);
    EXPECT_FALSE(grid->AllOpened());
    grid->OnEvent(Event(GameEvent::FogAreaOpens, 300, 100, 30, 0, 0, 0, 1), 171);
    EXPECT_TRUE(grid->AllOpened());
    // A copied area opening a third time still fades.
    grid->OnEvent(Event(GameEvent::FogAreaOpens, 500, 100, 30, 0, 0, 0, 1), 171);
    grid->UpdateAnimation(false);
    EXPECT_TRUE(grid->FadingOut());
    EXPECT_EQ(At(139, 77), 242);
}

TEST_F(FogGrid, AnimatedRevealWaitsGrowsAndLeaves)
{
    Fill(255);
    grid->SetAreaCount(1);
    // Map point (329, 300), radius 100 over 1000 ms after a 100 ms delay.
    grid->OnEvent(Event(GameEvent::FogAreaOpens, 329, 300, 100, 0, 1000, 100, 1), 171);
    EXPECT_EQ(grid->OpenedCount(), 1);
    EXPECT_FALSE(grid->AllOpened());
    EXPECT_EQ(grid->PendingCount(), 1);
    grid->Update(50, 171);
    grid->Update(50, 171); // the delay ends
    EXPECT_EQ(At(50, 30), 255);
    for (int i = 0; i < 10; ++i)
        grid->Update(50, 171); // radius 50
    EXPECT_EQ(At(50, 30), 0);
    EXPECT_EQ(At(50, 22), 255); // 80 above the centre: not reached yet
    EXPECT_FALSE(grid->AllOpened());
    for (int i = 0; i < 10; ++i)
        grid->Update(50, 171);
    EXPECT_TRUE(grid->AllOpened());
    EXPECT_LT(At(50, 22), 255);
    EXPECT_EQ(grid->PendingCount(), 0);
}

TEST_F(FogGrid, RecordKeptWithoutRemoveFlagAndNegativeDurationShrinks)
{
    Fill(255);
    grid->SetAreaCount(5);
    grid->OnEvent(Event(GameEvent::FogAreaOpens, 329, 300, 60, 0, -200, 0, 0), 171);
    grid->Update(25, 171); // the delay of 0 ends
    grid->Update(25, 171); // radius 52.5 first
    EXPECT_EQ(At(50, 30), 0);
    EXPECT_LT(At(50, 26), 255); // 40 above: inside the first, largest ellipse
    for (int i = 0; i < 8; ++i)
        grid->Update(25, 171);
    EXPECT_EQ(grid->PendingCount(), 1);
    EXPECT_FALSE(grid->AllOpened());
}

TEST_F(FogGrid, CoverUsesTheSideOffsetOnBothScreens)
{
    for (int side : {171, 0}) {
        SCOPED_TRACE(side);
        Fill(100);
        grid->OnEvent(Event(GameEvent::TotemDarkens, 329, 300, 40, 0, 100, 0, 0), side);
        for (int i = 0; i < 6; ++i)
            grid->Update(25, side);
        EXPECT_EQ(At(50, 30), 255);
        EXPECT_EQ(At(40, 30), 100);
        EXPECT_EQ(grid->PendingCount(), 0); // a cover always leaves when done
    }
}

} // namespace
