// Graphics on the recorder device for tests: the call log, the notifications sent to the game
// and a window handle that stands for a window the recorder never touches.
#pragma once

#include "engine/graphics/CBaseTexture.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grSprite.h"
#include "platform/render/recorder/rdRecorder.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

// Notifications (code, a, b) graphics sent to the game since the last clear.
std::vector<std::array<int, 3>>& grTestNotifications();

// Recorder options with a display mode of width x height (X8R8G8B8).
sRecorderOptions grTestRecorderOptions(uint32_t width, uint32_t height);

// The open device's back buffer and letterbox are as given.
inline void grExpectFrameGeometry(int backWidth, int backHeight, float scale, int offsetX,
                                  int offsetY)
{
    int w = 0, h = 0;
    grGetBackBufferSize(&w, &h);
    EXPECT_EQ(w, backWidth);
    EXPECT_EQ(h, backHeight);
    float s = 0.0f;
    int ox = -1, oy = -1;
    grGetLetterbox(&s, &ox, &oy);
    EXPECT_FLOAT_EQ(s, scale);
    EXPECT_EQ(ox, offsetX);
    EXPECT_EQ(oy, offsetY);
}

// A surface of the open device (null: the back buffer), w x h pixels as 0xAARRGGBB.
inline std::vector<uint32_t> grTestReadPixels(IRenderSurface* surface, int w, int h)
{
    IRenderSurface* back = nullptr;
    if (!surface) {
        grGetDevice()->GetRenderTarget(0, &back);
        surface = back;
    }
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    grGetDevice()->ReadPixels(surface, pixels.data(), uint32_t(w) * 4);
    if (back)
        back->Release();
    return pixels;
}

// A texture object over a device texture of the renderer's full-alpha format.
struct cTestTexture : public CBaseTexture {
    explicit cTestTexture(int size = 8)
    {
        m_object = grCreateTexture(size, size, grGetFormatSlot(GR_FORMAT_FULL_ALPHA));
        m_width = m_height = static_cast<uint16_t>(size);
    }
    bool IsSurface() override { return false; }
};

// Every test starts without a device and leaves none behind.
class RecorderGraphicsTest : public ::testing::Test {
protected:
    void SetUp() override { grTestNotifications().clear(); }
    void TearDown() override
    {
        grDone(false);       // deletes every sprite of the table
        grResetSpriteKeys(); // the next test's unnamed sprites are numbered from 0 again
        rdUseRecorder(nullptr);
    }
    // grInit on a recorder whose display is width x height; the log starts empty afterwards.
    int Init(int gameWidth, int gameHeight, int fullScreen, uint32_t displayWidth = 1024,
             uint32_t displayHeight = 768)
    {
        rdUseRecorder(&log, grTestRecorderOptions(displayWidth, displayHeight));
        const int r = grInit(gameWidth, gameHeight, 32, fullScreen, 0, Window());
        log.Clear();
        return r;
    }
    // grInit at 1024 x 768 windowed and an open scene; the log starts empty afterwards.
    void InitScene()
    {
        ASSERT_EQ(Init(1024, 768, 0), GR_INIT_OK);
        ASSERT_TRUE(grBeginScene());
        log.Clear();
    }
    void* Window() { return &windowToken; }
    // The log's calls of one name as text lines, e.g. "SetViewport(0,0,1920,1080,0,1)".
    std::vector<std::string> Calls(const std::string& name) const;

    cRenderCallLog log;
    int windowToken = 0;
};
