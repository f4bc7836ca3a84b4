// The window effect: its input gate, its matrix and the transform Draw applies.
#include "uiTestSupport.h"

#include "engine/graphics/grDevice.h"
#include "engine/graphics/grDraw.h"
#include "platform/render/recorder/rdRecorder.h"

#include <cmath>
#include <numbers>

namespace {

class UIEffect : public UITest {
protected:
    // A window with an effect and one focused probe child.
    void Make(int type, int period, int time)
    {
        window = std::make_unique<UIWnd>();
        window->m_effect = new UIWndEffect;
        window->m_effect->type = static_cast<uint8_t>(type);
        window->m_effect->period = period;
        window->m_time = time;
        child = new cProbeWnd("child");
        window->AddChild(child);
    }
    std::unique_ptr<UIWnd> window;
    cProbeWnd* child = nullptr;
};

// (type, period, local time) -> gate closed (input swallowed), effect active (transform drawn).
TEST_F(UIEffect, GateAndActivityTable)
{
    const struct {
        int type, period, time;
        bool closed, active;
    } cases[] = {
        {0, 1000, 0, true, false},    // type 0: everything swallowed, no movement
        {0, 1000, 5000, true, false}, //
        {2, 1000, 0, false, true},    // running
        {2, 1000, 1000, false, true}, // the last millisecond of the period still runs
        {2, 1000, 1001, true, false}, // run out without hold
        {1, 1000, 5000, false, true}, // held: input and transform for ever
        {4, 0, 0, false, true},       // period 0 at its start
        {4, 0, 1, true, false},       // period 0: run out once the time is past the start
        {5, 0, 1, false, true},       // held
    };
    for (const auto& c : cases) {
        Make(c.type, c.period, c.time);
        EXPECT_EQ(window->IsEffectGateClosed(), c.closed)
            << c.type << "/" << c.period << "/" << c.time;
        EXPECT_EQ(window->IsEffectActive(), c.active) << c.type << "/" << c.period << "/" << c.time;
    }
    UIWnd plain;
    EXPECT_FALSE(plain.IsEffectGateClosed());
    EXPECT_FALSE(plain.IsEffectActive());
}

TEST_F(UIEffect, ClosedGateSwallowsEveryInputOperation)
{
    Make(0, 1000, 0);
    EXPECT_EQ(window->OnPress(1, 0), 1);
    EXPECT_EQ(window->OnRelease(1, 0), 1);
    EXPECT_EQ(window->OnChar('a', 0), 1);
    EXPECT_EQ(window->OnMouseMove(0, 0), 1);
    EXPECT_EQ(window->Trigger(0, 0, 0), 1);
    EXPECT_EQ(window->OnWheel(1.0f, 120 << 16, 0), 1);
    EXPECT_TRUE(Log().empty()) << "nothing reached the child";
    window->Restart();
    EXPECT_EQ(Log(), std::vector<std::string>{"child:Restart"}) << "Restart has no gate";
}

TEST_F(UIEffect, InputPassesOnlyWhileTheEffectRuns)
{
    Make(2, 1000, 0);
    child->m_answer = 7;
    for (int t : {0, 999, 1000}) {
        window->m_time = t;
        EXPECT_EQ(window->OnPress(13, 0), 7) << t;
    }
    window->m_time = 1001;
    EXPECT_EQ(window->OnPress(13, 0), 1);
    EXPECT_EQ(Log().size(), 3u);
    // The clock moves the window through its effect.
    window->m_time = 0;
    window->Update(1000);
    EXPECT_FALSE(window->IsEffectGateClosed());
    window->Update(1);
    EXPECT_TRUE(window->IsEffectGateClosed());
}

// Where the effect's matrix sends a point (row vector times matrix).
gPointF Apply(const sRenderMatrix& m, float x, float y)
{
    return {x * m.m[0][0] + y * m.m[1][0] + m.m[3][0], x * m.m[0][1] + y * m.m[1][1] + m.m[3][1]};
}

// A window centred on (100, 100); target points, scales and turns.
TEST_F(UIEffect, MatrixMapsKnownPoints)
{
    const float pi = std::numbers::pi_v<float>;
    const struct {
        const char* what;
        UIWndEffect effect;
        int elapsed;
        float px, py; // the point
        float qx, qy; // where it lands
    } cases[] = {
        {"no hold, start: full effect", {2, 1000, 0, 500, 300, 0.0f, 2.0f}, 0, 110, 100, 520, 300},
        {"no hold, end: the plain window",
         {2, 1000, 0, 500, 300, 0.0f, 2.0f},
         1000,
         110,
         100,
         110,
         100},
        {"no hold, half way", {2, 1000, 0, 300, 100, 0.0f, 3.0f}, 500, 110, 100, 220, 100},
        {"hold, half way, half a turn of pi",
         {1, 1000, 0, 300, 100, pi, 3.0f},
         500,
         110,
         100,
         200,
         80},
        {"hold, eased: the centre moves by t squared",
         {5, 1000, 0, 500, 100, 0.0f, 1.0f},
         500,
         100,
         100,
         200,
         100},
        {"eased, scale follows t itself",
         {5, 1000, 0, 100, 100, 0.0f, 3.0f},
         500,
         100,
         110,
         100,
         120},
        {"hold, period 0: at its end", {1, 0, 0, 40, 60, 0.0f, 1.0f}, 0, 110, 100, 50, 60},
        {"hold, past the period: clamped",
         {1, 1000, 0, 40, 60, 0.0f, 1.0f},
         3000,
         100,
         100,
         40,
         60},
        {"scale 0 at full effect: a point",
         {2, 1000, 0, 100, 100, 0.0f, 0.0f},
         0,
         150,
         130,
         100,
         100},
    };
    for (const auto& c : cases) {
        const gPointF q = Apply(uiEffectMatrix(c.effect, c.elapsed, 100, 100), c.px, c.py);
        EXPECT_NEAR(q.x, c.qx, 1e-3f) << c.what;
        EXPECT_NEAR(q.y, c.qy, 1e-3f) << c.what;
    }
}

// Draw on the recorder: the transform is set before the window's own drawing and restored after
// its children, also when a child ends the drawing early.
class UIEffectDraw : public UIEffect {
protected:
    void SetUp() override
    {
        UIEffect::SetUp();
        rdUseRecorder(&log);
        ASSERT_EQ(grInit(1024, 768, 32, 0, 0, &windowToken), GR_INIT_OK);
        ASSERT_TRUE(grBeginScene());
    }
    void TearDown() override
    {
        grDone(false);
        rdUseRecorder(nullptr);
        UIEffect::TearDown();
    }
    // The world matrices set since the log was cleared.
    std::vector<sRenderMatrix> Worlds() const
    {
        std::vector<sRenderMatrix> worlds;
        for (const sRenderCall& c : log.Find("SetTransform")) {
            if (c.args[0] != static_cast<double>(RD_TS_WORLD))
                continue;
            sRenderMatrix m;
            for (int i = 0; i < 16; ++i)
                m.m[i / 4][i % 4] = static_cast<float>(c.args[1 + i]);
            worlds.push_back(m);
        }
        return worlds;
    }
    cRenderCallLog log;
    int windowToken = 0;
};

TEST_F(UIEffectDraw, ActiveEffectIsPushedAndPopped)
{
    Make(1, 1000, 500); // held, half way
    window->m_effect->x = 300;
    window->m_effect->y = 100;
    window->m_effect->scale = 1.0f;
    window->m_x = 90;
    window->m_y = 90;
    window->m_xs = 21; // centre (100, 100): halves truncated
    window->m_ys = 21;
    child->m_drawAnswer = 1;
    log.Clear();
    EXPECT_EQ(window->Draw(), 1) << "the child ended the drawing";
    EXPECT_EQ(grGetMatrixDepth(), 0);
    const std::vector<sRenderMatrix> worlds = Worlds();
    ASSERT_EQ(worlds.size(), 2u);
    const gPointF centre = Apply(worlds[0], 100, 100);
    EXPECT_FLOAT_EQ(centre.x, 200);
    EXPECT_FLOAT_EQ(centre.y, 100);
    const gPointF back = Apply(worlds[1], 100, 100);
    EXPECT_FLOAT_EQ(back.x, 100) << "the identity again";
}

TEST_F(UIEffectDraw, TypeZeroAndRunOutEffectsDrawPlain)
{
    for (int time : {0, 1001}) {
        Make(time ? 2 : 0, 1000, time);
        log.Clear();
        EXPECT_EQ(window->Draw(), 0);
        EXPECT_TRUE(Worlds().empty()) << time;
        EXPECT_EQ(Log().back(), "child:Draw") << "children still draw";
    }
}

} // namespace
