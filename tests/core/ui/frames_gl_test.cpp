// A frame drawn on the gl device (offscreen) and read back: every pixel of it belongs to the
// piece the frame's geometry gives it (no gap or overlap between pieces), and the right edge
// and right corners are the left pictures mirrored.
#include "coreUiTestKit.h"

#include "core/ui/UIFrame.h"
#include "engine/graphics/grDraw.h"
#include "platform/os/osWindow.h"
#include "support/grFrameRead.h"
#include "support/pngWriter.h"

#include <functional>

namespace {

// Draws one frame from six generated pictures and compares the whole read-back image with a
// separate model of it. Picture writes files whose colour depends on the column alone, so
// stretching a piece downwards changes no colour, while the two-coloured left edge and corners
// show which way round they were drawn. ExpectedFramePixel holds the layout's position, size and
// picture sizes as plain numbers, so a change to the layout or a picture must be made there too.
constexpr int kGlFrameW = 120, kGlFrameH = 80;
constexpr uint32_t kFrameGlBackground = 0xFF000000u;
constexpr uint32_t kFrameGlRed = 0xFFFF0000u, kFrameGlDarkRed = 0xFF800000u, kFrameGlGreen = 0xFF00FF00u;
constexpr uint32_t kFrameGlBlue = 0xFF0000FFu, kFrameGlGrey = 0xFF808080u, kFrameGlYellow = 0xFFFFFF00u;
constexpr uint32_t kFrameGlOrange = 0xFFFF8000u, kFrameGlCyan = 0xFF00FFFFu, kFrameGlMagenta = 0xFFFF00FFu;

class FrameGl : public CoreUiTest {
protected:
    void Picture(const std::string& path, int w, int h, const std::function<uint32_t(int)>& column)
    {
        imgtest::PngSpec spec = imgtest::solidRgba(w, h, 255);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint32_t c = column(x);
                // Rows lie packed, four bytes a pixel with red first, while the colour constants
                // are 0xAARRGGBB, hence the shifts. The fourth byte keeps what solidRgba put
                // there.
                uint8_t* p = &spec.rows[(size_t(y) * w + x) * 4];
                p[0] = uint8_t(c >> 16);
                p[1] = uint8_t(c >> 8);
                p[2] = uint8_t(c);
            }
        const imgtest::Bytes bytes = imgtest::writePng(spec);
        work.Write(path, std::string(bytes.begin(), bytes.end()));
    }
};

// The colour the frame at (10, 8), 100 x 60, gives a pixel at (fx, fy) inside it.
uint32_t ExpectedFramePixel(int fx, int fy)
{
    const bool right = fx >= 50;
    // Column 99 shows picture column 0, and column 94 shows column 5, the inner end of the
    // six-pixel edge.
    const int mx = right ? 99 - fx : fx; // the column of the left picture shown there
    // Corners are tested first because they share rows with the edges and strips below: 16 columns
    // at each side, 12 rows at the top and, from 60 - 12 = 48, at the bottom.
    if (fy < 12 && (fx < 16 || fx >= 84))
        return mx < 4 ? kFrameGlYellow : kFrameGlOrange;
    if (fy >= 48 && (fx < 16 || fx >= 84))
        return mx < 4 ? kFrameGlCyan : kFrameGlMagenta;
    if (fy < 8)
        return kFrameGlGreen;
    if (fy >= 52)
        return kFrameGlBlue;
    if (fy < 12 || fy >= 48)
        return kFrameGlGrey; // the strips between the corners
    if (mx < 6)
        return mx < 2 ? kFrameGlRed : kFrameGlDarkRed;
    return kFrameGlGrey;
}

TEST_F(FrameGl, PiecesMeetAndTheRightSideMirrorsTheLeft)
{
    Picture("f/left.png", 6, 10, [](int x) { return x < 2 ? kFrameGlRed : kFrameGlDarkRed; });
    Picture("f/top.png", 30, 8, [](int) { return kFrameGlGreen; });
    Picture("f/bottom.png", 30, 8, [](int) { return kFrameGlBlue; });
    Picture("f/center.png", 20, 20, [](int) { return kFrameGlGrey; });
    Picture("f/ct.png", 16, 12, [](int x) { return x < 4 ? kFrameGlYellow : kFrameGlOrange; });
    Picture("f/cb.png", 16, 12, [](int x) { return x < 4 ? kFrameGlCyan : kFrameGlMagenta; });
    Layout("[F]\nx=10\ny=8\nxs=100\nys=60\nleft=f/left.png\ntop=f/top.png\nbottom=f/bottom.png\n"
           "center=f/center.png\ncornertop=f/ct.png\ncornerbottom=f/cb.png\n");

    ASSERT_TRUE(osWindowCreate("frame test", 0, 0, kGlFrameW, kGlFrameH, false));
    ASSERT_EQ(grInit(kGlFrameW, kGlFrameH, 32, 0, 0, nullptr), GR_INIT_OK);
    {
        // The inner block ends the frame's life while the device still exists, before grDone.
        Core::UIFrame frame;
        frame.Load(kLayoutFile, "F");
        ASSERT_TRUE(grBeginScene());
        grFillRect(0, 0, kGlFrameW, kGlFrameH, kFrameGlBackground);
        frame.Draw();
        std::vector<uint32_t> px;
        grTestReadFrame(px, kGlFrameW, kGlFrameH);
        int wrong = 0;
        for (int y = 0; y < kGlFrameH; ++y)
            for (int x = 0; x < kGlFrameW; ++x) {
                const bool inside = x >= 10 && x < 110 && y >= 8 && y < 68;
                const uint32_t expected = inside ? ExpectedFramePixel(x - 10, y - 8) : kFrameGlBackground;
                const uint32_t got = px[size_t(y) * kGlFrameW + x];
                // The counter moves on a mismatch only; every mismatch counts, but just the first
                // ten are printed.
                if (got != expected && ++wrong <= 10)
                    ADD_FAILURE() << "(" << x << ", " << y << "): 0x" << std::hex << got
                                  << " instead of 0x" << expected;
            }
        EXPECT_EQ(wrong, 0);
    }
    grDone(false);
    osWindowDestroy();
}

} // namespace
