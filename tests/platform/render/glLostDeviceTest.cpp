// The simulated lost device on the gl backend: lost, then resettable; Reset only after every
// default-pool object is released; drawing works again afterwards.
#include "glFixture.h"

namespace {

// Walks one device through loss and recovery, then resets a working one. After
// SimulateDeviceLost(2) two status queries report the device lost, and only the third reports it
// ready for Reset. Reset then still fails until the render-target texture, its surface and the
// fixture's vertex buffer are released. Both tests drop that buffer before the Reset that must
// succeed, and the first creates it again before drawing.
TEST_F(GLDeviceTest, LostDeviceIsResetAfterDefaultPoolObjectsAreReleased)
{
    IRenderDevice* d = t.device;
    IRenderTexture* managed = t.Texture(RD_FMT_A8R8G8B8, 2, 2, {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000});
    IRenderTexture* rt = nullptr;
    ASSERT_EQ(d->CreateTexture(4, 4, 1, RD_USAGE_RENDERTARGET, RD_FMT_A8R8G8B8, RD_POOL_DEFAULT, &rt), RD_OK);

    d->SimulateDeviceLost(2);
    EXPECT_EQ(d->TestCooperativeLevel(), RD_ERR_DEVICELOST);
    EXPECT_EQ(d->TestCooperativeLevel(), RD_ERR_DEVICELOST);
    sRenderPresentParams p{};
    p.backBufferWidth = 8;
    p.backBufferHeight = 8;
    p.windowed = true;
    p.enableAutoDepthStencil = true;
    p.autoDepthStencilFormat = RD_FMT_D16;
    EXPECT_EQ(d->Reset(p), RD_ERR_DEVICELOST) << "not resettable yet";
    EXPECT_EQ(d->TestCooperativeLevel(), RD_ERR_DEVICENOTRESET);
    EXPECT_EQ(d->TestCooperativeLevel(), RD_ERR_DEVICENOTRESET);

    // Default-pool objects are dead meanwhile; managed ones live on.
    void* data = nullptr;
    EXPECT_EQ(t.vb->Lock(0, 0, &data, RD_LOCK_DISCARD), RD_ERR_DEVICELOST);
    IRenderSurface* rtSurface = nullptr;
    rt->GetSurfaceLevel(0, &rtSurface);
    EXPECT_EQ(d->SetRenderTarget(0, rtSurface), RD_ERR_INVALIDCALL);
    EXPECT_EQ(d->Present(), RD_ERR_DEVICELOST);
    EXPECT_EQ(d->Clear(RD_CLEAR_TARGET, 0, 1.0f, 0), RD_OK) << "calls go on, drawing nothing";
    IRenderVertexBuffer* fresh = nullptr;
    EXPECT_EQ(d->CreateVertexBuffer(64, RD_USAGE_DYNAMIC, kTestFvf, RD_POOL_DEFAULT, &fresh), RD_ERR_DEVICELOST);
    sRenderLockedRect lr;
    EXPECT_EQ(managed->LockRect(0, lr, nullptr, RD_LOCK_READONLY), RD_OK);
    managed->UnlockRect(0);

    EXPECT_EQ(d->Reset(p), RD_ERR_INVALIDCALL) << "default-pool objects are still held";
    rtSurface->Release();
    rt->Release();
    t.vb->Release();
    // Cleared so that t does not keep a released buffer while Reset runs; the recreated one is
    // stored in the same place.
    t.vb = nullptr;
    ASSERT_EQ(d->Reset(p), RD_OK);
    EXPECT_EQ(d->TestCooperativeLevel(), RD_OK);

    // Recreated objects draw again, and the managed texture kept its texels.
    ASSERT_EQ(d->CreateVertexBuffer(256 * sizeof(sTestVertex), RD_USAGE_DYNAMIC, kTestFvf, RD_POOL_DEFAULT, &t.vb),
              RD_OK);
    ASSERT_EQ(d->BeginScene(), RD_OK);
    t.Defaults(RD_TOP_SELECTARG1, RD_TOP_SELECTARG1);
    d->SetTexture(0, managed);
    ASSERT_EQ(t.Quad(0, 0, 8, 8, 0xFFFFFFFF), RD_OK);
    // Index 9 is pixel (1, 1) of the 8-wide back buffer.
    EXPECT_EQ(t.Read()[9], 0xFFFF0000u);
    managed->Release();
}

// The device is not lost here: Reset is called on a working one and changes the back buffer from 8
// x 8 to 16 x 4.
TEST_F(GLDeviceTest, ResetRestoresDefaultStatesAndAWholeTargetViewport)
{
    IRenderDevice* d = t.device;
    d->SetRenderState(RD_RS_ALPHABLENDENABLE, 1);
    // Differs from the whole new target in position and size, so a viewport that outlived Reset
    // would fail the checks below.
    d->SetViewport(sRenderViewport{1, 1, 2, 2, 0.0f, 1.0f});
    t.vb->Release();
    t.vb = nullptr;
    sRenderPresentParams p{};
    p.backBufferWidth = 16;
    p.backBufferHeight = 4;
    p.windowed = true;
    ASSERT_EQ(d->Reset(p), RD_OK);
    // Starts at the value set before Reset, so a getter that wrote nothing would fail the check.
    uint32_t blend = 1;
    d->GetRenderState(RD_RS_ALPHABLENDENABLE, blend);
    EXPECT_EQ(blend, 0u);
    sRenderViewport v;
    d->GetViewport(v);
    EXPECT_EQ(v.width, 16u);
    EXPECT_EQ(v.height, 4u);
    IRenderSurface* none = nullptr;
    EXPECT_EQ(d->GetDepthStencilSurface(&none), RD_ERR_NOTFOUND) << "no automatic depth surface asked for";
    EXPECT_EQ(t.Read().size(), 64u);
}

} // namespace
