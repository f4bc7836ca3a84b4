// The recorder backend: every call logged with its arguments, buffers and textures working in
// memory, and the backend switch of rdCreateSystem.
#include "platform/render/recorder/rdRecorder.h"
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Gives each test a recorder device and an empty log. The system is handed a pointer to the log,
// which is a member and so outlives the releases in TearDown.
class RecorderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        system = rdCreateRecorderSystem(&log);
        sRenderPresentParams p{};
        p.windowed = true;
        p.enableAutoDepthStencil = true;
        p.autoDepthStencilFormat = RD_FMT_D16;
        ASSERT_EQ(system->CreateDevice(RD_CREATE_HARDWARE_VERTEXPROCESSING, p, &device), RD_OK);
        // Drops the calls made while setting up, so that tests can compare the whole log text.
        // Object ids are not restarted: the first object a test creates gets 3.
        log.Clear();
    }
    void TearDown() override
    {
        // TearDown also runs when an assertion in SetUp failed, and the device is then still null.
        if (device) device->Release();
        system->Release();
    }
    cRenderCallLog log;
    IRenderSystem* system = nullptr;
    IRenderDevice* device = nullptr;
};

// Numbers are logged in decimal, whatever form the code gives them: 2048 * 36 is 73728 and format
// 0x2C2 is 706. Calls on a buffer carry its id as first argument, which ties them to the
// CreateVertexBuffer and SetStreamSource lines.
TEST_F(RecorderTest, FrameCallsAreLoggedInOrderWithTheirArguments)
{
    IRenderVertexBuffer* vb = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(2048 * 36, RD_USAGE_DYNAMIC | RD_USAGE_WRITEONLY, 0x2C2, RD_POOL_DEFAULT, &vb),
              RD_OK);
    device->BeginScene();
    device->SetRenderState(RD_RS_ALPHABLENDENABLE, 1);
    // A blend byte holds the source factor in its low four bits and the destination factor in its
    // high four: 0x65 gives 5 and 6.
    device->SetRenderState(RD_RS_SRCBLEND, 0x65 & 15);
    device->SetRenderState(RD_RS_DESTBLEND, 0x65 >> 4);
    device->SetTextureStageState(0, RD_TSS_COLOROP, RD_TOP_MODULATE);
    device->SetSamplerState(1, RD_SAMP_ADDRESSU, RD_TADDRESS_WRAP);
    void* data = nullptr;
    // With 36-byte vertices, offset 72 is vertex 2 and 144 bytes are four vertices, just what the
    // strip of two triangles drawn from vertex 2 uses.
    vb->Lock(72, 144, &data, RD_LOCK_NOOVERWRITE);
    vb->Unlock();
    device->SetFVF(0x2C2);
    device->SetStreamSource(0, vb, 0, 36);
    device->DrawPrimitive(RD_PT_TRIANGLESTRIP, 2, 2);
    device->Clear(RD_CLEAR_TARGET | RD_CLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
    device->EndScene();
    device->Present();
    vb->Release();
    // Ids: 1 and 2 are the back buffer and the automatic depth surface.
    EXPECT_EQ(log.Text(), "CreateVertexBuffer(73728,520,706,0,3)\n"
                          "BeginScene()\n"
                          "SetRenderState(27,1)\n"
                          "SetRenderState(19,5)\n"
                          "SetRenderState(20,6)\n"
                          "SetTextureStageState(0,1,4)\n"
                          "SetSamplerState(1,1,1)\n"
                          "VertexBuffer.Lock(3,72,144,4096)\n"
                          "VertexBuffer.Unlock(3)\n"
                          "SetFVF(706)\n"
                          "SetStreamSource(0,3,0,36)\n"
                          "DrawPrimitive(5,2,2)\n"
                          "Clear(3,4278190080,1,0)\n"
                          "EndScene()\n"
                          "Present()\n"
                          "VertexBuffer.Release(3)\n");
}

TEST_F(RecorderTest, FailedCallsCarryTheirResult)
{
    // SetUp begins no scene, so the draw is refused, but it is still logged.
    EXPECT_EQ(device->DrawPrimitive(RD_PT_TRIANGLELIST, 0, 1), RD_ERR_INVALIDCALL);   // outside a scene
    ASSERT_EQ(log.Calls().size(), 1u);
    EXPECT_EQ(log.Calls()[0].result, RD_ERR_INVALIDCALL);
    // The arrow and the hexadecimal result appear for a failed call; the successful calls in the
    // test above have none.
    EXPECT_EQ(rdCallText(log.Calls()[0]), "DrawPrimitive(4,0,1) -> 0x8876086C");
}

TEST_F(RecorderTest, TransformsAndViewportsKeepTheirFloats)
{
    sRenderMatrix m = rdMatrixIdentity();
    m.m[3][0] = -0.5f;
    device->SetTransform(RD_TS_PROJECTION, m);
    device->SetViewport(sRenderViewport{-1, 2, 30, 40, 0.0f, 0.5f});
    const auto transform = log.Find("SetTransform");
    ASSERT_EQ(transform.size(), 1u);
    // The transform's number comes first, then the 16 matrix elements row by row. m[3][0] is
    // element 12 and so lands at argument 13.
    ASSERT_EQ(transform[0].args.size(), 17u);
    EXPECT_EQ(transform[0].args[0], 3.0);
    EXPECT_EQ(transform[0].args[13], -0.5);
    // Arguments are kept as doubles, so the negative left edge and the fractional depth survive;
    // both values are exact in binary and can be compared with ==.
    EXPECT_EQ(log.Find("SetViewport")[0].args, (std::vector<double>{-1, 2, 30, 40, 0, 0.5}));
}

