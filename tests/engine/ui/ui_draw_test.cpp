// Update and draw order of the window tree, and the outlines read back from the gl device.
#include "uiTestSupport.h"

#include "engine/graphics/grDevice.h"
#include "platform/os/osWindow.h"
#include "support/grFrameRead.h"

namespace {

// Fixture for call order: root holds c0, c1 and c2, and c1 holds g. The probes log their calls,
// and tests compare the whole log, so a missing call, an extra one or a changed order fails alike.
class UIDrawOrder : public UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        root = std::make_unique<cProbeWnd>("root");
        for (const char* name : {"c0", "c1", "c2"})
            root->AddChild(new cProbeWnd(name));
        // g sits under the middle child, so the log shows whether c1's subtree is finished before
        // its sibling c0 gets its turn.
        root->ChildAt(1)->AddChild(new cProbeWnd("g"));
        uiTestLog().clear();
    }
    // The cast holds because SetUp adds nothing but probes to root; it gives access to
    // m_drawAnswer and m_updateAnswer.
    cProbeWnd* Child(int i) { return static_cast<cProbeWnd*>(root->ChildAt(i)); }
    std::unique_ptr<cProbeWnd> root;
};

TEST_F(UIDrawOrder, ChildrenDrawFromLastToFirst)
{
    EXPECT_EQ(root->Draw(), 0);
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"root:Draw", "c2:Draw", "c1:Draw", "g:Draw", "c0:Draw"}));
}

TEST_F(UIDrawOrder, AChildAnsweringOneEndsTheDrawing)
{
    // The answer of c1 stops the siblings still to come, not its own subtree: g is logged, c0 is
    // not.
    Child(1)->m_drawAnswer = 1;
    EXPECT_EQ(root->Draw(), 1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"root:Draw", "c2:Draw", "c1:Draw", "g:Draw"}));
}

TEST_F(UIDrawOrder, HiddenWindowsNeitherDrawNorUpdate)
{
    // The hidden c1 is still called and logged; what must not happen is anything below that call,
    // so g is absent and both clocks stay at 0.
    Child(1)->SetHidden(true);
    root->Draw();
    root->Update(25);
    EXPECT_EQ(Log(),
              (std::vector<std::string>{"root:Draw", "c2:Draw", "c1:Draw", "c0:Draw", "root:Update",
                                        "c2:Update", "c1:Update", "c0:Update"}));
    EXPECT_EQ(Child(1)->m_time, 0) << "its clock stands";
    EXPECT_EQ(Child(1)->ChildAt(0)->m_time, 0);
    EXPECT_EQ(Child(0)->m_time, 25);
}

TEST_F(UIDrawOrder, UpdatesRunFromLastToFirstAndStopAtANonZeroAnswer)
{
    EXPECT_EQ(root->Update(25), 0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"root:Update", "c2:Update", "c1:Update", "g:Update",
                                               "c0:Update"}));
    uiTestLog().clear();
    // Updates run from the last child down, so c2 comes first and its answer keeps c1, g and c0
    // from the second 25. Root's own clock has advanced by then: 25 + 25 = 50.
    Child(2)->m_updateAnswer = 1; // the last child
    EXPECT_EQ(root->Update(25), 1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"root:Update", "c2:Update"}));
    EXPECT_EQ(root->m_time, 50);
    EXPECT_EQ(Child(2)->m_time, 50);
    EXPECT_EQ(Child(0)->m_time, 25) << "not updated in the second call";
}

