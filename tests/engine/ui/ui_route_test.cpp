// The five routers, the modal list and dispatch in layout-edit mode.
#include "uiTestSupport.h"

namespace {

// Sends events through the uiRoute functions and checks, from a log of window names and
// operations, which windows heard them, in what order and whose answer came back. Modal windows
// are asked from the newest to the oldest, and the root hears the event if they all answer 0. The
// root then hands it down to its children, by focus or, in edit mode, by position in the list. The
// log, the modal list and uiRootWnd are shared by all steps of a test, so some tests clear the log
// between events.
class UIRoute : public UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        root = std::make_unique<cProbeWnd>("root");
        // The global only borrows the window; root still owns it.
        uiRootWnd = root.get();
    }
    void TearDown() override
    {
        // a and b outlive this function, so they must leave the shared list here. A window that
        // was never added can be removed too, so no test has to undo its own AddModal().
        a.RemoveModal();
        b.RemoveModal();
        UITest::TearDown();
    }
    std::unique_ptr<cProbeWnd> root;
    cProbeWnd a{"A"}, b{"B"};
};

TEST_F(UIRoute, ModalWindowsNewestFirstThenTheRoot)
{
    a.AddModal();
    b.AddModal();
    EXPECT_EQ(uiRoutePress(1, uiMakePoint(5, 6)), 0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"B:Press", "A:Press", "root:Press"}));
    EXPECT_EQ(root->lastCode, 1);
    EXPECT_EQ(root->lastPoint, uiMakePoint(5, 6));
}

TEST_F(UIRoute, AModalAnswerKeepsTheEventFromTheRoot)
{
    a.AddModal();
    b.AddModal();
    a.m_answer = 1;
    // B is newer and answers 0, so the event goes on to A, whose 1 is returned and keeps the root
    // out.
    EXPECT_EQ(uiRouteRelease(1, 0), 1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"B:Release", "A:Release"}));
    root->m_answer = 5;
    a.m_answer = 0;
    uiTestLog().clear();
    EXPECT_EQ(uiRouteChar('x', 0), 5) << "the root's answer";
    EXPECT_EQ(Log(), (std::vector<std::string>{"B:Char", "A:Char", "root:Char"}));
}

TEST_F(UIRoute, EveryRouterReachesItsOperation)
{
    root->m_answer = 3;
    EXPECT_EQ(uiRoutePress(13, 0), 3);
    EXPECT_EQ(uiRouteRelease(13, 0), 3);
    EXPECT_EQ(uiRouteChar('a', 0), 3);
    EXPECT_EQ(uiRouteMouseMove(1, 0), 3);
    EXPECT_EQ(uiRouteWheel(-2.0f, -240 << 16, 0), 3);
    EXPECT_EQ(root->lastNotches, -2.0f);
    EXPECT_EQ(Log(), (std::vector<std::string>{"root:Press", "root:Release", "root:Char",
                                               "root:Move", "root:Wheel"}));
}

TEST_F(UIRoute, AddingTwiceKeepsOneEntryAndRemovingAStrangerDoesNothing)
{
    a.AddModal();
    a.AddModal();
    // Adding null leaves no entry: the log below holds A and the root alone.
    uiAddModal(nullptr);
    b.RemoveModal();
    uiRoutePress(1, 0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"A:Press", "root:Press"}));
    // One removal is enough after two adds, which shows that the second add made no second entry.
    a.RemoveModal();
    uiTestLog().clear();
    uiRoutePress(1, 0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"root:Press"}));
}

TEST_F(UIRoute, AWindowMayLeaveTheListWhileItHandlesAnEvent)
{
    a.AddModal();
    b.AddModal();
    b.removeModalOnRelease = true;
    // B leaves the list during this call, yet A and the root still hear the same release. The
    // second release starts at A.
    uiRouteRelease(1, 0);
    uiRouteRelease(1, 0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"B:Release", "A:Release", "root:Release",
                                               "A:Release", "root:Release"}));
}

