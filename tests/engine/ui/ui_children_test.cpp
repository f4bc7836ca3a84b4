// The child list, focus, removal and states of UIWnd.
#include "uiTestSupport.h"

namespace {

class UIChildren : public UITest {
protected:
    // A parent with children named c0.. in the given states.
    cProbeWnd* Make(std::initializer_list<int> states)
    {
        auto* parent = new cProbeWnd("parent");
        int i = 0;
        for (int s : states) {
            const std::string name = "c" + std::to_string(i++);
            auto* child = new cProbeWnd(name.c_str());
            child->m_state = static_cast<int8_t>(s);
            parent->AddChild(child);
        }
        owned.reset(parent);
        return parent;
    }
    std::unique_ptr<cProbeWnd> owned;
};

TEST_F(UIChildren, AddingFocusesTheNewChildWithoutStateChange)
{
    cProbeWnd* p = Make({1, 1, 1});
    EXPECT_EQ(p->GetChildCount(), 3);
    EXPECT_EQ(p->GetFocus(), 2);
    EXPECT_EQ(p->focusChanges, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p->ChildAt(i)->GetState(), UI_STATE_NORMAL);
        EXPECT_EQ(p->ChildAt(i)->GetParent(), p);
    }
    EXPECT_EQ(p->AddChild(nullptr), nullptr);
    EXPECT_EQ(p->GetChildCount(), 3);
}

// Removal from a parent of three children c0, c1, c2 with the focus given.
TEST_F(UIChildren, RemovalKeepsOrMovesTheFocus)
{
    const struct {
        int focus, removed;
        int newFocus;
        const char* focusedName; // the child at the new focus
        int notifications;
    } cases[] = {
        {2, 0, 1, "c2", 0}, // the focus follows its child down: no call
        {1, 0, 1, "c2", 0}, // focus 1 now designates the former c2: no call
        {2, 2, 1, "c1", 1}, // the focused last child goes: focus to the new last, notified
        {1, 2, 1, "c1", 0}, // a child behind the focus goes: nothing changes
        {0, 1, 0, "c0", 0},
    };
    for (const auto& c : cases) {
        cProbeWnd* p = Make({1, 1, 1});
        p->m_focus = static_cast<int8_t>(c.focus);
        UIWnd* removed = p->ChildAt(c.removed);
        uiTestLog().clear();
        p->RemoveChild(removed);
        EXPECT_EQ(p->GetChildCount(), 2) << c.focus << "/" << c.removed;
        EXPECT_EQ(p->GetFocus(), c.newFocus) << c.focus << "/" << c.removed;
        EXPECT_STREQ(p->GetFocusedChild()->GetName(), c.focusedName) << c.focus << "/" << c.removed;
        EXPECT_EQ(p->focusChanges, c.notifications) << c.focus << "/" << c.removed;
        EXPECT_EQ(Log(), std::vector<std::string>{"c" + std::to_string(c.removed) + ":Deleted"});
    }
}

TEST_F(UIChildren, RemovingTheOnlyChildLeavesNoFocusAndNoCall)
{
    cProbeWnd* p = Make({1});
    p->RemoveChild(p->ChildAt(0));
    EXPECT_EQ(p->GetFocus(), -1);
    EXPECT_EQ(p->GetFocusedChild(), nullptr);
    EXPECT_EQ(p->focusChanges, 0);
}

// A window another parent owns is neither unlinked from it nor deleted.
TEST_F(UIChildren, RemovingAWindowThatIsNotAChildDeletesNothing)
{
    cProbeWnd* a = Make({1, 1});
    cProbeWnd b("b");
    auto* foreign = new cProbeWnd("foreign");
    b.AddChild(foreign);
    uiTestLog().clear();
    a->RemoveChild(foreign);
    a->RemoveChild(nullptr);
    EXPECT_TRUE(Log().empty()) << "nothing deleted";
    EXPECT_EQ(a->GetChildCount(), 2);
    EXPECT_EQ(b.ChildAt(0), foreign);
    EXPECT_EQ(a->GetFocus(), 1);
}

