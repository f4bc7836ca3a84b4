// The layout editor in a harness that makes it a child of the root: navigating its lists,
// marking, editing the marked children in each key mode, saving the layout, entries coming and
// going, and its drawing captured on the recorder device.
#include "coreUiTestKit.h"

#include "core/ui/UIMenuWithFade.h"
#include "core/ui/cWndManager.h"
#include "core/util/gameScreen.h"
#include "engine/graphics/grDevice.h"
#include "engine/ui/UIWndSprite.h"
#include "support/rdDrawCapture.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

// The tests drive the editor through key codes and check its entries, the windows it edits and the
// layout file it writes. While the editor is visible, keys walk the list of entries and, after
// Right, the children of the current entry, where marks are set. While it is hidden, the same keys
// change the marked children, and a held mode key alters what the arrows do. A test therefore
// marks first and hides the editor afterwards. The drawing tests add a recorder device and read
// back the fills, glyphs and outlines of one frame.
constexpr int kTab = 9, kEnter = 13, kShift = 16, kSpace = 32, kLeft = 37, kUp = 38;
constexpr int kRight = 39, kDown = 40, kZero = 48, kA = 65, kS = 83, kX = 88, kY = 89, kZ = 90;

class Editor : public CoreUiTest {
protected:
    void SetUp() override
    {
        // The base set-up clears uiRootWnd, so it has to run before the new root is stored there.
        // The 1024 x 768 screen is what the centring keys are measured against.
        CoreUiTest::SetUp();
        gameSetScreenValues(1024, 768, 0);
        root = new cCountedWnd("Root");
        uiRootWnd = root;
        editor = new Core::cWndManager();
        editor->SetName("Editor");
        root->AddChild(editor);
    }
    void TearDown() override
    {
        // The tree goes first, because the base tear-down sets uiRootWnd to null and the pointer
        // would be lost.
        delete uiRootWnd;
        CoreUiTest::TearDown();
    }
    // A screen with children named by names ("" for an unnamed one), 10 x 10 each.
    cCountedWnd* Screen(const char* name, std::vector<const char*> names, int x = 0, int y = 0)
    {
        auto* screen = new cCountedWnd(name, x, y, 400, 300);
        root->AddChild(screen);
        int i = 0;
        for (const char* child : names) {
            // Child positions are screen coordinates that already include the parent's: a screen
            // at (100, 50) has its children at x 100, 120, 140 and y 60.
            auto* w = new cCountedWnd(child, x + 20 * i, y + 10, 10, 10);
            screen->AddChild(w);
            ++i;
        }
        return screen;
    }
    void Press(int code, int point = 0) { editor->OnPress(code, point); }
    void Release(int code) { editor->OnRelease(code, 0); }
    Core::sWndManagerEntry& Entry(int i) { return *editor->m_entries[static_cast<size_t>(i)]; }
    // Sorts a copy, so tests can compare marks whatever order the editor keeps them in.
    std::vector<int32_t> Marks(int i)
    {
        std::vector<int32_t> marks = Entry(i).marks;
        std::sort(marks.begin(), marks.end());
        return marks;
    }

    cCountedWnd* root = nullptr;
    Core::cWndManager* editor = nullptr;
};

TEST_F(Editor, UpAndDownWrapAroundTheEntriesAndRightAndLeftEnterAndLeave)
{
    for (const char* name : {"One", "Two", "Three"})
        editor->AddWindow(Screen(name, {"a"}), "", 1, 0);
    EXPECT_EQ(editor->m_current, 0) << "the first entry becomes current";
    Press(kUp);
    EXPECT_EQ(editor->m_current, 2) << "up on the first: the last";
    Press(kDown);
    EXPECT_EQ(editor->m_current, 0) << "down on the last: the first";
    Press(kDown);
    EXPECT_EQ(editor->m_current, 1);
    Press(kRight);
    // selected is the index of the chosen child. -1 means the arrows walk the entries instead,
    // which is the state Left restores.
    EXPECT_EQ(Entry(1).selected, 0);
    Press(kDown);
    EXPECT_EQ(editor->m_current, 1) << "inside an entry the arrows choose children";
    Press(kLeft);
    EXPECT_EQ(Entry(1).selected, -1);
    Press(kDown);
    EXPECT_EQ(editor->m_current, 2);
}

