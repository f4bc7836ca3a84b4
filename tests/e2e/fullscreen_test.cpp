// Full screen as a new user meets it on an X server without a window manager (Xvfb): nothing
// else makes the window cover the desktop, so the program places it over the display itself;
// a window made another size from outside still gets the frame letterboxed inside it.
#include "xProgramKit.h"

#include <chrono>
#include <cstdlib>

namespace {

using namespace std::chrono_literals;

// The frame letterboxed at the window's sides: the columns [0, bar) show the border image, lit,
// and the columns [w - bar, w) show it mirrored (the same sprite drawn with a negative width).
bool ShowsMirroredBars(const sWindowShot& shot, int bar)
{
    if (shot.rgb.size() != size_t(shot.w) * shot.h * 3 || bar < 1 || 2 * bar > shot.w)
        return false;
    size_t pixels = 0, lit = 0, mirrored = 0;
    for (int y = 0; y < shot.h; y += 2)
        for (int x = 0; x < bar; ++x) {
            const unsigned char *left = shot.At(x, y), *right = shot.At(shot.w - 1 - x, y);
            ++pixels;
            lit += left[0] + left[1] + left[2] > 60;
            bool alike = true;
            for (int c = 0; c < 3; ++c)
                alike = alike && std::abs(left[c] - right[c]) <= 24;
            mirrored += alike;
        }
    return lit * 10 >= pixels * 9 && mirrored * 100 >= pixels * 95;
}

class FullScreenWithoutWindowManager : public XProgramTest {
protected:
    FullScreenWithoutWindowManager() : XProgramTest(kScreenW, kScreenH) {}

    // Alt+Enter to the window: focused first, then pressed and released through the server's
    // test extension like a keyboard. (Named in the key command, xdotool uses that extension
    // only while the window has the focus, else it sends synthetic events that leave the keys
    // down in the server: the switch hides the window between press and release, and the held
    // Alt+Enter came back once the window had the focus again, a second switch.) A switch unmaps
    // the window for a moment (nothing can be focused then, and xdotool stops before the key):
    // tries again until the key is sent.
    bool ToggleFullScreen() const
    {
        return waitUntil(
            [&] {
                int status = -1;
                Run("xdotool search --onlyvisible --name '^Demo$' windowfocus --sync 2>/dev/null "
                    "&& xdotool key alt+Return 2>/dev/null",
                    &status);
                return status == 0;
            },
            kTestWaitLimit, std::chrono::milliseconds(250));
    }

    // The window asks a window manager for a fixed size, as it does while windowed (known:
    // there is such a window).
    bool AsksForAFixedSize(bool* known) const
    {
        const std::string hints = Run("xprop -name Demo WM_NORMAL_HINTS 2>/dev/null");
        *known = hints.find("WM_NORMAL_HINTS") != std::string::npos;
        return hints.find("minimum size") != std::string::npos;
    }

    static constexpr int kScreenW = 1280, kScreenH = 1024;
};

// Full screen covers the 1280 x 1024 desktop, at the start and after Alt+Enter. A window made
// 1280 x 720 from outside shows the 1024 x 768 game screen scaled by 720 / 768 into the middle
// 960 columns, between bars of 160 columns that show the border image.
TEST_F(FullScreenWithoutWindowManager, TheWindowCoversTheDisplayAndTheFrameFollowsIt)
{
    if (!HasTools() || Run("command -v xprop >/dev/null && echo yes") != "yes\n")
        GTEST_SKIP() << "needs Xvfb, xdotool, xprop and ImageMagick's import";
    work.Write("game.ini", "[main]\nname=Demo\npath=DemoGame\nxs=1024\nys=768\nAlwaysActive=1\n");
    work.Write("data-home/DemoGame/profgame.ini",
               "[main]\r\nFullScreen=1\r\nx=0\r\ny=0\r\nxs=1280\r\nys=720\r\n");
    std::filesystem::create_directory_symlink(BRASK_DATA_DIR, work.Path() / "data");
    Run("xdotool mousemove " + std::to_string(kScreenW - 1) + " " + std::to_string(kScreenH - 1));
    const pid_t pid = StartOnX("run.err");
    constexpr int kBar = 160;
    sWindowShot shot;

    const auto coversTheDisplay = [&] {
        shot = Shot();
        return shot.x == 0 && shot.y == 0 && shot.w == kScreenW && shot.h == kScreenH;
    };
    // A start in full screen (stored windowed at 1280 x 720): the window covers the display.
    EXPECT_TRUE(waitUntil(coversTheDisplay, 100s, 250ms))
        << work.Read("run.err") << "window " << shot.w << "x" << shot.h << "+" << shot.x << "+"
        << shot.y;

    // Alt+Enter: windowed, the game screen's size, centred on the desktop.
    EXPECT_TRUE(ToggleFullScreen());
    EXPECT_TRUE(waitUntil(
        [&] {
            shot = Shot();
            return shot.x == (kScreenW - 1024) / 2 && shot.w == 1024 && shot.h == 768;
        },
        60s, 250ms))
        << "window " << shot.w << "x" << shot.h << "+" << shot.x << "+" << shot.y;

    // Alt+Enter: full screen again, over the display; made 1280 x 720 from outside once the
    // switch is done (a windowed program would put it back), the frame follows it.
    EXPECT_TRUE(ToggleFullScreen());
    bool known = false;
    EXPECT_TRUE(waitUntil([&] { return !AsksForAFixedSize(&known) && known; }, 60s, 250ms))
        << "still windowed";
    EXPECT_TRUE(waitUntil(coversTheDisplay, 60s, 250ms))
        << "window " << shot.w << "x" << shot.h << "+" << shot.x << "+" << shot.y;
    Run("xdotool search --name '^Demo$' windowsize 1280 720 windowmove 0 0");
    EXPECT_TRUE(waitUntil([&] { return ShowsMirroredBars(shot = Shot(), kBar); }, 60s, 250ms))
        << "window " << shot.w << "x" << shot.h;

    // Shut-down with the leak check over the GL driver's heap: as slow as the start.
    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid, 100s), 0) << work.Read("run.err");
    ExpectNoSanitizerReport("run.err");
    const std::string settings = work.Read("data-home/DemoGame/profgame.ini");
    EXPECT_NE(settings.find("FullScreen=1"), std::string::npos) << "switched twice" << settings;
}

} // namespace
