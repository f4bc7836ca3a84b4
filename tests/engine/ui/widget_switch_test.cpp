// UISwitchBase and UISwitchSelect: cycling by keys and mouse, a switch without items, items
// and arrows from the layout, the selector's arrows and its closed effect gate.
#include "widgetTestKit.h"

#include "engine/ui/UISwitchSelect.h"
#include "engine/ui/uiKeys.h"

namespace {

// Only x tells the two points apart: the switch covers x 10 to 49 and y 10 to 29, so (15, 15) is
// inside it and (300, 15) lies to its right at the same height.
const int kIn = uiMakePoint(15, 15);
const int kOut = uiMakePoint(300, 15);

// A switch of three probe items under a reporting parent. The switch is a child of the sink, so
// its reports arrive in sink.commands, while the probes write their calls to the shared log.
class SwitchInput : public UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        sw = new UISwitchBase();
        uiPlace(sw, 10, 10, 40, 20);
        sink.AddChild(sw);
        // Adding an item also makes it the current one, so the tests start with focus 2 unless
        // they set it themselves.
        for (const char* name : {"i0", "i1", "i2"}) {
            auto* item = new cProbeWnd(name);
            sw->AddChild(item);
        }
        // Commands and log are emptied last, so that nothing recorded during the set-up counts in
        // a test.
        sink.commands.clear();
        uiTestLog().clear();
    }
    UIWnd* Item(int i) { return sw->ChildAt(i); }

    cReportSink sink;
    UISwitchBase* sw = nullptr;
};

// One press and release on a switch of three items.
TEST_F(SwitchInput, PressAndReleaseTable)
{
    // Each row runs as start, press, release, result. Row 0 starts active on item 2: Enter presses
    // it (state 3), and its release moves the focus to 0, puts the state back to 2 and sends one
    // command.
    const struct {
        int focus, state; // before
        int code, point;  // of the press
        int pressAnswer;  // state 3 after a press answered 1
        int releaseCode, releasePoint;
        int releaseAnswer, stateAfter, focusAfter, commands;
    } cases[] = {
        {2, 2, UI_KEY_ENTER, 0, 1, UI_KEY_ENTER, 0, 1, 2, 0, 1}, // Next wraps to item 0
        {0, 2, UI_MOUSE_LEFT, kIn, 1, UI_MOUSE_LEFT, kIn, 1, 2, 1, 1},
        {0, 2, UI_MOUSE_LEFT, kIn, 1, UI_MOUSE_LEFT, kOut, 0, 3, 0, 0}, // stays pressed
        {0, 2, UI_KEY_RIGHT, 0, 1, UI_KEY_RIGHT, 0, 1, 3, 1, 1},        // arrows keep it pressed
        {0, 2, UI_KEY_LEFT, 0, 1, UI_KEY_LEFT, 0, 1, 3, 2, 1},          // Prev wraps to the last
        {1, 2, UI_KEY_LEFT, 0, 1, UI_KEY_ENTER, 0, 1, 2, 2, 1},
        {0, 2, UI_MOUSE_LEFT, kOut, 0, UI_MOUSE_LEFT, kIn, 0, 2, 0, 0},
        {0, 2, UI_KEY_UP, 0, 0, UI_KEY_UP, 0, 0, 2, 0, 0},
        {0, 1, UI_KEY_ENTER, 0, 0, UI_KEY_ENTER, 0, 0, 1, 0, 0}, // not active
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE("row " + std::to_string(row++));
        // The rows share one switch, and a row may leave an item pressed: row 2 ends with the
        // switch and item 0 still in state 3. Without this reset a later check of an item's state
        // could pass on a leftover.
        for (int i = 0; i < 3; ++i)
            Item(i)->m_state = UI_STATE_NORMAL;
        sw->m_focus = static_cast<int8_t>(c.focus);
        sw->m_state = static_cast<int8_t>(c.state);
        sink.commands.clear();
        EXPECT_EQ(sw->OnPress(c.code, c.point), c.pressAnswer);
        if (c.pressAnswer) {
            EXPECT_EQ(sw->GetState(), UI_STATE_PRESS);
            EXPECT_EQ(Item(c.focus)->GetState(), UI_STATE_PRESS);
        }
        EXPECT_EQ(sw->OnRelease(c.releaseCode, c.releasePoint), c.releaseAnswer);
        EXPECT_EQ(sw->GetState(), c.stateAfter);
        EXPECT_EQ(sw->GetFocus(), c.focusAfter);
        EXPECT_EQ(static_cast<int>(sink.commands.size()), c.commands);
        // A row with a command has moved the focus, so the new item must show the switch's own
        // state: 2 after Enter or a click, 3 after an arrow key.
        if (c.commands) {
            EXPECT_EQ(sink.commands[0], sw);
            EXPECT_EQ(Item(c.focusAfter)->GetState(), c.stateAfter) << "the item takes the state";
        }
    }
}

