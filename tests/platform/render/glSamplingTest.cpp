// Texture sampling and the texture-stage combiner of the gl device, read back exactly.
#include "glFixture.h"
#include <cstring>

namespace {

// Draws small textured quads whose pixels can be worked out by hand and compares them exactly. The
// first tests cover point and linear filtering and texel formats; the next two check that texture
// and buffer changes made between draws reach the later draw. The parameterized combiner test at
// the end runs one quad per table row through one or two texture stages. Expected positions rest
// on pixel centres lying at .5, and a texture a test creates is released by that test.
TEST_F(GLDeviceTest, PointSamplingRepeatsEachTexelOverItsQuarter)
{
    IRenderTexture* tex = t.Texture(RD_FMT_A8R8G8B8, 2, 2, {kRed, kGreen, kBlue, kWhite});
    ASSERT_NE(tex, nullptr);
    t.Defaults(RD_TOP_SELECTARG1, RD_TOP_SELECTARG1);
    t.device->SetTexture(0, tex);
    // Each texel covers two pixels a side. Pixel centres 0.5, 1.5, 2.5 and 3.5 over a width of 4
    // fall at 0.25, 0.75, 1.25 and 1.75 in texels, which picks texels 0, 0, 1, 1.
    ASSERT_EQ(t.Quad(0, 0, 4, 4, 0xFFFFFFFF), RD_OK);
    const auto px = t.Read();
    const uint32_t expected[4][4] = {{kRed, kRed, kGreen, kGreen}, {kRed, kRed, kGreen, kGreen},
                                     {kBlue, kBlue, kWhite, kWhite}, {kBlue, kBlue, kWhite, kWhite}};
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x) EXPECT_EQ(At(px, x, y), expected[y][x]) << x << "," << y;
    EXPECT_EQ(At(px, 4, 0), rtArgb(255, 0, 0, 0)) << "outside the quad stays clear";
    tex->Release();
}

// Red grows to the right (0, 200), green downwards (0, 100); filtered linearly on stage 0.
IRenderTexture* glSamplingLinearGradient(cTestDevice& t)
{
    // Texels are listed row by row, top row first. Red depends only on the column and green only
    // on the row, so a test can check the two directions separately. The caller owns the returned
    // texture and must release it; it stays bound to stage 0 with linear filters set.
    IRenderTexture* tex = t.Texture(RD_FMT_A8R8G8B8, 2, 2,
                                    {rtArgb(255, 0, 0, 0), rtArgb(255, 200, 0, 0), rtArgb(255, 0, 100, 0),
                                     rtArgb(255, 200, 100, 0)});
    t.Defaults(RD_TOP_SELECTARG1, RD_TOP_SELECTARG1);
    t.device->SetSamplerState(0, RD_SAMP_MAGFILTER, RD_TEXF_LINEAR);
    t.device->SetSamplerState(0, RD_SAMP_MINFILTER, RD_TEXF_LINEAR);
    t.device->SetTexture(0, tex);
    return tex;
}

TEST_F(GLDeviceTest, LinearSamplingBlendsNeighbourTexelsByDistance)
{
    // A 4 x 4 quad samples at texel positions -0.25, 0.25, 0.75, 1.25 (clamped at the edges).
    IRenderTexture* tex = glSamplingLinearGradient(t);
    ASSERT_NE(tex, nullptr);
    ASSERT_EQ(t.Quad(0, 0, 4, 4, 0xFFFFFFFF), RD_OK);
    const auto px = t.Read();
    // Position -0.25 clamps to the first texel and 1.25 to the second. Between them red is 0.25 *
    // 200 = 50 and 0.75 * 200 = 150; green is half of that, since its far texel holds 100.
    const uint32_t red[4] = {0, 50, 150, 200}, green[4] = {0, 25, 75, 100};
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x) EXPECT_EQ(At(px, x, y), rtArgb(255, red[x], green[y], 0)) << x << "," << y;
    tex->Release();
}

