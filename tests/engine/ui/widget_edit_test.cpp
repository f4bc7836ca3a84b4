// UIEditIE: characters and their limits, editing keys, the cursor kept within the text,
// submitting, layout keys, and the blinking cursor read back from the gl device.
#include "widgetTestKit.h"

#include "engine/ui/UIEditIE.h"
#include "engine/ui/uiKeys.h"

namespace {

class EditInput : public UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        edit = new UIEditIE();
        uiPlace(edit, 0, 0, 100, 20);
        sink.AddChild(edit); // before the font: a child takes its parent's font
        edit->m_font = fontRetain(&font);
        sink.commands.clear();
    }
    void Set(const char16_t* text, int cursor, int maxLength = kUIEditMaxLength)
    {
        edit->SetText(text);
        edit->m_cursor = static_cast<int16_t>(cursor);
        edit->m_maxLength = static_cast<int16_t>(maxLength);
    }
    std::u16string Text() const { return edit->GetText(); }

    // Letters 10 wide, 'W' 30, '~' not in the font.
    cMeasureFont font{20, {{u'W', 30}, {u'~', 0}}};
    cReportSink sink; // owns the edit box
    UIEditIE* edit = nullptr;
};

// A character goes in only while the text stays below the maximum length minus one and
// narrower than the box (100); a refused character leaves text and cursor as they were.
TEST_F(EditInput, CharacterLimits)
{
    const struct {
        const char16_t* text;
        int cursor, maxLength;
        int character;
        int answer;
        const char16_t* after;
        int cursorAfter;
    } cases[] = {
        {u"abc", 3, 5, 'd', 1, u"abcd", 4},
        {u"abcd", 4, 5, 'e', 0, u"abcd", 4}, // length 4 is the limit of strsize 5
        {u"ac", 1, 1024, 'b', 1, u"abc", 2}, // inserted at the cursor
        {u"", 0, 1024, 31, 0, u"", 0},       // control characters
        {u"", 0, 1024, 127, 0, u"", 0},
        {u"", 0, 1024, '~', 0, u"", 0},                   // a glyph the font does not have
        {u"aaaaaaaa", 8, 1024, 'a', 1, u"aaaaaaaaa", 9},  // 90 wide
        {u"aaaaaaaaa", 9, 1024, 'a', 0, u"aaaaaaaaa", 9}, // 100 is not narrower than 100
        {u"aaaaaaaa", 3, 1024, 'W', 0, u"aaaaaaaa", 3},   // 110: refused, nothing kept
    };
    for (const auto& c : cases) {
        Set(c.text, c.cursor, c.maxLength);
        EXPECT_EQ(edit->OnChar(c.character, 0), c.answer) << c.character;
        EXPECT_EQ(Text(), c.after) << c.character;
        EXPECT_EQ(edit->m_cursor, c.cursorAfter) << c.character;
    }
}

TEST_F(EditInput, NoFontRefusesEverything)
{
    fontRelease(edit->m_font);
    edit->m_font = nullptr;
    EXPECT_EQ(edit->OnChar('a', 0), 0);
    EXPECT_EQ(Text(), u"");
}

TEST_F(EditInput, EditingKeys)
{
    const struct {
        const char16_t* text;
        int cursor, code, answer;
        const char16_t* after;
        int cursorAfter;
    } cases[] = {
        {u"abc", 2, UI_KEY_BACKSPACE, 1, u"ac", 1}, {u"abc", 0, UI_KEY_BACKSPACE, 0, u"abc", 0},
        {u"abc", 1, UI_KEY_END, 1, u"abc", 3},      {u"abc", 2, UI_KEY_HOME, 1, u"abc", 0},
        {u"abc", 2, UI_KEY_LEFT, 1, u"abc", 1},     {u"abc", 0, UI_KEY_LEFT, 1, u"abc", 0},
        {u"abc", 2, UI_KEY_RIGHT, 1, u"abc", 3},    {u"abc", 3, UI_KEY_RIGHT, 1, u"abc", 3},
        {u"abc", 1, UI_KEY_DELETE, 1, u"ac", 1},    {u"abc", 3, UI_KEY_DELETE, 0, u"abc", 3},
        {u"abc", 1, UI_KEY_UP, 0, u"abc", 1},       {u"abc", 1, UI_MOUSE_LEFT, 0, u"abc", 1},
    };
    for (const auto& c : cases) {
        Set(c.text, c.cursor);
        EXPECT_EQ(edit->OnPress(c.code, 0), c.answer) << c.code << " at " << c.cursor;
        EXPECT_EQ(Text(), c.after) << c.code;
        EXPECT_EQ(edit->m_cursor, c.cursorAfter) << c.code;
    }
}

