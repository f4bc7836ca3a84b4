// The demo menu of the game widgets driven as a person would, on an X server of the test's own:
// the demo screen's button opens it, the typing text reports, the second page's three-state
// switch is hovered and clicked through its states, the wheel scrolls the rows and their bar
// follows, and the program ends cleanly.
#include "xProgramKit.h"

#include <algorithm>
#include <chrono>

namespace {

using namespace std::chrono_literals;

using PixelTest = bool (*)(const unsigned char* rgb);

bool IsButtonBlue(const unsigned char* p)
{
    return p[2] > 110 && p[2] > p[0] + 60 && p[1] < p[2];
}
bool IsGold(const unsigned char* p)
{
    return p[0] > 150 && p[1] > 100 && p[2] < 100;
}
bool IsDark(const unsigned char* p)
{
    return std::max({p[0], p[1], p[2]}) < 40;
}
bool IsLit(const unsigned char* p)
{
    return std::max({p[0], p[1], p[2]}) > 128;
}
// The switch's colours: state 1 teal, state 2 amber, state 3 red.
bool IsTeal(const unsigned char* p)
{
    return p[1] > 150 && p[2] > 150 && p[0] + 40 < p[1];
}
bool IsAmber(const unsigned char* p)
{
    return p[0] > 200 && p[1] > 150 && p[2] < 150;
}
bool IsRed(const unsigned char* p)
{
    return p[0] > 180 && p[1] < 160 && p[2] < 160 && p[0] > p[1] + 60;
}

class DemoMenuOnX : public XProgramTest {
protected:
    DemoMenuOnX() : XProgramTest(1024, 768) {}

    // Once every point of the window passes its test: success; else a failure naming the last
    // look of the points.
    // The limit is generous: a loaded machine runs the program under the sanitizers and a
    // software renderer at a few frames a second.
    ::testing::AssertionResult
    WaitFor(std::initializer_list<std::pair<std::pair<int, int>, PixelTest>> points,
            std::chrono::milliseconds limit = 120s)
    {
        const bool seen = waitUntil(
            [&] {
                m_shot = Shot();
                for (const auto& [at, test] : points)
                    if (!m_shot.Has(at.first, at.second) || !test(m_shot.At(at.first, at.second)))
                        return false;
                return true;
            },
            limit, 100ms);
        if (seen)
            return ::testing::AssertionSuccess();
        auto failure = ::testing::AssertionFailure();
        failure << "window " << m_shot.w << "x" << m_shot.h << "+" << m_shot.x << "+" << m_shot.y;
        for (const auto& [at, test] : points)
            if (m_shot.Has(at.first, at.second)) {
                const unsigned char* p = m_shot.At(at.first, at.second);
                failure << "; (" << at.first << "," << at.second << ") = " << int(p[0]) << ","
                        << int(p[1]) << "," << int(p[2]);
            }
        return failure;
    }
    // The status line shows only a short report (nothing lit from x 200 on), not its first
    // sentence.
    bool StatusIsShort() const
    {
        bool left = false;
        for (int y = 730; y < 758; ++y)
            for (int x = 30; x < 990; ++x)
                if (IsLit(m_shot.At(x, y))) {
                    if (x >= 200)
                        return false;
                    left = true;
                }
        return left;
    }
    void MoveTo(int px, int py)
    {
        Run("xdotool mousemove " + std::to_string(px) + " " + std::to_string(py));
    }
    void Click(int px, int py)
    {
        MoveTo(px, py);
        Run("xdotool click 1");
    }

    sWindowShot m_shot;
};

TEST_F(DemoMenuOnX, OpenedTypedHoveredClickedAndClosed)
{
    if (!HasTools())
        GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick's import";
    work.Write("game.ini", "[main]\nname=Demo\npath=DemoGame\nxs=1024\nys=768\nAlwaysActive=1\n");
    std::filesystem::create_directory_symlink(BRASK_DATA_DIR, work.Path() / "data");
    MoveTo(1023, 767);
    const pid_t pid = StartOnX("run.err");

    // The demo screen after the logo: its "Game widgets" button.
    ASSERT_TRUE(WaitFor({{{40, 213}, IsButtonBlue}, {{220, 225}, IsButtonBlue}}))
        << work.Read("run.err");
    Click(130, 213);
    // The menu's first page: Back, Next page, nothing where the demo screen had its heading.
    ASSERT_TRUE(
        WaitFor({{{40, 40}, IsButtonBlue}, {{960, 50}, IsButtonBlue}, {{330, 40}, IsDark}}));
    // The typing text types its sentence, waits and reports ("Typing: typed").
    EXPECT_TRUE(waitUntil([&] { return m_shot = Shot(), m_shot.Has(1023, 767) && StatusIsShort(); },
                          120s, 100ms))
        << "the typing text's report in the status line";

    // The second page: the three-state switch appears in its first colour.
    Click(929, 40);
    ASSERT_TRUE(WaitFor({{{440, 110}, IsTeal}, {{560, 112}, IsTeal}}));
    // Under the mouse it grows past its resting size.
    MoveTo(500, 122);
    EXPECT_TRUE(WaitFor({{{416, 122}, IsLit}})) << "the hover look";
    // Each click the next state: amber, red, teal again.
    for (PixelTest state : {IsAmber, IsRed, IsTeal}) {
        Run("xdotool click 1");
        EXPECT_TRUE(WaitFor({{{440, 110}, state}, {{560, 112}, state}})) << "the next state";
    }

    // One wheel notch down over the rows: the first row (a button) leaves the top, the third
    // (a button) comes where the second (a text) was, and the bar's thumb moves down.
    EXPECT_TRUE(WaitFor({{{60, 125}, IsButtonBlue}, {{60, 175}, IsDark}})) << "the rows at the top";
    MoveTo(250, 300);
    Run("xdotool click 5");
    EXPECT_TRUE(WaitFor({{{60, 125}, IsDark}, {{60, 175}, IsButtonBlue}, {{350, 125}, IsGold}}))
        << "scrolled by the wheel, the bar following";

    kill(pid, SIGTERM);
    EXPECT_EQ(WaitExit(pid), 0) << work.Read("run.err");
    ExpectNoSanitizerReport("run.err");
}

} // namespace
