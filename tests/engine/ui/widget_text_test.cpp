// UITextStatic and UIWndLabel: the greedy wrap, line placement and spacing of static texts;
// the label's scale-to-fit (cTextDivider) with its floor, the block's placement and when the
// label lays out again.
#include "widgetTestKit.h"

#include "engine/ui/UITextStatic.h"
#include "engine/ui/UIWndLabel.h"

namespace {

using Lines = std::vector<std::u16string>;

// ---- UITextStatic ------------------------------------------------------------------------------

// Letters and the space 10 wide.
TEST(TextWrap, GreedyWrapTable)
{
    cMeasureFont font;
    const struct {
        const char16_t* text;
        int width;
        float xScale;
        Lines lines;
    } cases[] = {
        {u"aaaa bbbb cccc", 100, 1.0f, {u"aaaa bbbb", u"cccc"}},
        {u"aaaa bbbb cccc<>dd", 0, 1.0f, {u"aaaa bbbb cccc", u"dd"}}, // xs 0: marks only
        {u"aaaa bbbb cccc", -50, 1.0f, {u"aaaa bbbb cccc"}},
        {u"aaaaaa bb", 30, 1.0f, {u"aaaaaa", u"bb"}}, // a wide word alone on its line
        {u"bb aaaaaa cc", 30, 1.0f, {u"bb", u"aaaaaa", u"cc"}},
        // Each space is a boundary: the spaces that still fit stay, the rest are dropped.
        {u"aaaa    bbbb", 60, 1.0f, {u"aaaa  ", u"bbbb"}},
        {u"ab<>  cd", 100, 1.0f, {u"ab", u"cd"}},
        {u"aaaa bbbb<>cc", 60, 1.0f, {u"aaaa", u"bbbb", u"cc"}}, // the word before a mark wraps
        {u"aaaaaaa<>b", 30, 1.0f, {u"aaaaaaa", u"b"}},
        {u"a<><>b", 100, 1.0f, {u"a", u"", u"b"}},
        {u"ab<>", 100, 1.0f, {u"ab"}},
        {u"ab\ncd", 30, 1.0f, {u"ab", u"cd"}},                   // any white space is a boundary
        {u"aaaa\u00ADbbbb", 60, 1.0f, {u"aaaa", u"\u00ADbbbb"}}, // the soft hyphen breaks
        {u"aaaa\u00ADbbbb", 100, 1.0f, {u"aaaa\u00ADbbbb"}},
        {u"aaaa bbbb", 100, 2.0f, {u"aaaa", u"bbbb"}}, // measured at the x scale
        {u"aaaa b", 75, 1.25f, {u"aaaa b"}},           // 75 is within 75
        {u"aaaa b", 74, 1.25f, {u"aaaa", u"b"}},
        {u"", 100, 1.0f, {}},
    };
    for (const auto& c : cases) {
        const std::u16string text(c.text);
        EXPECT_EQ(UITextStatic::BreakLines(&font, c.text, c.width, c.xScale), c.lines)
            << std::string(text.begin(), text.end()) << " in " << c.width;
    }
}

// A static text that records its lines instead of drawing them.
class cTextLines : public UITextStatic {
public:
    void DrawTextLine(const char16_t* text, int x, int y) override
    {
        drawn.push_back({std::u16string(text), x, y});
    }
    struct Line {
        std::u16string text;
        int x, y;
        bool operator==(const Line&) const = default;
    };
    std::vector<Line> drawn;
};

TEST(TextDraw, AnchorAndTopByAlignment)
{
    cMeasureFont font; // 20 high
    const struct {
        int xalign, yalign, x, top;
    } cases[] = {{-1, -1, 10, 20}, {0, 0, 60, 50}, {1, 1, 110, 80}, {1, -1, 110, 20}};
    for (const auto& c : cases) {
        cTextLines t;
        uiPlace(&t, 10, 20, 100, 100);
        t.m_font = fontRetain(&font);
        t.m_xalign = static_cast<int8_t>(c.xalign);
        t.m_yalign = static_cast<int8_t>(c.yalign);
        t.SetText(u"aaaa bbbb cccc");
        EXPECT_EQ(t.Draw(), 0);
        EXPECT_EQ(t.drawn, (std::vector<cTextLines::Line>{{u"aaaa bbbb", c.x, c.top},
                                                          {u"cccc", c.x, c.top + 20}}))
            << c.xalign << " " << c.yalign;
    }
}

TEST(TextDraw, LineStepFromSpacingAndScale)
{
    cMeasureFont font; // 20 high
    const struct {
        float spacing, yScale;
        int step;
    } cases[] = {{1.0f, 1.0f, 20},     {1.5f, 1.0f, 30}, {1.01f, 2.0f, 40}, {1.0f, 1.5f, 30},
                 {1.0f, 0.99f, 19},    {0.5f, 2.0f, 10}, {1.03f, 1.0f, 21}, {1.0f, 1e9f, 1 << 20},
                 {1e9f, 1.0f, 1 << 20}}; // huge scales: a bounded step
    for (const auto& c : cases) {
        cTextLines t;
        uiPlace(&t, 0, 0, 0, 0);
        t.m_yalign = -1;
        t.m_font = fontRetain(&font);
        t.m_spacing = c.spacing;
        t.m_yScale = c.yScale;
        t.SetText(u"a<>b");
        t.Draw();
        ASSERT_EQ(t.drawn.size(), 2u);
        EXPECT_EQ(t.drawn[1].y - t.drawn[0].y, c.step) << c.spacing << " " << c.yScale;
    }
}

TEST(TextDraw, WithoutFontOnlyTheChildren)
{
    uiTestLog().clear();
    cTextLines t;
    t.SetText(u"words");
    t.AddChild(new cProbeWnd("c0"));
    t.AddChild(new cProbeWnd("c1"));
    t.Draw();
    EXPECT_TRUE(t.drawn.empty());
    EXPECT_EQ(uiTestLog(), (std::vector<std::string>{"c0:Draw", "c1:Draw"})) << "in order";
}

class TextLoad : public WidgetFileTest {};

TEST_F(TextLoad, ScaleKeysAndWrapKey)
{
    Layout("data/t.ini", "[T]\nxFont=2\nyFont=-1\nspacing=0\n[U]\n[NoWrap]\nwrap=0\n");
    UITextStatic t, u;
    t.Load("data/t.ini", "T");
    u.Load("data/t.ini", "U");
    EXPECT_FLOAT_EQ(t.m_xScale, 2.0f);
    EXPECT_FLOAT_EQ(t.m_yScale, 1.0f) << "0 or below gives 1";
    EXPECT_FLOAT_EQ(t.m_spacing, 1.0f);
    EXPECT_FLOAT_EQ(u.m_xScale, 1.0f);
    EXPECT_STREQ(t.GetTypeName(), "text");

    UIWndLabel wrapped, plain;
    wrapped.Load("data/t.ini", "U");
    plain.Load("data/t.ini", "NoWrap");
    EXPECT_TRUE(wrapped.IsWrap());
    EXPECT_FALSE(plain.IsWrap());
    EXPECT_STREQ(plain.GetTypeName(), "label");
}

// ---- cTextDivider ------------------------------------------------------------------------------

// A container with a width (margin 2 each side), a height and a 20-pixel font whose letters and
// space are 10 wide.
class cBox : public cTextContainerInterface {
public:
    cBox(const char16_t* text, int width, int height, bool wrap)
        : m_text(text), m_width(width), m_height(height), m_wrap(wrap)
    {
    }
    const char16_t* GetText() const override { return m_text.c_str(); }
    CGraphFont* GetFont() override { return &m_font; }
    float GetScale() override { return m_scale; }
    void SetScale(float scale) override { m_scale = scale; }
    Lines& GetLines() override { return m_lines; }
    int GetWidth() override { return m_width; }
    int GetMargin() override { return 2; }
    int GetHeight() override { return m_height; }
    bool IsWrap() override { return m_wrap; }

