// The veil: its keys, its ramps, what it draws (captured on the recorder device) and when it
// reports to its parent.
#include "coreUiTestKit.h"

#include "core/ui/UIFade.h"
#include "core/util/gameScreen.h"
#include "engine/graphics/grDevice.h"
#include "support/rdDrawCapture.h"

namespace {

// The tests start a fade, step its time by hand with Update and look at the single black rectangle
// that Draw leaves on the recorder. Start copies m_start and m_fin into the m_alpha ramp, so a
// test sets them beforehand. Update moves the ramp and answers 1 when it ends; Draw turns the
// current value into an alpha and later tells the parent. Updates and draws are therefore
// interleaved as in a running game, since the report depends on the number of draws.
class Fade : public CoreUiTest {
protected:
    void SetUp() override
    {
        CoreUiTest::SetUp();
        gameSetScreenValues(1024, 768, 0);
        // The recorder must be in place before grInit creates the device.
        rdUseDrawCapture();
        ASSERT_EQ(grInit(1024, 768, 32, 0, 0, &windowToken), GR_INIT_OK);
        parent.AddChild(fade);
        fade->m_x = 10;
        fade->m_y = 20;
        fade->m_xs = 100;
        fade->m_ys = 50;
    }
    void TearDown() override
    {
        grDone(false);
        rdSetSystemFactory(nullptr);
        CoreUiTest::TearDown();
    }
    // One drawn frame of the fade: its answer; the fills drawn go to fills.
    int Frame()
    {
        // Captured draws pile up between frames, so they are cleared first and fills describes
        // this frame alone.
        rdCapturedDraws().clear();
        EXPECT_TRUE(grBeginScene());
        const int answer = fade->Draw();
        grEndScene();
        fills = rdCapturedFills();
        return answer;
    }
    // The alpha drawn in the last frame, -1 when nothing was drawn.
    int DrawnAlpha() const
    {
        // -1 keeps a frame without a fill apart from any real alpha, which is the top byte of the
        // colour.
        if (fills.empty())
            return -1;
        EXPECT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].colour & 0x00FFFFFFu, 0u) << "always black";
        return static_cast<int>(fills[0].colour >> 24);
    }

    int windowToken = 0;
    cCountedWnd parent{"Screen"};
    Core::UIFade* fade = new Core::UIFade();
    std::vector<sCapturedFill> fills;
};

TEST_F(Fade, ANewFadeIsIgnoredAndDrawsNothing)
{
    EXPECT_EQ(fade->GetState(), UI_STATE_IGNORE);
    EXPECT_EQ(fade->m_start, 255);
    EXPECT_EQ(fade->m_fin, 0);
    EXPECT_FALSE(fade->m_isFreeze);
    EXPECT_EQ(fade->m_notify, -1);
    EXPECT_EQ(fade->Update(25), 0);
    EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(DrawnAlpha(), -1);
    // Update(25) ran above, yet m_time did not advance.
    EXPECT_EQ(fade->m_time, 0) << "no local time";
}

TEST_F(Fade, SectionKeysPickTheRamp)
{
    const struct {
        const char* keys;
        bool running;
        float from, to;
    } cases[] = {
        {"period=1000\nisStart=1\n", true, 0, 0}, // start and fin both 0 from a file
        {"period=1000\nisStart=1\nstart=255\n", true, 0, 255},
        {"period=1000\nisStart=1\nstart=255\nisFadeIn=1\n", true, 255, 0},
        {"period=1000\nstart=255\n", false, 255, 0}, // set up, not started
        // Set up swapped; the ramp then started takes the timer's period, positive by now.
        {"period=-1000\nisStart=1\nstart=255\nisFadeIn=1\n", true, 255, 0},
    };
    // The constructor's 255 and 0 are replaced by 0 and 0 when the section omits both keys. A
    // started ramp runs from fin to start unless isFadeIn is set, so start=255 alone gives 0 to
    // 255. Without isStart the ramp is set up from start to fin and left stopped.
    for (const auto& c : cases) {
        Layout(std::string("[Veil]\nx=50\ny=30\nys=400\n") + c.keys);
        Core::UIFade loaded;
        loaded.Load(kLayoutFile, "Veil");
        EXPECT_EQ(loaded.m_alpha.timer.IsStopped(), !c.running) << c.keys;
        EXPECT_FLOAT_EQ(loaded.m_alpha.start, c.from) << c.keys;
        EXPECT_FLOAT_EQ(loaded.m_alpha.end, c.to) << c.keys;
        EXPECT_FLOAT_EQ(loaded.m_alpha.current, c.from) << c.keys;
        EXPECT_EQ(loaded.m_alpha.timer.period, 1000) << c.keys;
        // The file's x of 50 is ignored and the width comes from the game screen, while y and ys
        // are taken from the section.
        EXPECT_EQ(loaded.m_x, 0) << "x is always 0";
        EXPECT_EQ(loaded.m_xs, 1024) << "as wide as the game screen";
        EXPECT_EQ(loaded.m_y, 30);
        EXPECT_EQ(loaded.m_ys, 400);
    }
    Layout("[Veil]\nperiod=1000\nisStart=1\n");
    fade->Load(kLayoutFile, "Veil");
    // Ten updates of 100 ms cover the full period, so the end of the ramp is checked too.
    for (int i = 0; i < 10; ++i) {
        fade->Update(100);
        Frame();
        EXPECT_EQ(DrawnAlpha(), -1) << "a ramp from 0 to 0 shows nothing";
    }
}

