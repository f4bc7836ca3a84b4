// Rules every backend shares (checked on the recorder): argument checks, reference counts,
// bindings that keep objects alive, render-target switches and the lost-device cycle.
#include "platform/render/recorder/rdRecorder.h"
#include <gtest/gtest.h>

namespace {

// Gives each test a device with a 64 x 32 back buffer, a 16-bit depth surface and a bound buffer
// of ten vertices, so a draw needs only BeginScene. The pointers own one reference each. A test
// that releases vb or device itself must set it to null, or TearDown would release it again.
class DeviceRules : public ::testing::Test {
protected:
    void SetUp() override
    {
        system = rdCreateRecorderSystem(&log);
        sRenderPresentParams p{};
        p.backBufferWidth = 64;
        p.backBufferHeight = 32;
        p.enableAutoDepthStencil = true;
        p.autoDepthStencilFormat = RD_FMT_D16;
        ASSERT_EQ(system->CreateDevice(0, p, &device), RD_OK);
        // 10 vertices of 36 bytes, 360 in all. The default pool matters to the reset test, where
        // this buffer is one of the objects that block the reset.
        device->CreateVertexBuffer(10 * 36, RD_USAGE_DYNAMIC, 0x2C2, RD_POOL_DEFAULT, &vb);
        device->SetFVF(0x2C2);
        device->SetStreamSource(0, vb, 0, 36);
    }
    void TearDown() override
    {
        if (vb) vb->Release();
        if (device) device->Release();
        // Released last, after the objects made through it. The log was passed by address and, as
        // a member, outlives this call.
        system->Release();
    }
    cRenderCallLog       log;
    IRenderSystem*       system = nullptr;
    IRenderDevice*       device = nullptr;
    IRenderVertexBuffer* vb = nullptr;
};

// Two errors are told apart: INVALIDCALL for a size, level count, or usage and pool that do not
// fit, and NOTAVAILABLE for a format not offered for that use. A render target fails in the
// managed pool despite a good format, and with A4R4G4B4 despite the right pool.
TEST_F(DeviceRules, TexturesAreCheckedAgainstSizeLevelsPoolAndFormat)
{
    struct {
        uint32_t w, h, levels, usage, format, pool;
        tRenderResult expected;
    } cases[] = {
        {256, 256, 1, 0, RD_FMT_A8R8G8B8, RD_POOL_MANAGED, RD_OK},
        {4096, 2, 1, 0, RD_FMT_X8R8G8B8, RD_POOL_MANAGED, RD_OK},
        {8192, 2, 1, 0, RD_FMT_A8R8G8B8, RD_POOL_MANAGED, RD_ERR_INVALIDCALL},     // above the maximum
        {0, 2, 1, 0, RD_FMT_A8R8G8B8, RD_POOL_MANAGED, RD_ERR_INVALIDCALL},
        {64, 64, 0, 0, RD_FMT_A8R8G8B8, RD_POOL_MANAGED, RD_ERR_INVALIDCALL},      // one level only
        {64, 64, 1, 0, RD_FMT_R8G8B8, RD_POOL_MANAGED, RD_ERR_NOTAVAILABLE},
        {64, 64, 1, RD_USAGE_RENDERTARGET, RD_FMT_A8R8G8B8, RD_POOL_MANAGED, RD_ERR_INVALIDCALL},
        {64, 64, 1, RD_USAGE_RENDERTARGET, RD_FMT_A4R4G4B4, RD_POOL_DEFAULT, RD_ERR_NOTAVAILABLE},
        {64, 64, 1, RD_USAGE_RENDERTARGET, RD_FMT_A8R8G8B8, RD_POOL_DEFAULT, RD_OK},
        {64, 64, 1, 0, RD_FMT_A8R8G8B8, RD_POOL_SYSTEMMEM, RD_ERR_INVALIDCALL},
    };
    for (const auto& c : cases) {
        // Starts as a non-null dummy so that a refused call has to clear it: the null check below
        // would fail if CreateTexture left it alone.
        IRenderTexture* t = reinterpret_cast<IRenderTexture*>(1);
        EXPECT_EQ(device->CreateTexture(c.w, c.h, c.levels, c.usage, c.format, c.pool, &t), c.expected)
            << c.w << "x" << c.h << " format " << c.format;
        EXPECT_EQ(t != nullptr, c.expected == RD_OK);
        if (t) t->Release();
    }
}

TEST_F(DeviceRules, DrawsAreRefusedOutsideTheBufferOrScene)
{
    EXPECT_EQ(device->DrawPrimitive(RD_PT_TRIANGLELIST, 0, 1), RD_ERR_INVALIDCALL) << "outside a scene";
    ASSERT_EQ(device->BeginScene(), RD_OK);
    EXPECT_EQ(device->BeginScene(), RD_ERR_INVALIDCALL) << "scenes do not nest";
    EXPECT_EQ(device->DrawPrimitive(RD_PT_TRIANGLELIST, 7, 1), RD_OK);       // vertices 7..9 of 10
    EXPECT_EQ(device->DrawPrimitive(RD_PT_TRIANGLELIST, 8, 1), RD_ERR_INVALIDCALL);
    // A strip of n triangles needs n + 2 vertices, so 9 would need 11 and only 10 exist. A line
    // strip needs n + 1, so 9 lines use exactly 10.
    EXPECT_EQ(device->DrawPrimitive(RD_PT_TRIANGLESTRIP, 0, 9), RD_ERR_INVALIDCALL);
    EXPECT_EQ(device->DrawPrimitive(RD_PT_LINESTRIP, 0, 9), RD_OK);
    EXPECT_EQ(device->DrawPrimitive(ePrimitiveType(6), 0, 1), RD_ERR_INVALIDCALL) << "fans are not offered";
    device->SetFVF(RD_FVF_XYZRHW | RD_FVF_DIFFUSE);
    EXPECT_EQ(device->DrawPrimitive(RD_PT_LINELIST, 0, 1), RD_ERR_INVALIDCALL) << "pre-transformed vertices";
    // The valid format returns first, so that the lock is the only reason left for the next
    // refusal.
    device->SetFVF(0x2C2);
    void* data = nullptr;
    vb->Lock(0, 0, &data, 0);
    EXPECT_EQ(device->DrawPrimitive(RD_PT_LINELIST, 0, 1), RD_ERR_INVALIDCALL) << "buffer still locked";
    vb->Unlock();
    // Two vertices 28 bytes apart lie well within the 360 bytes, so the refusal comes from the
    // stride and not from the buffer's end.
    device->SetStreamSource(0, vb, 0, 28);
    EXPECT_EQ(device->DrawPrimitive(RD_PT_LINELIST, 0, 1), RD_ERR_INVALIDCALL) << "stride below the vertex size";
}

TEST_F(DeviceRules, IndexedDrawsCheckEveryIndexAgainstTheBuffer)
{
    IRenderIndexBuffer* ib = nullptr;
    // The size is in bytes: 12 bytes hold six 16-bit indices.
    ASSERT_EQ(device->CreateIndexBuffer(12, 0, RD_FMT_INDEX16, RD_POOL_DEFAULT, &ib), RD_OK);
    uint16_t* idx = nullptr;
    ib->Lock(0, 0, reinterpret_cast<void**>(&idx), 0);
    // The largest index, 9, is the last of the ten vertices, so any positive base vertex pushes it
    // out.
    const uint16_t values[6] = {0, 1, 2, 2, 1, 9};
    std::copy(values, values + 6, idx);
    ib->Unlock();
    device->SetIndices(ib);
    device->BeginScene();
    EXPECT_EQ(device->DrawIndexedPrimitive(RD_PT_TRIANGLELIST, 0, 0, 10, 0, 2), RD_OK);
    // The second argument is added to each index before the check: 9 + 1 = 10 is out of range, and
    // below 0 + -1 is too.
    EXPECT_EQ(device->DrawIndexedPrimitive(RD_PT_TRIANGLELIST, 1, 0, 10, 0, 2), RD_ERR_INVALIDCALL) << "9 + 1 past the end";
    // Two triangles from index 3 on would read indices 3 to 8, but the buffer ends at 5.
    EXPECT_EQ(device->DrawIndexedPrimitive(RD_PT_TRIANGLELIST, 0, 0, 10, 3, 2), RD_ERR_INVALIDCALL) << "past the indices";
    EXPECT_EQ(device->DrawIndexedPrimitive(RD_PT_TRIANGLELIST, -1, 0, 10, 0, 1), RD_ERR_INVALIDCALL) << "index 0 - 1";
    // The device holds its own reference to a bound buffer, so giving up the test's reference does
    // not free it; SetIndices(nullptr) below does.
    ib->Release();                          // still bound: stays usable
    EXPECT_EQ(device->DrawIndexedPrimitive(RD_PT_TRIANGLELIST, 0, 0, 10, 0, 1), RD_OK);
    device->SetIndices(nullptr);
    EXPECT_EQ(device->DrawIndexedPrimitive(RD_PT_TRIANGLELIST, 0, 0, 10, 0, 1), RD_ERR_INVALIDCALL);
}

// A surface taken from a texture has no count of its own. Creation gives 1, GetSurfaceLevel 2 and
// AddRef 3; the two releases, one of them through the surface, lead back to 1, and the last one
// gives 0.
TEST_F(DeviceRules, ReferencesAreCountedAndSurfacesCountForTheirTexture)
{
    IRenderTexture* t = nullptr;
    ASSERT_EQ(device->CreateTexture(16, 16, 1, RD_USAGE_RENDERTARGET, RD_FMT_A8R8G8B8, RD_POOL_DEFAULT, &t), RD_OK);
    IRenderSurface* s = nullptr;
    ASSERT_EQ(t->GetSurfaceLevel(0, &s), RD_OK);
    EXPECT_EQ(t->AddRef(), 3u);
    EXPECT_EQ(t->Release(), 2u);
    EXPECT_EQ(s->Release(), 1u) << "the surface's reference was the texture's";
    sRenderSurfaceDesc d;
    ASSERT_EQ(t->GetLevelDesc(0, d), RD_OK);
    EXPECT_EQ(d.usage, uint32_t(RD_USAGE_RENDERTARGET));
    EXPECT_EQ(d.type, uint32_t(RD_RTYPE_SURFACE));
    EXPECT_EQ(t->Release(), 0u);
}

TEST_F(DeviceRules, RenderTargetSwitchResetsTheViewportAndKeepsTheTargetAlive)
{
    IRenderTexture* t = nullptr;
    device->CreateTexture(16, 8, 1, RD_USAGE_RENDERTARGET, RD_FMT_X8R8G8B8, RD_POOL_DEFAULT, &t);
    IRenderSurface* s = nullptr;
    t->GetSurfaceLevel(0, &s);
    IRenderSurface* back = nullptr;
    // Keeps a reference to the back buffer, which is needed at the end to switch back to it.
    device->GetRenderTarget(0, &back);
    // An unusual viewport, so that the full 16 x 8 found after the switch can only come from the
    // switch.
    device->SetViewport(sRenderViewport{1, 1, 2, 2, 0.0f, 1.0f});
    ASSERT_EQ(device->SetRenderTarget(0, s), RD_OK);
    sRenderViewport v;
    device->GetViewport(v);
    EXPECT_EQ(v.x, 0);
    EXPECT_EQ(v.width, 16u);
    EXPECT_EQ(v.height, 8u);
    s->Release();
    t->Release();                           // bound as target: lives on
    // Asking for the target again adds a reference, and its size of 16 shows that the texture is
    // still there although the test gave up both of its own.
    IRenderSurface* current = nullptr;
    ASSERT_EQ(device->GetRenderTarget(0, &current), RD_OK);
    sRenderSurfaceDesc d;
    current->GetDesc(d);
    EXPECT_EQ(d.width, 16u);
    current->Release();
    // A colour target cannot be unbound, only replaced, whereas the depth surface may be set to
    // null.
    EXPECT_EQ(device->SetRenderTarget(0, nullptr), RD_ERR_INVALIDCALL);
    IRenderSurface* depth = nullptr;
    device->GetDepthStencilSurface(&depth);
    EXPECT_EQ(device->SetRenderTarget(0, depth), RD_ERR_INVALIDCALL) << "a depth surface is no colour target";
    EXPECT_EQ(device->SetDepthStencilSurface(back), RD_ERR_INVALIDCALL);
    ASSERT_EQ(device->SetRenderTarget(0, back), RD_OK);   // frees the texture
    device->GetViewport(v);
    // Switching back resets the viewport again, now to the back buffer's width.
    EXPECT_EQ(v.width, 64u);
    depth->Release();
    back->Release();
}

TEST_F(DeviceRules, ClearNeedsADepthSurfaceForDepth)
{
    // Shows that clearing depth works with the automatic surface, so the refusal after its removal
    // is due to the missing surface.
    EXPECT_EQ(device->Clear(RD_CLEAR_TARGET | RD_CLEAR_ZBUFFER, 0, 1.0f, 0), RD_OK);
    EXPECT_EQ(device->Clear(RD_CLEAR_STENCIL, 0, 1.0f, 0), RD_ERR_INVALIDCALL) << "16-bit depth has no stencil";
    device->SetDepthStencilSurface(nullptr);
    EXPECT_EQ(device->Clear(RD_CLEAR_ZBUFFER, 0, 1.0f, 0), RD_ERR_INVALIDCALL);
    // Clearing nothing is an error too, not a call without effect.
    EXPECT_EQ(device->Clear(0, 0, 1.0f, 0), RD_ERR_INVALIDCALL);
}

// Walks through a lost device: the loss, what may still be bound meanwhile, and a reset that
// succeeds only once the test has let go of its depth surface, back buffer and vertex buffer. The
// managed texture is held throughout and does not block it.
TEST_F(DeviceRules, ResetWaitsForEveryHeldDefaultPoolObject)
{
    IRenderSurface* depth = nullptr;
    ASSERT_EQ(device->CreateDepthStencilSurface(16, 16, RD_FMT_D16, 0, 0, true, &depth), RD_OK);
    IRenderTexture* managed = nullptr;
    device->CreateTexture(4, 4, 1, 0, RD_FMT_A8R8G8B8, RD_POOL_MANAGED, &managed);
    IRenderSurface* back = nullptr;
    device->GetRenderTarget(0, &back);
    device->SimulateDeviceLost(0);
    EXPECT_EQ(device->TestCooperativeLevel(), RD_ERR_DEVICENOTRESET) << "no lost checks asked: resettable at once";
    EXPECT_EQ(device->SetDepthStencilSurface(depth), RD_ERR_INVALIDCALL);
    EXPECT_EQ(device->SetTexture(0, managed), RD_OK) << "managed textures are not lost";
    device->SetTexture(0, nullptr);
    // All zero: the size is left to the display, and no automatic depth surface is asked for,
    // which is why none is found after the reset.
    sRenderPresentParams p{};
    EXPECT_EQ(device->Reset(p), RD_ERR_INVALIDCALL);
    // The type is spelled out because the three pointers differ in type and share only this base.
    // Reset is tried before each release, so even the last object held alone must block it.
    for (IRenderResource* held : std::initializer_list<IRenderResource*>{depth, back, vb}) {
        EXPECT_EQ(device->Reset(p), RD_ERR_INVALIDCALL);
        held->Release();
    }
    // The loop released the fixture's reference; null keeps TearDown from doing it again.
    vb = nullptr;
    EXPECT_EQ(device->Reset(p), RD_OK) << "the stream still bound to the old buffer does not count";
    EXPECT_EQ(device->TestCooperativeLevel(), RD_OK);
    sRenderViewport v;
    device->GetViewport(v);
    EXPECT_EQ(v.width, 1024u) << "size 0 takes the display's";
    IRenderSurface* none = nullptr;
    EXPECT_EQ(device->GetDepthStencilSurface(&none), RD_ERR_NOTFOUND);
    EXPECT_EQ(device->DrawPrimitive(RD_PT_LINELIST, 0, 1), RD_ERR_INVALIDCALL) << "bindings were dropped";
    managed->Release();
}

TEST_F(DeviceRules, ObjectsOutliveTheirDeviceAsPlainMemory)
{
    IRenderTexture* t = nullptr;
    device->CreateTexture(4, 4, 1, 0, RD_FMT_A8R8G8B8, RD_POOL_MANAGED, &t);
    device->SetTexture(0, t);
    // The device gives up its bindings here. That is why one release each brings the texture,
    // bound to stage 0, and the vertex buffer, bound to stream 0, down to 0 below.
    device->Release();
    device = nullptr;
    sRenderLockedRect lr;
    // Managed memory can still be locked with no device left.
    EXPECT_EQ(t->LockRect(0, lr, nullptr, 0), RD_OK);
    t->UnlockRect(0);
    EXPECT_EQ(t->Release(), 0u);
    EXPECT_EQ(vb->Release(), 0u);
    vb = nullptr;
}

TEST_F(DeviceRules, StatesReadBackAndOutOfRangeStatesAreRefused)
{
    EXPECT_EQ(device->SetRenderState(RD_RS_COLORWRITEENABLE, 5), RD_OK);
    uint32_t v = 0;
    device->GetRenderState(RD_RS_COLORWRITEENABLE, v);
    EXPECT_EQ(v, 5u);
    // Never set by the test, so this reads the default. v still holds 5 from the previous read, so
    // the 1 must have been written by this call.
    device->GetRenderState(RD_RS_ZENABLE, v);
    EXPECT_EQ(v, 1u) << "depth on with an automatic depth surface";
    EXPECT_EQ(device->SetRenderState(eRenderState(400), 1), RD_ERR_INVALIDCALL);
    EXPECT_EQ(device->SetTextureStageState(2, RD_TSS_COLOROP, 1), RD_ERR_INVALIDCALL);
    EXPECT_EQ(device->SetSamplerState(0, eSamplerState(14), 1), RD_ERR_INVALIDCALL);
    EXPECT_EQ(device->SetTransform(eTransformType(16), rdMatrixIdentity()), RD_ERR_INVALIDCALL);
    // Refused because the near depth 0.6 lies beyond the far depth 0.5; the rectangle itself fits
    // the target.
    EXPECT_EQ(device->SetViewport(sRenderViewport{0, 0, 4, 4, 0.6f, 0.5f}), RD_ERR_INVALIDCALL);
    // By default a stage uses the texture coordinate set with its own number, so stage 1 reads
    // back 1.
    device->GetTextureStageState(1, RD_TSS_TEXCOORDINDEX, v);
    EXPECT_EQ(v, 1u);
}

} // namespace
