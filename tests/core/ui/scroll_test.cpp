// Kinetic scrolling (a scroller over a plain offset), the scroll window's bounds, values,
// input, appearing and clipping, and the scroll bar's thumb and value animation.
#include "spriteWidgetKit.h"

#include "core/ui/UINewAnimScroll.h"
#include "core/ui/UIScrollWnd.h"
#include "core/ui/cKinectScroll.h"
#include "core/ui/uiGameFactory.h"
#include "core/ui/uiLoader.h"
#include "engine/graphics/grDraw.h"
#include "engine/ui/uiApi.h"
#include "engine/ui/uiKeys.h"
#include "engine/ui/uiModalList.h"

namespace {

// The window is on the modal list.
bool ScrollTestIsModal(UIWnd* window)
{
    // Walks the linked list by address. An empty list has a null head and gives false.
    for (sUIModalEntry* e = uiModalHead(); e; e = e->next)
        if (e->window == window)
            return true;
    return false;
}

// A scroller over one offset with no bounds: it records what it moves.
class cOffsetScroller : public Core::cKinectScroll {
public:
    // The result says whether the content moved. Without bounds that is the case unless both
    // distances are 0.
    bool ScrollBy(int dx, int dy) override
    {
        x += dx;
        y += dy;
        return dx != 0 || dy != 0;
    }
    int x = 0, y = 0;
};

TEST(KinectScroll, AQuickFlickCoastsAndHalvesEvery160Ms)
{
    cOffsetScroller s;
    s.BeginDrag(0, 0);
    s.Update(25);
    s.Update(25);
    // The clock advances only through Update, so this move counts as 100 / 50 = 2 px/ms.
    s.DragTo(0, 100); // 100 pixels in 50 ms
    EXPECT_EQ(s.y, 100);
    s.EndDrag();
    ASSERT_TRUE(s.IsCoasting());
    EXPECT_NEAR(s.m_velocity.y, 2.0f, 1e-4f) << "(2 + 2) / 2";
    const int before = s.y;
    // Eight steps of 20 ms make up the 160 ms half-life.
    for (int t = 0; t < 160; t += 20)
        s.Update(20);
    EXPECT_NEAR(s.m_velocity.y, 1.0f, 1e-4f) << "halved after 160 ms";
    // Falling from 2 to 1 px/ms over 160 ms covers roughly 230 pixels, so 200 is a lower limit
    // that leaves room for the step size.
    EXPECT_GT(s.y, before + 200);
    // The time limit only keeps a scroller that never stops from hanging the test. From 1 px/ms,
    // the fall below 0.005 takes about 7.6 halvings, or 1.2 seconds.
    for (int t = 0; t < 10000 && s.IsCoasting(); t += 25)
        s.Update(25);
    EXPECT_FALSE(s.IsCoasting()) << "stops below 0.005 px/ms";
    EXPECT_EQ(s.m_velocity.x, 0.0f);
    EXPECT_EQ(s.m_velocity.y, 0.0f);
}

TEST(KinectScroll, ASlowDragDoesNotCoastAndATouchStopsCoasting)
{
    cOffsetScroller s;
    s.BeginDrag(0, 0);
    // The drag goes 5 pixels per 25 ms, 80 pixels in all, at a steady 0.2 px/ms.
    for (int t = 25; t <= 400; t += 25) {
        s.Update(25);
        s.DragTo(0, t / 5);
    }
    s.EndDrag();
    EXPECT_FALSE(s.IsCoasting()) << "the last move came 400 ms after the press";
    EXPECT_EQ(s.m_samples.Count(), 0);

    // A flick, then a tap: the tap's EndDrag does not restart the old speed.
    s.BeginDrag(0, 0);
    s.Update(25);
    s.DragTo(0, 80);
    s.EndDrag();
    ASSERT_TRUE(s.IsCoasting());
    s.Update(25);
    // The new press must clear both the speed and the samples. With samples left over, the EndDrag
    // below could work out the flick's speed again.
    s.BeginDrag(5, 5);
    EXPECT_EQ(s.m_velocity.y, 0.0f);
    EXPECT_EQ(s.m_samples.Count(), 0);
    s.EndDrag();
    const int at = s.y;
    for (int t = 0; t < 500; t += 25)
        s.Update(25);
    EXPECT_EQ(s.y, at) << "touched content stops";
}

TEST(KinectScroll, SamplesPastTheInlineSlotsMoveToTheHeap)
{
    cOffsetScroller s;
    s.BeginDrag(0, 0);
    // One move per millisecond gives one sample each, 60 in all, which is more than the inline
    // slots hold.
    for (int i = 1; i <= 60; ++i) {
        s.Update(1);
        s.DragTo(0, i);
    }
    EXPECT_EQ(s.m_samples.Count(), 60);
    EXPECT_TRUE(s.m_samples.OnHeap());
    s.EndDrag();
    // The speed is still worked out once the samples are on the heap: 60 pixels in 60 ms is fast
    // enough to coast.
    EXPECT_TRUE(s.IsCoasting());
}

class ScrollWindow : public SpriteWidgetTest {
protected:
    void TearDown() override
    {
        // The parent is a member and so outlives TearDown, while the base TearDown shuts the
        // graphics down. The children therefore have to be removed here, always the first until
        // none is left.
        while (parent.GetChildCount() > 0) // their sprites go before the graphics do
            parent.RemoveChild(parent.ChildAt(0));
        SpriteWidgetTest::TearDown();
    }
    // A vertical window 400 high over content 1000 high, with one child, in a parent.
    Core::UIScrollWnd* Vertical(bool bounded)
    {
        // The offset runs from 0 at the start to 400 - 1000 = -600 at the end. Without
        // DontMoveOutOfBounds the content can be pulled past these limits and comes back by
        // itself.
        Layout(std::string("[S]\nx=0\ny=0\nxs=300\nys=400\npadYS=1000\n") +
               (bounded ? "DontMoveOutOfBounds=1\n" : ""));
        auto* w = new Core::UIScrollWnd();
        parent.AddChild(w);
        w->Load(kLayoutFile, "S");
        child = new cCountedWnd("Row", 0, 0, 300, 1000);
        child->m_state = UI_STATE_IGNORE; // not focused by the mouse
        w->AddChild(child);
        // No child may hold the focus, because a focused child takes the press and the window
        // would not begin a drag.
        w->m_focus = -1;
        return w;
    }
    static int P(int x, int y) { return uiMakePoint(x, y); }

