// The sprite-animated widgets: the anim window's single run, the arrows' pulse, the rolling
// strip's pieces, the glow's colour and source, the waving window's burst cycle.
#include "spriteWidgetKit.h"

#include "core/anim/animTestKit.h"
#include "core/ui/UIAnimWnd.h"
#include "core/ui/UIArrowsMarker.h"
#include "core/ui/UIRollingSprite.h"
#include "core/ui/UIRotatingGlow.h"
#include "core/ui/UIWavingWnd.h"
#include "core/util/Random.h"
#include "core/util/dbgLog.h"

namespace {

// Drives each sprite-animated widget through its cycle and checks the quads it really draws. A
// test writes pictures and a layout section, loads the widget from it, advances it with Update in
// milliseconds and draws inside Frame, which leaves that frame's quads for inspection. Time moves
// only through Update, so positions, angles and colours can be worked out exactly. The animation
// manager is global and is therefore reset before and after each test, and the debug log is closed
// in case a test opened it.
class AnimatedWidgets : public SpriteWidgetTest {
protected:
    void SetUp() override
    {
        SpriteWidgetTest::SetUp();
        Core::gAnimationManager.Reset();
    }
    void TearDown() override
    {
        Core::gAnimationManager.Reset();
        dbgLogClose();
        SpriteWidgetTest::TearDown();
    }
    // The mean of the four corners. Turning or scaling a quad about its middle leaves this point
    // in place, so position can be checked apart from angle and size.
    static gPointF Centre(const sDrawnQuad& q)
    {
        gPointF c;
        for (const sCapturedVertex& v : q.corner) {
            c.x += v.x / 4.0f;
            c.y += v.y / 4.0f;
        }
        return c;
    }
    // Counts occurrences rather than lines, so a text found twice in one line counts twice. The
    // flush comes first because buffered output would be missing from the file.
    int LogLinesWith(const std::string& text)
    {
        dbgLogFlush();
        const std::string log = work.Read("log.txt");
        int n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++n;
        return n;
    }
};

TEST_F(AnimatedWidgets, AnimPlaysOnceThenHides)
{
    frameanim::sRecord record;
    record.name = "Intro";
    record.path = "anim/intro.png";
    record.period = 600;
    record.frames = 4;
    work.Write(record.path, frameanim::StripPng(40, 20, 4));
    work.Write("data/animations.bin", frameanim::FileBytes({record}));
    Core::cBinaryStream stream;
    ASSERT_TRUE(stream.Open("data/animations.bin"));
    // The file opens with its record count, and the number of loading stages depends on it. The
    // stages run in order from 1 on the same stream, each continuing where the last one stopped
    // reading.
    const int32_t n = stream.ReadInt();
    for (int k = 1; k <= Core::animFileStageCount(n); ++k)
        Core::animLoadFileStage(stream, n, k, Core::gAnimationManager);

    Layout("[A]\nx=100\ny=50\nanim=Intro\n[Unknown]\nanim=Nothing\n");
    Core::UIAnimWnd wnd;
    wnd.Load(kLayoutFile, "A");
    ASSERT_NE(wnd.m_player.sprite, nullptr);
    // The hiding checked below must come from the window itself, since a looping player would go
    // on.
    ASSERT_TRUE(wnd.m_player.flags & Core::ANIM_LOOP) << "the record loops";
    wnd.Restart();
    // 23 steps make 575 ms, one step short of the 600 ms period, so the window has to be visible
    // throughout.
    for (int step = 1; step < 24; ++step) {
        wnd.Update(25);
        ASSERT_FALSE(wnd.IsHidden()) << step;
    }
    wnd.m_color = 0x80FFFFFFu;
    Frame([&] { EXPECT_EQ(wnd.Draw(), 0); });
    ASSERT_EQ(quads.size(), 1u);
    // A 40 x 20 frame centred on (100, 50) begins at 100 - 20 = 80 and 50 - 10 = 40.
    EXPECT_EQ(quads[0].Rect(), (std::vector<int>{80, 40, 40, 20})) << "centred on (x, y)";
    EXPECT_EQ(quads[0].corner[0].diffuse, 0x80808080u) << "the window alpha in every channel";
    EXPECT_EQ(quads[0].alphaOp, 4u);
    wnd.Update(25); // 600 ms: the end of the first run
    EXPECT_TRUE(wnd.IsHidden()) << "a looping animation hides at the end of its first run";
    EXPECT_FALSE(wnd.m_player.timer.IsStopped()) << "its timer restarted";
    Frame([&] { wnd.Draw(); });
    EXPECT_TRUE(quads.empty());

    wnd.Restart();
    EXPECT_TRUE(wnd.IsHidden()) << "Restart alone does not show it";
    // Showing the window and rewinding it are separate steps; replaying a finished animation needs
    // both.
    wnd.SetHidden(false);
    wnd.Restart();
    EXPECT_EQ(wnd.m_player.timer.value, 0);
    // Only the width is overridden: 80 wide about x = 100 starts at 60, while the height stays at
    // the frame's 20.
    wnd.m_sprW = 80;
    Frame([&] { wnd.Draw(); });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].Rect(), (std::vector<int>{60, 40, 80, 20})) << "xsSpr scales";

    Core::UIAnimWnd unknown;
    unknown.Load(kLayoutFile, "Unknown");
    EXPECT_EQ(unknown.m_player.sprite, nullptr);
    unknown.m_sprW = 10;
    unknown.m_sprH = 10;
    Frame([&] { EXPECT_EQ(unknown.Draw(), 0); });
    EXPECT_TRUE(quads.empty()) << "a size and no sprite: nothing";
}