// A linear filter over texels that fall 1:1 on pixels gives the texels themselves; moved by
// half a pixel it still blends neighbours (red 0 and 200 give 100).
TEST_F(GLDeviceTest, LinearSamplingOneToOneGivesTheTexels)
{
    IRenderTexture* tex = glSamplingLinearGradient(t);
    ASSERT_NE(tex, nullptr);
    ASSERT_EQ(t.Quad(2, 2, 4, 4, 0xFFFFFFFF), RD_OK);           // whole pixels: 1:1
    // Pixel 5 has its centre at 5.5, one unit into a quad two units wide. That is the border
    // between the two texels, so each weighs one half. Vertically the quad starts on a whole
    // pixel, so row 5 takes the top texel row alone and green stays 0.
    ASSERT_EQ(t.Quad(4.5f, 5, 6.5f, 7, 0xFFFFFFFF), RD_OK);     // half a pixel off
    const auto px = t.Read();
    EXPECT_EQ(At(px, 2, 2), rtArgb(255, 0, 0, 0));
    EXPECT_EQ(At(px, 3, 2), rtArgb(255, 200, 0, 0));
    EXPECT_EQ(At(px, 2, 3), rtArgb(255, 0, 100, 0));
    EXPECT_EQ(At(px, 3, 3), rtArgb(255, 200, 100, 0));
    EXPECT_EQ(At(px, 5, 5), rtArgb(255, 100, 0, 0)) << "between two texels";
    tex->Release();
}

TEST_F(GLDeviceTest, FormatsWithoutAlphaReadOpaque)
{
    // The same bytes with alpha 0: drawn with normal transparency the X8 texel covers the
    // background, the A8 one leaves it.
    const uint32_t texel = rtArgb(0, 10, 200, 30);
    IRenderTexture* x8 = t.Texture(RD_FMT_X8R8G8B8, 2, 2, {texel, texel, texel, texel});
    IRenderTexture* a8 = t.Texture(RD_FMT_A8R8G8B8, 2, 2, {texel, texel, texel, texel});
    ASSERT_TRUE(x8 && a8);
    t.device->Clear(RD_CLEAR_TARGET, kBlue, 1.0f, 0);
    t.Defaults(RD_TOP_SELECTARG1, RD_TOP_SELECTARG1);
    // With source alpha and inverse source alpha, a texel of alpha 0 gives 0 * texel + 1 *
    // background, while one read as opaque gives the texel alone. The pixel therefore shows which
    // alpha the sampler returned.
    t.Blend(0x65);
    t.device->SetTexture(0, x8);
    t.Quad(0, 0, 2, 2, 0xFFFFFFFF);
    t.device->SetTexture(0, a8);
    t.Quad(2, 0, 4, 2, 0xFFFFFFFF);
    const auto px = t.Read();
    EXPECT_EQ(At(px, 0, 0), rtArgb(255, 10, 200, 30));
    EXPECT_EQ(At(px, 2, 0), kBlue);
    x8->Release();
    a8->Release();
}

TEST_F(GLDeviceTest, SixteenBitFormatsExpandToEightBits)
{
    // R5G6B5 0xF81F is magenta, A4R4G4B4 0x8F80 is red 255, green 136, alpha 136.
    IRenderTexture* t565 = nullptr;
    IRenderTexture* t4444 = nullptr;
    ASSERT_EQ(t.device->CreateTexture(2, 2, 1, 0, RD_FMT_R5G6B5, RD_POOL_MANAGED, &t565), RD_OK);
    ASSERT_EQ(t.device->CreateTexture(2, 2, 1, 0, RD_FMT_A4R4G4B4, RD_POOL_MANAGED, &t4444), RD_OK);
    for (auto [tex, value] : {std::pair{t565, uint16_t(0xF81F)}, std::pair{t4444, uint16_t(0x8F80)}}) {
        sRenderLockedRect lr;
        ASSERT_EQ(tex->LockRect(0, lr, nullptr, 0), RD_OK);
        // Two texels of two bytes each, with no padding between rows.
        EXPECT_EQ(lr.pitch, 4);
        // The pitch counts bytes, so the row offset is added to a byte pointer before the cast to
        // 16-bit texels.
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(lr.bits) + i * lr.pitch)[j] = value;
        tex->UnlockRect(0);
    }
    t.Defaults(RD_TOP_SELECTARG1, RD_TOP_SELECTARG1);
    t.device->SetTexture(0, t565);
    t.Quad(0, 0, 2, 2, 0xFFFFFFFF);
    t.device->SetTexture(0, t4444);
    t.Quad(2, 0, 4, 2, 0xFFFFFFFF);
    const auto px = t.Read();
    EXPECT_EQ(At(px, 0, 0), rtArgb(255, 255, 0, 255));
    // A four-bit channel n expands to n * 17: 15 gives 255, 8 gives 136 and 0 stays 0.
    EXPECT_EQ(At(px, 2, 0), rtArgb(255, 255, 136, 0));   // no blending: the back buffer keeps no alpha
    t565->Release();
    t4444->Release();
}