    cCountedWnd parent{"Screen"};
    cCountedWnd* child = nullptr;
};

TEST_F(ScrollWindow, BoundedOffsetsValuesAndWheel)
{
    Core::UIScrollWnd* w = Vertical(true);
    EXPECT_FALSE(w->m_horizontal) << "0 from a section without the key";
    // The value runs against the offset: 1 is the start, offset 0, and 0 is the end, offset -600.
    EXPECT_FLOAT_EQ(w->GetValue(), 1.0f);
    // Drags, flicks and the wheel never leave -600..0.
    w->OnPress(UI_MOUSE_LEFT, P(10, 10));
    w->OnMouseMove(UI_BUTTONS_LEFT, P(10, 200));
    // The pointer went down by 190 while the content was already at its start, so nothing moves.
    EXPECT_EQ(w->m_offsetY, 0);
    w->Update(25);
    w->OnMouseMove(UI_BUTTONS_LEFT, P(10, -900));
    // The pointer went up by 1100 pixels, and the offset is held at -600.
    EXPECT_EQ(w->m_offsetY, -600);
    EXPECT_EQ(child->m_y, -600) << "the children move with the offset";
    w->OnRelease(UI_MOUSE_LEFT, P(10, -900));
    // The release follows a very fast move, so the bounds are checked after each update and not
    // just at the end.
    for (int t = 0; t < 2000; t += 25) {
        w->Update(25);
        ASSERT_GE(w->m_offsetY, -600);
        ASSERT_LE(w->m_offsetY, 0);
    }
    EXPECT_FLOAT_EQ(w->GetValue(), 0.0f);
    w->SetValue(0.5f);
    // (1 - 0.5) * -600 = -300.
    EXPECT_EQ(w->m_offsetY, -300);
    w->SetValue(1.0f);
    EXPECT_EQ(w->m_offsetY, 0);
    w->SetValue(0.005f);
    // Without the cut at 0.01 this would be -597.
    EXPECT_EQ(w->m_offsetY, -600) << "below 0.01 reads 0: the end";
    w->SetValue(1.0f);

    // One notch down: 40 pixels, no coasting.
    w->OnWheel(-1.0f, -120, P(10, 10));
    EXPECT_EQ(w->m_offsetY, -40);
    // Passes when the window is not coasting and also when it coasts with no vertical speed, so it
    // is the movement that counts. The updates below confirm it.
    EXPECT_FALSE(w->IsCoasting() && w->m_velocity.y != 0.0f);
    for (int t = 0; t < 500; t += 25)
        w->Update(25);
    EXPECT_EQ(w->m_offsetY, -40) << "the wheel does not coast";
    // A wheel event while dragging changes nothing.
    w->OnPress(UI_MOUSE_LEFT, P(10, 10));
    w->OnWheel(-1.0f, -120, P(10, 10));
    EXPECT_EQ(w->m_offsetY, -40);
    EXPECT_TRUE(w->IsDragging());
    w->OnRelease(UI_MOUSE_LEFT, P(10, 10));
    EXPECT_FALSE(parent.commands.empty()) << "every scroll reported to the parent";
}

TEST_F(ScrollWindow, PullBackSteps)
{
    Core::UIScrollWnd* w = Vertical(false);
    w->OnPress(UI_MOUSE_LEFT, P(10, 10));
    w->OnMouseMove(UI_BUTTONS_LEFT, P(10, 40));
    // A move that starts within the bounds may carry the content past them: 40 - 10 = 30 pixels
    // beyond the start.
    EXPECT_EQ(w->m_offsetY, 30);
    w->OnMouseMove(UI_BUTTONS_LEFT, P(10, 90));
    EXPECT_EQ(w->m_offsetY, 30) << "beyond a bound the pointer moves nothing";
    // A second without movement leaves no speed for the release, so what follows is the pull back
    // alone.
    for (int t = 0; t < 1000; t += 25)
        w->Update(25); // a long still press: no flick
    w->OnRelease(UI_MOUSE_LEFT, P(10, 90));
    std::vector<int> offsets{w->m_offsetY};
    // Ends at 0, or after 30 updates if the content never gets there.
    for (int i = 0; i < 30 && w->m_offsetY != 0; ++i) {
        w->Update(25);
        offsets.push_back(w->m_offsetY);
    }
    // The return takes 18 updates, or 450 ms: seven steps of 2 pixels, four of 1, then 3, 2, 2, 1,
    // 1, 2, 1. The exact list pins the integer rounding too, so a change to the pull back or its
    // order of operations shows here.
    EXPECT_EQ(offsets, (std::vector<int>{30, 28, 26, 24, 22, 20, 18, 16, 15, 14, 13, 12, 9, 7, 5,
                                         4, 3, 1, 0}));
}

TEST_F(ScrollWindow, NarrowContentHasOnlyItsStartBound)
{
    Core::UIScrollWnd* w = Vertical(false);
    // Content 200 high in a window 400 high leaves no end to scroll to: 400 - 200 would put the
    // end bound at +200, on the wrong side of the start.
    w->SetContentSize(0, 200);
    w->OnPress(UI_MOUSE_LEFT, P(10, 300));
    w->OnMouseMove(UI_BUTTONS_LEFT, P(10, 250));
    w->OnRelease(UI_MOUSE_LEFT, P(10, 250));
    for (int t = 0; t < 1000; t += 25)
        w->Update(25);
    // 250 - 300 = -50 is kept, because only content pulled below its start, at a positive offset,
    // is brought back.
    EXPECT_EQ(w->m_offsetY, -50) << "not pulled back";
    w->SetContentSize(0, 400);
    // The scroll range is 400 - 400 = 0, so no share of it can be worked out and the value is
    // fixed at 1.
    EXPECT_FLOAT_EQ(w->GetValue(), 1.0f) << "content as large as the window: nothing to scroll";
}

TEST_F(ScrollWindow, ModalOnlyWhileThePressLastsAndFocusedChildrenTakeThePress)
{
    Core::UIScrollWnd* w = Vertical(true);
    EXPECT_FALSE(ScrollTestIsModal(w));
    w->OnPress(UI_MOUSE_LEFT, P(10, 10));
    EXPECT_TRUE(ScrollTestIsModal(w));
    w->OnRelease(UI_MOUSE_LEFT, P(10, 10));
    EXPECT_FALSE(ScrollTestIsModal(w));

    // In the normal state the child can take the focus from a mouse move without buttons. The
    // press then goes to it, and the window neither drags nor becomes modal.
    child->m_state = UI_STATE_NORMAL;
    w->OnMouseMove(0, P(10, 10));
    ASSERT_EQ(w->GetFocusedChild(), child);
    w->OnPress(UI_MOUSE_LEFT, P(10, 10));
    EXPECT_FALSE(w->IsDragging()) << "a focused child takes the press";
    EXPECT_FALSE(ScrollTestIsModal(w));
}

TEST_F(ScrollWindow, AppearingDrawsWithRisingAlphaAndTakesNoInput)
{
    Png("row.png", 100, 20);
    Layout("[S]\nx=10\ny=20\nxs=300\nys=100\npadYS=500\nbeforeAppearPeriod=100\n"
           "[R]\ntype=sprite\nnormal=row.png\nx=0\ny=0\nstage=1\n");
    auto* w = new Core::UIScrollWnd();
    parent.AddChild(w);
    w->Load(kLayoutFile, "S");
    UIWnd* row = uiCreateChildFromIni(w, kLayoutFile, "R", true);
    ASSERT_NE(row, nullptr);
    Frame([&] { EXPECT_EQ(w->Draw(), 0); });
    EXPECT_TRUE(quads.empty()) << "waiting";
    // The point lies inside the window, which covers x 10 to 309 and y 20 to 119, so the press is
    // refused for the phase and not for a miss.
    EXPECT_EQ(w->OnPress(UI_MOUSE_LEFT, uiMakePoint(20, 30)), 0);
    for (int t = 0; t < 100; t += 25)
        w->Update(25);
    // Four updates use up the 100 ms wait exactly, so the fade starts from 0 here.
    EXPECT_EQ(w->m_phase, Core::SCROLL_FADING_IN);
    for (int t = 0; t < 150; t += 25)
        w->Update(25);
    // The alpha is the top byte of the colour: 255 * 150 / 300 = 127.5, cut to 127.
    EXPECT_EQ(row->GetColor() >> 24, 127u) << "150 of 300 ms";
    EXPECT_EQ(w->OnPress(UI_MOUSE_LEFT, uiMakePoint(20, 30)), 0);
    EXPECT_FALSE(w->IsDragging());
    Frame([&] { w->Draw(); });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].corner[0].diffuse >> 24, 127u);
    // Clipped to the window, the previous clip rectangle restored.
    EXPECT_EQ(quads[0].viewport.x, 10);
    EXPECT_EQ(quads[0].viewport.y, 20);
    EXPECT_EQ(quads[0].viewport.width, 300u);
    EXPECT_EQ(quads[0].viewport.height, 100u);
    int l = 0, t = 0, r = 0, b = 0;
    // Read after the frame. A Draw that left its own clip rectangle set would show 300 by 100 here
    // and clip whatever is drawn next.
    grGetClipRect(&l, &t, &r, &b);
    EXPECT_EQ(r - l, 1024);
    EXPECT_EQ(b - t, 768);
    // The other 150 ms complete the 300 ms fade.
    for (int u = 0; u < 150; u += 25)
        w->Update(25);
    EXPECT_EQ(w->m_phase, Core::SCROLL_SHOWN);
    EXPECT_EQ(row->GetColor() >> 24, 255u);
}