// The switch passes Draw and Update to the focused item alone, yet its own clock advances as well.
// An item out of focus keeps its time at 0.
TEST_F(SwitchInput, OnlyTheCurrentItemDrawsAndUpdates)
{
    sw->m_focus = 1;
    EXPECT_EQ(sw->Draw(), 0);
    EXPECT_EQ(sw->Update(25), 0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"i1:Draw", "i1:Update"}));
    EXPECT_EQ(sw->m_time, 25);
    EXPECT_EQ(Item(0)->m_time, 0);
    // The cast is valid because the set-up adds only cProbeWnd items.
    static_cast<cProbeWnd*>(Item(1))->m_drawAnswer = 1;
    EXPECT_EQ(sw->Draw(), 1) << "the item's answer";
}

TEST_F(SwitchInput, EditModeReleasePicksTheSwitch)
{
    uiEditMode = true;
    // Pressed is the state from which a left release inside would normally cycle, here from item 2
    // round to item 0. Focus 2 afterwards therefore shows that edit mode took the release first.
    sw->m_state = UI_STATE_PRESS;
    EXPECT_EQ(sw->OnRelease(UI_MOUSE_LEFT, kIn), 1);
    EXPECT_TRUE(sw->m_flags & UI_FLAG_EDIT_SELECTED);
    EXPECT_EQ(sw->GetFocus(), 2) << "no move";
    EXPECT_TRUE(sink.commands.empty());
}

// A switch without items ignores presses, does not move and reports nothing.
TEST(SwitchEmpty, NoItemsDoNothing)
{
    cReportSink sink;
    auto* sw = new UISwitchBase();
    uiPlace(sw, 0, 0, 20, 20);
    sink.AddChild(sw);
    // An active switch with items accepts all four codes below at this point, so the refusals come
    // from the missing items and not from the state.
    sw->m_state = UI_STATE_ACTIVE;
    for (int code : {UI_KEY_ENTER, UI_KEY_RIGHT, UI_KEY_LEFT, UI_MOUSE_LEFT}) {
        EXPECT_EQ(sw->OnPress(code, uiMakePoint(5, 5)), 0) << code;
        EXPECT_EQ(sw->GetState(), UI_STATE_ACTIVE);
    }
    // The state is set by hand, since no press can bring an empty switch here. Next and Prev must
    // cope with a count of zero when they wrap, and the focus stays -1.
    sw->m_state = UI_STATE_PRESS;
    for (int code : {UI_KEY_RIGHT, UI_KEY_LEFT, UI_KEY_ENTER})
        EXPECT_EQ(sw->OnRelease(code, 0), 0) << code;
    EXPECT_EQ(sw->Next(), 0);
    EXPECT_EQ(sw->Prev(), 0);
    EXPECT_EQ(sw->GetFocus(), -1);
    EXPECT_EQ(sw->Draw(), 0);
    EXPECT_EQ(sw->Update(25), 0);
    EXPECT_TRUE(sink.commands.empty());
}

class SwitchLoad : public WidgetFileTest {};