TEST_F(Editor, MarkingWithEnterAllAndNone)
{
    editor->AddWindow(Screen("S", {"a", "", "c", "d"}), "", 1, 0);
    Press(kRight);
    Press(kEnter);
    EXPECT_EQ(Marks(0), std::vector<int32_t>{0});
    Press(kEnter);
    EXPECT_TRUE(Marks(0).empty()) << "Enter twice unmarks";
    Press(kDown);
    Press(kEnter);
    EXPECT_TRUE(Marks(0).empty()) << "an unnamed child cannot be marked";
    // From child 1 the first Up goes to 0 and the second wraps to 3, the last of the four.
    Press(kUp);
    Press(kUp);
    EXPECT_EQ(Entry(0).selected, 3) << "up wraps around the children";
    Press(kEnter);
    Press(kZ);
    EXPECT_TRUE(Marks(0).empty());
    Press(kA);
    EXPECT_EQ(Marks(0), (std::vector<int32_t>{0, 2, 3})) << "every named child";
    Press(kA);
    EXPECT_EQ(Entry(0).marks.size(), 3u) << "marked once";
}

TEST_F(Editor, AWindowWithoutChildrenAndNoCurrentEntryLeaveTheKeysIdle)
{
    editor->AddWindow(Screen("Empty", {}), "", 1, 0);
    Press(kRight);
    for (int code : {kUp, kDown, kEnter, kA, kZ})
        Press(code);
    // Right sets the selection to 0 even when there are no children, so a selected index does not
    // prove that a child exists.
    EXPECT_EQ(Entry(0).selected, 0);
    EXPECT_TRUE(Entry(0).marks.empty());

    // An editor without entries has -1 as its current index, and both the keys and saving have to
    // cope with that.
    Core::cWndManager lonely;
    lonely.OnPress(kDown, 0);
    lonely.OnPress(kRight, 0);
    lonely.SaveLayout(false);
    EXPECT_EQ(lonely.m_current, -1);
}

TEST_F(Editor, HiddenTheKeysEditTheMarkedChildren)
{
    cCountedWnd* screen = Screen("S", {"a", "b", "c"});
    editor->AddWindow(screen, "", 1, 0);
    UIWnd* a = screen->ChildAt(0);
    UIWnd* b = screen->ChildAt(1);
    // The grandchild starts at (1, 11), one pixel inside its parent, so it shows whether a move
    // carries the whole subtree.
    auto* grand = new cCountedWnd("g", a->m_x + 1, a->m_y + 1, 2, 2);
    a->AddChild(grand);
    editor->SetHidden(true);
    Press(kRight); // hidden: no navigation, and arrows need a selected child
    EXPECT_EQ(a->m_x, 0);
    editor->SetHidden(false);
    Press(kRight);
    // Marks are set while the editor is visible, because once it is hidden the keys edit and no
    // longer mark.
    Press(kA);
    editor->SetHidden(true);

    const int bx = b->m_x;
    Press(kRight);
    Press(kDown);
    EXPECT_EQ(a->m_x, 1) << "moved by one pixel";
    EXPECT_EQ(a->m_y, 11);
    EXPECT_EQ(grand->m_x, 2) << "with its children";
    EXPECT_EQ(b->m_x, bx + 1);
    Press(kX);
    // Centring uses the game screen and the child's own size: 1024 / 2 - 10 / 2 = 507, and in the
    // other direction 768 / 2 - 10 / 2 = 379.
    EXPECT_EQ(a->m_x, 512 - 5);
    Press(kY);
    EXPECT_EQ(a->m_y, 384 - 5);

    Press(kTab);
    EXPECT_EQ(editor->m_keyMode, Core::cWndManager::MODE_TAB);
    Press(kLeft);
    EXPECT_EQ(a->m_x, 512 - 5) << "arrows do nothing in this mode";
    // The point is read from the second argument of the press. Each marked child gets it as its
    // top-left corner, so a and b end up at the same place.
    Press(1, uiMakePoint(300, 200));
    EXPECT_EQ(a->m_x, 300) << "placed at the mouse";
    EXPECT_EQ(a->m_y, 200);
    EXPECT_EQ(b->m_x, 300);
    // A mode ends with the release of its own key; Shift going up leaves the Tab mode in force.
    Release(kShift);
    EXPECT_EQ(editor->m_keyMode, Core::cWndManager::MODE_TAB) << "another key ends nothing";
    Release(kTab);
    EXPECT_EQ(editor->m_keyMode, Core::cWndManager::MODE_NONE);

    Press(kShift);
    // With Shift held the arrows change the size: Right widens 10 to 11 and Up shortens 10 to 9.
    Press(kRight);
    Press(kUp);
    EXPECT_EQ(a->m_xs, 11);
    EXPECT_EQ(a->m_ys, 9);
    Release(kShift);
    Press(kLeft);
    EXPECT_EQ(a->m_xs, 11) << "mode 0 again: arrows move";
    EXPECT_EQ(a->m_x, 299);
}