// A handler that destroys another modal window, the one the router would visit next, and
// routes an event of its own meanwhile: the walk goes on past the destroyed window.
class cCloserWnd : public cProbeWnd {
public:
    using cProbeWnd::cProbeWnd;
    int OnPress(int code, int point) override
    {
        // Noted before the delete, so the log shows closer:Press ahead of older:Deleted.
        Note("Press");
        delete victim;
        // Cleared at once, so that another press would delete null, which does nothing, and not
        // the same window twice.
        victim = nullptr;
        uiRouteChar('n', 0); // a nested walk over the shortened list
        (void)code, (void)point;
        return 0;
    }
    UIWnd* victim = nullptr;
};

TEST_F(UIRoute, AHandlerMayDestroyTheNextModalWindow)
{
    // On the heap, because the handler deletes it, and added first, so that the walk reaches it
    // after closer.
    auto* older = new cProbeWnd("older");
    older->AddModal();
    cCloserWnd closer("closer");
    closer.victim = older;
    closer.AddModal();
    EXPECT_EQ(uiRoutePress(1, 0), 0);
    // The nested Char walk runs to its end inside the press, and then the outer walk goes on to
    // the root. older never hears the press.
    EXPECT_EQ(Log(), (std::vector<std::string>{"closer:Press", "older:Deleted", "closer:Char",
                                               "root:Char", "root:Press"}));
    closer.RemoveModal();
}

TEST_F(UIRoute, DestroyedWindowsLeaveTheList)
{
    auto* c = new cProbeWnd("C");
    c->AddModal();
    delete c;
    // The delete itself writes a line to the log, which does not belong to the routing checked
    // here.
    uiTestLog().clear();
    uiRoutePress(1, 0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"root:Press"}));
}

TEST_F(UIRoute, WithoutARootOnlyModalWindowsAnswer)
{
    uiRootWnd = nullptr;
    EXPECT_EQ(uiRoutePress(1, 0), 0);
    a.AddModal();
    a.m_answer = 9;
    EXPECT_EQ(uiRouteWheel(1.0f, 0, 0), 9);
}

// Down the tree: only the focused child hears the event; in layout-edit mode the press goes to
// every child (answers ignored) and releases and wheels go from the last child to the first.
TEST_F(UIRoute, FocusedChildOnlyExceptInEditMode)
{
    auto* c0 = new cProbeWnd("c0");
    auto* c1 = new cProbeWnd("c1");
    auto* c2 = new cProbeWnd("c2");
    root->AddChild(c0);
    root->AddChild(c1);
    root->AddChild(c2);
    root->m_focus = 1;
    c1->m_answer = 4;
    EXPECT_EQ(uiRoutePress(1, 0), 4);
    EXPECT_EQ(uiRouteMouseMove(0, 0), 0) << "moves answer 0 whatever the child says";
    EXPECT_EQ(Log(), (std::vector<std::string>{"root:Press", "c1:Press", "root:Move", "c1:Move"}));
    // With -1 no child has the focus, so the event ends at the root with 0.
    root->m_focus = -1;
    EXPECT_EQ(uiRouteChar('a', 0), 0) << "no focus";

    uiEditMode = true;
    uiTestLog().clear();
    EXPECT_EQ(uiRoutePress(1, 0), 0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"root:Press", "c0:Press", "c1:Press", "c2:Press"}));
    uiTestLog().clear();
    // The walk stops at c1, the first from the end to answer, and c0 is not asked. The result is
    // 1, not the 4 that c1 gave.
    EXPECT_EQ(uiRouteRelease(1, 0), 1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"root:Release", "c2:Release", "c1:Release"}));
    uiTestLog().clear();
    // With no child answering, the wheel gets as far as c0.
    c1->m_answer = 0;
    EXPECT_EQ(uiRouteWheel(1.0f, 0, 0), 0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"root:Wheel", "c2:Wheel", "c1:Wheel", "c0:Wheel"}));
}

} // namespace