TEST_F(AnimatedWidgets, ArrowsPulseAlongTheDiagonals)
{
    Png("arrow.png", 20, 10);
    Layout("[M]\nx=100\ny=100\nxs=80\nys=40\nignore=arrow.png\nperiod=1000\nampl=10\n");
    Core::UIArrowsMarker marker;
    marker.Load(kLayoutFile, "M");
    // The corners of the 80 x 40 box at (100, 100), in drawing order: bottom right, bottom left,
    // top left, top right. The angles below go with them by index.
    const float corners[4][2] = {{180, 140}, {100, 140}, {100, 100}, {180, 100}};
    const float angles[4] = {1.57f, 0.0f, 4.71f, 3.14f};
    // Distance from the box centre (140, 120) to a corner, about 44.7, used to turn the diagonal
    // into a unit vector.
    const float length = std::sqrt(40.0f * 40.0f + 20.0f * 20.0f);
    const struct {
        int ms;     // updates before the draw
        float out;  // pixels beyond the corner
    } phases[] = {{0, 0.0f}, {250, 10.0f}, {250, 0.0f}};
    for (const auto& p : phases) {
        for (int t = 0; t < p.ms; t += 25)
            marker.Update(25);
        Frame([&] { EXPECT_EQ(marker.Draw(), 0); });
        ASSERT_EQ(quads.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            // For the bottom right corner the direction is (40, 20) / 44.7, about (0.894, 0.447),
            // so at full pulse the arrow's centre lies near (188.9, 144.5).
            const float ux = (corners[i][0] - 140.0f) / length;
            const float uy = (corners[i][1] - 120.0f) / length;
            const gPointF centre = Centre(quads[i]);
            EXPECT_NEAR(centre.x, corners[i][0] + ux * p.out, 0.05f) << i << " " << p.out;
            EXPECT_NEAR(centre.y, corners[i][1] + uy * p.out, 0.05f) << i << " " << p.out;
            // The top-left corner of the arrow, (-10, -5) from its centre, turned.
            const float c = std::cos(angles[i]), s = std::sin(angles[i]);
            // A positive angle turns counter-clockwise on a screen whose y axis points down: at
            // 1.57 the offset (-10, -5) becomes about (-5, 10).
            EXPECT_NEAR(quads[i].corner[0].x, centre.x - 10.0f * c - 5.0f * s, 0.05f) << i;
            EXPECT_NEAR(quads[i].corner[0].y, centre.y - 5.0f * c + 10.0f * s, 0.05f) << i;
            EXPECT_EQ(quads[i].corner[0].diffuse, 0xFFFFFFFFu);
            EXPECT_EQ(quads[i].colorOp, 2u);
            EXPECT_EQ(quads[i].alphaOp, 2u);
        }
    }
    marker.SetHidden(true);
    Frame([&] { marker.Draw(); });
    EXPECT_TRUE(quads.empty());
}

