// The layout containers: rows, columns and tables of the windows they list, what they answer,
// and their windows' parents while they live and after.
#include "coreUiTestKit.h"

#include "core/ui/UIBoxLayout.h"
#include "core/ui/UITableLayout.h"

#include <memory>

namespace {

// Builds small window trees and checks where a layout puts the windows it lists. Each window
// belongs to two lists: the screen's, which owns and deletes it, and the layout's, which places it
// and acts as its parent. Adding a window to a layout already arranges it, so many tests compare
// positions without any explicit call. Positions are compared as vectors of this pair, in the
// order the windows were listed.
struct sPos {
    int x, y;
    bool operator==(const sPos&) const = default;
};

// Lets a failed comparison print coordinates; it must stay in the namespace of sPos for the test
// library to find it.
std::ostream& operator<<(std::ostream& out, const sPos& p)
{
    return out << "(" << p.x << ", " << p.y << ")";
}

// A screen owning the windows, and a layout (first child) listing them.
class Layouts : public CoreUiTest {
protected:
    void SetUp() override
    {
        CoreUiTest::SetUp();
        screen = std::make_unique<cCountedWnd>("Screen", 0, 0, 1024, 768);
    }
    // The screen owns the layout, so the returned pointer is good only until the screen is reset
    // or the layout is removed from it.
    template <class L> L* MakeLayout(int x, int y, int xs, int ys)
    {
        auto* layout = new L();
        screen->AddChild(layout);
        layout->m_x = static_cast<int16_t>(x);
        layout->m_y = static_cast<int16_t>(y);
        layout->m_xs = static_cast<int16_t>(xs);
        layout->m_ys = static_cast<int16_t>(ys);
        return layout;
    }
    // A window of the screen, listed in the layout.
    cCountedWnd* Window(UIWnd* layout, const char* name, int xs, int ys, bool hidden = false)
    {
        // Every window starts at (500, 500), away from the places the tests expect, so one still
        // there was not moved by the layout.
        auto* w = new cCountedWnd(name, 500, 500, xs, ys);
        // Hidden is set before the layout sees the window, because listing it arranges at once and
        // a visible window would take a place.
        w->SetHidden(hidden);
        screen->AddChild(w);
        // The layout comes second so that it, not the screen, ends up as the window's parent.
        layout->AddChild(w);
        return w;
    }
    std::vector<sPos> Positions(UIWnd* layout)
    {
        std::vector<sPos> out;
        for (int i = 0; i < layout->GetChildCount(); ++i)
            out.push_back({layout->ChildAt(i)->m_x, layout->ChildAt(i)->m_y});
        return out;
    }
    std::unique_ptr<cCountedWnd> screen;
};

TEST_F(Layouts, ANewLayoutIsHiddenAndIgnoredAndAnswersNothing)
{
    Core::UIBoxLayout box;
    Core::UITableLayout table;
    // The casts give both addresses one type, which the braced list needs.
    for (UIWnd* layout : {static_cast<UIWnd*>(&box), static_cast<UIWnd*>(&table)}) {
        EXPECT_TRUE(layout->IsHidden());
        EXPECT_EQ(layout->GetState(), UI_STATE_IGNORE);
        EXPECT_EQ(layout->Update(25), 0);
        EXPECT_EQ(layout->m_time, 0) << "no local time";
        EXPECT_EQ(layout->Draw(), 0);
    }
    EXPECT_EQ(box.m_orient, 0);
    EXPECT_EQ(box.m_layout, 0);
    EXPECT_EQ(box.m_step, 0);
    EXPECT_EQ(table.m_rows, 0);
    EXPECT_EQ(table.m_layout, 1) << "a table made in code fills from the left";
}

TEST_F(Layouts, InputIsNotPassedToTheWindows)
{
    auto* box = MakeLayout<Core::UIBoxLayout>(0, 0, 100, 20);
    auto* table = MakeLayout<Core::UITableLayout>(0, 0, 100, 20);
    auto* w = Window(box, "W", 10, 10);
    table->AddChild(w);
    class cAnswering : public cCountedWnd {
    public:
        using cCountedWnd::cCountedWnd;
        // A distinct answer: if a layout passed the press on, 5 would come back instead of 0.
        int OnPress(int, int) override { return 5; }
    };
    for (UIWnd* layout : {static_cast<UIWnd*>(box), static_cast<UIWnd*>(table)}) {
        auto* answering = new cAnswering("Answering");
        screen->AddChild(answering);
        layout->AddChild(answering);
        // Makes sure there is a focused window that could have received the input; without one the
        // zeros below would prove little.
        ASSERT_EQ(layout->GetFocusedChild(), answering);
        EXPECT_EQ(layout->OnPress(13, 0), 0);
        EXPECT_EQ(layout->OnRelease(13, 0), 0);
        EXPECT_EQ(layout->OnMouseMove(0, 0), 0);
    }
}

TEST_F(Layouts, ACentredRowIsCentredOnTheBox)
{
    auto* box = MakeLayout<Core::UIBoxLayout>(100, 40, 300, 30);
    box->m_step = 10;
    auto* a = Window(box, "A", 50, 20);
    auto* grand = new cCountedWnd("Grand", 505, 505, 5, 5);
    a->AddChild(grand);
    Window(box, "B", 70, 20);
    EXPECT_EQ(box->GetContentWidth(), 130);
    // Width is 50 + 10 + 70 = 130, leaving (300 - 130) / 2 = 85 on each side, so A starts at 100 +
    // 85 = 185 and B at 185 + 50 + 10 = 245.
    EXPECT_EQ(Positions(box), (std::vector<sPos>{{185, 40}, {245, 40}}));
    EXPECT_EQ(grand->m_x, 505) << "the centred row sets x and y directly";
    Window(box, "Hidden", 500, 20, true);
    EXPECT_EQ(box->GetContentWidth(), 130) << "hidden windows take no place";
    EXPECT_EQ(box->ChildAt(2)->m_x, 500);
}

TEST_F(Layouts, RowsAndColumnsFromTheBoxPositionMoveWholeWindows)
{
    const struct {
        int layout, orient;
        std::vector<sPos> expected;
    } cases[] = {
        {1, 0, {{10, 20}, {10 + 30 + 5, 20}, {10 + 30 + 5 + 40 + 5, 20}}}, // a row
        {1, 1, {{10, 20}, {10, 20 + 15 + 5}, {10, 20 + 15 + 5 + 25 + 5}}}, // a column
        {0, 1, {{500, 500}, {500, 500}, {500, 500}}},                      // nothing moves
        {2, 0, {{500, 500}, {500, 500}, {500, 500}}},
    };
    for (const auto& c : cases) {
        // Replacing the screen deletes the previous case's layout and windows.
        screen = std::make_unique<cCountedWnd>("Screen");
        auto* box = MakeLayout<Core::UIBoxLayout>(10, 20, 300, 30);
        box->m_layout = c.layout;
        box->m_orient = c.orient;
        box->m_step = 5;
        auto* first = new cCountedWnd("A", 500, 500, 30, 15);
        auto* grand = new cCountedWnd("Grand", 503, 504, 5, 5);
        // The grandchild is attached before the box lists its parent, so it is there when the move
        // happens.
        first->AddChild(grand);
        screen->AddChild(first);
        box->AddChild(first);
        Window(box, "B", 40, 25);
        Window(box, "C", 50, 35);
        EXPECT_EQ(Positions(box), c.expected) << c.layout << "/" << c.orient;
        EXPECT_EQ(grand->m_x - first->m_x, 3) << "its children move with it";
        EXPECT_EQ(grand->m_y - first->m_y, 4);
    }
    EXPECT_EQ(Core::UIBoxLayout().GetContentWidth(), 0);
    Core::UIBoxLayout column;
    column.m_orient = 1;
    column.m_step = 7;
    EXPECT_EQ(column.GetContentWidth(), 0);
    column.m_orient = 0;
    // Each window adds its width and a step, then one step is taken off the sum, so an empty row
    // gives 0 - 7.
    EXPECT_EQ(column.GetContentWidth(), -7) << "no window: minus one step";
}

TEST_F(Layouts, ATableFillsColumnsFromTheLeftOrTheRight)
{
    const struct {
        int layout;
        std::vector<sPos> expected;
    } cases[] = {
        {1, {{0, 0}, {0, 30}, {40, 0}, {40, 30}, {80, 0}}},
        {0, {{0, 0}, {0, 30}, {40, 0}, {40, 30}, {80, 0}}},
        {2, {{80, 0}, {80, 30}, {40, 0}, {40, 30}, {0, 0}}},
    };
    for (const auto& c : cases) {
        screen = std::make_unique<cCountedWnd>("Screen");
        auto* table = MakeLayout<Core::UITableLayout>(0, 0, 0, 0);
        table->m_rows = 2;
        table->m_stepX = 40;
        table->m_stepY = 30;
        table->m_layout = c.layout;
        for (const char* name : {"A", "B", "C", "D", "E"})
            Window(table, name, 10, 10);
        EXPECT_EQ(Positions(table), c.expected) << c.layout;
    }
}

TEST_F(Layouts, AHiddenWindowTakesNoCellAndMovingTheTableArrangesAgain)
{
    auto* table = MakeLayout<Core::UITableLayout>(0, 0, 0, 0);
    table->m_rows = 2;
    table->m_stepX = 40;
    table->m_stepY = 30;
    Window(table, "A", 10, 10);
    Window(table, "Hidden", 10, 10, true);
    Window(table, "B", 10, 10);
    Window(table, "C", 10, 10);
    // The hidden window is skipped in the count, so B takes the second row and C opens the next
    // column at 40.
    EXPECT_EQ(Positions(table), (std::vector<sPos>{{0, 0}, {500, 500}, {0, 30}, {40, 0}}));
    EXPECT_EQ(table->MoveBy(10, 0), 0);
    EXPECT_EQ(table->m_x, 10);
    EXPECT_EQ(Positions(table), (std::vector<sPos>{{10, 0}, {500, 500}, {10, 30}, {50, 0}}));
    // From the right, hidden windows count for the first column's place.
    table->m_layout = 2;
    // Setting m_layout alone moves nothing; Restart arranges again. The first column is now at 10
    // + 40 = 50 and C's at 10.
    table->Restart();
    EXPECT_EQ(Positions(table), (std::vector<sPos>{{50, 0}, {500, 500}, {50, 30}, {10, 0}}));
}

TEST_F(Layouts, ATableWithoutRowsPlacesNothing)
{
    for (int rows : {0, -1, -3}) {
        for (int layout : {1, 2}) {
            screen = std::make_unique<cCountedWnd>("Screen");
            auto* table = MakeLayout<Core::UITableLayout>(7, 9, 0, 0);
            table->m_rows = rows;
            table->m_layout = layout;
            table->m_stepX = 40;
            Window(table, "A", 10, 10);
            Window(table, "B", 10, 10);
            // Arranging is reached a second way here, by a move after the adds, and must also
            // leave the windows alone when the row count is zero or negative.
            table->MoveBy(1, 1);
            EXPECT_EQ(Positions(table), (std::vector<sPos>{{500, 500}, {500, 500}}))
                << rows << "/" << layout;
        }
    }
}

TEST_F(Layouts, AListedWindowKeepsItsOwnFont)
{
    CGraphFont* own = Font("own.fxml");
    CGraphFont* boxFont = Font("box.fxml");
    auto* box = MakeLayout<Core::UIBoxLayout>(0, 0, 100, 20);
    box->m_font = fontRetain(boxFont);
    auto* w = new cCountedWnd("W");
    screen->AddChild(w);
    w->m_font = fontRetain(own);
    // Counts are taken after both fonts are retained, so any later difference comes from listing
    // the window.
    const int ownRefs = own->GetRefCount(), boxRefs = boxFont->GetRefCount();
    EXPECT_EQ(box->AddChild(w), w);
    EXPECT_EQ(w->m_font, own);
    EXPECT_EQ(own->GetRefCount(), ownRefs);
    EXPECT_EQ(boxFont->GetRefCount(), boxRefs);
    EXPECT_EQ(box->AddChild(nullptr), nullptr);
    // Destroys the windows inside the test body; left to the fixture's member, they would outlive
    // TearDown.
    screen.reset();
}

// While the layout lives its windows report through it; destroyed, it hands them to its own
// parent and deletes none; the screen then deletes each once.
TEST_F(Layouts, DestroyingALayoutLeavesItsWindowsToTheScreen)
{
    for (bool table : {false, true}) {
        // The deletion record is shared by both rounds, which reuse the names A and B, so it is
        // emptied first.
        coreUiDeletions().clear();
        screen = std::make_unique<cCountedWnd>("Screen");
        UIWnd* layout = table ? static_cast<UIWnd*>(MakeLayout<Core::UITableLayout>(0, 0, 0, 0))
                              : MakeLayout<Core::UIBoxLayout>(0, 0, 100, 20);
        auto* a = Window(layout, "A", 10, 10);
        auto* b = Window(layout, "B", 10, 10);
        auto* orphan = new cCountedWnd("Orphan");
        layout->AddChild(orphan); // a window nobody else owns
        EXPECT_EQ(a->GetParent(), layout);
        a->OnCommand(a);
        EXPECT_EQ(screen->commands, std::vector<std::string>{"A"}) << "through the layout";

        // Removing the layout from its parent destroys it, and from here on the pointer must not
        // be used.
        screen->RemoveChild(layout);
        EXPECT_EQ(Deleted("A"), 0);
        EXPECT_EQ(Deleted("B"), 0);
        EXPECT_EQ(a->GetParent(), screen.get());
        EXPECT_EQ(b->GetParent(), screen.get());
        EXPECT_EQ(orphan->GetParent(), screen.get());
        // Commands must now reach the screen directly; a parent pointer left on the destroyed
        // layout would be followed here.
        b->OnCommand(b);
        b->SetState(UI_STATE_IGNORE);
        EXPECT_EQ(screen->commands, (std::vector<std::string>{"A", "B"}));
        screen.reset();
        EXPECT_EQ(Deleted("A"), 1);
        EXPECT_EQ(Deleted("B"), 1);
        // The orphan got the screen as its parent but was never in the screen's list, so the
        // screen did not delete it and the test must.
        delete orphan;
    }
}

} // namespace
