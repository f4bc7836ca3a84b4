// Viewport clipping, Clear within the viewport, render-target textures and depth surfaces.
#include "glFixture.h"

namespace {

// In clip space the quad runs from about -3.1 to 2.9 on both axes, well past the -1 to 1 that
// fills the viewport. Without clipping it would colour pixels on every side of the 4 x 2 area.
TEST_F(GLDeviceTest, DrawingStaysInsideTheViewport)
{
    t.Defaults(RD_TOP_SELECTARG2, RD_TOP_SELECTARG2);
    t.device->SetTransform(RD_TS_PROJECTION, rtPixelProjection(8, 8));   // projection of the whole target
    const sRenderViewport v{2, 3, 4, 2, 0.0f, 1.0f};
    ASSERT_EQ(t.device->SetViewport(v), RD_OK);
    // The quad is larger than the viewport: the projection maps 8 x 8 units onto it.
    t.Quad(-8, -8, 16, 16, kRed);
    const auto px = t.Read();
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x) {
            // Left 2 plus width 4 gives columns 2 to 5, top 3 plus height 2 gives rows 3 and 4;
            // the right and bottom ends are exclusive.
            const bool inside = x >= 2 && x < 6 && y >= 3 && y < 5;
            EXPECT_EQ(At(px, x, y), inside ? kRed : kBlack) << x << "," << y;
        }
}

TEST_F(GLDeviceTest, ViewportMapsGameUnitsOntoItsPixels)
{
    // A 4 x 2 viewport at (2, 3) with a 2 x 1 unit projection: each unit covers 2 x 2 pixels.
    ASSERT_EQ(t.device->SetViewport(sRenderViewport{2, 3, 4, 2, 0.0f, 1.0f}), RD_OK);
    // Defaults also sets a projection, made from the current viewport, so the test's own matrix
    // has to be set after it or it would be overwritten.
    t.Defaults(RD_TOP_SELECTARG2, RD_TOP_SELECTARG2);
    // Clip x is x - 1 and clip y is 1 - 2y, so the unit square from (1, 0) to (2, 1) becomes clip
    // x 0 to 1 over the full height. That is the right half of the viewport: columns 4 and 5, rows
    // 3 and 4.
    sRenderMatrix ortho{};
    ortho.m[0][0] = 1.0f;               // 2 units wide
    ortho.m[1][1] = -2.0f;              // 1 unit high
    ortho.m[2][2] = 1.0f;
    ortho.m[3][0] = -1.0f;
    ortho.m[3][1] = 1.0f;
    ortho.m[3][3] = 1.0f;
    t.device->SetTransform(RD_TS_PROJECTION, ortho);
    t.Quad(1, 0, 2, 1, kRed);           // the right unit
    const auto px = t.Read();
    EXPECT_EQ(At(px, 3, 3), kBlack);
    EXPECT_EQ(At(px, 4, 3), kRed);
    EXPECT_EQ(At(px, 5, 4), kRed);
    EXPECT_EQ(At(px, 6, 4), kBlack);
}

// The viewport spans columns -2 to 9 and rows 6 to 9, so only rows 6 and 7 of the 8 x 8 target are
// left. Both calls must succeed, and the part outside is dropped without moving the rest.
TEST_F(GLDeviceTest, ViewportReachingPastTheTargetIsClipped)
{
    ASSERT_EQ(t.device->SetViewport(sRenderViewport{-2, 6, 12, 4, 0.0f, 1.0f}), RD_OK);
    ASSERT_EQ(t.device->Clear(RD_CLEAR_TARGET, kGreen, 1.0f, 0), RD_OK);
    const auto px = t.Read();
    EXPECT_EQ(At(px, 0, 5), kBlack);
    EXPECT_EQ(At(px, 0, 6), kGreen);
    EXPECT_EQ(At(px, 7, 7), kGreen);
}