TEST_F(AnimatedWidgets, RollingSpritePieces)
{
    Png("strip.png", 200, 30);
    Layout("[L]\nx=10\ny=5\nxs=150\nys=30\nignore=strip.png\nperiod=2000\n"
           "[R]\nx=10\ny=5\nxs=150\nys=30\nignore=strip.png\nperiod=2000\nisMoveRight=1\n");
    using Rects = std::vector<std::vector<int>>;
    // The strip is 200 wide and the window 150, so half of the period moves it by 100. To the
    // left, the window then shows source columns 100 to 200 and wraps to 0 to 50. To the right, it
    // starts with columns 50 to 200 and half a period later shows 150 to 200 at its left edge,
    // followed by 0 to 100. The order of pieces is the order of drawing, not from left to right.
    const struct {
        const char* section;
        int ms;
        Rects destinations, sources;
    } cases[] = {
        {"L", 0, {{10, 5, 150, 30}}, {{0, 0, 150, 30}}},
        {"L", 1000, {{10, 5, 100, 30}, {110, 5, 50, 30}}, {{100, 0, 100, 30}, {0, 0, 50, 30}}},
        {"R", 0, {{10, 5, 150, 30}}, {{50, 0, 150, 30}}},
        {"R", 1000, {{60, 5, 100, 30}, {10, 5, 50, 30}}, {{0, 0, 100, 30}, {150, 0, 50, 30}}},
    };
    for (const auto& c : cases) {
        Core::UIRollingSprite strip;
        strip.Load(kLayoutFile, c.section);
        strip.SetHidden(true); // drawn even so
        for (int t = 0; t < c.ms; t += 25)
            strip.Update(25);
        // The offset grows the same way for both directions, 200 pixels in 2000 ms or a tenth of a
        // pixel per millisecond; only the drawing differs.
        EXPECT_NEAR(strip.m_offset.current, c.ms / 10.0f, 0.01f);
        Frame([&] { EXPECT_EQ(strip.Draw(), 0); });
        // Qualified because the local alias Rects hides the fixture's method of that name.
        EXPECT_EQ(SpriteWidgetTest::Rects(), c.destinations) << c.section << " " << c.ms;
        Rects sources;
        for (const sDrawnQuad& q : quads)
            sources.push_back(Source(q, strip.m_sprite));
        EXPECT_EQ(sources, c.sources) << c.section << " " << c.ms;
    }
}

TEST_F(AnimatedWidgets, RotatingGlowColourScaleAndSource)
{
    Png("glow.png", 40, 20);
    Layout("[Dark]\nx=10\ny=10\nignore=glow.png\nscale=0\n"
           "[Breath]\nx=10\ny=10\nignore=glow.png\nfadePeriod=1000\nfadeAmpl=200\nscale=2\n");
    Core::UIRotatingGlow dark;
    dark.Load(kLayoutFile, "Dark");
    EXPECT_EQ(dark.m_color >> 24, 0u) << "no \"a\" key: alpha 0";
    EXPECT_FLOAT_EQ(dark.m_scale, 1.0f) << "scale 0 reads 1";
    Frame([&] { EXPECT_EQ(dark.Draw(), 0); });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].corner[0].diffuse, 0u) << "black: invisible under additive blending";
    EXPECT_EQ(quads[0].Rect(), (std::vector<int>{10, 10, 40, 20}));
    // The source is taken one texel in from each edge, 40 - 2 by 20 - 2, while the quad keeps the
    // full 40 x 20.
    EXPECT_EQ(Source(quads[0], dark.m_sprites[0]), (std::vector<int>{1, 1, 38, 18}));
    EXPECT_EQ(quads[0].colorOp, 4u);
    EXPECT_EQ(quads[0].alphaOp, 4u);
    EXPECT_EQ(quads[0].srcBlend, 5u) << "source alpha";
    EXPECT_EQ(quads[0].destBlend, 2u) << "one";

    Core::UIRotatingGlow breath;
    breath.Load(kLayoutFile, "Breath");
    // Half of fadePeriod, where the sine is at its peak and the brightness reaches the whole
    // fadeAmpl of 200, or 0xC8.
    for (int t = 0; t < 500; t += 25)
        breath.Update(25);
    Frame([&] { breath.Draw(); });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].corner[0].diffuse, 0xC8C8C8C8u) << "round(sin(1.57) x 200)";
    // Scaling by 2 grows the picture right and down from (10, 10), so the centre moves to 10 + 40
    // = 50 and 10 + 20 = 30.
    EXPECT_NEAR(Centre(quads[0]).x, 50.0f, 0.01f) << "scaled about x + w x scale / 2";
    EXPECT_NEAR(Centre(quads[0]).y, 30.0f, 0.01f);
    breath.SetAlpha(100);
    Frame([&] { breath.Draw(); });
    // The smaller of the two values wins: 100 is 0x64, whereas multiplying 200 by 100 / 255 would
    // give about 78.
    EXPECT_EQ(quads[0].corner[0].diffuse, 0x64646464u) << "lowered to the window alpha";
}

