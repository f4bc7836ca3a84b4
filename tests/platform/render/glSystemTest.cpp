// The gl system: adapter answers, device creation over a given window or a window of its own.
#include "platform/os/osWindow.h"
#include "platform/render/gl/rdGL.h"
#include "renderTestDevice.h"
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace {

// Asks through rdCreateSystem, where the tests below call rdCreateGLSystem directly. It needs no
// window or device of the test's own, as these answers come from the system object.
TEST(GLSystem, AnswersDisplayModeCapsAndFormats)
{
    IRenderSystem* system = rdCreateSystem(RD_SDK_VERSION);
    ASSERT_NE(system, nullptr);
    sRenderDisplayMode mode{};
    ASSERT_EQ(system->GetAdapterDisplayMode(mode), RD_OK);
    EXPECT_GT(mode.width, 0u);
    EXPECT_EQ(mode.format, uint32_t(RD_FMT_X8R8G8B8));
    sRenderCaps caps{};
    system->GetDeviceCaps(caps);
    EXPECT_TRUE(caps.textureCaps & RD_PTEXTURECAPS_ALPHA);
    EXPECT_TRUE(caps.textureOpCaps & RD_TEXOPCAPS_MODULATE);
    EXPECT_TRUE(caps.textureOpCaps & RD_TEXOPCAPS_ADD);
    EXPECT_EQ(system->CheckDeviceFormat(mode.format, 0, RD_RTYPE_TEXTURE, RD_FMT_A4R4G4B4), RD_OK);
    EXPECT_EQ(system->CheckDeviceFormat(mode.format, RD_USAGE_DEPTHSTENCIL, RD_RTYPE_SURFACE, RD_FMT_D16), RD_OK);
    // The same question as for A4R4G4B4 two lines up, but for a 24-bit texel: it must be refused,
    // so that a caller picks another texture format.
    EXPECT_EQ(system->CheckDeviceFormat(mode.format, 0, RD_RTYPE_TEXTURE, RD_FMT_R8G8B8), RD_ERR_NOTAVAILABLE);
    system->Release();
}

TEST(GLSystem, DeviceTakesAGivenWindowAndItsSize)
{
    IRenderSystem* system = rdCreateGLSystem();
    ASSERT_NE(system, nullptr);
    SDL_Window* window = SDL_CreateWindow("render test", 0, 0, 48, 24, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr);
    sRenderPresentParams p{};
    p.window = window;
    p.windowed = true;
    IRenderDevice* device = nullptr;
    ASSERT_EQ(system->CreateDevice(RD_CREATE_HARDWARE_VERTEXPROCESSING, p, &device), RD_OK);
    // CreateDevice writes what it settled on back into p. The size and format started as zero, so
    // 48, 24 and the format can only come from that call.
    EXPECT_EQ(p.backBufferWidth, 48u) << "size 0 takes the window's";
    EXPECT_EQ(p.backBufferHeight, 24u);
    EXPECT_EQ(p.backBufferFormat, uint32_t(RD_FMT_X8R8G8B8));
    IRenderSurface* back = nullptr;
    ASSERT_EQ(device->GetRenderTarget(0, &back), RD_OK);
    ASSERT_EQ(device->Clear(RD_CLEAR_TARGET, rtArgb(255, 1, 2, 3), 1.0f, 0), RD_OK);
    EXPECT_EQ(device->Present(), RD_OK);
    std::vector<uint32_t> px(48 * 24);
    ASSERT_EQ(device->ReadPixels(back, px.data(), 48 * 4), RD_OK);
    // Index 47 + 23 * 48 = 1151 is the last of the 1152 pixels, so the clear has to reach the far
    // corner. The read comes after Present and still expects the cleared colour.
    EXPECT_EQ(px[47 * 1 + 23 * 48], rtArgb(255, 1, 2, 3));
    back->Release();
    // The device goes before the window it draws to; destroying the window first would leave the
    // device with a dead handle.
    device->Release();
    SDL_DestroyWindow(window);
    system->Release();
}

TEST(GLSystem, DeviceWithoutAWindowHandleDrawsToTheGameWindow)
{
    // The window has to exist before CreateDevice: p.window stays null, so the 40 x 30 expected
    // below can only be taken from this one.
    ASSERT_TRUE(osWindowCreate("render test", 0, 0, 40, 30, false));
    IRenderSystem* system = rdCreateGLSystem();
    ASSERT_NE(system, nullptr);
    sRenderPresentParams p{};
    p.windowed = true;
    IRenderDevice* device = nullptr;
    ASSERT_EQ(system->CreateDevice(0, p, &device), RD_OK);
    EXPECT_EQ(p.backBufferWidth, 40u);
    EXPECT_EQ(p.backBufferHeight, 30u);
    EXPECT_EQ(device->Present(), RD_OK);
    device->Release();
    system->Release();
    osWindowDestroy();
}

TEST(GLSystem, ReadPixelsHonoursThePitchAndRefusesNonTargets)
{
    IRenderSystem* system = rdCreateGLSystem();
    cTestDevice t;
    ASSERT_TRUE(t.Open(system, 3, 2));
    t.device->Clear(RD_CLEAR_TARGET, rtArgb(255, 9, 8, 7), 1.0f, 0);
    IRenderSurface* back = nullptr;
    t.device->GetRenderTarget(0, &back);
    // Two rows at a pitch of 16: three pixels fill 12 bytes and leave 4 over, which keep the 0xAA
    // marker if the read respects the row's end.
    std::vector<uint8_t> bytes(2 * 16, 0xAA);
    ASSERT_EQ(t.device->ReadPixels(back, bytes.data(), 16), RD_OK);
    EXPECT_EQ(bytes[16], 7) << "second row starts at the pitch: blue first";
    EXPECT_EQ(bytes[19], 255);
    EXPECT_EQ(bytes[12], 0xAA) << "bytes between rows are left alone";
    // A row needs 3 * 4 = 12 bytes, so a pitch of 8 would make the rows overlap.
    EXPECT_EQ(t.device->ReadPixels(back, bytes.data(), 8), RD_ERR_INVALIDCALL) << "pitch below a row";
    IRenderSurface* depth = nullptr;
    t.device->GetDepthStencilSurface(&depth);
    EXPECT_EQ(t.device->ReadPixels(depth, bytes.data(), 16), RD_ERR_INVALIDCALL);
    depth->Release();
    back->Release();
    // Only the test's own reference to the system ends here; t releases its vertex buffer and
    // device later, when it leaves scope.
    system->Release();
}

} // namespace
