// A glowing button on the gl device (offscreen): its white highlight over mid-grey adds 92/255
// of the highlight's colour.
#include "coreUiTestKit.h"

#include "core/ui/UIGlowButton.h"
#include "engine/graphics/grDraw.h"
#include "platform/os/osWindow.h"
#include "support/grFrameRead.h"
#include "support/pngWriter.h"

namespace {

// Draws one lit button over flat grey and reads two pixels back, one under the highlight and one
// outside the button. The button lives in an inner block, so it is gone before the device and the
// window are.
class GlowButtonGl : public CoreUiTest {};

TEST_F(GlowButtonGl, HighlightAddsItsShareOverGrey)
{
    const imgtest::Bytes white = imgtest::writePng(imgtest::solidRgba(20, 10, 255));
    work.Write("hl.png", std::string(white.begin(), white.end()));
    Layout("[G]\nx=10\ny=10\nxs=30\nys=20\nHighlight=hl.png\nhlX=5\nhlY=5\n");
    ASSERT_TRUE(osWindowCreate("glow test", 0, 0, 64, 48, false));
    ASSERT_EQ(grInit(64, 48, 32, 0, 0, nullptr), GR_INIT_OK);
    {
        Core::UIGlowButton button;
        button.Load(kLayoutFile, "G");
        button.m_state = UI_STATE_ACTIVE;
        ASSERT_TRUE(grBeginScene());
        grFillRect(0, 0, 64, 48, 0xFF808080u);
        button.Draw();
        std::vector<uint32_t> px;
        grTestReadFrame(px, 64, 48);
        // The button covers x 10 to 39 and y 10 to 29, so (25, 20) is in its middle. Each channel
        // should read 128 + 92 = 220, give or take 1 for rounding.
        const uint32_t lit = px[size_t(20) * 64 + 25];
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(int((lit >> shift) & 0xFF), 128 + 92, 1) << std::hex << lit;
        EXPECT_EQ(px[size_t(2) * 64 + 2], 0xFF808080u) << "grey beside it";
    }
    grDone(false);
    osWindowDestroy();
}

} // namespace