TEST_F(AnimatedWidgets, WavingCycleAndRandomPauses)
{
    dbgLogOpen("log.txt");
    dbgLogEnable();
    // Seeded before the widget exists, so the pauses it draws can be predicted.
    Random::Init(1234);
    Png("flag.png", 40, 20);
    Layout("[W]\nx=100\ny=100\nnormal=flag.png\nstage=1\nCenterX=5\nCenterY=10\nFadePeriod=100\n"
           "PausePeriod=1000\nAngleAmplitude=30\nPeriod=400\n"
           "[Now]\nnormal=flag.png\nFadePeriod=100\nPeriod=400\n");
    // A copy of the game's generator state. Stepping the copy foretells the next two draws without
    // using them up, which holds only while nothing else draws from the game generator before the
    // widget does.
    uint32_t state = Random::gGameState;
    const int32_t r1 = Random::Step(state);
    const int32_t r2 = Random::Step(state);
    // The drawn number is scaled to a share of PausePeriod and rounded to whole milliseconds,
    // which gives a pause between 0 and 1000.
    const int pause1 = int(std::lrint(1000.0f * (float(r1) / 32767.0f)));
    const int pause2 = int(std::lrint(1000.0f * (float(r2) / 32767.0f)));

    Core::UIWavingWnd flag;
    flag.m_state = UI_STATE_NORMAL;
    flag.Load(kLayoutFile, "W");
    // Each random pause writes one log line, so the count of lines is the count of draws: one at
    // loading, the second only after a whole burst.
    EXPECT_EQ(LogLinesWith("[Random - getPeriod ]"), 1);
    EXPECT_TRUE(flag.m_swing.timer.IsStopped());
    EXPECT_EQ(flag.m_burst.period, pause1);
    EXPECT_FALSE(flag.m_burst.flags & Core::TIMER_COUNTDOWN);
    // The layout gives the angle in degrees and the widget keeps it in radians, 30 degrees being
    // about 0.5236.
    EXPECT_NEAR(flag.m_angleAmplitude, 30.0f / 180.0f * 3.14159f, 1e-6f);

    flag.Update(pause1); // the pause ends: fade-in
    EXPECT_FALSE(flag.m_swing.timer.IsStopped());
    EXPECT_EQ(flag.m_burst.period, 100);
    EXPECT_FALSE(flag.m_burst.flags & Core::TIMER_COUNTDOWN);
    // Halfway through the 100 ms fade-in, hence the factor 0.5 on the swing below.
    flag.Update(50);
    Frame([&] { EXPECT_EQ(flag.Draw(), 0); });
    ASSERT_EQ(quads.size(), 1u);
    const float a = flag.m_amplitude * std::sin(flag.m_swing.current) * 0.5f;
    // Guards the two position checks: with no turn at all the corner would sit at (95, 90) and
    // they would prove nothing.
    EXPECT_NE(a, 0.0f);
    // The picture's top-left corner (-5, -10) from the pivot at (100, 100), turned by a.
    EXPECT_NEAR(quads[0].corner[0].x, 100.0f - 5.0f * std::cos(a) - 10.0f * std::sin(a), 0.01f);
    EXPECT_NEAR(quads[0].corner[0].y, 100.0f - 10.0f * std::cos(a) + 5.0f * std::sin(a), 0.01f);
    EXPECT_EQ(quads[0].colorOp, 2u);
    EXPECT_EQ(quads[0].alphaOp, 4u);

    flag.Update(50); // fade-in ends: fade-out, counting down from full
    EXPECT_TRUE(flag.m_burst.flags & Core::TIMER_COUNTDOWN);
    // The value starts at the full 100 and runs down, so the swing dies away from where the
    // fade-in left it instead of jumping.
    EXPECT_EQ(flag.m_burst.value, 100);
    flag.Update(100); // fade-out ends: a new pause, a new draw
    EXPECT_TRUE(flag.m_swing.timer.IsStopped());
    EXPECT_FALSE(flag.m_burst.flags & Core::TIMER_COUNTDOWN);
    EXPECT_EQ(flag.m_burst.period, pause2);
    EXPECT_EQ(LogLinesWith("[Random - getPeriod ]"), 2);

    flag.m_state = UI_STATE_ACTIVE; // no picture for this state: cycles on, draws nothing
    Frame([&] { flag.Draw(); });
    EXPECT_TRUE(quads.empty());

    // This section has no PausePeriod key, which leaves a pause of zero.
    Core::UIWavingWnd now;
    now.Load(kLayoutFile, "Now");
    now.Update(25);
    EXPECT_FALSE(now.m_swing.timer.IsStopped()) << "PausePeriod 0: the burst starts at once";
}

} // namespace
