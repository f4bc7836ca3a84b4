// The scissor rectangle: draws and clears reach only its pixels, also when a clear held back
// under opaque rectangles is done later; a reversed rectangle is refused.
#include "glFixture.h"

namespace {

TEST_F(GLDeviceTest, ScissorKeepsDrawsAndClearsInsideItsRectangle)
{
    t.Defaults(RD_TOP_SELECTARG2, RD_TOP_SELECTARG2);
    t.device->Clear(RD_CLEAR_TARGET, kRed, 1.0f, 0);
    ASSERT_EQ(t.device->SetScissorRect(sRenderRect{2, 1, 6, 5}), RD_OK);
    ASSERT_EQ(t.device->SetRenderState(RD_RS_SCISSORTESTENABLE, 1), RD_OK);
    t.Blend(0);
    ASSERT_EQ(t.Quad(0, 0, 8, 8, kBlue), RD_OK); // opaque over the whole target: the red clear stays due
    ASSERT_EQ(t.device->SetScissorRect(sRenderRect{0, 6, 8, 8}), RD_OK);
    t.device->Clear(RD_CLEAR_TARGET, kGreen, 1.0f, 0);
    ASSERT_EQ(t.device->SetRenderState(RD_RS_SCISSORTESTENABLE, 0), RD_OK);
    const auto px = t.Read();
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x) {
            const uint32_t expected = y >= 6 ? kGreen : (x >= 2 && x < 6 && y >= 1 && y < 5) ? kBlue : kRed;
            EXPECT_EQ(At(px, x, y), expected) << x << "," << y;
        }
    sRenderRect kept{};
    EXPECT_EQ(t.device->SetScissorRect(sRenderRect{5, 0, 4, 8}), RD_ERR_INVALIDCALL);
    ASSERT_EQ(t.device->GetScissorRect(kept), RD_OK);
    EXPECT_EQ(kept.left, 0) << "a refused rectangle changes nothing";
    EXPECT_EQ(kept.top, 6);
}

} // namespace
