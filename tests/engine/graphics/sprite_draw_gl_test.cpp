// Sprites drawn on the gl device (offscreen) and read back: a frame over two atlas pages drawn
// magnified shows no seam, and the quadrilateral core draws what the rectangle core draws.
#include "engine/graphics/grDraw.h"
#include "platform/os/osWindow.h"
#include "sprite_support.h"

#include <cstdlib>

namespace {

using namespace sprtest;

// Draws through a real window and the gl device, then judges sprites by the pixels read back. For
// each test the fixture opens the window, starts graphics, writes a 600 x 300 gradient and loads
// it as the sprite; TearDown ends graphics before the window goes. A test draws between
// grBeginScene and grEndScene and then calls Read, whose array is indexed y * kWidth + x. Black
// means nothing was drawn there, and the constant green marks covered pixels.
constexpr int kWidth = 640, kHeight = 480;

// Smooth in x (red), constant green, smooth in y (blue): neighbours differ by at most one step.
uint32_t Smooth(int x, int y)
{
    // Dividing by 599 and 299, the last column and row, keeps both channels in 0 to 255: x = 599
    // gives 255 and x = 300 gives 127.
    return 0xFF008000u | uint32_t(x * 255 / 599) << 16 | uint32_t(y * 255 / 299);
}

class SpriteDrawGL : public ::testing::Test {
protected:
    void SetUp() override
    {
        locSetLanguage("en");
        // Answers message boxes in code, so a failing load cannot leave the run waiting for a
        // click.
        osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
        appBraskEngineInit(BRASKENGINE_VERSION);
        ASSERT_TRUE(osWindowCreate("sprite test", 0, 0, kWidth, kHeight, false));
        ASSERT_EQ(grInit(kWidth, kHeight, 32, 0, 0, nullptr), GR_INIT_OK);
        folder.Write("data/wide.png", PngBytes(600, 300, Smooth));
        sprite = grLoadSprite("data/wide.png");
        ASSERT_NE(sprite, nullptr);
    }
    void TearDown() override
    {
        grDone(false);
        osWindowDestroy();
        osSetMessageBoxHook({});
        appDestroySingletons();
    }
    std::vector<uint32_t> Read()
    {
        IRenderSurface* back = nullptr;
        // GetRenderTarget hands out a reference, which the Release below gives back once the
        // pixels are copied.
        grGetDevice()->GetRenderTarget(0, &back);
        std::vector<uint32_t> pixels(size_t(kWidth) * kHeight);
        grGetDevice()->ReadPixels(back, pixels.data(), kWidth * 4);
        back->Release();
        return pixels;
    }

    TempWorkFolder folder;
    CBaseSprite* sprite = nullptr;
    const sRenderState state = sRenderState(2, 2, 1, GR_BLEND_ALPHA);
};

TEST_F(SpriteDrawGL, AFrameOverTwoPagesDrawnAtTwiceItsSizeHasNoSeam)
{
    // Without two pieces on different pages there would be no seam to look for, and the pixel
    // checks would prove nothing.
    ASSERT_EQ(sprite->m_frames.rows[0].count, 2);
    ASSERT_NE(Piece(sprite, 0, 0).page, Piece(sprite, 0, 1).page) << "two pages";
    ASSERT_TRUE(grBeginScene());
    // Frame pixels 450 to 570 (the seam at 510) into 240 x 200 screen pixels.
    grDrawSprite(state, 100, 50, 240, 200, sprite, 450, 100, 120, 100, 0xFFFFFFFFu, 0);
    grEndScene();
    const auto px = Read();
    // The rectangle covers x 100 to 339 and y 50 to 249; the loops stay inside it, with x + 1
    // reaching 339 at most.
    for (int y = 52; y < 248; ++y) {
        for (int x = 101; x < 339; ++x) {
            const uint32_t a = px[size_t(y) * kWidth + x], b = px[size_t(y) * kWidth + x + 1];
            ASSERT_EQ(a & 0xFF00u, 0x8000u) << "covered at " << x << "," << y;
            const int red = int(a >> 16 & 0xFF), nextRed = int(b >> 16 & 0xFF);
            // Red climbs about 51 steps over 240 pixels, so neighbours differ by 0 or 1 even at
            // the seam, at screen x 100 + (510 - 450) * 2 = 220.
            ASSERT_LE(std::abs(nextRed - red), 1) << "no step at " << x << "," << y;
        }
    }
    EXPECT_EQ(px[size_t(150) * kWidth + 99], 0xFF000000u) << "nothing left of the rectangle";
    EXPECT_EQ(px[size_t(150) * kWidth + 340], 0xFF000000u) << "nothing right of it";
}

TEST_F(SpriteDrawGL, TheQuadrilateralCoreDrawsTheRectangleCoresPixels)
{
    const struct {
        float x, y, w, h;
        int sx, sy, sw, sh;
    } cases[] = {
        {20, 30, 300, 150, 0, 0, 600, 300},  // the whole frame, halved
        {7, 11, 540, 210, 420, 60, 180, 70}, // across the seam, magnified three times
        {0, 0, 600, 300, 0, 0, 600, 300},    // 1:1
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(grBeginScene());
        const uint32_t white[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
        const uint32_t none[4] = {0, 0, 0, 0};
        grDrawSpriteRect(state, c.x, c.y, c.w, c.h, sprite, c.sx, c.sy, c.sw, c.sh, white, none, 0);
        grEndScene();
        const auto rect = Read();
        ASSERT_TRUE(grBeginScene());
        // Corners run clockwise from the top-left, for the screen and the source alike.
        const gPointF dst[4] = {
            {c.x, c.y}, {c.x + c.w, c.y}, {c.x + c.w, c.y + c.h}, {c.x, c.y + c.h}};
        const float l = float(c.sx), t = float(c.sy), r = float(c.sx + c.sw),
                    b = float(c.sy + c.sh);
        const gPointF src[4] = {{l, t}, {r, t}, {r, b}, {l, b}};
        grDrawSpriteFrame(state, dst, sprite, src, white, none, 0);
        grEndScene();
        const auto frame = Read();
        int differing = 0;
        for (size_t i = 0; i < rect.size(); ++i)
            differing += rect[i] != frame[i];
        EXPECT_EQ(differing, 0) << c.x << "," << c.y << " " << c.w << "x" << c.h;
        // Two empty pictures would match as well, so one pixel near the top-left corner must not
        // be black.
        EXPECT_NE(rect[size_t(c.y + 5) * kWidth + size_t(c.x + 5)], 0xFF000000u) << "drawn";
    }
}

} // namespace
