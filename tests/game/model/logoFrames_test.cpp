// The program's first seconds on the demo data, frame by frame on the gl device (offscreen):
// the logo fades in from black, shows the emblem, fades out after its three seconds, and the
// application loading follows with the main menu after it.
#include "core/ui/UILogo.h"
#include "engine/ui/UIWnd.h"
#include "game/menu/UIGameLoading.h"
#include "game/menu/UIMainMenu.h"
#include "game/model/gameMain.h"
#include "gameStartKit.h"
#include "engine/app/appClock.h"
#include "engine/app/appGame.h"
#include "engine/graphics/grDevice.h"
#include "platform/os/osClock.h"
#include "support/grFrameRead.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr uint32_t kEmblemCentre = 0xE08E2Bu; // logo1.png at (512, 384): the orange peak

class LogoFrames : public GameStartTest {
protected:
    // The demo data of the build in this folder, but for "data/test.ini" (Launch writes it).
    void Start()
    {
        LinkDemoData(BRASK_DATA_DIR);
        ASSERT_TRUE(Launch(""));
        ASSERT_EQ(gameScreenWidth(), 1024) << "the offscreen display is not wider than 1366";
        gameSetAccumulator(-25.0f);
    }
    // Steps (25 ms each, one frame drawn after each) until the game time reaches ms.
    void RunTo(int ms)
    {
        while (time < ms) {
            gameAdvance(25.0f);
            time += 25;
            gameDrawScene();
            grEndScene();
        }
    }
    // Draws the frame once more without presenting it and reads it back.
    void Read()
    {
        gameDrawScene();
        grTestReadFrame(px, 1024, 768);
    }
    uint32_t At(int x, int y) const { return px[size_t(y) * 1024 + x] & 0xFFFFFFu; }
    // Each channel of c scaled by the fraction f (0..1) of full brightness, within 3.
    static bool Near(uint32_t c, uint32_t full, float f)
    {
        for (int shift = 0; shift < 24; shift += 8) {
            const float want = static_cast<float>((full >> shift) & 0xFF) * f;
            const float got = static_cast<float>((c >> shift) & 0xFF);
            if (got < want - 3.0f || got > want + 3.0f)
                return false;
        }
        return true;
    }
    UIWnd* Screen() { return gameRootWindow()->ChildAt(0); }

    std::vector<uint32_t> px;
    int time = 0;
};

TEST_F(LogoFrames, TheLogoFadesInAndOutAndTheLoadingAndTheMainMenuFollow)
{
    Start();
    ASSERT_NE(dynamic_cast<UILogo*>(Screen()), nullptr);
    Read();
    EXPECT_EQ(At(512, 384), 0u) << "the first frame is black";

    RunTo(500);
    Read();
    EXPECT_EQ(At(512, 384), kEmblemCentre) << std::hex << At(512, 384);

    RunTo(3000);
    Read();
    EXPECT_EQ(At(512, 384), kEmblemCentre) << "still shown at 3000 ms";
    RunTo(3050); // the fade-out started in the step past 3000 ms
    Read();
    EXPECT_TRUE(Near(At(512, 384), kEmblemCentre, 1.0f - 13.0f / 255.0f))
        << std::hex << At(512, 384);
    RunTo(3300); // eleven steps of the 500 ms ramp: alpha 140
    Read();
    EXPECT_TRUE(Near(At(512, 384), kEmblemCentre, 1.0f - 140.0f / 255.0f))
        << std::hex << At(512, 384);
    ASSERT_NE(dynamic_cast<UILogo*>(Screen()), nullptr);

    RunTo(3650); // the fade-out has ended
    EXPECT_NE(dynamic_cast<Menu::UIGameLoading*>(Screen()), nullptr) << "the loading by now";
    RunTo(6500); // its fade-in, one start-up stage per step, the wait, its fade-out: the main menu
    EXPECT_NE(dynamic_cast<Menu::UIMainMenu*>(Screen()), nullptr);
}


// The program's own frames on the manual clock: a slow start-up (window, device, sound) and a
// slow first frame take none of the logo's three seconds, which start when the player first
// sees the logo.
TEST_F(LogoFrames, TheLogoShowsItsFullTimeFromTheFirstFrameSeen)
{
    osClockSetManual(true);
    appStartTimer();
    osClockAdvance(1500); // the window and the device
    LinkDemoData(BRASK_DATA_DIR);
    ASSERT_TRUE(Launch(""));
    osClockAdvance(800); // the game's own start: sounds, the logo's picture
    ASSERT_NE(dynamic_cast<UILogo*>(Screen()), nullptr);
    GameUpdate();        // the first frame seen
    int shown = 0;
    while (shown < 10000) {
        auto* logo = dynamic_cast<UILogo*>(Screen());
        if (!logo || logo->m_screenState == 2) // the fade-out begun
            break;
        osClockAdvance(20);
        shown += 20;
        GameUpdate();
    }
    osClockSetManual(false);
    EXPECT_GE(shown, 2975) << "the logo closed after " << shown << " ms of frames";
    EXPECT_LE(shown, 3600);
}

} // namespace
