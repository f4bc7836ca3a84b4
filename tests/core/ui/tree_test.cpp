// Window-tree operations: unlinking with the focus kept valid, the third place, mouse tracking,
// moving and centring, arrow keys.
#include "coreUiTestKit.h"

#include "core/ui/uiTree.h"
#include "core/util/gameScreen.h"

#include <memory>

namespace {

class Tree : public CoreUiTest {
protected:
    // A parent with children named C0, C1, ... in state 1, each 10 x 10, side by side.
    void Make(int count)
    {
        // The old parent goes before the list of deletions is cleared, so windows dying with it do
        // not count in the next case. focusChanges is set to 0 last, after the children are in.
        parent.reset();
        coreUiDeletions().clear();
        parent = std::make_unique<cCountedWnd>("P", 0, 0, 1000, 100);
        for (int i = 0; i < count; ++i) {
            const std::string name = "C" + std::to_string(i);
            parent->AddChild(new cCountedWnd(name.c_str(), i * 10, 0, 10, 10));
        }
        parent->focusChanges = 0;
    }
    std::string Names()
    {
        std::string names;
        for (int i = 0; i < parent->GetChildCount(); ++i)
            names += std::string(i ? " " : "") + parent->ChildAt(i)->GetName();
        return names;
    }
    // Goes by the present place, not by the name: once C0 is removed, C(0) is the window named C1.
    UIWnd* C(int i) { return parent->ChildAt(i); }
    std::unique_ptr<cCountedWnd> parent;
};

TEST_F(Tree, RemovingAChildKeepsTheFocusValid)
{
    const struct {
        int focus, removed;
        int focusAfter;
        int notified;
    } cases[] = {
        {3, 3, 2, 1},   // the focused last child: the new last child, notified
        {1, 3, 1, 0},   // a child behind the focus: unchanged
        {3, 0, 2, 0},   // before the focused last child: the same window at the last place
        {-1, 2, -1, 0}, // no focus
    };
    for (const auto& c : cases) {
        Make(4);
        // Written directly and not through SetFocus, so no notice is counted before the removal.
        // In the third case C3 is focused at place 3; without C0 it stands at 2, so the index
        // drops but the window is the same and nothing is notified. In the first case C2 takes
        // over the focus, which is a change and gives one notice.
        parent->m_focus = static_cast<int8_t>(c.focus);
        UIWnd* removed = C(c.removed);
        uiRemoveChild(parent.get(), removed);
        EXPECT_EQ(parent->GetChildCount(), 3);
        EXPECT_EQ(parent->GetFocus(), c.focusAfter) << c.focus << "/" << c.removed;
        EXPECT_EQ(parent->focusChanges, c.notified) << c.focus << "/" << c.removed;
        EXPECT_EQ(removed->GetParent(), nullptr) << "its parent pointer is cleared";
        EXPECT_EQ(Deleted(removed->GetName()), 0) << "not deleted";
        // Unlinking hands the window back to the caller, who has to delete it.
        delete removed;
    }
    Make(1);
    parent->m_focus = 0;
    UIWnd* only = C(0);
    // With no child left to take the focus it becomes -1, and unlike the move to a new last child
    // this is not notified.
    uiRemoveChild(parent.get(), only);
    EXPECT_EQ(parent->GetFocus(), -1);
    EXPECT_EQ(parent->focusChanges, 0);
    delete only;
}

TEST_F(Tree, RemovingAWindowThatIsNotAChildChangesNothing)
{
    Make(2);
    cCountedWnd stranger("S");
    cCountedWnd other("O");
    // Just the pointer is set; the stranger is in no child list. It must survive the call, as a
    // parent pointer is cleared for a window found in the list only.
    stranger.m_parent = &other;
    uiRemoveChild(parent.get(), &stranger);
    EXPECT_EQ(stranger.GetParent(), &other);
    EXPECT_EQ(Names(), "C0 C1");
    uiRemoveChild(nullptr, &stranger);
    uiRemoveChild(parent.get(), nullptr);
    uiRemoveFromRoot(&stranger); // no root
}

TEST_F(Tree, RemovingFromTheRootLeavesTheRootsFocus)
{
    Make(3);
    uiRootWnd = parent.get();
    parent->m_focus = 2;
    UIWnd* last = C(2);
    uiRemoveFromRoot(last);
    EXPECT_EQ(Names(), "C0 C1");
    // Unlike uiRemoveChild, this leaves the index at 2 with two children remaining.
    EXPECT_EQ(parent->GetFocus(), 2) << "the root's focus is not touched";
    EXPECT_EQ(last->GetParent(), nullptr);
    EXPECT_EQ(Deleted("C2"), 0);
    uiRemoveFromRoot(nullptr);
    // The window is already unlinked, so a second removal finds nothing and leaves the list as it
    // is.
    uiRemoveFromRoot(last);
    EXPECT_EQ(Names(), "C0 C1");
    delete last;
}

TEST_F(Tree, AChildMovesToTheThirdPlace)
{
    // The window is taken out first and then put in at index 2. From place 4, C4 pushes C2 and C3
    // back; from place 0, C1 and C2 close the gap and C0 lands behind them.
    const struct {
        int count, moved;
        const char* names;
    } cases[] = {
        {5, 4, "C0 C1 C4 C2 C3"}, {5, 0, "C1 C2 C0 C3 C4"}, {5, 1, "C0 C2 C1 C3 C4"},
        {5, 2, "C0 C1 C2 C3 C4"}, {3, 0, "C1 C2 C0"},       {2, 0, "C0 C1"}, // fewer than three
        {1, 0, "C0"},
    };
    for (const auto& c : cases) {
        Make(c.count);
        parent->m_focus = static_cast<int8_t>(c.count - 1);
        uiMoveChildToIndex2(parent.get(), C(c.moved));
        EXPECT_EQ(Names(), c.names) << c.count << "/" << c.moved;
        // The focus is an index and does not follow its window: in the first case it stays 4,
        // where C3 now stands in place of C4.
        EXPECT_EQ(parent->GetFocus(), c.count - 1) << "a valid focus stays";
        EXPECT_EQ(C(c.moved == 2 ? 2 : 0)->GetParent(), parent.get());
    }
    Make(4);
    cCountedWnd stranger("S");
    uiMoveChildToIndex2(parent.get(), &stranger);
    EXPECT_EQ(Names(), "C0 C1 C2 C3") << "a window not in the list moves nothing";
    uiMoveChildToIndex2(nullptr, &stranger);
}

TEST_F(Tree, TrackingFocusesTheChildUnderThePoint)
{
    Make(3);
    C(0)->m_state = UI_STATE_IGNORE;
    parent->m_focus = -1;
    // The children cover x 0 to 9, 10 to 19 and 20 to 29, so 15 falls on C1. The answer tells
    // whether the focus changed, which is why x 16, still on C1, gives false.
    EXPECT_TRUE(uiTrackMouseOverChildren(parent.get(), uiMakePoint(15, 5)));
    EXPECT_EQ(parent->GetFocus(), 1);
    EXPECT_EQ(C(1)->GetState(), UI_STATE_ACTIVE);
    EXPECT_EQ(parent->focusChanges, 2) << "SetFocus and the tracking's own notice";
    EXPECT_FALSE(uiTrackMouseOverChildren(parent.get(), uiMakePoint(16, 5))) << "unchanged";
    EXPECT_TRUE(uiTrackMouseOverChildren(parent.get(), uiMakePoint(5, 5)))
        << "the child under the point is in state 0: no focus";
    EXPECT_EQ(parent->GetFocus(), -1);
    EXPECT_EQ(C(1)->GetState(), UI_STATE_NORMAL);
}

TEST_F(Tree, TrackingOutsideEveryChildClearsTheFocusAndCalmsTheChildren)
{
    Make(3);
    parent->m_focus = 1;
    C(1)->m_state = UI_STATE_PRESS;
    C(2)->m_state = UI_STATE_ACTIVE;
    // Inside the parent but right of the last child, which ends at x 30. Pressed and active
    // children both fall back to normal. Clearing the focus gives one notice, where setting it
    // above gave two.
    EXPECT_TRUE(uiTrackMouseOverChildren(parent.get(), uiMakePoint(500, 50)));
    EXPECT_EQ(parent->GetFocus(), -1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(C(i)->GetState(), UI_STATE_NORMAL) << i;
    EXPECT_EQ(parent->focusChanges, 1);
    EXPECT_FALSE(uiTrackMouseOverChildren(parent.get(), uiMakePoint(500, 50)));
    EXPECT_FALSE(uiTrackMouseOverChildren(nullptr, 0));
}

TEST_F(Tree, TrackingStopsAtTheChildrenTheFocusCanHold)
{
    Make(130);
    parent->m_focus = -1;
    // m_focus is an int8_t, so 127 is the highest place it can hold. Both points here lie beyond
    // the parent's width of 1000, so the children's own rectangles decide, not the parent's.
    EXPECT_FALSE(uiTrackMouseOverChildren(parent.get(), uiMakePoint(128 * 10 + 5, 5)))
        << "child 128 is past what the focus holds";
    EXPECT_EQ(parent->GetFocus(), -1);
    EXPECT_TRUE(uiTrackMouseOverChildren(parent.get(), uiMakePoint(127 * 10 + 5, 5)));
    EXPECT_EQ(parent->GetFocus(), 127);
}

TEST_F(Tree, MovingAndCentring)
{
    gameSetScreenValues(1366, 768, 171);
    Make(1);
    parent->m_x = 30;
    parent->m_y = 40;
    // From (30, 40) to (100, -20) is a step of (70, -60). The child at (0, 0) takes the same step,
    // as positions are kept in screen terms and not relative to the parent.
    uiMoveTo(parent.get(), gPoint{100, -20});
    EXPECT_EQ(parent->m_x, 100);
    EXPECT_EQ(parent->m_y, -20);
    EXPECT_EQ(C(0)->m_x, 70) << "children move along";
    EXPECT_EQ(C(0)->m_y, -60);
    // Odd sizes show the rounding: 301 / 2 is cut to 150 and 101 / 2 to 50, giving x 533 and y
    // 334.
    parent->m_xs = 301;
    parent->m_ys = 101;
    uiCenterX(parent.get());
    EXPECT_EQ(parent->m_x, 683 - 150);
    EXPECT_EQ(parent->m_y, -20);
    uiCenterY(parent.get());
    EXPECT_EQ(parent->m_y, 384 - 50);
    EXPECT_EQ(C(0)->m_x, 70) << "centring moves only the window itself";
    uiMoveTo(nullptr, gPoint{});
    uiCenterX(nullptr);
    uiCenterY(nullptr);
    // The screen values are not part of the fixture, so the test sets them again itself for those
    // that follow.
    gameSetScreenValues(1024, 768, 0);
}

TEST_F(Tree, ArrowKeysAsDirections)
{
    const struct {
        int key, dx, dy;
    } cases[] = {{37, -1, 0}, {38, 0, -1}, {39, 1, 0}, {40, 0, 1}, {36, 0, 0}, {41, 0, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        const gPoint d = uiArrowKeyToDirection(c.key);
        EXPECT_EQ(d.x, c.dx) << c.key;
        EXPECT_EQ(d.y, c.dy) << c.key;
    }
}

} // namespace
