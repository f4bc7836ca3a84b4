// The screen switch: the root emptied, the new screen added, the old ones deleted once the
// running code has returned; shut-down deletes at once.
#include "coreUiTestKit.h"

#include "core/ui/uiScreenSwitch.h"

namespace {

// The root is on the heap and reached through the global uiRootWnd, because one test hands it to
// the retired list, which deletes it.
class ScreenSwitch : public CoreUiTest {
protected:
    void SetUp() override
    {
        CoreUiTest::SetUp();
        root = new cCountedWnd("Root");
        uiRootWnd = root;
    }
    void TearDown() override
    {
        // Deletes through the global and not through the root member: after a switch that destroys
        // the root the global is null, so this does nothing, while the member still points to the
        // deleted window.
        delete uiRootWnd;
        CoreUiTest::TearDown();
    }
    cCountedWnd* root = nullptr;
};

TEST_F(ScreenSwitch, TheNewScreenReplacesEveryChildOfTheRoot)
{
    root->AddChild(new cCountedWnd("Old1"));
    root->AddChild(new cCountedWnd("Old2"));
    auto* next = new cCountedWnd("Next");
    uiSwitchScreen(next, false);
    EXPECT_EQ(root->GetChildCount(), 1);
    EXPECT_EQ(root->ChildAt(0), next);
    // Focus is a child index, so 0 means that the new screen, now the only child, has it.
    EXPECT_EQ(root->GetFocus(), 0);
    EXPECT_EQ(next->GetParent(), root);
    // Both old screens left the root but wait on the retired list, so their memory stays valid
    // until uiDeleteRetiredWindows.
    EXPECT_EQ(uiRetiredWindowCount(), 2);
    EXPECT_EQ(Deleted("Old1"), 0) << "deleted only when the running code has returned";
    uiDeleteRetiredWindows();
    EXPECT_EQ(Deleted("Old1"), 1);
    EXPECT_EQ(Deleted("Old2"), 1);
    EXPECT_EQ(uiRetiredWindowCount(), 0);
}

TEST_F(ScreenSwitch, ANullScreenEmptiesTheRoot)
{
    root->AddChild(new cCountedWnd("Old"));
    uiSwitchScreen(nullptr, false);
    EXPECT_EQ(root->GetChildCount(), 0);
    // With no children left the focus index is -1.
    EXPECT_EQ(root->GetFocus(), -1);
    uiDeleteRetiredWindows();
    EXPECT_EQ(Deleted("Old"), 1);
    EXPECT_EQ(uiRootWnd, root);
}

TEST_F(ScreenSwitch, DestroyingTheRootTakesItAwayAtOnceAndDeletesItWithTheRetired)
{
    root->AddChild(new cCountedWnd("Old"));
    auto* unused = new cCountedWnd("Unused");
    // With true the given screen is not added anywhere, so it stays the test's own and is deleted
    // at the end.
    uiSwitchScreen(unused, true);
    EXPECT_EQ(uiRootWnd, nullptr);
    EXPECT_EQ(Deleted("Root"), 0) << "its screen's code may still run";
    EXPECT_EQ(root->ChildAt(0)->GetParent(), root);
    // The root retires with its child still attached, so the whole tree is one entry. Deleting
    // that entry deletes Old too.
    EXPECT_EQ(uiRetiredWindowCount(), 1);
    uiDeleteRetiredWindows();
    EXPECT_EQ(Deleted("Root"), 1);
    EXPECT_EQ(Deleted("Old"), 1);
    EXPECT_EQ(uiRetiredWindowCount(), 0);
    auto* later = new cCountedWnd("Later");
    uiSwitchScreen(later, false);
    // The switch takes no ownership here, so the test deletes the window itself.
    EXPECT_EQ(later->GetParent(), nullptr) << "without a root nothing happens";
    delete later;
    delete unused;
}

TEST_F(ScreenSwitch, SwitchingToTheShownScreenKeepsIt)
{
    auto* shown = new cCountedWnd("Shown");
    root->AddChild(new cCountedWnd("Other"));
    root->AddChild(shown);
    // The shown screen moves from index 1 to 0, and only its sibling is retired.
    uiSwitchScreen(shown, false);
    EXPECT_EQ(root->GetChildCount(), 1);
    EXPECT_EQ(root->ChildAt(0), shown);
    uiDeleteRetiredWindows();
    EXPECT_EQ(Deleted("Shown"), 0);
    EXPECT_EQ(Deleted("Other"), 1);
    // A retired screen shown again is taken off the list.
    uiSwitchScreen(nullptr, false);
    // The switch to null has just retired the shown screen. Unless this call took it off the list,
    // the delete below would free a window that the root still holds.
    uiSwitchScreen(shown, false);
    uiDeleteRetiredWindows();
    EXPECT_EQ(Deleted("Shown"), 0);
    EXPECT_EQ(root->ChildAt(0), shown);
}

// A screen that switches to the next one from its own handlers and then goes on touching
// itself, as a press handler or an update does (clean under the address sanitizer).
class cSelfSwitching : public cCountedWnd {
public:
    using cCountedWnd::cCountedWnd;
    int OnPress(int, int) override
    {
        // The root lets go of this window here, in the middle of its own handler. The lines after
        // it work because the window is only retired.
        uiSwitchScreen(new cSelfSwitching("Next"), false);
        m_time += 1; // still its own memory
        SetState(UI_STATE_IGNORE);
        return 1;
    }
    int Update(int ms) override
    {
        // The base update runs first, then the root's child is replaced while the root's own
        // Update is still on the stack.
        UIWnd::Update(ms);
        uiSwitchScreen(new cCountedWnd("Updated"), false);
        m_time += ms;
        return 1;
    }
};

TEST_F(ScreenSwitch, AScreenSwitchingFromItsOwnCodeLivesUntilTheEventHasReturned)
{
    root->AddChild(new cSelfSwitching("First"));
    EXPECT_EQ(uiRoutePress(13, 0), 1);
    EXPECT_EQ(Deleted("First"), 0);
    EXPECT_STREQ(root->ChildAt(0)->GetName(), "Next");
    uiDeleteRetiredWindows();
    EXPECT_EQ(Deleted("First"), 1);

    // Next is of the same self-switching class, so this covers a child that replaces itself during
    // the root's update.
    EXPECT_EQ(root->Update(25), 1);
    EXPECT_STREQ(root->ChildAt(0)->GetName(), "Updated");
    uiDeleteRetiredWindows();
    EXPECT_EQ(Deleted("Next"), 1);
}

TEST_F(ScreenSwitch, RetiringIsIdempotentAndDestructorsMayRetireMore)
{
    class cRetiresOnDeletion : public cCountedWnd {
    public:
        using cCountedWnd::cCountedWnd;
        // Adds to the retired list while that list is being deleted. One uiDeleteRetiredWindows
        // call must also take Late, or the count would not end at 0.
        ~cRetiresOnDeletion() override { uiRetireWindow(new cCountedWnd("Late")); }
    };
    auto* w = new cRetiresOnDeletion("W");
    uiRetireWindow(w);
    // A second entry for the same window would delete it twice, so a repeated call is ignored, as
    // is null.
    uiRetireWindow(w);
    uiRetireWindow(nullptr);
    EXPECT_EQ(uiRetiredWindowCount(), 1);
    uiDeleteRetiredWindows();
    EXPECT_EQ(Deleted("W"), 1);
    EXPECT_EQ(Deleted("Late"), 1);
    EXPECT_EQ(uiRetiredWindowCount(), 0);
}

} // namespace