TEST_F(RecorderTest, BuffersAndTexturesHoldWhatWasWritten)
{
    IRenderIndexBuffer* ib = nullptr;
    ASSERT_EQ(device->CreateIndexBuffer(3072 * 2, RD_USAGE_WRITEONLY, RD_FMT_INDEX16, RD_POOL_DEFAULT, &ib), RD_OK);
    void* data = nullptr;
    // Offset 0 with size 0 locks the whole buffer: the next line writes its last index, number
    // 3071.
    ASSERT_EQ(ib->Lock(0, 0, &data, 0), RD_OK);
    static_cast<uint16_t*>(data)[3071] = 0xBEEF;
    ib->Unlock();
    // Index 3071 starts at byte 3071 * 2 = 6142, so this lock covers only the last two bytes and
    // its pointer must be moved by the offset.
    ASSERT_EQ(ib->Lock(6142, 2, &data, RD_LOCK_READONLY), RD_OK);
    EXPECT_EQ(*static_cast<uint16_t*>(data), 0xBEEF);
    ib->Unlock();
    ib->Release();

    IRenderTexture* tex = nullptr;
    ASSERT_EQ(device->CreateTexture(8, 4, 1, 0, RD_FMT_A4R4G4B4, RD_POOL_MANAGED, &tex), RD_OK);
    sRenderLockedRect lr;
    const sRenderRect rect{2, 1, 4, 3};
    // The pointer returned is to the rectangle's top-left texel, here column 2 of row 1, while the
    // pitch stays that of the full texture row: 8 texels of 2 bytes, 16 in all.
    ASSERT_EQ(tex->LockRect(0, lr, &rect, 0), RD_OK);
    EXPECT_EQ(lr.pitch, 16);
    *static_cast<uint16_t*>(lr.bits) = 0x1234;
    tex->UnlockRect(0);
    // A lock of the whole level shows where the write went: 16 bytes on is row 1, and entry 2 in
    // it is the texel at (2, 1).
    ASSERT_EQ(tex->LockRect(0, lr, nullptr, RD_LOCK_READONLY), RD_OK);
    EXPECT_EQ(reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(lr.bits) + 16)[2], 0x1234);
    tex->UnlockRect(0);
    tex->Release();
}

TEST_F(RecorderTest, LostDeviceCycleIsLogged)
{
    // With a count of 1, the first query answers 0x88760868 and the second 0x88760869. The device
    // stays in that second state until Reset, after which a query succeeds and is logged without a
    // result.
    device->SimulateDeviceLost(1);
    device->TestCooperativeLevel();
    device->TestCooperativeLevel();
    sRenderPresentParams p{};
    p.backBufferWidth = 320;
    p.backBufferHeight = 200;
    device->Reset(p);
    device->TestCooperativeLevel();
    EXPECT_EQ(log.Text(), "SimulateDeviceLost(1)\n"
                          "TestCooperativeLevel() -> 0x88760868\n"
                          "TestCooperativeLevel() -> 0x88760869\n"
                          "Reset(320,200)\n"
                          "TestCooperativeLevel()\n");
}

TEST(RecorderSwitch, CreateSystemMakesRecordersUntilSwitchedBack)
{
    cRenderCallLog log;
    sRecorderOptions options = rdRecorderDefaults();
    // A value changed from the defaults shows that the system made by rdCreateSystem answers from
    // the options given here.
    options.caps.maxTextureWidth = 256;
    rdUseRecorder(&log, options);
    IRenderSystem* system = rdCreateSystem(RD_SDK_VERSION);
    ASSERT_NE(system, nullptr);
    sRenderCaps caps;
    system->GetDeviceCaps(caps);
    EXPECT_EQ(caps.maxTextureWidth, 256u);
    EXPECT_EQ(system->CheckDeviceFormat(RD_FMT_X8R8G8B8, 0, RD_RTYPE_TEXTURE, RD_FMT_R8G8B8), RD_ERR_NOTAVAILABLE);
    EXPECT_EQ(system->CheckDeviceFormat(RD_FMT_X8R8G8B8, 0, RD_RTYPE_TEXTURE, RD_FMT_A1R5G5B5), RD_OK);
    EXPECT_EQ(log.Text(), "System.GetDeviceCaps()\n"
                          "System.CheckDeviceFormat(22,0,3,20) -> 0x8876086A\n"
                          "System.CheckDeviceFormat(22,0,3,25)\n");
    system->Release();
    // The switch outlasts the test, while the log is a local variable. Left on, it would make
    // later rdCreateSystem calls record into a log that no longer exists.
    rdUseRecorder(nullptr);
    EXPECT_EQ(rdCreateSystem(31), nullptr) << "another interface version is refused";
}

} // namespace
