// A node animation drawn on the gl device (offscreen) and read back.
#include "anmNodeKit.h"

#include "core/anim/N_Animation.h"
#include "engine/app/appVersion.h"
#include "engine/base/cSingleton.h"
#include "engine/graphics/grDevice.h"
#include "engine/graphics/grDraw.h"
#include "platform/os/osMessageBox.h"
#include "platform/os/osWindow.h"
#include "support/grFrameRead.h"
#include "support/pngWriter.h"
#include "support/tempWorkFolder.h"

#include <memory>

namespace {

using namespace anmtest;

constexpr int kWidth = 320, kHeight = 240;

// Sets up a real window and gl device for each test. A failed ASSERT in SetUp skips the test body,
// but TearDown still runs.
class AnmDrawGL : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Installed first, so that a message box raised during start-up is answered by the hook.
        osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
        appBraskEngineInit(BRASKENGINE_VERSION);
        ASSERT_TRUE(osWindowCreate("anm test", 0, 0, kWidth, kHeight, false));
        ASSERT_EQ(grInit(kWidth, kHeight, 32, 0, 0, nullptr), GR_INIT_OK);
    }
    void TearDown() override
    {
        // Undone in reverse: the device goes before the window it draws to.
        grDone(false);
        osWindowDestroy();
        osSetMessageBoxHook({});
        appDestroySingletons();
    }
    TempWorkFolder folder;
};

TEST_F(AnmDrawGL, HalfOpaqueRedOverBlue)
{
    imgtest::PngSpec spec;
    spec.width = spec.height = 16;
    spec.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    for (int i = 0; i < 16 * 16; ++i)
        spec.rows.insert(spec.rows.end(), {255, 0, 0, 255});
    folder.Write("data/red.png", "");
    ASSERT_TRUE(imgtest::writePngFile((folder.Path() / "data/red.png").string(), spec));

    std::unique_ptr<N_Animation> node(new N_Animation(0));
    MakeDrawn(*node, 0.0f, 0.0f, 16.0f, 16.0f);
    SetValue(*node, 8, 0.5f);
    node->SetSprite("red.png", "data/");
    ASSERT_NE(node->m_sprite, nullptr);
    // SetSprite has put the image size, 16 x 16, into channels 3 and 4, so the drawn size is set
    // after it. The quad covers x 110 to 210 and y 80 to 160.
    SetValue(*node, 3, 100.0f);
    SetValue(*node, 4, 80.0f);

    ASSERT_TRUE(grBeginScene());
    grFillRect(0, 0, kWidth, kHeight, 0xFF0000FFu);
    node->Draw(0.0f, 160.0f, 120.0f, 1.0f, 1.0f, 1.0f, 0.0f);
    std::vector<uint32_t> px;
    grTestReadFrame(px, kWidth, kHeight);
    // Opacity 0.5 truncates to alpha 127, leaving 127 (0x7F) of red and 255 - 127 = 128 (0x80) of
    // blue. The mask drops the alpha byte of the frame.
    EXPECT_EQ(px[size_t(120) * kWidth + 160] & 0xFFFFFFu, 0x7F0080u) << "alpha 127 of 255";
    // x 100 lies ten pixels left of the quad, so the blue fill is unchanged.
    EXPECT_EQ(px[size_t(120) * kWidth + 100] & 0xFFFFFFu, 0x0000FFu) << "outside the quad";
}

} // namespace
