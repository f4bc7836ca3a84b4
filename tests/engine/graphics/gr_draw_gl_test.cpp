// Drawing read back from the gl device (offscreen): rectangles, lines, meshes, clipping and
// transforms on a 64 x 48 game screen at scale 1.
#include "engine/graphics/CRenderBatch.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grDraw.h"
#include "engine/graphics/grMath.h"
#include "platform/os/osWindow.h"
#include "support/grFrameRead.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Draws on the gl device and checks the result by counting pixels of one colour in the frame read
// back. SetUp makes the window, then graphics, then an open scene; each test draws, calls Read
// once and only then looks at px through At and Count. The colours are opaque 0xAARRGGBB values,
// so they compare directly with the pixels read. Where a test counts both the expected rectangle
// and the whole frame, equal numbers show that nothing landed elsewhere.
constexpr uint32_t kBlack = 0xFF000000u, kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u,
                   kBlue = 0xFF0000FFu;

class GLDrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window has to exist before grInit, which is given no window of its own here and
        // fails without one. When an ASSERT fails in SetUp, gtest skips the test body but still
        // runs TearDown.
        ASSERT_TRUE(osWindowCreate("graphics test", 0, 0, 64, 48, false));
        ASSERT_EQ(grInit(64, 48, 32, 0, 0, nullptr), GR_INIT_OK);
        ASSERT_TRUE(grBeginScene());
    }
    void TearDown() override
    {
        // The reverse of SetUp: graphics end while their window still exists.
        grDone(false);
        osWindowDestroy();
    }
    // Ends the scene and reads the back buffer (0xAARRGGBB, rows top first).
    void Read() { grTestReadFrame(px, 64, 48); }
    // Rows lie one after the other, 64 pixels each: (3, 6) is element 6 * 64 + 3 = 387. px is
    // empty until Read has filled it.
    uint32_t At(int x, int y) const { return px[size_t(y) * 64 + x]; }
    // Pixels of colour c in the rectangle [x0, x1) x [y0, y1) of the frame.
    int Count(uint32_t c, int x0 = 0, int y0 = 0, int x1 = 64, int y1 = 48) const
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += At(x, y) == c;
        return n;
    }

    std::vector<uint32_t> px;
};

TEST_F(GLDrawTest, FilledRectangleCoversExactlyItsPixels)
{
    // Right and bottom are exclusive: columns 4 to 11 and rows 6 to 9, so 8 * 4 = 32 pixels.
    grFillRect(4, 6, 12, 10, kRed);
    Read();
    EXPECT_EQ(Count(kRed), 8 * 4);
    EXPECT_EQ(Count(kRed, 4, 6, 12, 10), 32);
    EXPECT_EQ(At(3, 6), kBlack);
    EXPECT_EQ(At(12, 9), kBlack);
}

TEST_F(GLDrawTest, TranslucentRectangleBlends)
{
    grFillRect(0, 0, 8, 8, kBlue);
    // Alpha 0x80 is 128 / 255: red becomes 128 (0x80) and the blue beneath keeps 127 / 255 of its
    // 255, which is 127 (0x7F).
    grFillRect(0, 0, 8, 8, 0x80FF0000u);
    Read();
    EXPECT_EQ(At(3, 3), 0xFF80007Fu) << "50% red over blue";
}

TEST_F(GLDrawTest, QuadsSharingOneDrawLandEachInPlace)
{
    // Squares of 5 x 5 at x = 0, 10, ... 50, with gaps of 5. One landing on another would lower
    // the total and leave its own place short of 25.
    for (int i = 0; i < 6; ++i)
        grFillRect(i * 10, 0, i * 10 + 5, 5, kGreen);
    Read();
    EXPECT_EQ(Count(kGreen), 6 * 25);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Count(kGreen, i * 10, 0, i * 10 + 5, 5), 25) << "quad " << i;
}

// Lines on whole game units run along pixel edges (the projection's half-unit shift); half a
// unit more puts them on pixel centres, where each pixel they cover is exact.
TEST_F(GLDrawTest, LineDrawsItsLastPixel)
{
    grSetTransform(mathTranslation(0.5f, 0.5f, 0));
    // Both end points count: x = 2 to 10 is 9 pixels, where leaving out the last would give 8.
    grDrawLine(2, 20, 10, 20, kGreen);
    Read();
    EXPECT_EQ(Count(kGreen), 9);
    EXPECT_EQ(At(2, 20), kGreen);
    EXPECT_EQ(At(10, 20), kGreen);
    EXPECT_EQ(At(11, 20), kBlack);
}