TEST_F(Editor, ModeSResizesTheSpritesOfSpriteWindowsNeverBelowZero)
{
    auto* screen = new cCountedWnd("S");
    root->AddChild(screen);
    auto* sprite = new UIWndSprite();
    sprite->SetName("spr");
    sprite->m_sprW = 1;
    sprite->m_sprH = 5;
    screen->AddChild(sprite);
    // This child is marked as well but is no sprite window, so the mode has to pass over it.
    screen->AddChild(new cCountedWnd("plain"));
    editor->AddWindow(screen, "", 1, 0);
    Press(kRight);
    Press(kA);
    editor->SetHidden(true);
    Press(kS);
    Press(kLeft);
    EXPECT_EQ(sprite->m_sprW, 0);
    // The width is already 0, so another step gives -1, which is stored as 1. The size grows again
    // instead of stopping at zero.
    Press(kLeft);
    EXPECT_EQ(sprite->m_sprW, 1) << "the absolute value";
    Press(kDown);
    EXPECT_EQ(sprite->m_sprH, 6);
    Release(kS);
    EXPECT_EQ(editor->m_keyMode, Core::cWndManager::MODE_NONE);
}

TEST_F(Editor, SavingWritesPositionsAsTheSectionsAndTheEntryWant)
{
    Layout("[a]\nx=1\ny=1\nxs=10\n[b]\nx=1\ny=1\ndockY=1\n[c]\nx=1\ny=1\ndockY=-1\n"
           "center_to_center_x=1\nys=0\n[d]\nx=1\n");
    cCountedWnd* screen = Screen("S", {"a", "b", "c", "d", ""}, 100, 50);
    // Children at x 100, 120, 140, 160, y 60; the window 400 x 300 at (100, 50).
    editor->AddWindow(screen, kLayoutFile, 1, 0);
    Press(kRight);
    editor->SetHidden(true);
    Press(kSpace);
    // Dropping the cached file makes the checks below read what was really written to disk.
    iniFreeAll();
    const struct {
        const char* section;
        int x, y, xs, ys;
    } relativeToWindow[] = {
        {"a", 0, 10, 10, -9},         // xs was set: written
        {"b", 20, 60 - 350, -9, -9},  // dockY 1: y from the window's bottom edge
        {"c", 40 + 5, 60 - 50, -9, 0}, // dockY -1: from its top; centred: + xs / 2; ys 0 stays
        {"d", 60, 10, -9, -9},
    };
    // -9 is the default for a missing key, so it shows that the save did not add one. The size of
    // a is written because its xs was set to a nonzero value, while the ys of 0 in c is kept. For
    // b, y is 60 - (50 + 300) = -290. For c, x is 140 - 100 + 10 / 2 = 45.
    for (const auto& c : relativeToWindow) {
        EXPECT_EQ(iniGetInt(kLayoutFile, c.section, "x", -9), c.x) << c.section;
        EXPECT_EQ(iniGetInt(kLayoutFile, c.section, "y", -9), c.y) << c.section;
        EXPECT_EQ(iniGetInt(kLayoutFile, c.section, "xs", -9), c.xs) << c.section;
        EXPECT_EQ(iniGetInt(kLayoutFile, c.section, "ys", -9), c.ys) << c.section;
    }
    EXPECT_EQ(iniGetInt(kLayoutFile, "unknown", "x", -9), -9) << "unnamed children are skipped";

    // Relative to the centre (250, 200), only the marked child "d".
    editor->SetHidden(false);
    // The selection is still on child 0, so three Downs reach d at index 3, which is then the one
    // mark.
    Press(kDown);
    Press(kDown);
    Press(kDown);
    Press(kEnter);
    editor->SetHidden(true);
    Entry(0).relativeToWindow = 0;
    Entry(0).relativeToCentre = 1;
    // If a were written again, its x would become 999 - 300 = 699; the 0 from the first save
    // proves it was left out.
    screen->ChildAt(0)->m_x = 999;
    Press(kZero);
    iniFreeAll();
    // The window's centre is 100 + 400 / 2 = 300 across and 50 + 300 / 2 = 200 down, so d is saved
    // at -140 in both directions.
    EXPECT_EQ(iniGetInt(kLayoutFile, "d", "x", -9), 160 - 300);
    EXPECT_EQ(iniGetInt(kLayoutFile, "d", "y", -9), 60 - 200);
    EXPECT_EQ(iniGetInt(kLayoutFile, "a", "x", -9), 0) << "not marked: not written again";
}

