// The frame on the gl device over the game window (offscreen): clears and letterbox bars, read
// back; the frame following the window's size.
#include "engine/graphics/grDevice.h"
#include "platform/os/osWindow.h"
#include "grTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class GLFrameTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(osWindowCreate("graphics test", 0, 0, 64, 48, false)); }
    void TearDown() override
    {
        grDone(false);
        osWindowDestroy();
    }
    // The back buffer as 0xAARRGGBB, rows top first.
    std::vector<uint32_t> Read(int* width = nullptr)
    {
        IRenderDevice* device = grGetDevice();
        IRenderSurface* back = nullptr;
        if (!device || rdFailed(device->GetRenderTarget(0, &back)))
            return {};
        sRenderSurfaceDesc d{};
        back->GetDesc(d);
        std::vector<uint32_t> px(size_t(d.width) * d.height);
        device->ReadPixels(back, px.data(), d.width * 4);
        back->Release();
        if (width)
            *width = int(d.width);
        return px;
    }
};

TEST_F(GLFrameTest, WindowedFrameIsBlackThenTheClearedColour)
{
    ASSERT_EQ(grInit(64, 48, 32, 0, 0, nullptr), GR_INIT_OK);
    ASSERT_TRUE(osWindowIsVisible()) << "grInit shows the window";
    ASSERT_TRUE(grBeginScene());
    int w = 0;
    auto px = Read(&w);
    ASSERT_EQ(w, 64);
    ASSERT_EQ(px.size(), 64u * 48u);
    EXPECT_EQ(px[0], 0xFF000000u);
    EXPECT_EQ(px.back(), 0xFF000000u);
    grClear(nullptr, 0xFF204080u);
    grFlip(nullptr, nullptr);
    px = Read();
    EXPECT_EQ(px[0], 0xFF204080u);
    EXPECT_EQ(px[47 * 64 + 63], 0xFF204080u);
}

// A 768 x 768 game on the 1024 x 768 offscreen desktop: scale 1, 128 pixels of bar each side.
TEST_F(GLFrameTest, FullScreenFlipPaintsTheSideBarsBlack)
{
    int dw = 0, dh = 0;
    grQueryDisplayMode(&dw, &dh);
    grDone(false);
    if (dw != 1024 || dh != 768)
        GTEST_SKIP() << "the offscreen desktop is " << dw << " x " << dh;
    ASSERT_EQ(grInit(768, 768, 32, 1, 0, nullptr), GR_INIT_OK);
    ASSERT_TRUE(grBeginScene());
    grClear(nullptr, 0xFF336699u);
    grFlip(nullptr, nullptr);
    int w = 0;
    const auto px = Read(&w);
    ASSERT_EQ(w, 1024);
    for (int y : {0, 400, 767}) {
        const uint32_t* row = &px[size_t(y) * 1024];
        EXPECT_EQ(row[0], 0xFF000000u) << y;
        EXPECT_EQ(row[127], 0xFF000000u) << y;
        EXPECT_EQ(row[128], 0xFF336699u) << y;
        EXPECT_EQ(row[895], 0xFF336699u) << y;
        EXPECT_EQ(row[896], 0xFF000000u) << y;
        EXPECT_EQ(row[1023], 0xFF000000u) << y;
    }
}

// The window made 128 x 48 from outside (a window manager's choice): the next scene follows it,
// the 64 x 48 game screen letterboxed between bars of 32 pixels.
TEST_F(GLFrameTest, TheFrameFollowsTheWindowsRealSize)
{
    ASSERT_EQ(grInit(64, 48, 32, 0, 0, nullptr), GR_INIT_OK);
    osWindowPlace(0, 0, 128, 48);
    ASSERT_TRUE(grBeginScene());
    grExpectFrameGeometry(128, 48, 1.0f, 32, 0);
    grClear(nullptr, 0xFF336699u);
    grFlip(nullptr, nullptr);
    int w = 0;
    const auto px = Read(&w);
    ASSERT_EQ(w, 128);
    for (int y : {0, 47}) {
        const uint32_t* row = &px[size_t(y) * 128];
        EXPECT_EQ(row[31], 0xFF000000u) << y;
        EXPECT_EQ(row[32], 0xFF336699u) << y;
        EXPECT_EQ(row[95], 0xFF336699u) << y;
        EXPECT_EQ(row[96], 0xFF000000u) << y;
    }
}

} // namespace
