// The floating and glowing buttons (their pictures captured on the recorder device) and the
// mouse-test window's focus and states.
#include "spriteWidgetKit.h"

#include "core/ui/UIFloatingButton.h"
#include "core/ui/UIGlowButton.h"
#include "core/ui/UIWndWithMouseTest.h"
#include "engine/ui/uiApi.h"

namespace {

// These tests write small layouts and pictures, load a button from them, draw it through Frame and
// check the quads that the drawing leaves in the fixture's list. Button states are set directly on
// m_state, so what is drawn does not depend on input. The last test sends mouse moves to a group
// instead and follows its focus, the states of its two children and the moves passed on to them.
class GameButtons : public SpriteWidgetTest {};

TEST_F(GameButtons, FloatingButtonBobsWhileEnabled)
{
    Png("b/still.png", 60, 20);
    Png("b/normal.png", 60, 20);
    Png("b/left.png", 8, 20);
    Layout("[F]\nx=100\ny=50\nxs=80\nys=30\nignore=b/still.png\nnormal=b/normal.png\n"
           "period=2000\ndelta=6\n"
           "[Left]\nx=100\ny=50\nxs=80\nys=30\nignore=b/still.png\nnormal=b/normal.png\n"
           "leftnormal=b/left.png\nperiod=2000\ndelta=6\n"
           "[NoStill]\nx=100\ny=50\nxs=80\nys=30\nnormal=b/normal.png\nperiod=2000\ndelta=6\n"
           "[Auto]\nx=100\ny=50\nxs=80\nys=30\nignore=b/still.png\nperiod=2000\n");
    Core::UIFloatingButton button;
    button.Load(kLayoutFile, "F");
    button.m_state = UI_STATE_NORMAL;
    const struct {
        int ms;    // updates before the draw
        float dy;  // 6 sin(phase)
    } steps[] = {{0, 0.0f}, {500, 6.0f}, {500, 0.0f}, {500, -6.0f}};
    // The button is not reset between steps, so the times add up to 0, 500, 1000 and 1500 ms. With
    // a period of 2000 each 500 ms is a quarter turn, which gives sines of 0, 1, 0 and -1, times
    // the delta of 6.
    for (const auto& s : steps) {
        for (int t = 0; t < s.ms; t += 25)
            button.Update(25);
        Frame([&] { EXPECT_EQ(button.Draw(), 0); });
        ASSERT_EQ(quads.size(), 1u);
        EXPECT_NEAR(quads[0].Left(), 100.0f, 0.01f) << "the window's left edge";
        EXPECT_NEAR(quads[0].Top(), 50.0f + s.dy, 0.02f);
        EXPECT_NEAR(quads[0].Width(), 60.0f, 0.01f);
        EXPECT_EQ(quads[0].colorOp, 2u);
    }
    button.m_state = UI_STATE_IGNORE;
    Frame([&] { button.Draw(); });
    // The 60 x 20 picture is centred in the 80 x 30 window: 100 + (80 - 60) / 2 = 110 and 50 + (30
    // - 20) / 2 = 55.
    EXPECT_EQ(quads[0].Rect(), (std::vector<int>{110, 55, 60, 20})) << "still and centred";
    button.m_flip = 0x01;
    button.m_color = 0x80FFFFFFu;
    Frame([&] { button.Draw(); });
    EXPECT_EQ(quads[0].Rect(), (std::vector<int>{110, 55, -60, 20})) << "flipped in place";
    EXPECT_EQ(quads[0].colorOp, 4u);

    Core::UIFloatingButton left;
    left.Load(kLayoutFile, "Left");
    left.m_state = UI_STATE_NORMAL;
    Frame([&] { left.Draw(); });
    ASSERT_EQ(quads.size(), 1u) << "no side pieces";
    // The side picture is not drawn, but its width of 8 still shifts the main one from 100 to 108.
    EXPECT_NEAR(quads[0].Left(), 108.0f, 0.01f) << "moved by the left piece";

    Core::UIFloatingButton still;
    still.Load(kLayoutFile, "NoStill");
    still.m_state = UI_STATE_NORMAL;
    // Without an ignore picture the load leaves the phase timer stopped, so the 500 ms that would
    // raise the sine to its peak change nothing.
    EXPECT_TRUE(still.m_phase.timer.IsStopped());
    for (int t = 0; t < 500; t += 25)
        still.Update(25);
    Frame([&] { still.Draw(); });
    EXPECT_NEAR(quads[0].Top(), 50.0f, 0.01f) << "no state-0 sprite: no bobbing";

    Core::UIFloatingButton automatic;
    automatic.Load(kLayoutFile, "Auto");
    // The section gives no delta, so it is taken from the picture height of 20 and the window
    // height of 30.
    EXPECT_FLOAT_EQ(automatic.m_delta, 10.0f) << "|20 - 30|";
}

TEST_F(GameButtons, GlowButtonHighlightsOnlyWhileActive)
{
    Png("g/n.png", 40, 20, 0x404040);
    Png("g/hl.png", 50, 30);
    Layout("[G]\nx=10\ny=20\nxs=40\nys=20\nnormal=g/n.png\nactive=g/n.png\npress=g/n.png\n"
           "Highlight=g/hl.png\nhlX=-5\nhlY=-4\n");
    Core::UIGlowButton button;
    button.Load(kLayoutFile, "G");
    ASSERT_NE(button.m_highlight, nullptr);
    for (int state : {UI_STATE_NORMAL, UI_STATE_PRESS, UI_STATE_ACTIVE}) {
        button.m_state = static_cast<int8_t>(state);
        Frame([&] { EXPECT_EQ(button.Draw(), 0); });
        ASSERT_FALSE(quads.empty());
        // The highlight is the last quad drawn and is recognised by its vertex colour, which tells
        // it from the button's own picture.
        const bool lit = quads.back().corner[0].diffuse == 0x5C000000u;
        EXPECT_EQ(lit, state == UI_STATE_ACTIVE) << state;
        if (state == UI_STATE_ACTIVE) {
            const sDrawnQuad& hl = quads.back();
            // The highlight keeps its own 50 x 30 size and is placed from the window's corner: 10
            // - 5 = 5 and 20 - 4 = 16.
            EXPECT_EQ(hl.Rect(), (std::vector<int>{5, 16, 50, 30})) << "1:1 at the offset";
            EXPECT_EQ(hl.colorOp, 7u) << "added";
            EXPECT_EQ(hl.alphaOp, 4u);
            EXPECT_EQ(hl.srcBlend, 5u);
            EXPECT_EQ(hl.destBlend, 2u) << "additive";
        }
    }
    button.SetHidden(true);
    Frame([&] { button.Draw(); });
    EXPECT_TRUE(quads.empty());
}

// A child that records the moves reaching it.
class cMoveRecorder : public cCountedWnd {
public:
    using cCountedWnd::cCountedWnd;
    int OnMouseMove(int buttons, int point) override
    {
        ++moves;
        return cCountedWnd::OnMouseMove(buttons, point);
    }
    int moves = 0;
};

TEST_F(GameButtons, MouseTestKeepsTheChildUnderTheMouseActive)
{
    Core::UIWndWithMouseTest group;
    auto* a = new cMoveRecorder("A", 0, 0, 50, 20);
    auto* b = new cMoveRecorder("B", 60, 0, 50, 20);
    group.AddChild(a);
    group.AddChild(b);
    // No child has the focus at the start, so the first move has to find one by position.
    group.m_focus = -1;
    a->m_state = b->m_state = UI_STATE_NORMAL;

    EXPECT_EQ(group.OnMouseMove(0, uiMakePoint(10, 10)), 0);
    EXPECT_EQ(group.GetFocusedChild(), a);
    EXPECT_EQ(a->GetState(), UI_STATE_ACTIVE);
    EXPECT_EQ(a->moves, 1) << "the focused child receives the move";

    group.OnMouseMove(0, uiMakePoint(70, 10));
    EXPECT_EQ(group.GetFocusedChild(), b);
    EXPECT_EQ(b->GetState(), UI_STATE_ACTIVE);
    EXPECT_EQ(a->GetState(), UI_STATE_NORMAL);
    EXPECT_EQ(b->moves, 1);

    // x 200 is past both children, which end at 50 and 110, so the focus is cleared and the last
    // active child returns to normal.
    group.OnMouseMove(0, uiMakePoint(200, 10));
    EXPECT_EQ(group.GetFocusedChild(), nullptr);
    EXPECT_EQ(a->GetState(), UI_STATE_NORMAL);
    EXPECT_EQ(b->GetState(), UI_STATE_NORMAL);

    group.OnMouseMove(0, uiMakePoint(10, 10));
    a->m_state = UI_STATE_PRESS;
    // y 100 is below the child's height of 20.
    group.OnMouseMove(0, uiMakePoint(10, 100));
    EXPECT_EQ(a->GetState(), UI_STATE_NORMAL) << "a pressed child left by the pointer";
    EXPECT_EQ(group.GetFocusedChild(), nullptr);

    b->SetHidden(true);
    group.OnMouseMove(0, uiMakePoint(70, 10));
    EXPECT_EQ(group.GetFocusedChild(), nullptr) << "hidden children are passed over";
}

} // namespace