TEST_F(ScrollWindow, BarThumbAndValueAnimation)
{
    Png("track.png", 20, 200);
    Png("thumb.png", 20, 20);
    // Entries 0, 1 and 2 name the sections of the bar's parts. Track and Fill give only a picture,
    // while Thumb has a type and a place of its own.
    Layout("[Bar]\ntype=newAnimScroll\nx=100\ny=50\nxs=20\nys=200\nvertical=1\nstage=1\n"
           "beforeAppearPeriod=200\n0=Track\n1=Fill\n2=Thumb\n"
           "[Track]\nnormal=track.png\n[Fill]\nnormal=track.png\n"
           "[Thumb]\ntype=sprite\nnormal=thumb.png\nx=0\ny=-10\nxs=20\nys=20\nstage=1\n");
    auto* bar = dynamic_cast<Core::UINewAnimScroll*>(
        uiCreateChildFromIni(&parent, kLayoutFile, "Bar", true));
    ASSERT_NE(bar, nullptr);
    UIWnd* thumb = bar->Thumb();
    ASSERT_NE(thumb, nullptr);
    EXPECT_STREQ(thumb->GetName(), "Thumb");
    EXPECT_STREQ(thumb->GetTypeName(), "sprite") << "made by the loader with its own type";
    EXPECT_STREQ(bar->GetTypeName(), "switch");
    bar->SetValue(0.25f);
    // Bar y 50, plus the thumb's own y -10, plus (1 - 0.25) * 200 = 150, gives 190. Value 1 is
    // therefore at the top of a vertical bar.
    EXPECT_EQ(thumb->m_y, 50 - 10 + 150);
    bar->SetValue(1.5f);
    // Values above 1 are held at 1.
    EXPECT_FLOAT_EQ(bar->GetValue(), 1.0f);
    // Set before the bar appears, this is the value the animation has to arrive at.
    bar->SetValue(0.8f);

    EXPECT_EQ(bar->m_phase, Core::NEWSCROLL_WAITING);
    for (int t = 0; t < 200; t += 25)
        bar->Update(25);
    EXPECT_EQ(bar->m_phase, Core::NEWSCROLL_APPEARING);
    EXPECT_FLOAT_EQ(bar->GetValue(), 0.0f) << "the value animates in from 0";
    EXPECT_EQ(bar->OnPress(UI_MOUSE_LEFT, uiMakePoint(110, 100)), 0) << "ignored meanwhile";
    for (int t = 0; t < 150; t += 25)
        bar->Update(25);
    // The expected number is 0.333 with a tolerance of 0.3, so this checks only that the value
    // lies between about 0.03 and 0.63, on its way from 0 to 0.8.
    EXPECT_NEAR(bar->GetValue(), 0.4f * 125.0f / 150.0f * 1.0f + 0.0f, 0.3f);
    for (int t = 0; t < 175; t += 25)
        bar->Update(25);
    EXPECT_EQ(bar->m_phase, Core::NEWSCROLL_SHOWN);
    // The animation must end on the value that was set, with nothing left over from its last step.
    EXPECT_FLOAT_EQ(bar->GetValue(), 0.8f);
    bar->SetState(UI_STATE_ACTIVE);
    EXPECT_EQ(thumb->GetState(), UI_STATE_ACTIVE) << "the state passes on to the thumb";
}

