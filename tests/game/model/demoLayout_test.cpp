// The transitional demo window tree: built from its layout, followed by the mouse, clicked.
#include "engine/config/iniApi.h"
#include "engine/ui/UIWnd.h"
#include "engine/ui/uiApi.h"
#include "game/model/demoLayout.h"
#include "platform/os/osMessageBox.h"
#include "support/tempWorkFolder.h"

#include <gtest/gtest.h>

namespace {

// The text starts with the UTF-8 byte order mark. Main has child0, child1 and child3 but no
// child2, so the numbering breaks off and Skipped must not appear. The positions are offsets from
// the parent, and only some sections carry a stage key, so both outcomes can be checked.
constexpr const char* kLayout = "\xEF\xBB\xBF"
                                "[Main]\nx=10\ny=20\nxs=500\nys=400\nchild0=Panel\nchild1=Off\n"
                                "child3=Skipped\n"
                                "[Panel]\nx=100\ny=50\nxs=200\nys=200\nstage=1\nchild0=Button\n"
                                "child1=Hidden\n"
                                "[Button]\nx=10\ny=10\nxs=80\nys=30\nstage=1\nselect=3\n"
                                "[Hidden]\nstage=1\nisIgnore=1\n"
                                "[Off]\nx=300\ny=300\nxs=50\nys=50\n"
                                "[Skipped]\n"
                                "[Loop]\nchild0=Loop\n";

// Fixture with the layout built under a plain root window. The folder is declared before the root
// and is therefore destroyed after it.
class DemoLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Answers each message box with 1 at once, so that a reported error cannot hold up the
        // test.
        osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
        work.Write("layout.ini", kLayout);
        screen = root.AddChild(demoLayoutCreate("layout.ini"));
        // A fatal failure in SetUp keeps the test body from running, so the tests can use screen
        // without checking it.
        ASSERT_NE(screen, nullptr);
    }
    void TearDown() override
    {
        // The edit mode and the message box hook are global; both are put back here, together with
        // the loaded ini files, so that no test passes them on to the next.
        uiEditMode = false;
        iniFreeAll();
        osSetMessageBoxHook({});
    }
    TempWorkFolder work;
    UIWnd root;
    UIWnd* screen = nullptr;
};