TEST_F(UIChildren, DestructorDeletesChildrenFirstOneFirst)
{
    Make({1, 1, 1});
    auto* grandchild = new cProbeWnd("g");
    owned->ChildAt(1)->AddChild(grandchild);
    uiTestLog().clear();
    owned.reset();
    EXPECT_EQ(Log(), (std::vector<std::string>{"parent:Deleted", "c0:Deleted", "c1:Deleted",
                                               "g:Deleted", "c2:Deleted"}));
}

TEST_F(UIChildren, ChildAtGrowsWithNullEntriesAndNegativeIsADummy)
{
    cProbeWnd* p = Make({1, 1});
    EXPECT_EQ(p->ChildAt(25), nullptr) << "grown to 35 entries";
    EXPECT_EQ(p->ChildAt(34), nullptr);
    EXPECT_EQ(p->GetChildCount(), 2);
    UIWnd*& dummy = p->ChildAt(-1);
    EXPECT_EQ(dummy, nullptr);
    dummy = p; // writing into the dummy changes no child
    EXPECT_EQ(p->ChildAt(-5), nullptr);
    EXPECT_EQ(p->GetChildCount(), 2);
    // Appending after a grown array still ends with a null entry.
    for (int i = 0; i < 40; ++i)
        p->AddChild(new cProbeWnd("x"));
    EXPECT_EQ(p->GetChildCount(), 42);
    EXPECT_EQ(p->ChildAt(42), nullptr);
}

TEST_F(UIChildren, FindChildIgnoresAsciiCaseAndSearchesDirectChildrenOnly)
{
    cProbeWnd* p = Make({1});
    auto* ok = new cProbeWnd("okbutton");
    p->AddChild(ok);
    p->ChildAt(0)->AddChild(new cProbeWnd("deep"));
    EXPECT_EQ(p->FindChild("OKBUTTON"), ok);
    EXPECT_EQ(p->FindChild("OkButton"), ok);
    EXPECT_EQ(p->FindChild("deep"), nullptr);
    EXPECT_EQ(p->FindChild("missing"), nullptr);
}

TEST_F(UIChildren, NamesKeepTwentyThreeCharacters)
{
    UIWnd w;
    w.SetName("abcdefghijklmnopqrstuvwxyz0123"); // 30 characters
    EXPECT_STREQ(w.GetName(), "abcdefghijklmnopqrstuvw");
    w.SetName(nullptr);
    EXPECT_STREQ(w.GetName(), "abcdefghijklmnopqrstuvw");
}

// SetFocus(index, direction) on children in the given states, focus given first.
TEST_F(UIChildren, SetFocusTable)
{
    const struct {
        std::vector<int> states;
        int focus, index, direction;
        int newFocus;
        std::vector<int> newStates;
        int notifications;
    } cases[] = {
        // 5 wraps to 1 and the search goes upward past the ignored child.
        {{1, 0, 1, 1}, 0, 5, 0, 2, {1, 0, 2, 1}, 1},
        // The focused index again: active stays, nothing more.
        {{2, 1, 1}, 0, 0, 0, 0, {2, 1, 1}, 0},
        // The focused index in state 1 becomes active without a call.
        {{1, 1, 1}, 0, 0, 0, 0, {2, 1, 1}, 0},
        // The focused index in state 0: nothing happens.
        {{0, 1, 1}, 0, 0, 0, 0, {0, 1, 1}, 0},
        // Moving away puts the old active or pressed child back to normal.
        {{3, 1, 1}, 0, 2, 0, 2, {1, 1, 2}, 1},
        // Downward search from below the focus, wrapping past 0.
        {{1, 0, 0, 2}, 3, 2, 0, 0, {2, 0, 0, 1}, 1},
        // Nothing focusable: no focus, no call.
        {{0, 0, 0}, 1, 0, 0, -1, {0, 0, 0}, 0},
        // Given direction -1 from index 1 (state 0) wraps to the last.
        {{0, 0, 1}, -1, 1, -1, 2, {0, 0, 2}, 1},
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        const auto& c = cases[k];
        cProbeWnd* p = Make({});
        for (int s : c.states) {
            auto* child = new cProbeWnd("c");
            child->m_state = static_cast<int8_t>(s);
            p->AddChild(child);
        }
        p->m_focus = static_cast<int8_t>(c.focus);
        p->SetFocus(c.index, c.direction);
        EXPECT_EQ(p->GetFocus(), c.newFocus) << "case " << k;
        for (size_t i = 0; i < c.states.size(); ++i)
            EXPECT_EQ(p->ChildAt(static_cast<int>(i))->GetState(), c.newStates[i])
                << "case " << k << " child " << i;
        EXPECT_EQ(p->focusChanges, c.notifications) << "case " << k;
    }
}