    std::u16string m_text;
    int m_width, m_height;
    bool m_wrap;
    float m_scale = 1.0f;
    Lines m_lines{u"old"};
    cMeasureFont m_font;
};

TEST(TextDivider, ScaleTable)
{
    const struct {
        const char16_t* text;
        int width, height; // the room is width - 4
        bool wrap;
        float scale;
        Lines lines;
    } cases[] = {
        // Without wrapping: one line, scaled to the room when wider.
        {u"aaaaaaaaaaaaaaaaaaaa", 104, 20, false, 0.5f, {u"aaaaaaaaaaaaaaaaaaaa"}},
        {u"aaaaa", 104, 20, false, 1.0f, {u"aaaaa"}},
        // Everything fits on one line: scale 1.
        {u"aa bb cc", 104, 40, true, 1.0f, {u"aa bb cc"}},
        // Marks break even short texts; two marks leave an empty line.
        {u"aa<>bb", 104, 40, true, 1.0f, {u"aa", u"bb"}},
        {u"a<><>b", 104, 60, true, 1.0f, {u"a", u"", u"b"}},
        {u"ab\u00ADcd", 104, 40, true, 1.0f, {u"ab", u"cd"}},
        // Three lines at scale 1 but room for two: 0.02 steps down to 0.66, where two fit.
        {u"aaaa bbbb cccc dddd eeee", 104, 40, true, 0.66f, {u"aaaa bbbb cccc", u"dddd eeee"}},
        // A word wider than the room sets the factor at once.
        {u"aaaaaaaaaaaaaaaaaaaa", 104, 200, true, 0.5f, {u"aaaaaaaaaaaaaaaaaaaa"}},
        // A text that starts with a mark starts with an empty line.
        {u"<>ab", 104, 40, true, 1.0f, {u"", u"ab"}},
        {u"   ", 104, 40, true, 1.0f, {u""}},
        {u"", 104, 40, true, 1.0f, {}},
    };
    for (const auto& c : cases) {
        cBox box(c.text, c.width, c.height, c.wrap);
        cTextDivider().Divide(&box);
        const std::u16string text(c.text);
        EXPECT_NEAR(box.m_scale, c.scale, 1e-4) << std::string(text.begin(), text.end());
        EXPECT_EQ(box.m_lines, c.lines) << std::string(text.begin(), text.end());
    }
}

// The shrink factor stops at its floor: a text with no room at all is laid out there.
TEST(TextDivider, ShrinkingStopsAtTheFloor)
{
    const struct {
        const char16_t* text;
        int width, height;
        bool wrap;
    } cases[] = {
        {u"aaaa bbbb cccc dddd", 104, 1, true}, // not one line fits in 1 pixel
        {u"aaaa bbbb", 4, 40, true},            // no width left after the margins
        {u"aaaa bbbb", 0, 0, true},
        {u"aaaa", 4, 20, false},
        {u"aaaa", 2, 20, false}, // negative room
    };
    for (const auto& c : cases) {
        cBox box(c.text, c.width, c.height, c.wrap);
        cTextDivider().Divide(&box);
        const std::u16string text(c.text);
        EXPECT_NEAR(box.m_scale, kTextDividerMinFactor, 1e-4)
            << std::string(text.begin(), text.end()) << " " << c.width << "x" << c.height;
        EXPECT_FALSE(box.m_lines.empty());
    }
}

TEST(TextDivider, SplitWords)
{
    EXPECT_EQ(cTextDivider::SplitWords(u"  aa  bb "), (Lines{u"aa", u"bb"}));
    EXPECT_EQ(cTextDivider::SplitWords(u"aa<>bb\u00ADcc"),
              (Lines{u"aa", u"<>", u"bb", u"<>", u"cc"}));
    EXPECT_EQ(cTextDivider::SplitWords(u"<><>"), (Lines{u"<>", u"<>"}));
    EXPECT_EQ(cTextDivider::SplitWords(u"a<b>"), (Lines{u"a<b>"}));
}

// ---- UIWndLabel --------------------------------------------------------------------------------

// A label that records its drawn lines and counts its divider's runs.
class cCountingDivider : public cTextDivider {
public:
    explicit cCountingDivider(int* runs) : m_runs(runs) {}
    void Divide(cTextContainerInterface* container) override
    {
        ++*m_runs;
        cTextDivider::Divide(container);
    }
    int* m_runs;
};

class cLabelLines : public UIWndLabel {
public:
    cLabelLines() { SetDivider(new cCountingDivider(&runs)); }
    void DrawLine(int index, const char16_t* text) override
    {
        uiTestLog().push_back("line" + std::to_string(index) + ":" +
                              std::string(text, text + std::char_traits<char16_t>::length(text)));
    }
    int runs = 0;
};

class LabelTest : public UITest {
protected:
    void SetUp() override
    {
        UITest::SetUp();
        uiPlace(&label, 10, 20, 104, 60);
        label.m_wrap = 1;
        label.m_font = fontRetain(&font);
    }
    cMeasureFont font; // 20 high, letters 10 wide
    cLabelLines label;
};

// The block: left at the margin, right ending at xs - margin, or centred; top, centred or at
// the bottom.
TEST_F(LabelTest, BlockPlacementTable)
{
    const struct {
        int xalign, yalign;
        float textX, textY;
    } cases[] = {
        {-1, -1, 2.0f, 0.0f}, {0, 0, 52.0f, 10.0f}, {1, 1, 102.0f, 20.0f}, {0, -1, 52.0f, 0.0f}};
    for (const auto& c : cases) {
        label.m_xalign = static_cast<int8_t>(c.xalign);
        label.m_yalign = static_cast<int8_t>(c.yalign);
        label.SetText(u"aa<>bb"); // two lines of 20
        EXPECT_FLOAT_EQ(label.m_textX, c.textX) << c.xalign;
        EXPECT_FLOAT_EQ(label.m_textY, c.textY) << c.yalign;
        EXPECT_FLOAT_EQ(label.m_lineHeight, 20.0f);
    }
}

TEST_F(LabelTest, LaysOutOnTextAtOnceAndOnRectangleOrFontAtTheNextDraw)
{
    label.SetText(u"aa bb");
    EXPECT_EQ(label.runs, 1) << "a new text: at once";
    EXPECT_EQ(label.m_lines, Lines{u"aa bb"});
    label.Draw();
    EXPECT_EQ(label.runs, 2) << "the first draw sees a new rectangle";
    label.Draw();
    EXPECT_EQ(label.runs, 2) << "nothing changed";
    label.m_xs = 30;
    EXPECT_EQ(label.runs, 2);
    label.Draw();
    EXPECT_EQ(label.runs, 3);
    EXPECT_EQ(label.m_lines, (Lines{u"aa", u"bb"}));
    label.MoveBy(5, 0);
    label.Draw();
    EXPECT_EQ(label.runs, 4) << "moved";

    // Without a font the previous lines stay; the font's first appearance lays out again.
    fontRelease(label.m_font);
    label.m_font = nullptr;
    label.m_fontSeen = 0;
    label.SetText(u"cc dd ee");
    EXPECT_EQ(label.runs, 4);
    EXPECT_EQ(label.m_lines, (Lines{u"aa", u"bb"}));
    label.m_font = fontRetain(&font);
    label.Draw();
    EXPECT_EQ(label.runs, 5);
    EXPECT_EQ(label.m_lines.front(), u"cc");
}

TEST_F(LabelTest, LinesDrawOverTheChildren)
{
    label.AddChild(new cProbeWnd("child"));
    label.m_font = fontRetain(&font); // AddChild gave the child's font to the label's rules
    label.SetText(u"aa<>bb");
    uiTestLog().clear();
    EXPECT_EQ(label.Draw(), 0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"child:Draw", "line0:aa", "line1:bb"}));
}

TEST_F(LabelTest, SetDividerLaysOutAtTheNextDraw)
{
    label.SetText(u"aa bb");
    label.Draw();
    int runs = 0;
    auto* divider = new cCountingDivider(&runs);
    label.SetDivider(divider);
    EXPECT_EQ(runs, 0);
    label.Draw();
    EXPECT_EQ(runs, 1);
    label.SetDivider(divider); // the same one again: kept, and used at the next draw
    label.Draw();
    EXPECT_EQ(runs, 2);
}

} // namespace