TEST_F(DemoLayout, TheTreeFollowsTheChildKeysWithRelativePositions)
{
    EXPECT_EQ(root.GetChildCount(), 1);
    EXPECT_EQ(screen->GetChildCount(), 3) << "the veil, then two: the first absent key ends it";
    EXPECT_STREQ(screen->ChildAt(0)->GetName(), "Fade");
    UIWnd* panel = screen->FindChild("Panel");
    ASSERT_NE(panel, nullptr);
    // Positions are stored absolute: 10 + 100 = 110 and 20 + 50 = 70 for the panel, then 110 + 10
    // = 120 and 70 + 10 = 80 for the button inside it.
    EXPECT_EQ(panel->GetPos().x, 110);
    EXPECT_EQ(panel->GetPos().y, 70);
    UIWnd* button = panel->FindChild("Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetPos().x, 120);
    EXPECT_EQ(button->GetPos().y, 80);
    EXPECT_EQ(button->GetState(), UI_STATE_NORMAL);
    EXPECT_EQ(button->GetSelect(), 3);
    // Hidden has stage=1 like the button; isIgnore=1 is what hides it.
    EXPECT_TRUE(panel->FindChild("Hidden")->IsHidden());
    EXPECT_EQ(screen->FindChild("Off")->GetState(), UI_STATE_IGNORE) << "no stage: ignore";
}

// A missing file gives null and no window. A section that names itself as its child would nest
// without end, so the building stops at a fixed depth.
TEST_F(DemoLayout, MissingLayoutsAndSelfNamingChildrenEndCleanly)
{
    EXPECT_EQ(demoLayoutCreate("absent.ini"), nullptr);
    work.Write("loop.ini", "\xEF\xBB\xBF[Main]\nchild0=Loop\n[Loop]\nchild0=Loop\n");
    UIWnd* loop = root.AddChild(demoLayoutCreate("loop.ini"));
    ASSERT_NE(loop, nullptr);
    int depth = 0;
    // Goes down through the last child, since the first child of a screen is its veil. The loop
    // ends at the first window without children, after eight levels below the screen.
    for (UIWnd* w = loop; w->GetChildCount(); w = w->ChildAt(w->GetChildCount() - 1))
        ++depth;
    EXPECT_EQ(depth, 8);
}

TEST_F(DemoLayout, TheMouseFocusesThroughTheTreeAndAClickColoursTheBox)
{
    uiRootWnd = &root;
    UIWnd* panel = screen->FindChild("Panel");
    UIWnd* button = panel->FindChild("Button");
    // Inside the button, which covers x 120 to 200 and y 80 to 110, and so inside the panel too:
    // both become active on the move.
    const int inside = uiMakePoint(130, 90);
    uiRouteMouseMove(0, inside);
    EXPECT_EQ(panel->GetState(), UI_STATE_ACTIVE);
    EXPECT_EQ(button->GetState(), UI_STATE_ACTIVE);
    EXPECT_EQ(uiRoutePress(1, inside), 1);
    EXPECT_EQ(button->GetState(), UI_STATE_PRESS);
    EXPECT_EQ(uiRouteRelease(1, inside), 1);
    // The release brings the button back to active, not normal, because the mouse is still over
    // it.
    EXPECT_EQ(button->GetState(), UI_STATE_ACTIVE);
    EXPECT_NE(button->GetColor(), 0xFFFFFFFFu) << "the click reached the screen";
    // Pressed, then released outside: no click.
    const uint32_t colour = button->GetColor();
    // The point 5, 5 lies outside the screen, whose corner is at 10, 20. The release there must
    // leave the colour that the first click gave.
    uiRoutePress(13, 0);
    uiRouteRelease(1, uiMakePoint(5, 5));
    EXPECT_EQ(button->GetColor(), colour);
    // The root is a member of the fixture and dies with it, so the global must not go on pointing
    // to it.
    uiRootWnd = nullptr;
}

// In edit mode a press and release marks the box under the mouse as selected, and a later key acts
// on the marked box.
TEST_F(DemoLayout, EditModeReleasesSelectBoxes)
{
    uiRootWnd = &root;
    uiEditMode = true;
    UIWnd* button = screen->FindChild("Panel")->FindChild("Button");
    uiRoutePress(1, uiMakePoint(130, 90));
    EXPECT_EQ(uiRouteRelease(1, uiMakePoint(130, 90)), 1);
    EXPECT_TRUE(button->m_flags & UI_FLAG_EDIT_SELECTED);
    EXPECT_FALSE(screen->FindChild("Panel")->m_flags & UI_FLAG_EDIT_SELECTED)
        << "the innermost box takes it";
    uiRouteRelease(39, 0);
    // The key moved the selected button one to the right of its place at 120.
    EXPECT_EQ(button->GetPos().x, 121);
    uiRootWnd = nullptr;
}

// A box and a table: the windows they name belong to the screen and are listed in them; the
// clicks pass through the box to the screen.
TEST(DemoLayoutContainers, LayoutsListWindowsOfTheirParent)
{
    osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
    TempWorkFolder work;
    work.Write("c.ini", "\xEF\xBB\xBF"
                        "[Main]\nx=10\ny=20\nxs=400\nys=300\nchild0=Row\nchild1=Grid\n"
                        "[Row]\ntype=box\nx=0\ny=100\nxs=200\nstep=10\nchild0=A\nchild1=B\n"
                        "[A]\ntype=sprite\nxs=40\nys=20\nstage=1\n"
                        "[B]\ntype=sprite\nxs=60\nys=20\nstage=1\n"
                        "[Grid]\ntype=table\nrows=1\nstepX=30\nchild0=P\nchild1=Q\n"
                        "[P]\ntype=sprite\nxs=20\nys=20\n[Q]\ntype=sprite\nxs=20\nys=20\n");
    UIWnd root;
    uiRootWnd = &root;
    UIWnd* screen = root.AddChild(demoLayoutCreate("c.ini"));
    ASSERT_NE(screen, nullptr);
    // A window named by a box or table is counted among the screen's children as well: 1 veil, Row
    // and Grid, then A, B, P and Q make 7.
    EXPECT_EQ(screen->GetChildCount(), 7) << "the veil, the layouts and the four windows";
    UIWnd* a = screen->FindChild("A");
    UIWnd* b = screen->FindChild("B");
    ASSERT_NE(a, nullptr);
    // The parent is nevertheless the box, so being listed in the screen and having it as parent
    // are two different things here.
    EXPECT_EQ(a->GetParent(), screen->FindChild("Row"));
    // The row is 40 + 10 + 60 = 110 wide and is centred in the 200 of the box, which starts at 10.
    // A therefore begins at 55, and B follows after A's width and the step, at 55 + 40 + 10 = 105.
    EXPECT_EQ(a->m_x, 10 + 100 - 55) << "centred: 10 + 200 / 2 - 110 / 2";
    EXPECT_EQ(b->m_x, 10 + 100 - 55 + 50);
    EXPECT_EQ(a->m_y, 120);
    // Grid has no x of its own and starts at the screen's 10; stepX puts the second column 30
    // further on.
    EXPECT_EQ(screen->FindChild("P")->m_x, 10);
    EXPECT_EQ(screen->FindChild("Q")->m_x, 40);
    const int inside = uiMakePoint(a->m_x + 5, a->m_y + 5);
    uiRouteMouseMove(0, inside);
    uiRoutePress(1, inside);
    uiRouteRelease(1, inside);
    EXPECT_NE(a->GetColor(), 0xFFFFFFFFu) << "the click reached the screen through the box";
    // This test has no fixture, so it puts the globals back itself; the root is a local and is
    // gone once the test returns.
    uiRootWnd = nullptr;
    iniFreeAll();
    osSetMessageBoxHook({});
}

// Widgets in the tree: the mouse focuses a widget without reaching into its items, Tab moves
// the focus on, and what the widgets report is written into the label "Status".
TEST(DemoLayoutWidgets, FocusStopsAtWidgetsAndReportsReachTheStatus)
{
    osSetMessageBoxHook([](const std::string&, const std::string&, unsigned) { return 1; });
    TempWorkFolder work;
    work.Write("w.ini", "\xEF\xBB\xBF"
                        "[Main]\nxs=400\nys=300\nchild0=Panel\n"
                        "[Panel]\ntype=sprite\nxs=400\nys=300\nstage=1\nchild0=Sw\nchild1=Bar\n"
                        "child2=Status\n"
                        "[Sw]\ntype=switch\nx=10\ny=10\nxs=100\nys=20\nstage=1\n0=A\n1=B\n"
                        "[A]\nname=Apples\n[B]\nname=Pears\n"
                        "[Bar]\ntype=progress2\nx=10\ny=50\nxs=100\nys=20\nstage=1\nvalue=0.5\n"
                        "[Status]\ntype=label\nx=10\ny=100\nxs=200\nys=40\n");
    UIWnd root;
    uiRootWnd = &root;
    UIWnd* screen = root.AddChild(demoLayoutCreate("w.ini"));
    ASSERT_NE(screen, nullptr);
    UIWnd* panel = screen->FindChild("Panel");
    UIWnd* sw = panel->FindChild("Sw");
    UIWnd* bar = panel->FindChild("Bar");
    UIWnd* status = panel->FindChild("Status");
    EXPECT_FLOAT_EQ(bar->GetValue(), 0.5f) << "the demo's value key";

    // Read first instead of assumed, because both the hover check and the expected text depend on
    // the item the switch starts with.
    const int focusBefore = sw->GetFocus();
    // Over the switch, which covers x 10 to 110 and y 10 to 30. It becomes active as a whole.
    uiRouteMouseMove(0, uiMakePoint(50, 20));
    EXPECT_EQ(sw->GetState(), UI_STATE_ACTIVE);
    EXPECT_EQ(sw->GetFocus(), focusBefore) << "hovering does not pick an item";
    uiRoutePress(13, 0);
    uiRouteRelease(13, 0);
    // The switch has two items, so the next one after Pears is Apples again. The text shows the
    // item's name key and not the name of its section.
    const std::u16string expected =
        focusBefore == 0 ? u"Sw: Pears" : u"Sw: Apples"; // Next from the current item
    // Wrapped in a string so that the characters are compared and not the pointers.
    EXPECT_EQ(std::u16string(status->GetText()), expected);

    // Tab makes the bar active and returns the switch to normal, so the next key goes to the bar.
    EXPECT_EQ(uiRoutePress(9, 0), 1) << "Tab";
    EXPECT_EQ(bar->GetState(), UI_STATE_ACTIVE);
    EXPECT_EQ(sw->GetState(), UI_STATE_NORMAL);
    uiRoutePress(39, 0);
    // From 0.5 the key takes the bar to 0.6. The report arrives with the press, before the key is
    // released.
    EXPECT_EQ(std::u16string(status->GetText()), u"Bar: 60%");
    uiRouteRelease(39, 0);
    uiRootWnd = nullptr;
    iniFreeAll();
    osSetMessageBoxHook({});
}

} // namespace