// Outlines on a 64 x 48 game screen, read back from the gl device.
class UIBoundsGL : public UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        // The window comes first, then the device, then the open scene the tests draw into. A
        // failing ASSERT leaves SetUp at once, and GoogleTest then skips the test body but still
        // runs TearDown.
        ASSERT_TRUE(osWindowCreate("ui test", 0, 0, 64, 48, false));
        ASSERT_EQ(grInit(64, 48, 32, 0, 0, nullptr), GR_INIT_OK);
        ASSERT_TRUE(grBeginScene());
    }
    void TearDown() override
    {
        grDone(false);
        osWindowDestroy();
        UITest::TearDown();
    }
    // px is empty until this runs, so Read has to come after Draw and before At or Count.
    void Read() { grTestReadFrame(px, 64, 48); }
    uint32_t At(int x, int y) const { return px[size_t(y) * 64 + x]; }
    // Pixels of colour c in [x0, x1) x [y0, y1).
    int Count(uint32_t c, int x0, int y0, int x1, int y1) const
    {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += At(x, y) == c;
        return n;
    }
    // The caller owns the result; the tests hand it straight to AddChild, whose parent deletes it.
    static UIWnd* Box(int x, int y, int xs, int ys)
    {
        auto* w = new UIWnd();
        w->m_x = static_cast<int16_t>(x);
        w->m_y = static_cast<int16_t>(y);
        w->m_xs = static_cast<int16_t>(xs);
        w->m_ys = static_cast<int16_t>(ys);
        return w;
    }
    std::vector<uint32_t> px;
};

TEST_F(UIBoundsGL, OutlinesAreMagentaAndWhiteWhenSelected)
{
    uiShowBounds = true;
    UIWnd root;
    // A 10 x 10 outline has 4 * 9 = 36 edge pixels, the least each colour must show.
    UIWnd* plain = root.AddChild(Box(4, 4, 10, 10));
    UIWnd* selected = root.AddChild(Box(30, 4, 10, 10));
    selected->m_flags |= UI_FLAG_EDIT_SELECTED;
    (void)plain;
    root.Draw();
    Read();
    // Each outline runs along its rectangle's edges (within a pixel of them).
    EXPECT_GE(Count(kUIBoundsNormal, 3, 3, 16, 16), 36);
    EXPECT_EQ(Count(kUIBoundsNormal, 6, 6, 13, 13), 0) << "an outline, not a fill";
    EXPECT_EQ(Count(kUIBoundsNormal, 20, 0, 64, 48), 0);
    EXPECT_GE(Count(kUIBoundsSelected, 29, 3, 42, 16), 36);
    EXPECT_EQ(Count(kUIBoundsSelected, 0, 0, 20, 48), 0);
}

// The test leaves uiShowBounds alone and relies on it being off at the start. (4, 4) is the box's
// corner, where an outline would run.
TEST_F(UIBoundsGL, NoOutlinesWithoutTheSwitch)
{
    UIWnd root;
    root.AddChild(Box(4, 4, 10, 10));
    root.Draw();
    Read();
    EXPECT_EQ(At(4, 4), 0xFF000000u);
}

// A held effect at its end moves the window's centre (and its children) to the target point.
TEST_F(UIBoundsGL, HeldEffectDrawsTheTreeAtItsTarget)
{
    uiShowBounds = true;
    UIWnd root;
    UIWnd* moved = root.AddChild(Box(0, 0, 10, 10));
    // Type 1 is held, so 200 ms into a period of 100 it stays at its end. The centre (5, 5) goes
    // to (45, 35), which shifts the whole tree by (40, 30).
    moved->m_effect = new UIWndEffect{1, 100, 0, 45, 35, 0.0f, 1.0f};
    moved->AddChild(Box(2, 2, 4, 4));
    root.Update(200);
    root.Draw();
    Read();
    EXPECT_EQ(Count(kUIBoundsNormal, 0, 0, 30, 25), 0) << "nothing at its own place";
    // The window (40, 30)-(50, 40), its child (42, 32)-(46, 36).
    EXPECT_GE(Count(kUIBoundsNormal, 39, 29, 52, 42), 52);
    EXPECT_GE(Count(kUIBoundsNormal, 41, 31, 48, 38), 12) << "the child moved along";
    EXPECT_EQ(Count(kUIBoundsNormal, 0, 0, 64, 28), 0);
}

} // namespace