TEST_F(Editor, SavingASpriteWindowWritesItsSpriteSize)
{
    Layout("[spr]\nx=0\n");
    auto* screen = new cCountedWnd("S");
    root->AddChild(screen);
    auto* sprite = new UIWndSprite();
    sprite->SetName("spr");
    sprite->m_sprW = 33;
    sprite->m_sprH = 44;
    screen->AddChild(sprite);
    editor->AddWindow(screen, kLayoutFile, 0, 0);
    // With false the save covers children that are not marked; nothing has been marked here. The
    // sprite keys are written although the section did not have them.
    editor->SaveLayout(false);
    iniFreeAll();
    EXPECT_EQ(iniGetInt(kLayoutFile, "spr", "xsSpr", 0), 33);
    EXPECT_EQ(iniGetInt(kLayoutFile, "spr", "ysSpr", 0), 44);
    // The same window may be listed twice; the second entry has an empty path and is made current.
    editor->AddWindow(screen, "", 0, 0);
    editor->m_current = 1;
    editor->SaveLayout(false); // no path: nothing
}

TEST_F(Editor, RemovingEntriesKeepsTheCurrentOne)
{
    cCountedWnd* one = Screen("One", {});
    cCountedWnd* two = Screen("Two", {});
    cCountedWnd* three = Screen("Three", {});
    for (UIWnd* w : {static_cast<UIWnd*>(one), static_cast<UIWnd*>(two), static_cast<UIWnd*>(three)})
        editor->AddWindow(w, "", 1, 0);
    editor->m_current = 2;
    editor->RemoveWindow(one);
    // Removing an entry in front of the current one shifts the list, so the index has to drop from
    // 2 to 1 to stay on Three.
    EXPECT_EQ(editor->m_current, 1);
    EXPECT_EQ(Entry(editor->m_current).window, three) << "the same entry stays current";
    editor->RemoveWindow(nullptr);
    cCountedWnd stranger("X");
    editor->RemoveWindow(&stranger);
    EXPECT_EQ(editor->m_entries.size(), 2u);
    // The entries are now Two and Three, so index 0 is the one about to be removed. The editor
    // does not pick a neighbour in its place.
    editor->m_current = 0;
    editor->RemoveWindow(two);
    EXPECT_EQ(editor->m_current, -1) << "no entry current although one remains";
    Press(kDown);
    Press(kRight);
    EXPECT_EQ(editor->m_current, -1) << "keys do nothing then";
    EXPECT_EQ(Entry(0).selected, -1);
}