TEST_F(GLDrawTest, RectangleOutlineClosesOnAllFourEdges)
{
    grSetTransform(mathTranslation(0.5f, 0.5f, 0));
    // Unlike grFillRect, the right and bottom coordinates are drawn too: the outline spans columns
    // 10 to 20 and rows 10 to 16. Without the corners that leaves 9 pixels across and 5 down.
    grDrawRect(10, 10, 20, 16, kRed);
    Read();
    // Each edge between the corners, the closing (left) one included.
    EXPECT_EQ(Count(kRed, 11, 10, 20, 11), 9) << "top";
    EXPECT_EQ(Count(kRed, 20, 11, 21, 16), 5) << "right";
    EXPECT_EQ(Count(kRed, 11, 16, 20, 17), 9) << "bottom";
    EXPECT_EQ(Count(kRed, 10, 11, 11, 16), 5) << "left, the closing edge";
    EXPECT_EQ(At(10, 10), kRed) << "the strip's last pixel";
    EXPECT_EQ(Count(kRed, 11, 11, 20, 16), 0) << "inside stays empty";
    EXPECT_EQ(Count(kRed, 0, 0, 64, 10) + Count(kRed, 0, 17, 64, 48), 0) << "nothing beyond";
}

TEST_F(GLDrawTest, ColouredMeshFillsItsTriangles)
{
    const float positions[] = {20, 20, 30, 20, 20, 30, 30, 30};
    const uint32_t colours[] = {kBlue, kBlue, kBlue, kBlue};
    // Two triangles sharing the diagonal from vertex 1 to vertex 2, both wound the same way. A gap
    // along the diagonal would bring the count below 100.
    const uint16_t indices[] = {0, 1, 2, 2, 1, 3};
    grDrawColoredMesh(sRenderState(3, 1, 1, 0x65), 4, positions, colours, 2, indices);
    const float strip[] = {40, 20, 50, 20, 40, 30, 50, 30};
    // With null indices the four vertices are taken in order as a strip, which again gives two
    // triangles.
    grDrawColoredMesh(sRenderState(3, 1, 1, 0x65), 4, strip, colours, 2, nullptr);
    Read();
    EXPECT_EQ(Count(kBlue, 20, 20, 30, 30), 100);
    EXPECT_EQ(Count(kBlue, 40, 20, 50, 30), 100);
    EXPECT_EQ(Count(kBlue), 200);
}

TEST_F(GLDrawTest, ClipRectangleLimitsDrawing)
{
    ASSERT_EQ(grSetClipRect(8, 8, 16, 20), 0);
    grFillRect(0, 0, 64, 48, kRed);
    // The red fill has to keep the clip it was drawn under, although the clip changes before the
    // frame is read.
    grSetClipRect(0, 0, 64, 48);
    grFillRect(30, 30, 32, 32, kGreen);
    Read();
    EXPECT_EQ(Count(kRed), 8 * 12);
    EXPECT_EQ(Count(kRed, 8, 8, 16, 20), 96);
    EXPECT_EQ(Count(kGreen), 4) << "the whole screen again";
}

TEST_F(GLDrawTest, PushedTransformMovesAndPopRestores)
{
    // The push saves the transform in force, grSetTransform then replaces it, and the pop brings
    // the saved one back. So red drawn at x = 0 lands at 20, while green stays at 0.
    grPushMatrix();
    grSetTransform(mathTranslation(20, 0, 0));
    grFillRect(0, 30, 4, 34, kRed);
    grPopMatrix();
    grFillRect(0, 40, 4, 44, kGreen);
    Read();
    EXPECT_EQ(Count(kRed, 20, 30, 24, 34), 16);
    EXPECT_EQ(Count(kRed), 16);
    EXPECT_EQ(Count(kGreen, 0, 40, 4, 44), 16);
    EXPECT_EQ(Count(kGreen), 16);
}

TEST_F(GLDrawTest, ClearCoversWhatWasDrawnBeforeIt)
{
    grFillRect(0, 0, 10, 10, kRed);
    // The clear has to keep its place among the draws: the red before it disappears, the green
    // after it survives.
    grClear(nullptr, kBlue);
    grFillRect(0, 0, 2, 2, kGreen);
    Read();
    EXPECT_EQ(Count(kRed), 0);
    EXPECT_EQ(Count(kGreen), 4);
    EXPECT_EQ(Count(kBlue), 64 * 48 - 4);
}

} // namespace
