// Layout-edit mode: picking a window, nudging it and writing it back to its layout file.
#include "uiTestSupport.h"

#include "engine/config/iniApi.h"
#include "platform/os/osKeysSdl.h"
#include "platform/os/osMessageCodes.h"
#include "platform/os/osMessages.h"
#include "support/tempWorkFolder.h"

namespace {

constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kF2 = 113;
// Alt travels as a bit in the third argument, which for a mouse button carries the packed point
// instead. Shift is not passed at all; see Shift below.
constexpr int kAlt = 1 << 29;

// Every test edits its own copy of the layout in a temporary folder, so F2 can write without
// touching the fixture file. The window starts at (100, 50) with size 80 x 20, and the expected
// numbers in the tests count from there.
class UIEdit : public UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        work.Write("data/menu/edit.ini", readFileBytes(BRASK_FIXTURES "/ui/edit_layout.ini"));
        window.Load("data/menu/edit.ini", "OkButton");
        ASSERT_EQ(window.m_x, 100);
        ASSERT_EQ(window.m_xs, 80);
    }
    void TearDown() override
    {
        // The key state lives outside the fixture: a Shift left down by a test that ended early
        // would turn the next test's steps of 1 into steps of 10.
        Shift(false);
        iniFreeAll();
        UITest::TearDown();
    }
    // uiEditNudge has no parameter for Shift, so the key is reported through the message path that
    // records key states.
    static void Shift(bool down)
    {
        osKeyNoteMessage(osMessage{down ? OS_WM_KEYDOWN : OS_WM_KEYUP, 0x10, 0});
    }
    bool Selected() const { return (window.m_flags & UI_FLAG_EDIT_SELECTED) != 0; }

    TempWorkFolder work;
    UIWnd window;
};

TEST_F(UIEdit, TheLeftButtonInsideTogglesTheSelection)
{
    EXPECT_EQ(uiEditNudge(&window, kRight, 0), 0) << "not selected: keys are not used";
    EXPECT_EQ(window.m_x, 100);
    EXPECT_EQ(uiEditNudge(&window, 1, uiMakePoint(10, 10)), 0) << "outside, not selected";
    EXPECT_FALSE(Selected());
    EXPECT_EQ(uiEditNudge(&window, 1, uiMakePoint(120, 55)), 1);
    EXPECT_TRUE(Selected());
    EXPECT_EQ(uiEditNudge(&window, 1, uiMakePoint(10, 10)), 1) << "selected: used, nothing moves";
    EXPECT_TRUE(Selected());
    EXPECT_EQ(uiEditNudge(&window, 2, uiMakePoint(120, 55)), 1) << "another button changes nothing";
    EXPECT_TRUE(Selected());
    // The far corner still counts as inside: 100 + 80 - 1 = 179 and 50 + 20 - 1 = 69. A second
    // click inside takes the selection away.
    EXPECT_EQ(uiEditNudge(&window, 1, uiMakePoint(179, 69)), 1);
    EXPECT_FALSE(Selected());
    EXPECT_EQ(uiEditNudge(nullptr, 1, 0), 0);
}

// Keys on the selected window: (code, Shift, Alt) -> x, y, xs, ys afterwards.
TEST_F(UIEdit, ArrowKeysMoveAndAltResizes)
{
    window.m_flags |= UI_FLAG_EDIT_SELECTED;
    // The rows build on each other, so they cannot be reordered or removed singly. A plain arrow
    // steps by 1, with Shift by 10; Alt applies the step to the size. For example Shift+Right
    // takes x from 100 to 110, and Alt+Shift+Up later takes ys from 21 to 11. 'A' is used up
    // without any change.
    const struct {
        int code;
        bool shift, alt;
        int x, y, xs, ys;
    } steps[] = {
        {kRight, true, false, 110, 50, 80, 20}, {kRight, false, false, 111, 50, 80, 20},
        {kLeft, false, false, 110, 50, 80, 20}, {kUp, true, false, 110, 40, 80, 20},
        {kDown, false, false, 110, 41, 80, 20}, {kDown, false, true, 110, 41, 80, 21},
        {kRight, true, true, 110, 41, 90, 21},  {kLeft, false, true, 110, 41, 89, 21},
        {kUp, true, true, 110, 41, 89, 11},     {'A', false, false, 110, 41, 89, 11},
    };
    for (const auto& s : steps) {
        Shift(s.shift);
        EXPECT_EQ(uiEditNudge(&window, s.code, s.alt ? kAlt : 0), 1) << s.code;
        EXPECT_EQ(window.m_x, s.x) << s.code << " shift " << s.shift << " alt " << s.alt;
        EXPECT_EQ(window.m_y, s.y) << s.code << " shift " << s.shift << " alt " << s.alt;
        EXPECT_EQ(window.m_xs, s.xs) << s.code << " shift " << s.shift << " alt " << s.alt;
        EXPECT_EQ(window.m_ys, s.ys) << s.code << " shift " << s.shift << " alt " << s.alt;
    }
    EXPECT_TRUE(Selected());
}