TEST_F(Editor, MarksOfChildrenThatWentAreDropped)
{
    cCountedWnd* screen = Screen("S", {"a", "b", "c"});
    editor->AddWindow(screen, kLayoutFile, 1, 0);
    Press(kRight);
    Press(kA);
    Press(kUp); // the last child
    // Children go from the end, so index 1 still names b after c has left. The marks still hold 0,
    // 1 and 2 and the selection is 2 at this point.
    screen->RemoveChild(screen->ChildAt(2));
    screen->RemoveChild(screen->ChildAt(1));
    editor->SetHidden(true);
    // The next key brings the entry back in line before it edits: marks 1 and 2 are dropped, the
    // selection returns to a child that exists, and a alone moves from 0 to 1.
    Press(kRight);
    EXPECT_EQ(Marks(0), std::vector<int32_t>{0});
    EXPECT_EQ(Entry(0).selected, 0);
    EXPECT_EQ(screen->ChildAt(0)->m_x, 1);
}

TEST_F(Editor, AScreenLeavesTheEditorWhenItIsDeleted)
{
    // The screen finds the editor through this global when it is destroyed, so it must be set
    // before the delete.
    Core::gWndManager = editor;
    auto* screen = new Core::UIMenuWithFade();
    editor->AddWindow(screen, "", 1, 0);
    editor->AddWindow(Screen("Other", {}), "", 1, 0);
    delete screen;
    ASSERT_EQ(editor->m_entries.size(), 1u);
    EXPECT_STREQ(Entry(0).window->GetName(), "Other");
    // The fixture deletes the editor later, so the global must not keep pointing at it. It also
    // makes the next screen's destructor run without an editor.
    Core::gWndManager = nullptr;
    Core::UIMenuWithFade unregistered; // deleted without an editor: nothing to do
}

class EditorDraw : public Editor {
protected:
    void SetUp() override
    {
        Editor::SetUp();
        // The recorder has to be chosen before grInit, which creates the device that the frames
        // are captured on.
        rdUseDrawCapture();
        ASSERT_EQ(grInit(1024, 768, 32, 0, 0, &windowToken), GR_INIT_OK);
    }
    void TearDown() override
    {
        // The windows are destroyed while the device still exists; the device follows, and the
        // factory is reset last.
        Editor::TearDown();
        grDone(false);
        rdSetSystemFactory(nullptr);
    }
    void Frame()
    {
        rdCapturedDraws().clear();
        ASSERT_TRUE(grBeginScene());
        editor->Draw();
        grEndScene();
    }
    // The top-left corners of the texts drawn in a colour: one per text, told apart by rows of
    // glyphs that start more than a glyph apart.
    static std::vector<std::pair<int, int>> TextCorners(uint32_t colour)
    {
        std::vector<std::pair<int, int>> quads;
        for (const sCapturedDraw& draw : rdCapturedDraws())
            if (draw.textured)
                for (size_t i = 0; i + 3 < draw.vertices.size(); i += 4)
                    if (draw.vertices[i].diffuse == colour)
                        quads.push_back({int(draw.vertices[i].x), int(draw.vertices[i].y)});
        std::vector<std::pair<int, int>> corners;
        for (const auto& q : quads) {
            const bool known = std::any_of(corners.begin(), corners.end(), [&](const auto& c) {
                return std::abs(c.second - q.second) < 8 && q.first >= c.first &&
                       q.first < c.first + 90;
            });
            if (!known)
                corners.push_back(q);
        }
        return corners;
    }
    std::vector<std::vector<std::pair<int, int>>> Outlines() const
    {
        std::vector<std::vector<std::pair<int, int>>> out;
        for (const sCapturedDraw& draw : rdCapturedDraws())
            if (draw.type == RD_PT_LINESTRIP || draw.type == RD_PT_LINELIST) {
                std::vector<std::pair<int, int>> points;
                for (const sCapturedVertex& v : draw.vertices)
                    points.push_back({int(v.x), int(v.y)});
                out.push_back(points);
            }
        return out;
    }
    int windowToken = 0;
};

