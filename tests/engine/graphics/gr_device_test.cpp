// Device creation and modes on the recorder: what grInit asks of the device, and what it leaves.
#include "engine/graphics/grDraw.h"
#include "grTestSupport.h"

namespace {

// Init has already emptied the log, so an empty text proves that the second grInit did not touch
// the device at all.
TEST_F(RecorderGraphicsTest, SameModeAgainMakesNoDeviceCall)
{
    ASSERT_EQ(Init(1024, 768, 0), GR_INIT_OK);
    IRenderDevice* device = grGetDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(grInit(1024, 768, 32, 0, 0, Window()), GR_INIT_OK);
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(grGetDevice(), device);
}

// Only the colour depth differs, and that is enough to replace the device. The old one is released
// once, and the new mode is the one reported.
TEST_F(RecorderGraphicsTest, AnotherModeMakesANewDevice)
{
    ASSERT_EQ(Init(1024, 768, 0), GR_INIT_OK);
    EXPECT_EQ(grInit(1024, 768, 16, 0, 0, Window()), GR_INIT_OK);
    EXPECT_EQ(log.Find("Device.Release").size(), 1u) << "the old device goes";
    EXPECT_EQ(log.Find("System.CreateDevice").size(), 1u);
    int bits = 0;
    grGetMode(nullptr, nullptr, &bits, nullptr);
    EXPECT_EQ(bits, 16);
}

TEST_F(RecorderGraphicsTest, DeviceIsCreatedWithThePresentationTheFrameNeeds)
{
    // Init clears the log and with it the creation call. The device is therefore closed and grInit
    // called directly, which leaves that call in the log to be read.
    ASSERT_EQ(Init(1024, 768, 1, 1920, 1080), GR_INIT_OK);
    grDone(false);
    log.Clear();
    rdUseRecorder(&log, grTestRecorderOptions(1920, 1080));
    ASSERT_EQ(grInit(1024, 768, 32, 1, 0, Window()), GR_INIT_OK);
    const auto create = log.Find("System.CreateDevice");
    // The back buffer has the display's 1920 x 1080 and not the game's 1024 x 768; the game screen
    // is scaled into it later.
    ASSERT_EQ(create.size(), 1u);
    // FPU preservation with hardware vertex processing, the desktop's size and format.
    EXPECT_EQ(rdCallText(create[0]), "System.CreateDevice(66,1920,1080,22)");
}

TEST_F(RecorderGraphicsTest, ModeIsReportedOnlyWhileInitialised)
{
    // Starting from -1 shows that grGetMode writes zeros when there is no mode, instead of leaving
    // the caller's values as they were.
    int w = -1, h = -1, bits = -1, fs = -1;
    EXPECT_EQ(grGetMode(&w, &h, &bits, &fs), 0);
    EXPECT_EQ(w + h + bits + fs, 0);
    EXPECT_FALSE(grIsInit());
    ASSERT_EQ(Init(640, 480, 1), GR_INIT_OK);
    EXPECT_TRUE(grIsInit());
    EXPECT_EQ(grGetMode(&w, &h, &bits, &fs), 1);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    EXPECT_EQ(bits, 32);
    EXPECT_EQ(fs, 1);
    grDone(false);
    EXPECT_FALSE(grIsInit());
    EXPECT_EQ(grGetMode(&w, &h, &bits, &fs), 0);
    EXPECT_EQ(w + h + bits + fs, 0);
}

// After grDone the same mode must make a device again instead of answering "unchanged".
TEST_F(RecorderGraphicsTest, SameModeAfterDoneCreatesTheDeviceAgain)
{
    ASSERT_EQ(Init(1024, 768, 0), GR_INIT_OK);
    // grDone has to forget the mode along with the device. Otherwise the next grInit would take
    // the unchanged path and report success with no device.
    grDone(false);
    EXPECT_EQ(grGetDevice(), nullptr);
    EXPECT_EQ(grInit(1024, 768, 32, 0, 0, Window()), GR_INIT_OK);
    EXPECT_NE(grGetDevice(), nullptr);
    // A display-mode query between them makes the render system alone: still a new device.
    grDone(false);
    int width = 0;
    grQueryDisplayMode(&width, nullptr);
    EXPECT_EQ(grGetDevice(), nullptr);
    EXPECT_EQ(grInit(1024, 768, 32, 0, 0, Window()), GR_INIT_OK);
    EXPECT_NE(grGetDevice(), nullptr);
}

TEST_F(RecorderGraphicsTest, TrueColourDisplayFillsTheThreeFormatSlots)
{
    ASSERT_EQ(Init(1024, 768, 0), GR_INIT_OK);
    // A8R8G8B8 everywhere, then X8R8G8B8 for opaque images; the device has no R8G8B8 textures.
    EXPECT_EQ(grGetFormatSlot(GR_FORMAT_FULL_ALPHA)->format, uint32_t(RD_FMT_A8R8G8B8));
    EXPECT_EQ(grGetFormatSlot(GR_FORMAT_MASK_ALPHA)->format, uint32_t(RD_FMT_A8R8G8B8));
    EXPECT_EQ(grGetFormatSlot(GR_FORMAT_OPAQUE)->format, uint32_t(RD_FMT_X8R8G8B8));
    EXPECT_EQ(grGetFormatSlot(GR_FORMAT_OPAQUE)->bytesPerPixel, 4u);
    // The slots are numbered 0 to 2, and an index past them gives null.
    EXPECT_EQ(grGetFormatSlot(3), nullptr);
    // Only the two flags choose the slot.
    EXPECT_EQ(grGetTextureFormat(24, true, true, 0), grGetFormatSlot(GR_FORMAT_FULL_ALPHA));
    // The first flag alone decides for full alpha, the second matters only without it, and neither
    // gives opaque. The depth and the last argument vary here without changing the result.
    EXPECT_EQ(grGetTextureFormat(32, false, true, 0), grGetFormatSlot(GR_FORMAT_MASK_ALPHA));
    EXPECT_EQ(grGetTextureFormat(32, false, false, 2), grGetFormatSlot(GR_FORMAT_OPAQUE));
}

TEST_F(RecorderGraphicsTest, TextureSizesMustBePowersOfTwoWithinTheDevice)
{
    sRecorderOptions options = grTestRecorderOptions(1024, 768);
    options.caps.maxTextureWidth = 512;
    options.caps.maxTextureHeight = 256;
    rdUseRecorder(&log, options);
    ASSERT_EQ(grInit(1024, 768, 32, 0, 0, Window()), GR_INIT_OK);
    EXPECT_EQ(grGetAtlasPageSize(), 512);
    const sTextureFormat* format = grGetFormatSlot(GR_FORMAT_FULL_ALPHA);
    // The smallest side is 2, so 1 x 2 fails although 1 is a power of two. Width and height have
    // separate limits: 512 x 256 fits exactly, while 512 x 512 is too high.
    struct {
        int w, h;
        bool made;
    } cases[] = {{1, 2, false},    {3, 4, false},     {1024, 2, false}, {2, 2, true},
                 {512, 256, true}, {512, 512, false}, {0, 8, false},    {-4, 8, false}};
    for (const auto& c : cases) {
        IRenderTexture* t = grCreateTexture(c.w, c.h, format);
        EXPECT_EQ(t != nullptr, c.made) << c.w << " x " << c.h;
        if (t)
            t->Release();
    }
    // The size 8 x 8 is fine, so it is the zeroed format that gets refused.
    sTextureFormat unknown{};
    EXPECT_EQ(grCreateTexture(8, 8, &unknown), nullptr) << "a slot the device never filled";
}

TEST_F(RecorderGraphicsTest, AtlasPagesStayAt512OnLargerDevices)
{
    sRecorderOptions options = grTestRecorderOptions(1024, 768);
    options.caps.maxTextureWidth = 256;
    rdUseRecorder(&log, options);
    ASSERT_EQ(grInit(1024, 768, 32, 0, 0, Window()), GR_INIT_OK);
    EXPECT_EQ(grGetAtlasPageSize(), 256);
    // Without this, the second grInit would find the same mode, keep the old device and still
    // answer 256. The page size is the device's texture width, but at most 512.
    grDone(false);
    rdUseRecorder(&log, grTestRecorderOptions(1024, 768)); // 4096 wide
    ASSERT_EQ(grInit(1024, 768, 32, 0, 0, Window()), GR_INIT_OK);
    EXPECT_EQ(grGetAtlasPageSize(), 512);
}

TEST_F(RecorderGraphicsTest, UnsuitableDeviceWithoutFocusGivesUpQuietly)
{
    sRecorderOptions options = grTestRecorderOptions(1024, 768);
    // The missing alpha capability is noticed before a device is made, which is why no creation
    // call is logged.
    options.caps.textureCaps &= ~uint32_t(RD_PTEXTURECAPS_ALPHA);
    rdUseRecorder(&log, options);
    EXPECT_EQ(grInit(1024, 768, 32, 0, 0, Window()), GR_INIT_NOT_FOCUSED);
    EXPECT_FALSE(grIsInit());
    EXPECT_EQ(log.Find("System.CreateDevice").size(), 0u);
}

TEST_F(RecorderGraphicsTest, ClipRectangleIsClampedToTheGameScreen)
{
    ASSERT_EQ(Init(1024, 768, 0), GR_INIT_OK);
    int l, t, r, b;
    EXPECT_EQ(grSetClipRect(-50, -50, 5000, 5000), 0);
    grGetClipRect(&l, &t, &r, &b);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(r, 1024);
    EXPECT_EQ(b, 768);
    EXPECT_NE(grSetClipRect(10, 10, 5, 20), 0) << "left > right is refused";
    EXPECT_NE(grSetClipRect(10, 30, 20, 20), 0) << "top > bottom is refused";
    grGetClipRect(&l, &t, &r, &b);
    EXPECT_EQ(r, 1024) << "a refused rectangle changes nothing";
    // Equal edges count as an empty rectangle and are stored, while crossed edges give an error
    // and keep the previous rectangle.
    EXPECT_EQ(grSetClipRect(10, 20, 10, 20), 0) << "an empty one is accepted";
    grGetClipRect(&l, &t, &r, &b);
    EXPECT_EQ(l, 10);
    EXPECT_EQ(b, 20);
}

TEST_F(RecorderGraphicsTest, ClipRectangleBecomesViewportAndShiftedProjection)
{
    ASSERT_EQ(Init(1024, 768, 1, 1920, 1080), GR_INIT_OK);
    ASSERT_EQ(grSetClipRect(0, 0, 512, 384), 0);
    const auto viewports = Calls("SetViewport");
    ASSERT_EQ(viewports.size(), 1u);
    // The letterbox scale is 1080 / 768 = 1.40625, so the game screen is 1440 wide and leaves bars
    // of (1920 - 1440) / 2 = 240. The 512 x 384 clip becomes 720 x 540 at that offset.
    EXPECT_EQ(viewports[0], "SetViewport(240,0,720,540,0,1)");
    sRenderMatrix p{};
    grGetDevice()->GetTransform(RD_TS_PROJECTION, p);
    // x' = (x - 0.5) * 2 / 512 - 1
    EXPECT_FLOAT_EQ(p.m[0][0], 2.0f / 512.0f);
    // The projection works in game pixels and leaves the scaling to the viewport. The half pixel
    // puts x = 0.5 at -1 and x = 512.5 at 1, as Direct3D 9 pixel centres need; y has the opposite
    // sign because screen rows count downwards.
    EXPECT_FLOAT_EQ(p.m[3][0], -0.5f * 2.0f / 512.0f - 1.0f);
    EXPECT_FLOAT_EQ(p.m[1][1], -2.0f / 384.0f);
    EXPECT_FLOAT_EQ(p.m[3][1], 0.5f * 2.0f / 384.0f + 1.0f);
}

} // namespace