TEST_F(GLDeviceTest, ChangedTexelsReachTheNextDrawThroughTheDirtyRectangle)
{
    IRenderTexture* tex = t.Texture(RD_FMT_A8R8G8B8, 2, 2, {kRed, kRed, kRed, kRed});
    t.Defaults(RD_TOP_SELECTARG1, RD_TOP_SELECTARG1);
    t.device->SetTexture(0, tex);
    t.Quad(0, 0, 2, 2, 0xFFFFFFFF);
    // Right and bottom are exclusive, so this rectangle holds the single texel (1, 1).
    sRenderRect one{1, 1, 2, 2};
    sRenderLockedRect lr;
    ASSERT_EQ(tex->LockRect(0, lr, &one, 0), RD_OK);
    *static_cast<uint32_t*>(lr.bits) = kGreen;           // bits point at texel (1, 1)
    tex->UnlockRect(0);
    // The second quad starts at x = 2, so its pixel (3, 1) shows the changed texel and (2, 0) an
    // untouched one. Both draws happen before the one read-back, so the upload must not alter what
    // the first quad already drew.
    t.Quad(2, 0, 4, 2, 0xFFFFFFFF);
    const auto px = t.Read();
    EXPECT_EQ(At(px, 1, 1), kRed) << "the first draw saw the old texels";
    EXPECT_EQ(At(px, 2, 0), kRed);
    EXPECT_EQ(At(px, 3, 1), kGreen);
    tex->Release();
}

// Vertices and indices written by several small locks reach the draw that reads them, and a
// range written again after a draw reaches the next one.
TEST_F(GLDeviceTest, BufferWritesReachTheNextDrawThatReadsThem)
{
    // Corners come in strip order: top left, top right, bottom left, bottom right. The same four
    // vertices serve the indexed triangle list and the later strip.
    auto quad = [](float x0, float x1, uint32_t argb) {
        return std::vector<sTestVertex>{{x0, 0, 0, argb, 0, 0, 0, 0, 0}, {x1, 0, 0, argb, 0, 0, 0, 0, 0},
                                        {x0, 8, 0, argb, 0, 0, 0, 0, 0}, {x1, 8, 0, argb, 0, 0, 0, 0, 0}};
    };
    auto write = [&](uint32_t first, const std::vector<sTestVertex>& v, uint32_t flags) {
        void* data = nullptr;
        // One vertex is 36 bytes, nine values of four bytes, so first = 4 locks bytes 144 to 287.
        // ASSERT_EQ returns from the lambda only: a failed lock skips the copy, but the test
        // itself goes on.
        ASSERT_EQ(t.vb->Lock(first * 36, uint32_t(v.size() * 36), &data, flags), RD_OK);
        std::memcpy(data, v.data(), v.size() * 36);
        t.vb->Unlock();
    };
    IRenderIndexBuffer* ib = nullptr;
    ASSERT_EQ(t.device->CreateIndexBuffer(24, RD_USAGE_WRITEONLY, RD_FMT_INDEX16, RD_POOL_DEFAULT, &ib), RD_OK);
    void* data = nullptr;
    ASSERT_EQ(ib->Lock(0, 0, &data, 0), RD_OK);
    // Two triangles per quad share the diagonal between its second and third corners; the second
    // quad repeats the pattern with 4 added. Twelve 16-bit indices fill the 24 bytes exactly.
    const uint16_t indices[12] = {0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7};
    std::memcpy(data, indices, sizeof indices);
    ib->Unlock();

    t.Defaults(RD_TOP_SELECTARG2, RD_TOP_SELECTARG2);
    write(0, quad(0, 4, kRed), RD_LOCK_DISCARD);
    // Written by a separate lock that promises not to touch vertices in use, so the red quad in
    // vertices 0 to 3 must survive. The draw below reads both ranges at once.
    write(4, quad(4, 8, kGreen), RD_LOCK_NOOVERWRITE);
    t.device->SetFVF(kTestFvf);
    t.device->SetStreamSource(0, t.vb, 0, 36);
    t.device->SetIndices(ib);
    ASSERT_EQ(t.device->DrawIndexedPrimitive(RD_PT_TRIANGLELIST, 0, 0, 8, 0, 4), RD_OK);
    auto px = t.Read();
    EXPECT_EQ(At(px, 1, 1), kRed);
    EXPECT_EQ(At(px, 6, 6), kGreen);

    write(4, quad(4, 8, kBlue), RD_LOCK_NOOVERWRITE);
    // Draws without indices, starting at vertex 4, so only the right half is painted again; the
    // left half must still show red from the earlier draw.
    ASSERT_EQ(t.device->DrawPrimitive(RD_PT_TRIANGLESTRIP, 4, 2), RD_OK);
    px = t.Read();
    EXPECT_EQ(At(px, 1, 1), kRed);
    EXPECT_EQ(At(px, 6, 6), kBlue);
    t.device->SetIndices(nullptr);
    ib->Release();
}