// Colour and depth are cleared in one call, but only the colour is read back: columns 1 to 3 of
// rows 2 and 3.
TEST_F(GLDeviceTest, ClearCoversOnlyTheViewport)
{
    ASSERT_EQ(t.device->SetViewport(sRenderViewport{1, 2, 3, 2, 0.0f, 1.0f}), RD_OK);
    ASSERT_EQ(t.device->Clear(RD_CLEAR_TARGET | RD_CLEAR_ZBUFFER, kRed, 1.0f, 0), RD_OK);
    const auto px = t.Read();
    for (uint32_t y = 0; y < 8; ++y)
        for (uint32_t x = 0; x < 8; ++x) {
            const bool inside = x >= 1 && x < 4 && y >= 2 && y < 4;
            EXPECT_EQ(At(px, x, y), inside ? kRed : kBlack) << x << "," << y;
        }
}

// Draws into a 4 x 4 texture, then samples it onto the back buffer. The picture is red only in the
// left half of its top row, so a copy turned upside down or mirrored would put red in the wrong
// place.
TEST_F(GLDeviceTest, RenderTargetIsDrawnThenSampledTopRowFirst)
{
    IRenderTexture* rt = nullptr;
    IRenderSurface* depth = nullptr;
    ASSERT_EQ(t.device->CreateTexture(4, 4, 1, RD_USAGE_RENDERTARGET, RD_FMT_A8R8G8B8, RD_POOL_DEFAULT, &rt), RD_OK);
    ASSERT_EQ(t.device->CreateDepthStencilSurface(4, 4, RD_FMT_D16, 0, 0, true, &depth), RD_OK);
    // The device's own target and depth surface are fetched before they are replaced, so that both
    // can be set again for the second half of the test.
    IRenderSurface* back = nullptr;
    IRenderSurface* backDepth = nullptr;
    t.device->GetRenderTarget(0, &back);
    t.device->GetDepthStencilSurface(&backDepth);
    IRenderSurface* surface = nullptr;
    rt->GetSurfaceLevel(0, &surface);
    ASSERT_EQ(t.device->SetRenderTarget(0, surface), RD_OK);
    ASSERT_EQ(t.device->SetDepthStencilSurface(depth), RD_OK);
    sRenderViewport v;
    t.device->GetViewport(v);
    EXPECT_EQ(v.width, 4u) << "the viewport follows the new target";
    t.device->Clear(RD_CLEAR_TARGET | RD_CLEAR_ZBUFFER, kGreen, 1.0f, 0);
    // Called after SetRenderTarget because the projection is built from the viewport, which is now
    // 4 x 4; with the 8 x 8 one the quad would cover half the intended size.
    t.Defaults(RD_TOP_SELECTARG2, RD_TOP_SELECTARG2);
    t.Quad(0, 0, 2, 1, kRed);                                  // top-left 2 x 1 in the target
    const auto direct = t.Read(surface);
    EXPECT_EQ(direct[0], kRed);
    EXPECT_EQ(direct[2], kGreen);
    // Pixel 4 is the first of the second row, as Read packs rows of four without gaps.
    EXPECT_EQ(direct[4], kGreen);

    ASSERT_EQ(t.device->SetRenderTarget(0, back), RD_OK);
    ASSERT_EQ(t.device->SetDepthStencilSurface(backDepth), RD_OK);
    // Sets the operations to take the texture and rebuilds the projection for the back buffer's
    // viewport; the one from the 4 x 4 target would double the size of the quad.
    t.Defaults(RD_TOP_SELECTARG1, RD_TOP_SELECTARG1);
    t.device->SetTexture(0, rt);
    // Four units across a four-texel texture give one texel to a pixel, and with point filtering
    // the colours arrive unmixed and can be compared exactly.
    t.Quad(0, 0, 4, 4, 0xFFFFFFFF);
    const auto px = t.Read();
    EXPECT_EQ(At(px, 0, 0), kRed);
    EXPECT_EQ(At(px, 1, 0), kRed);
    EXPECT_EQ(At(px, 2, 0), kGreen);
    EXPECT_EQ(At(px, 0, 1), kGreen);
    // The texture is unbound before the test drops its references, so the device is not left with
    // it on stage 0.
    t.device->SetTexture(0, nullptr);
    for (IRenderResource* r : {static_cast<IRenderResource*>(surface), static_cast<IRenderResource*>(rt),
                               static_cast<IRenderResource*>(depth), static_cast<IRenderResource*>(back),
                               static_cast<IRenderResource*>(backDepth)})
        r->Release();
}