// The thumb is a widget of its own, placed by the bar's value: its picture is drawn once, by
// the thumb where it stands, never again by the bar's pieces.
TEST_F(ScrollWindow, BarThumbPictureIsDrawnOnceWhereTheThumbStands)
{
    Png("track.png", 20, 200);
    Png("knob.png", 16, 12);
    // The same checks run for both directions, and the trace names the one that failed.
    for (const char* vertical : {"1", "0"}) {
        SCOPED_TRACE(std::string("vertical=") + vertical);
        Layout(std::string("[Bar]\ntype=newAnimScroll\nx=100\ny=50\nxs=200\nys=200\nstage=1\n") +
               "vertical=" + vertical + "\n0=Track\n1=Fill\n2=Thumb\n" +
               "[Track]\nnormal=track.png\n[Fill]\nnormal=track.png\n" +
               "[Thumb]\ntype=sprite\nnormal=knob.png\nx=0\ny=-6\nxs=16\nys=12\nstage=1\n");
        auto* bar = dynamic_cast<Core::UINewAnimScroll*>(
            uiCreateChildFromIni(&parent, kLayoutFile, "Bar", true));
        ASSERT_NE(bar, nullptr);
        UIWnd* thumb = bar->Thumb();
        ASSERT_NE(thumb, nullptr);
        for (int t = 0; t < 400; t += 25) // the value animates in
            bar->Update(25);
        ASSERT_EQ(bar->m_phase, Core::NEWSCROLL_SHOWN);
        for (float value : {0.0f, 0.3f, 1.0f}) {
            bar->SetValue(value);
            Frame([&] { bar->Draw(); });
            std::vector<std::vector<int>> knobs;
            // The knob picture is 16 by 12 and the track picture 20 by 200, so the size tells the
            // thumb's quads from the others.
            for (const sDrawnQuad& q : quads)
                if (q.Width() == 16.0f && q.Height() == 12.0f)
                    knobs.push_back(q.Rect());
            // The whole list is compared, so a second knob fails the test wherever it is drawn, as
            // does a single one away from the thumb's own position.
            EXPECT_EQ(knobs, (std::vector<std::vector<int>>{{thumb->m_x, thumb->m_y, 16, 12}}))
                << "value " << value;
        }
        // The next round builds a new bar from the rewritten layout, so the old one leaves the
        // parent first.
        parent.RemoveChild(bar);
    }
}

TEST_F(ScrollWindow, FactoryRows)
{
    // The factory needs only the type name. Nothing is loaded, so the widgets must also be
    // deletable straight after they are made.
    for (const char* name : {"scrollWnd", "newAnimScroll"}) {
        UIWnd* made = Core::CreateWidgetByType(name);
        EXPECT_NE(made, nullptr) << name;
        delete made;
    }
}

} // namespace