// A nudged window written back with F2: only its own four keys change, in its own section.
TEST_F(UIEdit, F2WritesThePlacementBackAndDeselects)
{
    // The child comes from another section of the same file, so writing a changed placement for it
    // too would show in the file comparison. The window owns it after AddChild.
    auto* child = new UIWnd();
    child->Load("data/menu/edit.ini", "Label");
    window.AddChild(child);
    EXPECT_EQ(uiEditNudge(&window, 1, uiMakePoint(101, 51)), 1);
    // From (100, 50) and 80 x 20 the three keys give x 110, y 51 and ys 21, while xs stays 80.
    Shift(true);
    uiEditNudge(&window, kRight, 0);
    Shift(false);
    uiEditNudge(&window, kDown, 0);
    uiEditNudge(&window, kDown, kAlt);
    EXPECT_EQ(child->m_x, 0) << "children are not moved along";
    EXPECT_EQ(uiEditNudge(&window, kF2, 0), 1);
    EXPECT_FALSE(Selected());
    // The whole file is compared, so the text around the four values has to survive the write as
    // well.
    EXPECT_EQ(work.Read("data/menu/edit.ini"),
              readFileBytes(BRASK_FIXTURES "/ui/edit_layout_saved.ini"));
}

// A section name longer than a window name (23 characters): the placement goes back into the
// section the window came from, not into a new section named by the cut name.
TEST_F(UIEdit, F2WritesIntoTheSectionOfALongName)
{
    const std::string section = "DialogConfirmButtonLarge01"; // 26 characters
    // The file begins with a UTF-8 byte order mark directly before the section header and uses
    // CRLF line ends.
    work.Write("data/menu/long.ini",
               "\xEF\xBB\xBF[" + section + "]\r\nx=5\r\ny=6\r\nxs=30\r\nys=8\r\n");
    UIWnd wide;
    wide.Load("data/menu/long.ini", section.c_str());
    ASSERT_STREQ(wide.GetName(), section.substr(0, 23).c_str());
    wide.m_flags |= UI_FLAG_EDIT_SELECTED;
    uiEditNudge(&wide, kRight, 0);
    EXPECT_EQ(uiEditNudge(&wide, kF2, 0), 1);
    // Releases the loaded ini data first, so the value read next has to come from the written
    // file.
    iniFreeAll();
    EXPECT_EQ(iniGetInt("data/menu/long.ini", section.c_str(), "x", 0), 6);
    // The names are separated by a null character. After the 26 characters and their null at index
    // 26, a zero at index 27 means that no second name follows.
    char names[256] = {};
    iniListSections("data/menu/long.ini", names, sizeof(names));
    EXPECT_STREQ(names, section.c_str());
    EXPECT_EQ(names[section.size() + 1], 0) << "no section of the cut name is added";
}

// Without a section the name is used: a window never loaded from a file writes nothing.
TEST_F(UIEdit, AWindowWithoutAFileWritesNothing)
{
    UIWnd loose;
    // The name matches a real section of edit.ini, so a save that went by the name alone would
    // show up as a changed file.
    loose.SetName("OkButton");
    loose.m_xs = loose.m_ys = 10;
    uiSaveLayoutPosition(&loose);
    uiSaveLayoutPosition(nullptr);
    EXPECT_EQ(work.Read("data/menu/edit.ini"), readFileBytes(BRASK_FIXTURES "/ui/edit_layout.ini"));
}

} // namespace