TEST_F(GLDeviceTest, TargetsWithoutAlphaBlendAsIfAlphaWereOne)
{
    // Cleared with alpha 0 and drawn onto with (inverse destination alpha, one): an X8 target
    // reads destination alpha 1 and keeps its colour; an A8 target reads 0 and adds the source.
    for (uint32_t format : {RD_FMT_X8R8G8B8, RD_FMT_A8R8G8B8}) {
        IRenderTexture* rt = nullptr;
        ASSERT_EQ(t.device->CreateTexture(4, 4, 1, RD_USAGE_RENDERTARGET, format, RD_POOL_DEFAULT, &rt), RD_OK);
        IRenderSurface* surface = nullptr;
        rt->GetSurfaceLevel(0, &surface);
        ASSERT_EQ(t.device->SetRenderTarget(0, surface), RD_OK);
        t.device->SetDepthStencilSurface(nullptr);
        t.device->Clear(RD_CLEAR_TARGET, rtArgb(0, 10, 20, 30), 1.0f, 0);
        t.Defaults(RD_TOP_SELECTARG2, RD_TOP_SELECTARG2);
        // The source factor sits in the low four bits and the destination factor above them; <<
        // binds tighter than |, so no brackets are needed. Blend must follow Defaults, which turns
        // blending off.
        t.Blend(RD_BLEND_INVDESTALPHA | RD_BLEND_ONE << 4);
        t.Quad(0, 0, 4, 4, rtArgb(255, 100, 100, 100));
        // For red, X8 gives 100 * (1 - 1) + 10 = 10 and A8 gives 100 * (1 - 0) + 10 = 110. The
        // alpha read back is 255 in both cases, though the clear wrote 0.
        const uint32_t expected = format == RD_FMT_X8R8G8B8 ? rtArgb(255, 10, 20, 30) : rtArgb(255, 110, 120, 130);
        EXPECT_EQ(t.Read(surface)[0], expected) << "format " << format;
        surface->Release();
        rt->Release();
    }
}

TEST_F(GLDeviceTest, DepthTestUsesTheDepthSurface)
{
    t.device->Clear(RD_CLEAR_TARGET | RD_CLEAR_ZBUFFER, kBlack, 1.0f, 0);
    t.Defaults(RD_TOP_SELECTARG2, RD_TOP_SELECTARG2);
    // Depth testing is switched on only after Defaults, which switches it off.
    t.device->SetRenderState(RD_RS_ZENABLE, 1);
    t.device->SetRenderState(RD_RS_ZWRITEENABLE, 1);
    t.device->SetRenderState(RD_RS_ZFUNC, RD_CMP_LESS);
    // Quad fixes z at 0, so the vertices are written out here. The projection leaves z as it is:
    // 0.25 passes against the cleared 1.0 and is stored, then 0.5 fails against 0.25.
    auto quadAt = [&](float z, uint32_t colour) {
        return t.Draw(RD_PT_TRIANGLESTRIP, {{0, 0, z, colour, 0, 0, 0, 0, 0}, {8, 0, z, colour, 0, 0, 0, 0, 0},
                                            {0, 8, z, colour, 0, 0, 0, 0, 0}, {8, 8, z, colour, 0, 0, 0, 0, 0}}, 2);
    };
    quadAt(0.25f, kRed);
    quadAt(0.5f, kGreen);                                   // behind: hidden
    EXPECT_EQ(t.Read()[0], kRed);
}

TEST_F(GLDeviceTest, PresentShowsTheFrameAndKeepsDrawing)
{
    t.device->Clear(RD_CLEAR_TARGET, kRed, 1.0f, 0);
    // Present is called between scenes: the open scene is ended first, and a new one is begun
    // before the next draw.
    ASSERT_EQ(t.device->EndScene(), RD_OK);
    EXPECT_EQ(t.device->Present(), RD_OK);
    ASSERT_EQ(t.device->BeginScene(), RD_OK);
    t.Defaults(RD_TOP_SELECTARG2, RD_TOP_SELECTARG2);
    EXPECT_EQ(t.Quad(0, 0, 1, 1, kGreen), RD_OK);
    EXPECT_EQ(t.Read()[0], kGreen);
}

} // namespace
