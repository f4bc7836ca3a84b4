// Letterbox geometry and the window-to-game conversion.
#include "engine/graphics/grLetterbox.h"
#include "grTestSupport.h"

namespace {

// Checks the arithmetic that fits a game screen into a back buffer, and the way back from window
// pixels to game units. The table passes sizes straight to grComputeLetterbox without a device;
// the later tests go through Init on the recorder and expect the frame to use the same numbers.
// Offsets are in back buffer pixels but the side bar is in game units, so 240 pixels at scale
// 1.40625 make a bar of 171.
struct sLetterboxCase {
    const char* name;
    int clientWidth, clientHeight, gameWidth, gameHeight;
    float scale;
    int offsetX, offsetY, bar;
};

// gtest finds this overload through the argument's namespace and prints the case's name in a
// failure instead of its raw bytes.
void PrintTo(const sLetterboxCase& c, std::ostream* os)
{
    *os << c.name;
}

class LetterboxTable : public ::testing::TestWithParam<sLetterboxCase> {};

TEST_P(LetterboxTable, ScaleOffsetsAndBars)
{
    const sLetterboxCase& c = GetParam();
    const sGrLetterbox box =
        grComputeLetterbox(c.clientWidth, c.clientHeight, c.gameWidth, c.gameHeight);
    EXPECT_FLOAT_EQ(box.scale, c.scale);
    EXPECT_EQ(box.offsetX, c.offsetX);
    EXPECT_EQ(box.offsetY, c.offsetY);
    EXPECT_EQ(grLetterboxBarWidth(box), c.bar);
}

// The scale is the smaller of the two ratios: for 1920 x 1080 over 1024 x 768 these are 1.875 and
// 1.40625. The game is then 1440 pixels wide, and half of the remaining 480 is the offset of 240.
// Case names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Geometry, LetterboxTable,
    ::testing::Values(
        // Wide desktop, narrow game: bars at the sides, nearest(240 / 1.40625) = 171.
        sLetterboxCase{"FullHdWithNarrowGame", 1920, 1080, 1024, 768, 1.40625f, 240, 0, 171},
        // 1366 x 768 in 1920 x 1080: width decides; 1.47 pixels of height left round to 1, halved
        // 0.
        sLetterboxCase{"FullHdWithWideGame", 1920, 1080, 1366, 768, 1920.0f / 1366.0f, 0, 0, 0},
        // Windowed at 120 dpi: 1280 x 960 for a 1024 x 768 game.
        sLetterboxCase{"ScaledWindow", 1280, 960, 1024, 768, 1.25f, 0, 0, 0},
        // Too narrow a back buffer: bars above and below.
        sLetterboxCase{"TallBackBuffer", 1024, 1024, 1024, 768, 1.0f, 0, 128, 0},
        // 4:3 desktop with the wide game: 1366 * 0.7496 = 575.7 high, 192.3 rounds to 192.
        sLetterboxCase{"FourThirdsWithWideGame", 1024, 768, 1366, 768, 1024.0f / 1366.0f, 0, 96, 0},
        sLetterboxCase{"OddRestHalvesTowardsZero", 1025, 768, 1024, 768, 1.0f, 0, 0, 0},
        sLetterboxCase{"EmptyGameIsNotScaled", 1024, 768, 0, 0, 1.0f, 0, 0, 0}),
    [](const ::testing::TestParamInfo<sLetterboxCase>& info) { return info.param.name; });

TEST_F(RecorderGraphicsTest, FullScreenGivesTheDesktopBackBufferAndLetterbox)
{
    ASSERT_EQ(Init(1024, 768, 1, 1920, 1080), GR_INIT_OK);
    grExpectFrameGeometry(1920, 1080, 1.40625f, 240, 0);
}

TEST_F(RecorderGraphicsTest, WindowedBackBufferIsTheGameScreen)
{
    // In a window the desktop size plays no part.
    ASSERT_EQ(Init(800, 600, 0, 1920, 1080), GR_INIT_OK);
    grExpectFrameGeometry(800, 600, 1.0f, 0, 0);
}

TEST_F(RecorderGraphicsTest, ScreenToLogicalUndoesTheLetterbox)
{
    // The offset is taken off first, then the scale divided out: x = 960 gives 720 / 1.40625 =
    // 512. Clamping includes the game size itself, so x = 1919 gives 1024, not 1023.
    ASSERT_EQ(Init(1024, 768, 1, 1920, 1080), GR_INIT_OK);
    struct {
        int x, y;
        bool clamp;
        int gx, gy;
    } cases[] = {
        {240, 0, false, 0, 0},         {1680, 1080, false, 1024, 768},
        {960, 540, false, 512, 384},   {241, 1, false, 1, 1}, // 1 / 1.40625 = 0.71 rounds to 1
        {0, 0, false, -171, 0},        {0, 0, true, 0, 0},
        {1919, 1079, true, 1024, 767}, {-5000, 5000, true, 0, 768},
    };
    for (const auto& c : cases) {
        const gPoint p = grScreenToLogical(c.x, c.y, c.clamp);
        EXPECT_EQ(p.x, c.gx) << c.x << "," << c.y;
        EXPECT_EQ(p.y, c.gy) << c.x << "," << c.y;
    }
}

} // namespace
