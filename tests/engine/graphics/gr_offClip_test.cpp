// Rectangles wholly off the clip rectangle (the draws that add no pixel): which ones, and on the
// gl device that drawing them indeed changes no pixel, at scale 1 and at scale 2, where the
// projection's half-unit shift lets a rectangle starting on the clip's right edge reach into it,
// and at scale 3.
#include "engine/graphics/grDraw.h"
#include "engine/graphics/grMath.h"
#include "grTestSupport.h"
#include "platform/os/osWindow.h"
#include "support/grFrameRead.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class RectOffClipTest : public RecorderGraphicsTest {};

TEST_F(RectOffClipTest, OffOnlyWhenWhollyOutsideWithAUnitToSpare)
{
    InitScene();
    struct sCase {
        const char* what;
        int clip[4];    // left, top, right, bottom
        float rect[4];  // left, top, right, bottom
        bool off;
    };
    const sCase cases[] = {
        {"inside", {0, 0, 1024, 768}, {100, 100, 356, 356}, false},
        {"across the left edge", {0, 0, 1024, 768}, {-200, 10, 56, 266}, false},
        {"across the right edge", {0, 0, 1024, 768}, {1000, 10, 1256, 266}, false},
        {"over the whole screen", {0, 0, 1024, 768}, {-500, -500, 2000, 2000}, false},
        {"ends on the left edge", {0, 0, 1024, 768}, {-256, 0, 0, 256}, false},
        {"ends a unit left of it", {0, 0, 1024, 768}, {-257, 0, -1, 256}, true},
        {"starts on the right edge", {0, 0, 1024, 768}, {1024, 0, 1280, 256}, false},
        {"starts a unit right of it", {0, 0, 1024, 768}, {1025, 0, 1281, 256}, true},
        {"ends on the top edge", {0, 0, 1024, 768}, {0, -256, 256, 0}, false},
        {"ends a unit above it", {0, 0, 1024, 768}, {0, -300, 256, -1}, true},
        {"starts on the bottom edge", {0, 0, 1024, 768}, {0, 768, 256, 1024}, false},
        {"starts a unit below it", {0, 0, 1024, 768}, {0, 769, 256, 1025}, true},
        {"far right, within the rows", {0, 0, 1024, 768}, {2800, 0, 3056, 256}, true},
        {"left of a smaller clip", {100, 50, 300, 250}, {10, 60, 90, 200}, true},
        {"right of a smaller clip", {100, 50, 300, 250}, {301, 60, 400, 200}, true},
        {"on the screen, below the clip", {100, 50, 300, 250}, {120, 251, 200, 300}, true},
        {"over a corner of a smaller clip", {100, 50, 300, 250}, {90, 40, 110, 60}, false},
    };
    for (const sCase& c : cases) {
        ASSERT_EQ(grSetClipRect(c.clip[0], c.clip[1], c.clip[2], c.clip[3]), 0) << c.what;
        EXPECT_EQ(grRectOffClip(c.rect[0], c.rect[1], c.rect[2], c.rect[3]), c.off) << c.what;
    }
}

// Under another world transform the rectangle may land anywhere: never off.
TEST_F(RectOffClipTest, NeverOffUnderAnotherWorldTransform)
{
    InitScene();
    ASSERT_EQ(grSetClipRect(0, 0, 1024, 768), 0);
    EXPECT_TRUE(grRectOffClip(2000, 0, 2256, 256));
    grPushMatrix();
    grSetTransform(mathTranslation(-1500.0f, 0.0f, 0.0f));
    EXPECT_FALSE(grRectOffClip(2000, 0, 2256, 256)) << "moved onto the screen";
    grPopMatrix();
    EXPECT_TRUE(grRectOffClip(2000, 0, 2256, 256)) << "the identity again";
}

// A 64 x 48 game screen in a window of scale times its size, clipped to (8, 8)-(40, 30).
class GLOffClipTest : public ::testing::TestWithParam<int> {
protected:
    static constexpr int kClip[4] = {8, 8, 40, 30};

    void SetUp() override
    {
        scale = GetParam();
        ASSERT_TRUE(osWindowCreate("graphics test", 0, 0, 64, 48, false));
        ASSERT_EQ(grInit(64, 48, 32, 0, 0, nullptr), GR_INIT_OK);
        osWindowPlace(0, 0, 64 * scale, 48 * scale); // the next scene follows the window
        ASSERT_TRUE(grBeginScene());
        float shown = 0.0f;
        int offsetX = -1, offsetY = -1;
        grGetLetterbox(&shown, &offsetX, &offsetY);
        ASSERT_EQ(shown, static_cast<float>(scale));
        ASSERT_EQ(grSetClipRect(kClip[0], kClip[1], kClip[2], kClip[3]), 0);
    }
    void TearDown() override
    {
        grDone(false);
        osWindowDestroy();
    }
    // White pixels of the frame drawn so far (the scene ended).
    int WhitePixels()
    {
        grTestReadFrame(px, 64 * scale, 48 * scale);
        return static_cast<int>(std::count(px.begin(), px.end(), 0xFFFFFFFFu));
    }
    void Fill(float left, float top, float right, float bottom)
    {
        const float positions[] = {left, top, right, top, left, bottom, right, bottom};
        const uint32_t colours[] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
        grDrawColoredMesh(sRenderState(3, 1, 1, GR_BLEND_OFF), 4, positions, colours, 2, nullptr);
    }

    int scale = 1;
    std::vector<uint32_t> px;
};

TEST_P(GLOffClipTest, WhatIsOffDrawsNoPixel)
{
    // Just off each side, and fractional positions a little further.
    const float off[][4] = {{-20.0f, 10.0f, 7.0f, 20.0f},  {41.0f, 10.0f, 60.0f, 20.0f},
                            {10.0f, 0.0f, 20.0f, 7.0f},    {10.0f, 31.0f, 20.0f, 47.0f},
                            {-3.5f, 9.5f, 6.75f, 20.25f},  {41.25f, 9.5f, 50.5f, 20.5f},
                            {9.5f, 31.5f, 20.5f, 40.0f}};
    for (const auto& r : off) {
        ASSERT_TRUE(grRectOffClip(r[0], r[1], r[2], r[3])) << r[0] << "," << r[1];
        Fill(r[0], r[1], r[2], r[3]);
    }
    EXPECT_EQ(WhitePixels(), 0) << "scale " << scale;
}

// Why the unit to spare: from scale 2 a rectangle starting on the clip's right edge covers its last
// column (the half unit of shift is a pixel or more there).
TEST_P(GLOffClipTest, TheRightEdgeItselfIsNotOff)
{
    ASSERT_FALSE(grRectOffClip(40.0f, 10.0f, 60.0f, 20.0f));
    Fill(40.0f, 10.0f, 60.0f, 20.0f);
    EXPECT_EQ(WhitePixels(), scale == 1 ? 0 : 10 * scale) << "scale " << scale;
}

INSTANTIATE_TEST_SUITE_P(Scales, GLOffClipTest, ::testing::Values(1, 2, 3));

} // namespace