TEST_F(UIChildren, SetFocusWithoutChildrenClearsIt)
{
    cProbeWnd* p = Make({});
    p->m_focus = 3;
    p->SetFocus(0, 1);
    EXPECT_EQ(p->GetFocus(), -1);
}

TEST_F(UIChildren, IgnoringTheFocusedChildLeavesTheParentWithoutFocus)
{
    cProbeWnd* p = Make({1, 1});
    p->ChildAt(0)->SetState(UI_STATE_IGNORE);
    EXPECT_EQ(p->GetFocus(), 1) << "not the focused child";
    p->ChildAt(1)->SetState(UI_STATE_IGNORE);
    EXPECT_EQ(p->GetFocus(), -1);
    EXPECT_EQ(p->ChildAt(1)->GetState(), UI_STATE_IGNORE);
}

TEST_F(UIChildren, TrackMouseFocusesTheChildUnderThePoint)
{
    cProbeWnd* p = Make({1, 0, 1});
    for (int i = 0; i < 3; ++i) {
        p->ChildAt(i)->m_x = static_cast<int16_t>(i * 100);
        p->ChildAt(i)->m_xs = 100;
        p->ChildAt(i)->m_ys = 50;
    }
    p->m_focus = -1;
    p->TrackMouse(uiMakePoint(150, 10)); // over the ignored child: nothing
    EXPECT_EQ(p->GetFocus(), -1);
    p->TrackMouse(uiMakePoint(250, 10));
    EXPECT_EQ(p->GetFocus(), 2);
    EXPECT_EQ(p->ChildAt(2)->GetState(), UI_STATE_ACTIVE);
    // Pressed, then the mouse leaves it over nothing: back to active, focus kept.
    p->ChildAt(2)->m_state = UI_STATE_PRESS;
    p->TrackMouse(uiMakePoint(250, 80));
    EXPECT_EQ(p->GetFocus(), 2);
    EXPECT_EQ(p->ChildAt(2)->GetState(), UI_STATE_ACTIVE);
    p->TrackMouse(uiMakePoint(20, 10));
    EXPECT_EQ(p->GetFocus(), 0);
    EXPECT_EQ(p->ChildAt(0)->GetState(), UI_STATE_ACTIVE);
    EXPECT_EQ(p->ChildAt(2)->GetState(), UI_STATE_NORMAL);
}

TEST_F(UIChildren, HitTestUsesTheSizeMagnitudeAndHiddenNeverHits)
{
    UIWnd w;
    w.m_x = 10;
    w.m_y = 20;
    w.m_xs = -30;
    w.m_ys = 40;
    EXPECT_TRUE(w.HitTest(10, 20));
    EXPECT_TRUE(w.HitTest(39, 59));
    EXPECT_FALSE(w.HitTest(40, 30));
    EXPECT_FALSE(w.HitTest(9, 30));
    EXPECT_FALSE(w.HitTest(20, 60));
    w.SetHidden(true);
    EXPECT_FALSE(w.HitTest(15, 25));
}

