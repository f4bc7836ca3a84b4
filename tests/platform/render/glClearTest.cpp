// The colour clear put off under opaque rectangles: every pixel ends as if it had been cleared
// first, whether the rectangles cover the whole target, part of it, or have edges on pixel
// centres, and whether a see-through draw or the read-back comes next; likewise under rectangles
// added over a black clear.
#include "glFixture.h"
#include <algorithm>
#include <array>

namespace {

struct sClearRect {
    float    x0, y0, x1, y1;
    uint32_t argb;
};

struct sClearCase {
    const char*             name;
    std::vector<sClearRect> rects;
};

// The test projection puts pixel centres at .5: whole-number edges lie between them.
const sClearCase kClearCases[] = {
    {"halves cover the target", {{0.0f, 0.0f, 4.0f, 8.0f, kBlue}, {4.0f, 0.0f, 8.0f, 8.0f, kGreen}}},
    {"one inner rectangle", {{2.0f, 2.0f, 5.0f, 4.0f, kBlue}}},
    {"edges on pixel centres", {{0.5f, 0.0f, 4.5f, 8.0f, kBlue}}},
    {"overlapping, past the target", {{-3.0f, -3.0f, 21.0f, 3.0f, kGreen}, {0.0f, 2.0f, 4.0f, 10.0f, kBlue}}},
};

class GLClearTest : public GLDeviceTest, public ::testing::WithParamInterface<sClearCase> {};

// The colour a pixel gets from the see-through white quad over each opaque colour, as drawn
// right after a clear.
uint32_t glClearTestVeiled(cTestDevice& t, uint32_t under)
{
    t.device->Clear(RD_CLEAR_TARGET, under, 1.0f, 0);
    t.Blend(0x65);
    t.Quad(0, 0, 8, 8, rtArgb(128, 255, 255, 255));
    return t.Read()[0];
}

TEST_P(GLClearTest, PixelsEndAsIfClearedFirst)
{
    t.Defaults(RD_TOP_SELECTARG2, RD_TOP_SELECTARG2);
    for (bool veil : {false, true}) {
        std::array<uint32_t, 64> expected;
        expected.fill(kRed);
        t.device->Clear(RD_CLEAR_TARGET, kRed, 1.0f, 0);
        bool blend = false;
        for (const sClearRect& r : GetParam().rects) {
            t.Blend(blend ? 0x65 : 0);                      // off, then the normal blend of opaque vertices
            blend = !blend;
            ASSERT_EQ(t.Quad(r.x0, r.y0, r.x1, r.y1, r.argb), RD_OK);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    if (x + 0.5f >= r.x0 && x + 0.5f < r.x1 && y + 0.5f >= r.y0 && y + 0.5f < r.y1)
                        expected[y * 8 + x] = r.argb;
        }
        if (veil) {
            t.Blend(0x65);
            t.Quad(0, 0, 8, 8, rtArgb(128, 255, 255, 255));
        }
        const auto px = t.Read();
        if (veil) {
            const uint32_t red = glClearTestVeiled(t, kRed), blue = glClearTestVeiled(t, kBlue);
            const uint32_t green = glClearTestVeiled(t, kGreen);
            for (uint32_t& e : expected) e = e == kRed ? red : e == kBlue ? blue : green;
        }
        for (int i = 0; i < 64; ++i)
            EXPECT_EQ(px[i], expected[i]) << GetParam().name << (veil ? ", veiled" : "") << " at " << i % 8 << ","
                                          << i / 8;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GLClearTest, ::testing::ValuesIn(kClearCases));

// A square A8R8G8B8 render target for a test's scope; the device draws on the
// back buffer again when it ends.
struct sAlphaTarget {
    IRenderDevice*  device;
    IRenderTexture* texture = nullptr;
    IRenderSurface* surface = nullptr;
    IRenderSurface* back = nullptr;

    sAlphaTarget(IRenderDevice* d, uint32_t size) : device(d)
    {
        if (d->CreateTexture(size, size, 1, RD_USAGE_RENDERTARGET, RD_FMT_A8R8G8B8, RD_POOL_DEFAULT, &texture) != RD_OK)
            return;
        d->GetRenderTarget(0, &back);
        texture->GetSurfaceLevel(0, &surface);
    }
    bool Set() { return surface && device->SetRenderTarget(0, surface) == RD_OK; }
    ~sAlphaTarget()
    {
        if (back) device->SetRenderTarget(0, back);
        for (IRenderResource* r : {static_cast<IRenderResource*>(surface), static_cast<IRenderResource*>(texture),
                                   static_cast<IRenderResource*>(back)})
            if (r) r->Release();
    }
};

// Added draws (source plus target) over a put-off black clear, which the device may draw
// without blending: every pixel ends as if the clear had been done first and the draws blended.
struct sAddedDraw {
    float    x0, y0, x1, y1;
    uint32_t blend, argb;       // blend byte as cTestDevice::Blend takes it; 0 draws opaque
};

struct sAddedCase {
    const char*             name;
    uint32_t                clear;
    std::vector<sAddedDraw> draws;
    uint32_t                clearWidth = 8;    // the viewport's width at the clear: its area
};

const sAddedCase kAddedCases[] = {
    {"added over black", kBlack, {{2, 2, 6, 6, 0x22, rtArgb(255, 100, 50, 0)}}},
    {"added twice, overlapping",
     kBlack,
     {{1, 1, 5, 5, 0x25, rtArgb(255, 100, 100, 100)}, {3, 3, 7, 7, 0x25, rtArgb(255, 100, 100, 100)}}},
    {"added onto an opaque draw", kBlack, {{0, 0, 4, 8, 0, kGreen}, {2, 0, 6, 8, 0x22, kRed}}},
    {"added over grey", rtArgb(255, 40, 40, 40), {{2, 2, 6, 6, 0x22, rtArgb(255, 100, 0, 0)}}},
    {"see-through, over opaque black", kBlack, {{2, 2, 6, 6, 0x22, rtArgb(128, 100, 0, 0)}}},
    {"see-through, over black of alpha 0", rtArgb(0, 0, 0, 0), {{2, 2, 6, 6, 0x22, rtArgb(128, 100, 0, 0)}}},
    {"past the target", kBlack, {{-3, -3, 11, 4, 0x22, rtArgb(255, 0, 0, 200)}}},
    {"past the cleared area", kBlack, {{2, 2, 6, 6, 0x22, rtArgb(255, 100, 0, 0)}}, 4},
};

// Each channel added and held at 255; the draws' source factor is one (alpha 255 for 0x25).
uint32_t glClearTestAdded(uint32_t under, uint32_t over)
{
    uint32_t sum = 0;
    for (int shift = 0; shift < 32; shift += 8)
        sum |= std::min(255u, ((under >> shift) & 255) + ((over >> shift) & 255)) << shift;
    return sum;
}

class GLAddedOverClearTest : public GLDeviceTest, public ::testing::WithParamInterface<sAddedCase> {};

TEST_P(GLAddedOverClearTest, PixelsEndAsIfClearedFirst)
{
    sAlphaTarget target(t.device, 8);
    ASSERT_TRUE(target.Set());
    t.Defaults(RD_TOP_SELECTARG2, RD_TOP_SELECTARG2);
    t.Blend(0);
    t.Quad(0, 0, 8, 8, kWhite);                               // what the clear must hide
    const uint32_t clearWidth = GetParam().clearWidth;
    t.device->SetViewport(sRenderViewport{0, 0, clearWidth, 8, 0.0f, 1.0f});
    t.device->Clear(RD_CLEAR_TARGET, GetParam().clear, 1.0f, 0);
    t.device->SetViewport(sRenderViewport{0, 0, 8, 8, 0.0f, 1.0f});
    std::array<uint32_t, 64> expected;
    for (size_t i = 0; i < expected.size(); ++i) expected[i] = i % 8 < clearWidth ? GetParam().clear : kWhite;
    for (const sAddedDraw& d : GetParam().draws) {
        t.Blend(d.blend);
        ASSERT_EQ(t.Quad(d.x0, d.y0, d.x1, d.y1, d.argb), RD_OK);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                if (x + 0.5f >= d.x0 && x + 0.5f < d.x1 && y + 0.5f >= d.y0 && y + 0.5f < d.y1) {
                    uint32_t& e = expected[size_t(y * 8 + x)];
                    e = d.blend ? glClearTestAdded(e, d.argb) : d.argb;
                }
    }
    const auto px = t.Read(target.surface);
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(px[size_t(i)], expected[size_t(i)]) << GetParam().name << " at " << i % 8 << "," << i / 8;
}

INSTANTIATE_TEST_SUITE_P(Cases, GLAddedOverClearTest, ::testing::ValuesIn(kAddedCases));

// A clear put off on one target is done before drawing on another that samples it.
TEST_F(GLDeviceTest, PutOffClearReachesATargetSampledElsewhere)
{
    sAlphaTarget target(t.device, 4);
    ASSERT_TRUE(target.Set());
    t.device->Clear(RD_CLEAR_TARGET, kGreen, 1.0f, 0);
    t.Defaults(RD_TOP_SELECTARG2, RD_TOP_SELECTARG2);
    t.Quad(0, 0, 2, 1, kRed);                                 // opaque: the clear stays put off
    ASSERT_EQ(t.device->SetRenderTarget(0, target.back), RD_OK);
    t.device->Clear(RD_CLEAR_TARGET, kBlack, 1.0f, 0);
    t.Defaults(RD_TOP_SELECTARG1, RD_TOP_SELECTARG1);
    t.device->SetTexture(0, target.texture);
    t.Quad(0, 0, 4, 4, 0xFFFFFFFF);
    const auto px = t.Read();
    EXPECT_EQ(At(px, 0, 0), kRed);
    EXPECT_EQ(At(px, 1, 0), kRed);
    EXPECT_EQ(At(px, 2, 0), kGreen);
    EXPECT_EQ(At(px, 0, 1), kGreen);
    EXPECT_EQ(At(px, 5, 5), kBlack);
    t.device->SetTexture(0, nullptr);
}

} // namespace
