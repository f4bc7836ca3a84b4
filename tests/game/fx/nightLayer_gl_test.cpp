// The night layer read back from the gl device (offscreen) over a white 1366 x 768 screen: the
// target holds alpha a * a (alpha blends with the colour factors), so the darkness of level 0.01
// reads 6; fully lit stretches are never drawn and show the screen untouched. On the narrow
// screen the target is drawn only as far as the screen shows it.
#include "core/util/Random.h"
#include "core/util/gameScreen.h"
#include "engine/graphics/grDevice.h"
#include "game/fx/cDarkFog.h"
#include "game/fx/cLightSource.h"
#include "nightLayerKit.h"
#include "platform/os/osWindow.h"
#include "support/grFrameRead.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kWidth = 1366, kHeight = 768;

class NightLayerGLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gameSetScreenValues(width, kHeight, (width - 1024) / 2);
        Random::gGameState = 77;
        ASSERT_TRUE(osWindowCreate("night test", 0, 0, width, kHeight, false));
        ASSERT_EQ(grInit(width, kHeight, 32, 0, 0, nullptr), GR_INIT_OK);
        night = std::make_unique<Map::cDarkFog>();
        night->OnLevelLoaded();
    }
    void TearDown() override
    {
        night.reset(); // its sprite and target go before the render system
        grDone(false);
        osWindowDestroy();
        gameSetScreenValues(1024, 768, 0);
    }
    // The night layer over a white screen, read back.
    void Frame()
    {
        ASSERT_TRUE(grBeginScene());
        grClear(nullptr, 0xFFFFFFFFu);
        Map::sDrawContext context;
        night->Draw(&context);
        grTestReadFrame(px, width, kHeight);
    }
    uint32_t At(int x, int y) const { return px[size_t(y) * width + x]; }
    // Pixels whose channels differ from (v, v, v) by more than tolerance.
    static bool Grey(uint32_t pixel, int v, int tolerance)
    {
        for (int shift : {16, 8, 0})
            if (std::abs(int((pixel >> shift) & 0xFF) - v) > tolerance)
                return false;
        return true;
    }

    int width = kWidth;
    std::unique_ptr<Map::cDarkFog> night;
    std::vector<uint32_t> px;
};

// The narrow screen shows the left 1024 of the 1376 pixels the target is stretched over.
class NarrowNightLayerGLTest : public NightLayerGLTest {
protected:
    NarrowNightLayerGLTest() { width = 1024; }
};

TEST_F(NightLayerGLTest, WithoutLightsTheWholeScreenIsDark)
{
    Frame();
    int off = 0;
    for (uint32_t pixel : px)
        off += !Grey(pixel, 6, 1);
    EXPECT_EQ(off, 0) << "pixels not (6, 6, 6) within 1; first " << std::hex << px[0];
}

TEST_F(NightLayerGLTest, AStrongLightLeavesItsMiddleUntouched)
{
    cLightSource light = nighttest::MakeLight(683, 384, 2.5f, 260.0f);
    night->AddLight(&light);
    light.intensity = 2.5f;
    Frame();
    int litOff = 0, darkOff = 0, far = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < width; ++x) {
            const int dx = x - 683, dy = y - 384;
            const int d2 = dx * dx + dy * dy;
            if (d2 <= 60 * 60)
                litOff += (At(x, y) & 0xFFFFFFu) != 0xFFFFFFu;
            else if (d2 >= 400 * 400) {
                ++far;
                darkOff += !Grey(At(x, y), 6, 1);
            }
        }
    EXPECT_EQ(litOff, 0) << "within 60 pixels every pixel reads white exactly";
    EXPECT_GT(far, 100000);
    EXPECT_EQ(darkOff, 0) << "400 pixels away the dark value";
    EXPECT_TRUE(Grey(At(683 + 200, 384), 6, 250) && !Grey(At(683 + 200, 384), 6, 1))
        << "the rim lies between";
}

TEST_F(NarrowNightLayerGLTest, TheTargetIsDrawnAsFarAsTheScreenShowsIt)
{
    // A light right of the screen's edge lights target texels the screen never shows.
    cLightSource light = nighttest::MakeLight(1150, 384, 2.5f, 100.0f);
    night->AddLight(&light);
    light.intensity = 2.5f;
    Frame();
    int off = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < width; ++x)
            off += !Grey(At(x, y), 6, 1);
    EXPECT_EQ(off, 0) << "pixels not (6, 6, 6) within 1, up to the last column";
}

} // namespace