TEST_F(EditorDraw, TheListsOverABlackScreen)
{
    std::vector<const char*> names;
    std::vector<std::string> storage;
    for (int i = 0; i < 25; ++i)
        storage.push_back("w" + std::to_string(i));
    // The pointers are taken in a second loop, once storage has stopped growing; a reallocation
    // could move the strings and leave earlier pointers dangling.
    for (const std::string& s : storage)
        names.push_back(s.c_str());
    names[1] = "";
    editor->AddWindow(Screen("One", {}), "", 1, 0);
    editor->AddWindow(Screen("Two", names), "", 1, 0);
    // Down makes Two current, Right selects child 0, and two more Downs reach w2.
    Press(kDown);
    Press(kRight);
    Press(kDown);
    Press(kDown);
    Press(kEnter); // w2
    Frame();
    const std::vector<sCapturedFill> fills = rdCapturedFills();
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0], (sCapturedFill{0, 0, 1024, 768, 0xFF000000u}));

    const auto white = TextCorners(0xFFFFFFFFu);
    const auto red = TextCorners(0xFFFF0000u);
    ASSERT_EQ(red.size(), 1u) << "the marked child";
    EXPECT_NEAR(red[0].first, 100, 3);
    EXPECT_NEAR(red[0].second, 90, 3) << "the third child, at y 30 x 3";
    // Entry names at (10, 0) and (10, 30); children from (100, 30) down in steps of 30, the one
    // past y 700 at (100, 720), then a new column: w24 at (200, 30).
    const auto near = [&](int x, int y) {
        return std::any_of(white.begin(), white.end(), [&](const auto& c) {
            return std::abs(c.first - x) <= 3 && std::abs(c.second - y) <= 3;
        });
    };
    EXPECT_TRUE(near(10, 0));
    EXPECT_TRUE(near(10, 30));
    EXPECT_TRUE(near(100, 30));
    EXPECT_TRUE(near(100, 60)) << "\"unknown\"";
    // Child i is at y 30 + 30 * i, so w23 lands on 720. That is past 700, and w24 starts the next
    // column at x 200.
    EXPECT_TRUE(near(100, 720));
    EXPECT_TRUE(near(200, 30));
    EXPECT_EQ(white.size(), 2u + 24u) << "two entries, 24 white children";

    const auto outlines = Outlines();
    // The current entry has a 70 x 30 box and the selected child an 80 x 30 one. Both are closed
    // by repeating the first point.
    const std::vector<std::pair<int, int>> current = {{10, 30}, {80, 30}, {80, 60}, {10, 60},
                                                      {10, 30}};
    const std::vector<std::pair<int, int>> selected = {{100, 90}, {180, 90}, {180, 120},
                                                       {100, 120}, {100, 90}};
    EXPECT_NE(std::find(outlines.begin(), outlines.end(), current), outlines.end());
    EXPECT_NE(std::find(outlines.begin(), outlines.end(), selected), outlines.end());

    editor->SetHidden(true);
    Frame();
    EXPECT_TRUE(rdCapturedDraws().empty()) << "hidden: nothing";
}

} // namespace