// Items from "0" on until the first absent key; sizes shared; positions relative to the switch.
TEST_F(SwitchLoad, ItemsFromTheLayout)
{
    // Key 2 is left out so that reading stops before 3. [On] gives only x, which leaves its y
    // offset at 0 and its size to be filled in.
    Layout("data/s.ini", "[Sw]\nx=100\ny=50\n0=Off\n1=On\n3=Never\n"
                         "[Off]\nx=2\ny=3\nxs=30\nys=12\n[On]\nx=4\n[Never]\nxs=9\n"
                         "[Sized]\nxs=60\nys=20\n0=On\n");
    UISwitchBase sw;
    // The sizes pass along in loading order: Off brings 30 x 12, the switch takes that over, and
    // On then takes it from the switch. Offsets are added to the switch's corner, so Off lands at
    // (100 + 2, 50 + 3).
    sw.Load("data/s.ini", "Sw");
    ASSERT_EQ(sw.GetChildCount(), 2) << "\"3\" is never read";
    EXPECT_EQ(sw.m_xs, 30) << "a switch without size takes the first item's";
    EXPECT_EQ(sw.m_ys, 12);
    const UIWnd* off = sw.ChildAt(0);
    const UIWnd* on = sw.ChildAt(1);
    EXPECT_EQ(off->m_x, 102);
    EXPECT_EQ(off->m_y, 53);
    EXPECT_EQ(on->m_x, 104);
    EXPECT_EQ(on->m_y, 50);
    EXPECT_EQ(on->m_xs, 30) << "an item without size takes the switch's";
    EXPECT_EQ(on->m_ys, 12);
    EXPECT_EQ(off->GetState(), UI_STATE_NORMAL);
    EXPECT_STREQ(on->GetName(), "On");
    EXPECT_EQ(sw.GetFocus(), 1) << "the last item added";

    // With a size of its own the switch keeps 60 x 20, and the same [On] section now yields an
    // item of that size instead of 30 x 12.
    UISwitchBase sized;
    sized.Load("data/s.ini", "Sized");
    EXPECT_EQ(sized.m_xs, 60);
    EXPECT_EQ(sized.ChildAt(0)->m_xs, 60);
    EXPECT_EQ(sized.ChildAt(0)->m_ys, 20);
}

// The selector: arrows from "left" and "right" (the right one measured from the right edge),
// items between them.
TEST_F(SwitchLoad, SelectorArrowsAndItems)
{
    // The arrows are read from the sections named left and right, with no key in [Sel] pointing to
    // them. Their widths differ, 20 and 24, so a mix-up of the two would show in the positions and
    // in the item width.
    Layout("data/sel.ini", "[Sel]\nx=100\ny=40\nxs=200\nys=30\n0=A\n1=B\n"
                           "[left]\nx=0\ny=5\nxs=20\nys=20\n[right]\nx=0\ny=5\nxs=24\nys=20\n"
                           "[A]\nx=1\ny=2\n[B]\n");
    UISwitchSelect sel;
    sel.Load("data/sel.ini", "Sel");
    EXPECT_EQ(sel.m_left.m_x, 100);
    EXPECT_EQ(sel.m_left.m_y, 45);
    EXPECT_EQ(sel.m_right.m_x, 100 + 200 - 24);
    EXPECT_EQ(sel.m_right.m_y, 45);
    // The arrows are members whose parent is set to the selector, which lets their clicks travel
    // up through it although they are missing from the child list.
    EXPECT_EQ(sel.m_left.GetParent(), &sel);
    EXPECT_EQ(sel.GetChildCount(), 2) << "the arrows are not children";
    const UIWnd* a = sel.ChildAt(0);
    // The items get what the arrows leave, 200 - 24 - 20 = 156 pixels, and start after the left
    // arrow: 1 + 100 + 20 = 121.
    EXPECT_EQ(a->m_xs, 200 - 24 - 20);
    EXPECT_EQ(a->m_ys, 30);
    EXPECT_EQ(a->m_x, 1 + 100 + 20);
    EXPECT_EQ(a->m_y, 2 + 40);

    // Being outside the child list, the arrows have to be moved along by the selector itself. The
    // left one goes from 100 to 110, the right one from y 45 to 40, and item B from 120 to 130.
    sel.MoveBy(10, -5);
    EXPECT_EQ(sel.m_left.m_x, 110);
    EXPECT_EQ(sel.m_right.m_y, 40);
    EXPECT_EQ(sel.ChildAt(1)->m_x, 130);
    EXPECT_EQ(sel.m_x, 110);
    EXPECT_STREQ(sel.GetTypeName(), "switchselect");
}

// A selector placed by hand instead of from a layout: arrows at x 0 to 19 and 80 to 99, with 60
// pixels between them for the items.
class SelectorInput : public UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        sel = new UISwitchSelect();
        uiPlace(sel, 0, 0, 100, 20);
        uiPlace(&sel->m_left, 0, 0, 20, 20);
        uiPlace(&sel->m_right, 80, 0, 20, 20);
        sink.AddChild(sel);
        for (int i = 0; i < 3; ++i)
            sel->AddChild(new UIWndSprite());
        // Focus comes before state, because SetState reaches only the current item. The other way
        // round, the active state would go to the item added last.
        sel->SetFocus(0, 0);
        sel->SetState(UI_STATE_ACTIVE);
        sink.commands.clear();
    }
    cReportSink sink;
    UISwitchSelect* sel = nullptr;
};