// SetValue and a shorter SetText keep the cursor within the text, so the next edit acts at
// the text's end instead of past it.
TEST_F(EditInput, CursorStaysWithinTheText)
{
    Set(u"abc", 0);
    edit->SetValue(50.4f);
    EXPECT_EQ(edit->m_cursor, 3);
    edit->SetValue(1.6f);
    EXPECT_EQ(edit->m_cursor, 2);
    edit->SetValue(-4.0f);
    EXPECT_EQ(edit->m_cursor, 0);

    Set(u"abcdef", 6);
    edit->SetText(u"ab");
    EXPECT_EQ(edit->m_cursor, 2);
    EXPECT_EQ(edit->OnChar('c', 0), 1);
    EXPECT_EQ(Text(), u"abc");
    EXPECT_EQ(edit->OnPress(UI_KEY_BACKSPACE, 0), 1);
    EXPECT_EQ(Text(), u"ab");
    edit->SetTextUtf8("");
    EXPECT_EQ(edit->m_cursor, 0);
    EXPECT_EQ(edit->OnPress(UI_KEY_DELETE, 0), 0);
}

TEST_F(EditInput, EnterReleaseSubmits)
{
    EXPECT_EQ(edit->OnRelease(UI_KEY_LEFT, 0), 0);
    EXPECT_TRUE(sink.commands.empty());
    EXPECT_EQ(edit->OnRelease(UI_KEY_ENTER, 0), 1);
    EXPECT_EQ(sink.commands, std::vector<UIWnd*>{edit});

    uiEditMode = true; // releases pick and nudge the box instead
    EXPECT_EQ(edit->OnRelease(UI_MOUSE_LEFT, uiMakePoint(5, 5)), 1);
    EXPECT_EQ(edit->OnRelease(UI_KEY_ENTER, 0), 1);
    EXPECT_EQ(sink.commands.size(), 1u);

    uiEditMode = false;
    edit->m_effect = new UIWndEffect{0, 0, 0, 0, 0, 0.0f, 1.0f};
    EXPECT_EQ(edit->OnChar('a', 0), 1) << "swallowed by the effect";
    EXPECT_EQ(Text(), u"");
}

class EditLoad : public WidgetFileTest {};

TEST_F(EditLoad, MaximumLengthAndCursorColour)
{
    Layout("data/e.ini", "[Big]\nstrsize=2000\n[None]\nstrsize=0\n[Nine]\nstrsize=9\n"
                         "CursorR=16\nCursorG=32\nCursorB=48\nCursorA=128\n");
    const struct {
        const char* section;
        int maxLength;
        uint32_t colour;
    } cases[] = {{"Big", 1024, 0xFFFFFFFFu}, {"None", 1024, 0xFFFFFFFFu}, {"Nine", 9, 0x80102030u}};
    for (const auto& c : cases) {
        UIEditIE e;
        e.Load("data/e.ini", c.section);
        EXPECT_EQ(e.m_maxLength, c.maxLength) << c.section;
        EXPECT_EQ(e.m_cursorColor, c.colour) << c.section;
        EXPECT_STREQ(e.GetTypeName(), "ieEdit");
    }
}

class EditDraw : public WidgetDrawTest {};

// The cursor (3 pixels wide, a font height tall, centred in the box) shows while bit 9 of the
// local time is set and the box is active or pressed.
TEST_F(EditDraw, CursorBlinks)
{
    const uint32_t kRed = 0xFFFF0000u;
    CGraphFont* font = BoxFont();
    ASSERT_NE(font, nullptr);
    const struct {
        int time, state, xalign;
        int cursorX; // -1: no cursor
    } cases[] = {
        {0, 2, -1, -1},    {511, 2, -1, -1},  {512, 2, -1, 18}, {1023, 3, -1, 18},
        {1024, 2, -1, -1}, {1536, 2, -1, 18}, {600, 1, -1, -1}, {600, 2, 0, 18 + 42},
    };
    for (const auto& c : cases) {
        Again();
        UIEditIE e;
        uiPlace(&e, 10, 20, 100, 30);
        e.m_font = fontRetain(font);
        e.m_cursorColor = kRed;
        e.m_xalign = static_cast<int8_t>(c.xalign);
        e.SetText(u"AB"); // 16 wide
        e.m_cursor = 1;   // after "A": x + 8
        e.m_state = static_cast<int8_t>(c.state);
        e.m_time = c.time;
        e.Draw();
        Read();
        if (c.cursorX < 0) {
            EXPECT_TRUE(Columns(kRed, 35).empty()) << c.time << " state " << c.state;
            continue;
        }
        EXPECT_EQ(Columns(kRed, 35), (std::vector<int>{c.cursorX, c.cursorX + 1, c.cursorX + 2}))
            << c.time;
        std::vector<int> rows;
        for (int y = 29; y < 41; ++y)
            rows.push_back(y);
        EXPECT_EQ(Rows(kRed, c.cursorX + 1), rows) << "from y + (30 - 12) / 2, 12 rows";
    }
    fontRelease(font);
}

} // namespace