TEST_F(UIChildren, MovesAndColoursReachEveryDescendant)
{
    cProbeWnd* p = Make({1, 1});
    p->ChildAt(1)->AddChild(new cProbeWnd("g"));
    UIWnd* g = p->ChildAt(1)->ChildAt(0);
    g->m_x = 5;
    g->m_y = 6;
    p->MoveBy(10, -2);
    EXPECT_EQ(g->GetPos().x, 15);
    EXPECT_EQ(g->GetPos().y, 4);
    EXPECT_EQ(p->GetPos().x, 10);
    p->SetPos(100, 100); // delta (90, 102)
    EXPECT_EQ(g->GetPos().x, 105);
    EXPECT_EQ(g->GetPos().y, 106);
    EXPECT_EQ(p->ChildAt(0)->GetPos().x, 100);
    p->SetColor(0x80112233u);
    p->SetAlpha(0x40);
    EXPECT_EQ(g->GetColor(), 0x40112233u);
    EXPECT_EQ(p->GetColor(), 0x40112233u);
}

TEST_F(UIChildren, CommandsAndNotificationsGoUpToTheParents)
{
    cProbeWnd* p = Make({1});
    auto* leaf = new cProbeWnd("leaf");
    p->ChildAt(0)->AddChild(leaf);
    uiTestLog().clear();
    EXPECT_EQ(leaf->OnCommand(leaf), 0) << "the top window has no parent";
    EXPECT_EQ(Log(), (std::vector<std::string>{"leaf:Command", "c0:Command", "parent:Command"}));
    EXPECT_EQ(leaf->OnNotify(leaf, 0x100), 0);
}

TEST_F(UIChildren, TextsAreCopiedAndConverted)
{
    UIWnd w;
    w.SetTextUtf8("Привет");
    EXPECT_EQ(std::u16string(w.GetText()), u"Привет");
    w.SetText(w.GetText()); // its own buffer: unchanged
    EXPECT_EQ(std::u16string(w.GetText()), u"Привет");
    w.SetTextUtf8(nullptr);
    EXPECT_EQ(std::u16string(w.GetText()), u"Привет");
    w.SetTextF("%d of %s", 3, "five");
    char buffer[8];
    w.GetTextUtf8(buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "3 of fi") << "cut to the buffer";
    w.SetTextF("%s", std::string(400, 'a').c_str());
    EXPECT_EQ(std::u16string(w.GetText()).size(), 255u);
    // Cut at a whole character: 127 two-byte letters fill 254 bytes, the 128th is left out
    // rather than cut in half into a replacement character.
    std::string cyrillic;
    for (int i = 0; i < 200; ++i)
        cyrillic += "\xD0\x96";
    w.SetTextF("%s", cyrillic.c_str());
    EXPECT_EQ(std::u16string(w.GetText()), std::u16string(127, u'\u0416'));
    w.SetTextUtf8("");
    EXPECT_EQ(std::u16string(w.GetText()), u"");
}

TEST_F(UIChildren, DestroyingTheRootWindowClearsTheRootPointer)
{
    auto* root = new UIWnd();
    uiRootWnd = root;
    auto* other = new UIWnd();
    delete other;
    EXPECT_EQ(uiRootWnd, root);
    delete root;
    EXPECT_EQ(uiRootWnd, nullptr);
}

TEST_F(UIChildren, BaseDefaults)
{
    UIWnd w;
    EXPECT_STREQ(w.GetTypeName(), "not specified");
    EXPECT_EQ(w.GetState(), UI_STATE_NORMAL);
    EXPECT_EQ(w.GetFocus(), -1);
    EXPECT_EQ(w.GetColor(), 0xFFFFFFFFu);
    EXPECT_EQ(w.GetValue(), 0.0f);
    w.SetValue(0.5f);
    EXPECT_EQ(w.GetValue(), 0.0f);
    EXPECT_EQ(w.GetChildCount(), 0);
    EXPECT_EQ(w.OnCommand(&w), 0);
}

} // namespace