// Stage operations, colour and alpha apart, drawn into an A8R8G8B8 target to read alpha too.
struct sCombineCase {
    // Used as the test's name suffix, so it must be unique and made of letters, digits or
    // underscores, as GoogleTest requires.
    const char* name;
    // RD_TOP_DISABLE in stage1ColorOp means the test leaves stage 1 as Defaults set it.
    uint32_t colorOp, alphaOp, stage1ColorOp;
    uint32_t texel, diffuse, specular;
    bool     specularOn;
    uint32_t expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// sCombineCase.
void PrintTo(const sCombineCase& c, std::ostream* os) { *os << c.name; }

class GLCombinerTest : public GLDeviceTest, public ::testing::WithParamInterface<sCombineCase> {};

TEST_P(GLCombinerTest, StageResultIsExact)
{
    const sCombineCase& c = GetParam();
    IRenderTexture* target = nullptr;
    ASSERT_EQ(t.device->CreateTexture(4, 4, 1, RD_USAGE_RENDERTARGET, RD_FMT_A8R8G8B8, RD_POOL_DEFAULT, &target), RD_OK);
    IRenderSurface* surface = nullptr;
    target->GetSurfaceLevel(0, &surface);
    ASSERT_EQ(t.device->SetRenderTarget(0, surface), RD_OK);
    ASSERT_EQ(t.device->SetDepthStencilSurface(nullptr), RD_OK);
    // All four texels are equal, so the result does not depend on where or how the texture is
    // sampled.
    IRenderTexture* tex = t.Texture(RD_FMT_A8R8G8B8, 2, 2, {c.texel, c.texel, c.texel, c.texel});
    t.Defaults(c.colorOp, c.alphaOp);
    t.device->SetTexture(0, tex);
    if (c.stage1ColorOp != RD_TOP_DISABLE) {
        // Stage 1 combines the result of stage 0 with the same texture. Its alpha is always
        // modulated, whatever colour operation the case names.
        t.device->SetTexture(1, tex);
        t.device->SetTextureStageState(1, RD_TSS_COLOROP, c.stage1ColorOp);
        t.device->SetTextureStageState(1, RD_TSS_COLORARG1, RD_TA_CURRENT);
        t.device->SetTextureStageState(1, RD_TSS_COLORARG2, RD_TA_TEXTURE);
        t.device->SetTextureStageState(1, RD_TSS_ALPHAOP, RD_TOP_MODULATE);
        t.device->SetTextureStageState(1, RD_TSS_ALPHAARG1, RD_TA_CURRENT);
        t.device->SetTextureStageState(1, RD_TSS_ALPHAARG2, RD_TA_TEXTURE);
    }
    t.device->SetRenderState(RD_RS_SPECULARENABLE, c.specularOn);
    ASSERT_EQ(t.Quad(0, 0, 4, 4, c.diffuse, c.specular), RD_OK);
    // Index 5 is pixel (1, 1) of the 4-wide target. The second read runs only when the comparison
    // fails.
    EXPECT_EQ(t.Read(surface)[5], c.expected) << std::hex << t.Read(surface)[5];
    surface->Release();
    target->Release();
    tex->Release();
}

// Modulating the two gives a * b / 255 per channel: alpha 255 * 128 / 255 = 128, red the same,
// green 128 * 255 / 255 = 128, and blue 0.
const uint32_t kT = rtArgb(255, 255, 128, 0), kD = rtArgb(128, 128, 255, 255);
// Sums are held at 255: AddSaturates has green 200 + 100, and the specular case blue 250 + 10.
// Specular leaves alpha at 128 although its own alpha is 255. SecondStageModulatesCurrent selects
// the diffuse colour first and multiplies by the texel in stage 1, so it must equal the plain
// Modulate case.
INSTANTIATE_TEST_SUITE_P(
    Ops, GLCombinerTest,
    ::testing::Values(
        sCombineCase{"SelectTexture", RD_TOP_SELECTARG1, RD_TOP_SELECTARG1, RD_TOP_DISABLE, kT, kD, 0, false, kT},
        sCombineCase{"SelectDiffuse", RD_TOP_SELECTARG2, RD_TOP_SELECTARG2, RD_TOP_DISABLE, kT, kD, 0, false, kD},
        sCombineCase{"Modulate", RD_TOP_MODULATE, RD_TOP_MODULATE, RD_TOP_DISABLE, kT, kD, 0, false,
                     rtArgb(128, 128, 128, 0)},
        sCombineCase{"ColourFromTextureAlphaFromDiffuse", RD_TOP_SELECTARG1, RD_TOP_SELECTARG2, RD_TOP_DISABLE, kT, kD,
                     0, false, rtArgb(128, 255, 128, 0)},
        sCombineCase{"AddSaturates", RD_TOP_ADD, RD_TOP_SELECTARG1, RD_TOP_DISABLE, rtArgb(255, 100, 200, 0),
                     rtArgb(255, 100, 100, 50), 0, false, rtArgb(255, 200, 255, 50)},
        sCombineCase{"DisabledStageGivesDiffuse", RD_TOP_DISABLE, RD_TOP_DISABLE, RD_TOP_DISABLE, kT, kD, 0, false, kD},
        sCombineCase{"AlphaDisabledKeepsDiffuseAlpha", RD_TOP_SELECTARG1, RD_TOP_DISABLE, RD_TOP_DISABLE, kT, kD, 0,
                     false, rtArgb(128, 255, 128, 0)},
        sCombineCase{"SpecularAddedToColourOnly", RD_TOP_SELECTARG2, RD_TOP_SELECTARG2, RD_TOP_DISABLE, kT,
                     rtArgb(128, 100, 0, 250), rtArgb(255, 100, 50, 10), true, rtArgb(128, 200, 50, 255)},
        sCombineCase{"SpecularOffIgnored", RD_TOP_SELECTARG2, RD_TOP_SELECTARG2, RD_TOP_DISABLE, kT,
                     rtArgb(128, 100, 0, 250), rtArgb(255, 100, 50, 10), false, rtArgb(128, 100, 0, 250)},
        sCombineCase{"SecondStageModulatesCurrent", RD_TOP_SELECTARG2, RD_TOP_SELECTARG2, RD_TOP_MODULATE, kT, kD, 0,
                     false, rtArgb(128, 128, 128, 0)}),
    [](const ::testing::TestParamInfo<sCombineCase>& info) { return info.param.name; });

} // namespace
