// Blending as the engine packs it (blend byte: low nibble source factor, high nibble
// destination factor) and the colour-write mask, read back exactly.
#include "glFixture.h"

namespace {

struct sBlendCase {
    const char* name;
    uint32_t    blend;          // the engine's blend byte
    uint32_t    source;         // ARGB drawn
    uint32_t    background;     // ARGB cleared first
    uint32_t    expected;
};

void PrintTo(const sBlendCase& c, std::ostream* os) { *os << c.name; }

class GLBlendTest : public GLDeviceTest, public ::testing::WithParamInterface<sBlendCase> {};

TEST_P(GLBlendTest, BlendByteGivesExactBytes)
{
    const sBlendCase& c = GetParam();
    ASSERT_EQ(t.device->Clear(RD_CLEAR_TARGET, c.background, 1.0f, 0), RD_OK);
    t.Defaults(RD_TOP_SELECTARG2, RD_TOP_SELECTARG2);
    t.Blend(c.blend);
    ASSERT_EQ(t.Quad(0, 0, 8, 8, c.source), RD_OK);
    const auto px = t.Read();
    EXPECT_EQ(At(px, 3, 3), c.expected) << std::hex << At(px, 3, 3);
    EXPECT_EQ(At(px, 7, 7), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Factors, GLBlendTest,
    ::testing::Values(
        // 0x65: source alpha, inverse source alpha. 50% red over blue.
        sBlendCase{"Transparency", 0x65, rtArgb(128, 255, 0, 0), rtArgb(255, 0, 0, 255), rtArgb(255, 128, 0, 127)},
        // 0x25: source alpha, one (additive).
        sBlendCase{"Additive", 0x25, rtArgb(128, 255, 0, 0), rtArgb(255, 0, 0, 200), rtArgb(255, 128, 0, 200)},
        sBlendCase{"AdditiveSaturates", 0x25, rtArgb(255, 200, 0, 0), rtArgb(255, 100, 0, 0), rtArgb(255, 255, 0, 0)},
        // 0x22: one, one.
        sBlendCase{"OneOne", 0x22, rtArgb(0, 100, 50, 25), rtArgb(255, 100, 100, 100), rtArgb(255, 200, 150, 125)},
        // 0x39: destination colour, source colour: 2 · source · destination.
        sBlendCase{"Multiply", 0x39, rtArgb(255, 255, 0, 51), rtArgb(255, 100, 200, 255), rtArgb(255, 200, 0, 102)},
        sBlendCase{"Off", 0x00, rtArgb(0, 1, 2, 3), rtArgb(255, 100, 200, 255), rtArgb(255, 1, 2, 3)}),
    [](const ::testing::TestParamInfo<sBlendCase>& info) { return info.param.name; });

TEST_F(GLDeviceTest, ColourWriteMaskKeepsMaskedChannels)
{
    t.device->Clear(RD_CLEAR_TARGET, rtArgb(255, 10, 20, 30), 1.0f, 0);
    t.Defaults(RD_TOP_SELECTARG2, RD_TOP_SELECTARG2);
    t.device->SetRenderState(RD_RS_COLORWRITEENABLE, RD_COLORWRITE_RED | RD_COLORWRITE_BLUE);
    t.Quad(0, 0, 4, 8, rtArgb(255, 200, 200, 200));
    t.device->SetRenderState(RD_RS_COLORWRITEENABLE, 0);
    t.Quad(4, 0, 8, 8, rtArgb(255, 200, 200, 200));
    const auto px = t.Read();
    EXPECT_EQ(At(px, 1, 1), rtArgb(255, 200, 20, 200));
    EXPECT_EQ(At(px, 5, 1), rtArgb(255, 10, 20, 30));
}

TEST_F(GLDeviceTest, ClearIgnoresTheColourWriteMask)
{
    t.device->SetRenderState(RD_RS_COLORWRITEENABLE, 0);
    t.device->Clear(RD_CLEAR_TARGET, rtArgb(255, 10, 20, 30), 1.0f, 0);
    EXPECT_EQ(t.Read()[0], rtArgb(255, 10, 20, 30));
}

} // namespace

// The normal blend of opaque texels over opaque vertices gives the texels; texels made
// transparent later blend again, and transparent vertices leave the target as it was.
TEST_F(GLDeviceTest, NormalBlendFollowsTheAlphaOfTexelsAndVertices)
{
    const uint32_t blue = rtArgb(255, 0, 0, 255), red = rtArgb(255, 255, 0, 0);
    ASSERT_EQ(t.device->Clear(RD_CLEAR_TARGET, blue, 1.0f, 0), RD_OK);
    IRenderTexture* tex = t.Texture(RD_FMT_A8R8G8B8, 2, 2, {red, red, red, red});
    t.Defaults(RD_TOP_MODULATE, RD_TOP_MODULATE);
    t.Blend(0x65);
    t.device->SetTexture(0, tex);
    t.Quad(0, 0, 2, 2, 0xFFFFFFFF);
    sRenderRect one{1, 1, 2, 2};
    sRenderLockedRect lr;
    ASSERT_EQ(tex->LockRect(0, lr, &one, 0), RD_OK);
    *static_cast<uint32_t*>(lr.bits) = rtArgb(0, 255, 0, 0);
    tex->UnlockRect(0);
    t.Quad(2, 0, 4, 2, 0xFFFFFFFF);
    t.Quad(4, 0, 6, 2, rtArgb(0, 255, 255, 255));
    t.Quad(6, 0, 8, 2, rtArgb(128, 255, 255, 255));
    const auto px = t.Read();
    EXPECT_EQ(At(px, 1, 1), red);
    EXPECT_EQ(At(px, 2, 0), red);
    EXPECT_EQ(At(px, 3, 1), blue) << "the transparent texel";
    EXPECT_EQ(At(px, 4, 0), blue) << "transparent vertices";
    EXPECT_EQ(At(px, 6, 0), rtArgb(255, 128, 0, 127)) << "half-transparent vertices";
    tex->Release();
}