// Periods at the integer's ends run over the longest time: the most negative one swapped like
// any negative one (its negation stays inside the integer).
TEST_F(Fade, PeriodsAtTheIntegerLimitsRunOverTheLongestTime)
{
    const struct {
        const char* period;
        float from, to;
    } cases[] = {{"-2147483648", 255, 0}, {"2147483647", 0, 255}, {"-1000000001", 255, 0}};
    // Each period is held to 1000000000 ms, about 11.6 days. The negative ones also swap the ends,
    // turning 0 to 255 into 255 to 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        Layout(std::string("[Veil]\nstart=0\nfin=255\nperiod=") + c.period + "\n");
        Core::UIFade loaded;
        loaded.Load(kLayoutFile, "Veil");
        EXPECT_EQ(loaded.m_alpha.timer.period, 1000000000);
        EXPECT_FLOAT_EQ(loaded.m_alpha.start, c.from);
        EXPECT_FLOAT_EQ(loaded.m_alpha.end, c.to);
        loaded.Start(loaded.m_alpha.timer.period, true, false);
        loaded.Update(25);
        EXPECT_FALSE(loaded.m_alpha.timer.IsStopped()) << "a run of 11 days goes on";
    }
}

TEST_F(Fade, AMissingFileOrSectionKeepsTheDefaults)
{
    gameSetScreenValues(1366, 768, 171);
    for (const char* file : {"absent.ini", "", static_cast<const char*>(nullptr)}) {
        Core::UIFade veil;
        veil.m_x = 5;
        // The position and width are set even when nothing can be read: x goes from 5 to 0 and the
        // width follows the 1366 screen.
        veil.Load(file, "Veil");
        EXPECT_EQ(veil.m_start, 255);
        EXPECT_EQ(veil.m_xs, 1366);
        EXPECT_EQ(veil.m_x, 0);
        EXPECT_STREQ(veil.GetName(), "") << "nothing was loaded";
    }
    Layout("[Veil]\nstart=7\n");
    Core::UIFade veil;
    veil.Load(kLayoutFile, "");
    EXPECT_EQ(veil.m_start, 255) << "an empty section name loads nothing";
}

TEST_F(Fade, TheAlphaRampsAndIsDrawnRounded)
{
    fade->m_start = 0;
    fade->m_fin = 200;
    fade->Start(100, true, false);
    // 200 over 100 ms is 2 per ms, so each update of 25 ms adds 50.
    const int expected[] = {50, 100, 150};
    for (int alpha : expected) {
        EXPECT_EQ(fade->Update(25), 0);
        Frame();
        EXPECT_EQ(DrawnAlpha(), alpha);
    }
    EXPECT_EQ(fills[0], (sCapturedFill{10, 20, 110, 70, 150u << 24})) << "the window rectangle";
    EXPECT_EQ(fade->Update(25), 1) << "the ramp ends";
    EXPECT_FLOAT_EQ(fade->m_alpha.current, 200.0f);
    Frame();
    EXPECT_EQ(DrawnAlpha(), -1) << "not frozen: nothing after the ramp";

    fade->m_fin = 3;
    // Cutting off the fraction would give 1 here, so the drawn 2 proves the rounding.
    fade->Start(2, true, false); // 1.5 per ms: 1.5 rounds to 2
    fade->Update(1);
    Frame();
    EXPECT_EQ(DrawnAlpha(), 2);
}

TEST_F(Fade, AFrozenEndIsDrawnOnlyAboveFive)
{
    // 5 and 6 lie on either side of the limit. The repeated frames show that a frozen end stays on
    // the screen after the ramp has stopped.
    for (int end : {5, 6, 255}) {
        fade->m_start = 0;
        fade->m_fin = end;
        fade->Start(50, true, true);
        fade->Update(25);
        EXPECT_EQ(fade->Update(25), 1);
        for (int frame = 0; frame < 3; ++frame) {
            Frame();
            EXPECT_EQ(DrawnAlpha(), end > 5 ? end : -1) << end;
        }
    }
    EXPECT_EQ(fills[0].colour, 0xFF000000u);
    fade->m_fin = 6;
    fade->Start(50, true, true);
    fade->Update(50);
    Frame();
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].colour, 0x06000000u);
}