TEST_F(SelectorInput, SetStateReachesTheArrowsAndTheItem)
{
    EXPECT_EQ(sel->m_left.GetState(), UI_STATE_ACTIVE);
    EXPECT_EQ(sel->m_right.GetState(), UI_STATE_ACTIVE);
    EXPECT_EQ(sel->ChildAt(0)->GetState(), UI_STATE_ACTIVE);
    EXPECT_EQ(sel->ChildAt(1)->GetState(), UI_STATE_NORMAL);
    EXPECT_EQ(sel->ChildAt(1)->m_xs, 60) << "items fill the room between the arrows";
}

// Every row starts from item 0, so right ends on 1 and left wraps to 2, whether by key or by a
// click on the arrow.
TEST_F(SelectorInput, ArrowKeysAndClicksPressTheArrowsAndMove)
{
    const struct {
        int code, point;
        bool right; // which arrow is pressed
        int focusAfter;
    } cases[] = {
        {UI_KEY_RIGHT, 0, true, 1},
        {UI_KEY_LEFT, 0, false, 2},
        {UI_MOUSE_LEFT, uiMakePoint(90, 5), true, 1},
        {UI_MOUSE_LEFT, uiMakePoint(5, 5), false, 2},
    };
    for (const auto& c : cases) {
        sel->SetFocus(0, 0);
        sel->SetState(UI_STATE_ACTIVE);
        sink.commands.clear();
        // These must be references: the states are read from the selector's own members, and the
        // address of arrow is compared with the pointer the sink recorded.
        UIWndSprite& arrow = c.right ? sel->m_right : sel->m_left;
        UIWndSprite& other = c.right ? sel->m_left : sel->m_right;
        EXPECT_EQ(sel->OnPress(c.code, c.point), 1) << c.code;
        EXPECT_EQ(arrow.GetState(), UI_STATE_PRESS);
        // The other arrow stays active, so a press does not spread to both arrows the way SetState
        // does.
        EXPECT_EQ(other.GetState(), UI_STATE_ACTIVE);
        EXPECT_EQ(sel->GetState(), UI_STATE_PRESS);
        sel->OnRelease(c.code, c.point);
        EXPECT_EQ(arrow.GetState(), UI_STATE_ACTIVE) << "the arrow's release";
        EXPECT_EQ(sel->GetFocus(), c.focusAfter) << c.code;
        // The arrow reports its click through the selector, then the selector its move.
        EXPECT_EQ(sink.commands, (std::vector<UIWnd*>{&arrow, sel}));
    }
}

// A click between the arrows moves on like a switch.
TEST_F(SelectorInput, ClickOnTheItemIsASwitchClick)
{
    // x 50 lies between the arrows, so neither takes the press. The release returns the selector
    // to active and sends a single command, as no arrow click comes before it.
    EXPECT_EQ(sel->OnPress(UI_MOUSE_LEFT, uiMakePoint(50, 5)), 1);
    EXPECT_EQ(sel->m_left.GetState(), UI_STATE_ACTIVE);
    EXPECT_EQ(sel->m_right.GetState(), UI_STATE_ACTIVE);
    EXPECT_EQ(sel->OnRelease(UI_MOUSE_LEFT, uiMakePoint(50, 5)), 1);
    EXPECT_EQ(sel->GetFocus(), 1);
    EXPECT_EQ(sel->GetState(), UI_STATE_ACTIVE);
    EXPECT_EQ(sink.commands, std::vector<UIWnd*>{sel});
}

// A selector whose effect has run out (without hold) draws nothing and answers 1, which ends
// its parent's drawing before the children under it.
TEST(SelectorDraw, RunOutEffectStopsTheParentsDrawing)
{
    uiTestLog().clear();
    UIWnd parent;
    parent.AddChild(new cProbeWnd("under"));
    auto* sel = new UISwitchSelect();
    parent.AddChild(sel);
    sel->AddChild(new cProbeWnd("item"));
    // The effect lasts 100 time units. At time 0 the selector still draws its item; at 101 the
    // effect is over.
    sel->m_effect = new UIWndEffect{2, 100, 0, 0, 0, 0.0f, 1.0f};
    EXPECT_EQ(parent.Draw(), 0);
    // Children are drawn from the last added to the first, so the selector comes before "under"
    // and its answer can stop it.
    EXPECT_EQ(uiTestLog(), (std::vector<std::string>{"item:Draw", "under:Draw"}));
    uiTestLog().clear();
    sel->m_time = 101;
    EXPECT_EQ(parent.Draw(), 1);
    EXPECT_TRUE(uiTestLog().empty());
}

} // namespace
