// The layout loader: the shared keys, the fonts, the move by the parent and the docked form.
#include "coreUiTestKit.h"

#include "core/ui/UIBoxLayout.h"
#include "core/ui/uiLoader.h"
#include "core/ui/uiTree.h"

namespace {

// Each test writes its own layout sections and loads them under one shared parent, so the expected
// positions, fonts and focus are worked out from that parent.
class Loader : public CoreUiTest {
protected:
    void SetUp() override
    {
        CoreUiTest::SetUp();
        // The parent covers x 100 to 399 and y 50 to 129. With its corner away from (0, 0), a
        // position relative to it differs from the layout's own: x=10 stays 10 without the move
        // and becomes 110 with it.
        parent.Place(100, 50, 300, 80);
    }
    UIWnd* Child(const char* section, bool move = false)
    {
        return uiCreateChildFromIni(&parent, kLayoutFile, section, move);
    }
    cCountedWnd parent{"Parent"};
};

TEST_F(Loader, TheSharedKeysFollowTheWidgetsOwnLoad)
{
    Layout("[Plain]\ntype=sprite\nx=10\ny=20\nxs=30\nys=40\n"
           "[Staged]\ntype=sprite\nstage=3\nselect=3\n"
           "[Wrapped]\ntype=sprite\nstage=1\nselect=4\n"
           "[Hidden]\ntype=box\nisIgnore=1\nstage=1\n"
           "[Shown]\ntype=box\nisIgnore=0\n");
    const struct {
        const char* section;
        int state, selectBits;
        bool hidden;
    } cases[] = {
        {"Plain", UI_STATE_IGNORE, 0, false}, // no stage: ignore
        {"Staged", UI_STATE_PRESS, 6, false}, // select 3: both bits
        {"Wrapped", UI_STATE_NORMAL, 0, false}, // select 4: 8 & 6 = 0
        {"Hidden", UI_STATE_NORMAL, 0, true},
        {"Shown", UI_STATE_IGNORE, 0, false}, // a new box is hidden: the key clears it
    };
    for (const auto& c : cases) {
        UIWnd* child = Child(c.section);
        ASSERT_NE(child, nullptr) << c.section;
        EXPECT_EQ(child->GetState(), c.state) << c.section;
        // The select value is doubled and then masked with 6: 3 gives 6 and both bits stay, while
        // 4 gives 8 and nothing is left.
        EXPECT_EQ(child->m_flags & UI_FLAG_SELECT_MASK, c.selectBits) << c.section;
        EXPECT_EQ(child->IsHidden(), c.hidden) << c.section;
        EXPECT_EQ(child->GetParent(), &parent);
        EXPECT_EQ(parent.ChildAt(parent.GetFocus()), child) << "attaching focuses it";
    }
    UIWnd* plain = parent.FindChild("Plain");
    EXPECT_EQ(plain->m_x, 10) << "no move: the layout's own coordinates";
    EXPECT_EQ(plain->m_y, 20);
    EXPECT_EQ(parent.GetChildCount(), 5);
}

TEST_F(Loader, MouseTrackingSkipsAWindowLoadedWithoutStage)
{
    // With the move, Off covers x 100 to 149 and On x 160 to 209, both y 50 to 99, so each of the
    // two points below lies in just one of them.
    Layout("[Off]\ntype=sprite\nxs=50\nys=50\n[On]\ntype=sprite\nstage=1\nx=60\nxs=50\nys=50\n");
    UIWnd* off = Child("Off", true);
    UIWnd* on = Child("On", true);
    // Loading On left the focus on it. Cleared to -1, the focus shows whether tracking alone sets
    // it.
    parent.m_focus = -1;
    EXPECT_FALSE(uiTrackMouseOverChildren(&parent, uiMakePoint(110, 60)));
    EXPECT_EQ(parent.GetFocus(), -1) << "the window in state 0 under the point is skipped";
    EXPECT_EQ(off->GetState(), UI_STATE_IGNORE);
    EXPECT_TRUE(uiTrackMouseOverChildren(&parent, uiMakePoint(170, 60)));
    EXPECT_EQ(parent.GetFocusedChild(), on);
}

TEST_F(Loader, WithMoveTheLayoutIsRelativeToTheParent)
{
    Layout("[Child]\ntype=sprite\nx=10\ny=20\n");
    // A child that is already there makes the order visible: the loaded one must come after it, at
    // index 1.
    parent.AddChild(new cCountedWnd("Other"));
    UIWnd* child = Child("Child", true);
    EXPECT_EQ(child->m_x, 110);
    EXPECT_EQ(child->m_y, 70);
    EXPECT_EQ(parent.ChildAt(1), child) << "appended";
}

TEST_F(Loader, AChildKeepsItsOwnFontAndOthersTakeTheParents)
{
    CGraphFont* parentFont = Font("parent.fxml");
    CGraphFont* ownFont = Font("own.fxml");
    parent.m_font = fontRetain(parentFont);
    Layout("[Own]\ntype=sprite\nfont=own.fxml\n[Inherits]\ntype=sprite\n");
    // Counted before either window loads, so the checks hold however many references the test kit
    // itself keeps on the font.
    const int before = ownFont->GetRefCount();
    UIWnd* own = Child("Own");
    UIWnd* inherits = Child("Inherits");
    EXPECT_EQ(own->m_font, ownFont) << "attaching gave it the parent's; its key wins";
    EXPECT_EQ(inherits->m_font, parentFont);
    // Own's load takes one reference, attaching drops it for the parent's font, and the font key
    // takes one again, which leaves a single extra reference.
    EXPECT_EQ(ownFont->GetRefCount(), before + 1)
        << "the font its own Load took was released when attaching replaced it";
    // Three is one reference for the parent, one for Inherits and one that exists outside these
    // windows; Own gave the parent's font back when its key was applied.
    EXPECT_EQ(parentFont->GetRefCount(), 3) << "the parent and one child";
    parent.RemoveChild(own);
    parent.RemoveChild(inherits);
    EXPECT_EQ(ownFont->GetRefCount(), before);
    EXPECT_EQ(parentFont->GetRefCount(), 2);
    // The parent's reference was taken by hand above, so it is given back by hand, and the pointer
    // is cleared with it.
    fontRelease(parent.m_font);
    parent.m_font = nullptr;
}

TEST_F(Loader, UnknownTypesAndMissingParentsMakeNothing)
{
    Layout("[Unknown]\ntype=nosuchwidget\n[NoType]\nx=1\n[Sprite]\ntype=sprite\n");
    EXPECT_EQ(Child("Unknown"), nullptr);
    EXPECT_EQ(Child("NoType"), nullptr) << "the empty name reaches the engine factory";
    EXPECT_EQ(Child("Absent"), nullptr);
    EXPECT_EQ(parent.GetChildCount(), 0);
    EXPECT_EQ(uiCreateChildFromIni(nullptr, kLayoutFile, "Sprite", true), nullptr);
    EXPECT_EQ(uiCreateDockedChildFromIni(nullptr, kLayoutFile, "Sprite"), nullptr);
    EXPECT_EQ(uiCreateChildFromIni(&parent, "absent.ini", "Sprite", true), nullptr);
}

TEST_F(Loader, DockingPlacesTheChildOnTheParentsEdgesAndCentre)
{
    // The parent stands at (100, 50), 300 x 80; each child is 40 x 10, at layout (5, 3).
    const struct {
        // The x of a row starts at the parent's middle, 100 + 150, and center_to_center_x=1 takes
        // off half the child's width, 20. The y starts at the bottom edge, the top edge or the
        // middle line, and the child's height is not taken off, so in the first row the child
        // hangs below the parent at 133.
        const char* keys;
        int x, y;
    } cases[] = {
        {"dockY=1\ncenter_to_center_x=1\n", 100 + 150 - 20 + 5, 50 + 80 + 3},
        {"dockY=-1\n", 100 + 150 + 5, 50 + 3},
        {"", 100 + 150 + 5, 50 + 40 + 3},
        {"dockY=2\ncenter_to_center_x=0\n", 100 + 150 + 5, 50 + 40 + 3}, // other values: centre
    };
    for (const auto& c : cases) {
        Layout(std::string("[Hint]\ntype=sprite\nx=5\ny=3\nxs=40\nys=10\n") + c.keys);
        UIWnd* child = uiCreateDockedChildFromIni(&parent, kLayoutFile, "Hint");
        ASSERT_NE(child, nullptr) << c.keys;
        EXPECT_EQ(child->m_x, c.x) << c.keys;
        EXPECT_EQ(child->m_y, c.y) << c.keys;
    }
    parent.m_xs = 41; // halves truncate
    Layout("[Odd]\ntype=sprite\nxs=41\ncenter_to_center_x=1\n");
    EXPECT_EQ(uiCreateDockedChildFromIni(&parent, kLayoutFile, "Odd")->m_x, 100 + 20 - 20);
}

TEST_F(Loader, DockingExampleOfTheLayoutPosition)
{
    Layout("[Hint]\ntype=sprite\nxs=40\nys=10\ndockY=1\ncenter_to_center_x=1\n");
    UIWnd* child = uiCreateDockedChildFromIni(&parent, kLayoutFile, "Hint");
    EXPECT_EQ(child->m_x, 100 + 300 / 2 - 20);
    EXPECT_EQ(child->m_y, 50 + 80);
}

TEST_F(Loader, ALayoutParentListsTheChildWithItsOwnFont)
{
    CGraphFont* boxFont = Font("box.fxml");
    auto* box = new Core::UIBoxLayout();
    parent.AddChild(box);
    // Set after attaching, because attaching hands a window its parent's font.
    box->m_font = fontRetain(boxFont);
    Layout("[Item]\ntype=sprite\nxs=20\n");
    UIWnd* item = uiCreateChildFromIni(box, kLayoutFile, "Item", false);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetParent(), box);
    EXPECT_EQ(item->m_font, boxFont) << "step 4 gave it the box's font, which it keeps";
    parent.RemoveChild(box);  // lets go of the item without deleting it
    EXPECT_EQ(item->GetParent(), &parent);
    // The item has outlived its box, so the test deletes it.
    delete item;
}

} // namespace