TEST_F(Fade, EndsOutsideTheByteAreHeldWithinIt)
{
    fade->m_start = -100;
    fade->m_fin = 400;
    fade->Start(100, true, true);
    Frame();
    EXPECT_EQ(DrawnAlpha(), -1) << "-100 is drawn as 0: nothing to see";
    // The ramp covers 500 in 100 ms, so after 90 ms it stands at -100 + 450 = 350. The limit to 0
    // and 255 is applied in drawing; the ramp keeps running beyond the byte.
    fade->Update(90);
    Frame();
    EXPECT_EQ(DrawnAlpha(), 255) << "350 is drawn as 255";
    fade->Update(10);
    Frame();
    EXPECT_EQ(DrawnAlpha(), 255) << "the frozen end, 400, as 255";
}

TEST_F(Fade, APeriodOfZeroEndsAtTheFirstUpdate)
{
    fade->Start(0, true, true);
    // A ramp without duration gets a speed of 0 instead of a division by zero, and its first
    // update puts it straight on the end value.
    EXPECT_FLOAT_EQ(fade->m_alpha.speed, 0.0f);
    EXPECT_EQ(fade->Update(25), 1);
    EXPECT_FLOAT_EQ(fade->m_alpha.current, 0.0f) << "on its end, fin";
    fade->Start(0, false, true);
    // Even an update of 0 ms ends it, this time on start, because false runs the ramp from fin to
    // start.
    EXPECT_EQ(fade->Update(0), 1);
    EXPECT_FLOAT_EQ(fade->m_alpha.current, 255.0f);
}

TEST_F(Fade, TheParentHearsOnceInTheSecondDrawAfterTheRampEnded)
{
    fade->Start(100, true, false);
    for (int update = 1; update <= 3; ++update) {
        EXPECT_EQ(fade->Update(25), 0);
        EXPECT_EQ(Frame(), 0);
    }
    EXPECT_EQ(fade->Update(25), 1) << "update 4 ends the ramp";
    EXPECT_EQ(Frame(), 0) << "the first Draw after it";
    EXPECT_TRUE(parent.commands.empty());
    // The ramp has stopped, so Update answers 0 from here on; what brings the report is the next
    // Draw.
    EXPECT_EQ(fade->Update(25), 0);
    EXPECT_EQ(Frame(), 1) << "the second Draw reports and answers 1";
    EXPECT_EQ(parent.commands, std::vector<std::string>{""}) << "the fade itself, unnamed";
    for (int i = 0; i < 3; ++i) {
        fade->Update(25);
        EXPECT_EQ(Frame(), 0);
    }
    EXPECT_EQ(parent.commands.size(), 1u) << "once";

    Core::UIFade orphan;
    orphan.Start(25, true, false);
    orphan.Update(25);
    orphan.Draw();
    // This is the second Draw after the end, the one that would report if there were a parent.
    EXPECT_EQ(orphan.Draw(), 0) << "without a parent there is nobody to tell";
}

TEST_F(Fade, TriggerRestartsTheCurrentPeriod)
{
    fade->Start(200, true, false);
    fade->Update(200);
    // The first argument picks the direction, 0 running from fin to start, and the second sets the
    // freeze. The length is the 200 ms left in the timer by the earlier Start.
    EXPECT_EQ(fade->Trigger(0, 1, 0), 0);
    EXPECT_FALSE(fade->m_alpha.timer.IsStopped());
    EXPECT_EQ(fade->m_alpha.timer.period, 200);
    EXPECT_FLOAT_EQ(fade->m_alpha.start, 0.0f) << "from fin";
    EXPECT_FLOAT_EQ(fade->m_alpha.end, 255.0f) << "to start";
    EXPECT_TRUE(fade->m_isFreeze);
    fade->Trigger(1, 0, 0);
    EXPECT_FLOAT_EQ(fade->m_alpha.start, 255.0f);
    EXPECT_FLOAT_EQ(fade->m_alpha.end, 0.0f);
    EXPECT_FALSE(fade->m_isFreeze);
}

TEST_F(Fade, AHiddenFadeDrawsAndReportsNothing)
{
    fade->Start(25, true, true);
    fade->Update(25);
    fade->SetHidden(true);
    // Three draws go past the second one after the end, in which a visible fade would have
    // reported.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Frame(), 0);
    EXPECT_EQ(DrawnAlpha(), -1);
    EXPECT_TRUE(parent.commands.empty());
}

} // namespace
