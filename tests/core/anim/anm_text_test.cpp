// Node-animation texts: the global container, line breaking and fitting, text boxes, node
// text colours and the layout kept per node, and symbol texts drawn letter by letter.
#include "anmDrawCapture.h"
#include "anmNodeKit.h"
#include "anmTestKit.h"

#include "core/anim/CGlobalText.h"
#include "core/anim/anmText.h"
#include "engine/fonts/font.h"
#include "engine/fonts/fontTestKit.h"
#include "engine/graphics/grDraw.h"

#include <cmath>

namespace {

using namespace anmtest;


// A glyph font whose printable characters are 10 wide, lines 20 high.
std::string TenWideFont()
{
    std::string symbols;
    // Codes 32 to 126 get a glyph; a character outside that range has no width, which the case
    // with \x01\x02 relies on. At 10 per character a text's width is ten times its length.
    for (int code = 32; code < 127; ++code)
        symbols += fxmlSymbol(code, 0, 0, 0, 10, 0, 20);
    return fxmlText("name=\"t\" biggest=\"127\" lineSpacing=\"20\"", fxmlPage("t_0.png", 16, 32),
                    symbols);
}

class AnmText : public AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        StartGraphics();
        folder.Write("data/anim/t.fxml", TenWideFont());
        Png("data/anim/t_0.png", 16, 32);
        folder.Write("data/translation.ini", "[Comics]\nHELLO=Hello there\nSHORT=ABCDE\n"
                                             "TWO=ABCD<>EFGHIJ\nb=bee\na=ay\nB=Bee\n");
        font = fontLoad("data/anim/t.fxml");
        ASSERT_NE(font, nullptr);
        ASSERT_EQ(anmTextWidth(font, u"AB"), 20.0f);
        ASSERT_EQ(anmFontHeight(font), 20.0f);
        ASSERT_NE(gGlobalTexts, nullptr);
        // The container is global and outlives a test, so it is emptied here and in TearDown;
        // otherwise the index and count checks would depend on which test ran before.
        gGlobalTexts->Clear();
        ASSERT_TRUE(grBeginScene());
        anmClearCaptures();
    }
    void TearDown() override
    {
        // The scene ends and the font reference is given back first, while the graphics and fonts
        // are still up; the base tear-down comes last.
        grEndScene();
        anmClearCaptures();
        fontRelease(font);
        gGlobalTexts->Clear();
        AnimTest::TearDown();
    }

    // A text node: rectangle w x h at the origin, the test font, the text of key, revealed
    // whole (frame 1).
    std::unique_ptr<N_Animation> TextNode(const char* key, float w, float h)
    {
        std::string bytes;
        anm2TextRecord(bytes, 11, key);
        anm2TextRecord(bytes, 13, "t.fxml");
        auto node = Parse(bytes + EmptyEnd(), "data/anim/");
        MakeDrawn(*node, 0.0f, 0.0f, w, h);
        AddKey(*node, 6, 0.0f, 1.0f);
        return node;
    }

    static std::vector<std::u16string> DrawnTexts()
    {
        std::vector<std::u16string> out;
        for (const sCapturedText& c : anmCapturedTexts())
            out.push_back(c.text);
        return out;
    }

    CGraphFont* font = nullptr;
};

TEST_F(AnmText, TheContainerReadsEachKeyOnceAndSortsByKeyBytes)
{
    auto first = TextNode("HELLO", 100, 20);
    auto second = TextNode("HELLO", 100, 20);
    ASSERT_GE(first->m_textIndex, 0);
    EXPECT_EQ(second->m_textIndex, first->m_textIndex);
    EXPECT_EQ(gGlobalTexts->Count(), 1) << "the second resolution adds nothing";
    EXPECT_EQ(std::u16string(gGlobalTexts->GetText(first->m_textIndex)), u"Hello there");

    auto missing = TextNode("NOT_THERE", 100, 20);
    // A key that the file lacks still gets a place, so the index is valid while GetText gives
    // null: code that draws has to test the text and not just the index. An empty or null key gets
    // no place at all.
    ASSERT_GE(missing->m_textIndex, 0);
    EXPECT_EQ(gGlobalTexts->GetText(missing->m_textIndex), nullptr);
    missing->Draw(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_TRUE(anmCapturedTexts().empty()) << "no text in the file: nothing drawn";

    EXPECT_EQ(gGlobalTexts->FindOrAdd(""), -1);
    EXPECT_EQ(gGlobalTexts->FindOrAdd(nullptr), -1);
    EXPECT_EQ(gGlobalTexts->GetText(99), nullptr);

    gGlobalTexts->Clear();
    const int b = gGlobalTexts->FindOrAdd("b");
    const int a = gGlobalTexts->FindOrAdd("a");
    const int upper = gGlobalTexts->FindOrAdd("B");
    // The index is the order of arrival and nodes keep it, so sorting must not move the texts.
    // m_sorted holds the indices in key order instead, here 2 (B), 1 (a), 0 (b).
    EXPECT_EQ((std::vector<int>{b, a, upper}), (std::vector<int>{0, 1, 2})) << "places never move";
    const gArray<int>& sorted = gGlobalTexts->m_sorted;
    EXPECT_EQ((std::vector<int>{sorted[0], sorted[1], sorted[2]}), (std::vector<int>{upper, a, b}))
        << "B (66) before a (97) before b (98)";
    EXPECT_EQ(gGlobalTexts->FindOrAdd("a"), a);
    EXPECT_STREQ(gGlobalTexts->m_texts[a]->m_section, "Comics");

    // A later key record resolves again; none clears the index.
    std::string bytes;
    anm2TextRecord(bytes, 11, "b");
    anm2TextRecord(bytes, 11, "");
    EXPECT_EQ(Parse(bytes + EmptyEnd())->m_textIndex, -1);
}

TEST_F(AnmText, LinesAndScalesThatFitTheBox)
{
    struct Case {
        std::string what;
        std::u16string text;
        float w, h, maxScale, shape;
        std::vector<std::u16string> lines;
        float scale;
    };
    // At 10 per character and 20 per line the long text is 190 wide. In 100 x 40 it fits as two
    // lines at scale 1. In 100 x 20 two lines would need 20 / 40 = 0.5, while one line needs 100 /
    // 190 = 0.526, so the single line wins. Without room or without characters that have a width
    // there are no lines, and the scale is the given maximum.
    const std::vector<Case> cases = {
        {"marks: a paragraph each at the maximum scale", u"AB<>CD", 100, 100, 0.75f, 1, {u"AB", u"CD"}, 0.75f},
        {"marks: empty paragraphs skipped", u"<>AB<><>CD<>", 100, 100, 1, 1, {u"AB", u"CD"}, 1},
        {"width W in a box 2W wide, five lines high", u"ABCDE", 100, 100, 1, 1, {u"ABCDE"}, 1},
        {"wrapped at an even share of the width", u"AAAA BBBB CCCC DDDD", 100, 40, 1, 1,
         {u"AAAA BBBB ", u"CCCC DDDD"}, 1},
        {"balanced when the wrap does not fit", u"AAAA BBBB CCCC DDDD", 100, 20, 1, 1,
         {u"AAAA BBBB CCCC DDDD"}, 100.0f / 190.0f},
        {"a negative shape factor gives one line", u"AAAA BBBB CCCC DDDD", 100, 20, 1, -4,
         {u"AAAA BBBB CCCC DDDD"}, 100.0f / 190.0f},
        {"a box far too narrow still ends", u"AAAA BBBB", 0.001f, 1000, 1, 1,
         {u"AAAA ", u"BBBB"}, 0.001f / 50.0f},
        {"no width", u"ABCDE", 0, 100, 0.5f, 1, {}, 0.5f},
        {"no height", u"ABCDE", 100, 0.000001f, 0.5f, 1, {}, 0.5f},
        {"empty text", u"", 100, 100, 0.5f, 1, {}, 0.5f},
        {"characters without width", u"\x01\x02", 100, 100, 0.5f, 1, {}, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The leftover line and the scale of 1 are there so that the rows expecting no lines and
        // 0.5 show that both outputs are written even when nothing can be laid out.
        tAnmLines lines = {u"stale"};
        float scale = 1.0f;
        anmSplitText(c.text.c_str(), &lines, &scale, font, c.w, c.h, c.maxScale, c.shape);
        EXPECT_EQ(lines, c.lines);
        EXPECT_NEAR(scale, c.scale, 1e-6f);
    }

    tAnmLines lines;
    float scale = 0.0f;
    EXPECT_EQ(anmWrapText(u"ABCDE", &lines, &scale, font, 100, 100, 1.0f), 1) << "fits";
    // The result tells whether the wrapped text fits at the given scale: 190 of text in a width of
    // 100 takes at least two lines, 40 high, and the box has 20.
    EXPECT_EQ(anmWrapText(u"AAAA BBBB CCCC DDDD", &lines, &scale, font, 100, 20, 1.0f), 0);
    EXPECT_EQ(anmWrapText(u"ABCDE", &lines, &scale, nullptr, 100, 100, 1.0f), 0);

    const char16_t* text = u"AB<>CD";
    EXPECT_EQ(anmFindWide(text, u"<>"), text + 2);
    EXPECT_EQ(anmFindWide(text, u"CD"), text + 4);
    EXPECT_EQ(anmFindWide(text, u"DE"), nullptr);
    // Unlike strstr, which returns the start of the text, an empty search text finds nothing here.
    EXPECT_EQ(anmFindWide(text, u""), nullptr);
    EXPECT_EQ(anmFindWide(u"A", u"AB"), nullptr);
}

TEST_F(AnmText, BoxesRevealScaleAndTurn)
{
    const sRenderState state = fontTextState();
    const float centre[2] = {300.0f, 200.0f};

    // Reveal 0.5 of 4 + 6 characters: the first line and one character of the second.
    anmDrawTextBox(font, u"ABCD<>EFGHIJ", centre, 200, 100, 1.0f, state, 0xFFFFFFFFu, -1, 0, 1,
                   0.0f, 0.5f, 1.0f);
    ASSERT_EQ(DrawnTexts(), (std::vector<std::u16string>{u"ABCD", u"E"}));
    const sCapturedText& top = anmCapturedTexts()[0];
    // Positions are relative to the box's centre, and the transform carries the centre itself
    // (300, 200), which is what lets a box turn about its middle. The left edge is -200 / 2, the
    // top -(2 x 20) / 2, and the second line lies 20 lower.
    EXPECT_EQ(top.x, -100.0f) << "left alignment: the box's left edge";
    EXPECT_EQ(top.y, -20.0f) << "two lines of 20 centred";
    EXPECT_EQ(anmCapturedTexts()[1].y, 0.0f);
    EXPECT_EQ(top.xalign, -1);
    EXPECT_EQ(top.yalign, -1);
    EXPECT_EQ(top.fontState, 0);
    EXPECT_EQ(top.transform.m[3][0], 300.0f);
    EXPECT_EQ(top.transform.m[3][1], 200.0f);

    // Single line: scaled to the width, then to the height; turned about the centre.
    struct Case {
        // The text is 50 x 20 at scale 1. Row 1: 25 / 50 = 0.5, top edge -40 / 2. Row 2: at 0.5 it
        // would still be 10 high, so 5 / 20 = 0.25 decides; x is the right edge 25 / 2, y is -5 /
        // 2. Row 3: the maximum of 1, centred at -20 / 2.
        float w, h;
        int alignX, alignY;
        float scale, x, y;
    } cases[] = {
        {25, 40, 0, -1, 0.5f, 0.0f, -20.0f}, // narrower than the text: scale 0.5
        {25, 5, 1, 1, 0.25f, 12.5f, -2.5f},  // lower too: 0.25, bottom aligned
        {200, 40, 0, 0, 1.0f, 0.0f, -10.0f}, // room enough: the maximum scale
    };
    for (const Case& c : cases) {
        anmClearCaptures();
        // The reveal of 2 lies past the end of the text and still draws the five characters once.
        anmDrawTextBox(font, u"ABCDE", centre, c.w, c.h, 1.0f, state, 0xFFFFFFFFu, c.alignX,
                       c.alignY, 0, kPi / 2.0f, 2.0f, 1.0f);
        ASSERT_EQ(DrawnTexts(), (std::vector<std::u16string>{u"ABCDE"})) << c.w << "x" << c.h;
        const sCapturedText& t = anmCapturedTexts()[0];
        EXPECT_FLOAT_EQ(t.xScale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(t.yScale, c.scale);
        EXPECT_FLOAT_EQ(t.x, c.x);
        EXPECT_FLOAT_EQ(t.y, c.y);
        EXPECT_EQ(t.xalign, c.alignX);
        EXPECT_NEAR(t.transform.m[0][1], 1.0f, 1e-6f) << "turned a quarter";
        EXPECT_EQ(t.transform.m[3][0], 300.0f);
    }
    sRenderMatrix after;
    // A draw must take off the matrix it put on, or later drawing would inherit the offset of 300,
    // 200 and the quarter turn.
    grGetTransform(&after);
    EXPECT_EQ(after.m[3][0], 0.0f) << "the transform is restored";
    EXPECT_EQ(grGetMatrixDepth(), 0);

    anmClearCaptures();
    anmDrawTextBox(font, u"ABCDE", centre, 0.0f, 40, 1.0f, state, 0, 0, 0, 0, 0.0f, 1.0f, 1.0f);
    anmDrawTextBox(nullptr, u"ABCDE", centre, 10, 40, 1.0f, state, 0, 0, 0, 0, 0.0f, 1.0f, 1.0f);
    EXPECT_TRUE(anmCapturedTexts().empty());
}

TEST_F(AnmText, NodeTextColoursAndTheLayoutKeptPerNode)
{
    auto node = TextNode("TWO", 200, 100);
    ASSERT_NE(node->m_font, nullptr);
    ASSERT_NE(gGlobalTexts->GetText(node->m_textIndex), nullptr);
    node->Draw(0.0f, 50.0f, 60.0f, 1.0f, 1.0f, 1.0f, 0.0f);
    ASSERT_EQ(DrawnTexts(), (std::vector<std::u16string>{u"ABCD", u"EFGHIJ"}));
    EXPECT_EQ(anmCapturedTexts()[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(anmCapturedTexts()[0].transform.m[3][0], 50.0f) << "centred on the position";
    EXPECT_FALSE(anmCapturedTexts()[0].state.IsDifferent(sRenderState(4, 4, 1, GR_BLEND_ALPHA)));

    // Additive: the evaluated (100, 50, 0) once more times the opacity, alpha 255.
    node->m_normalBlend = 0;
    // The opacity goes in twice: (200, 100, 0) x 0.5 is the evaluated (100, 50, 0), and x 0.5
    // again gives (50, 25, 0), which is 0x321900 below an alpha of 0xFF.
    SetValue(*node, 8, 0.5f);
    ClearChannel(*node, 9);
    AddColour(*node, 0.0f, 200, 100, 0);
    anmClearCaptures();
    node->Draw(0.0f, 50.0f, 60.0f, 1.0f, 1.0f, 1.0f, 0.0f);
    ASSERT_EQ(anmCapturedTexts().size(), 2u);
    EXPECT_EQ(anmCapturedTexts()[0].colour, 0xFF321900u);
    EXPECT_EQ(anmCapturedTexts()[0].state.blend, GR_BLEND_ADD_ALPHA);

    // The split is kept while nothing changes, made again when the box does.
    auto wrapped = TextNode("HELLO", 200, 40);
    anmClearCaptures();
    wrapped->Draw(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f);
    ASSERT_EQ(DrawnTexts(), (std::vector<std::u16string>{u"Hello there"}));
    // Channel 3 is the width. The 11 characters need 110, so 200 holds them in one line, while 60
    // breaks the text after "Hello ", which is exactly 60 wide. A stale layout would still show
    // one line.
    SetValue(*wrapped, 3, 60.0f);
    anmClearCaptures();
    wrapped->Draw(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(DrawnTexts(), (std::vector<std::u16string>{u"Hello ", u"there"}));

    // Single line, revealed by the frame value: half of the characters.
    wrapped->m_multiLine = 0;
    // 0.5 x 11 characters is 5.5, cut down to 5.
    SetValue(*wrapped, 6, 0.5f);
    anmClearCaptures();
    wrapped->Draw(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(DrawnTexts(), (std::vector<std::u16string>{u"Hello"}));
}

class AnmSymbolText : public AnmText {
protected:
    // "ABCDE" through a symbol whose scale x runs from 1 (0 s) to 11 (1 s): a drawn character's
    // x scale tells its time.
    void SetUp() override
    {
        AnmText::SetUp();
        node = TextNode("SHORT", 200, 20);
        node->m_textAlignX = -1;
        node->m_hasSymbol = 1;
        node->m_textStart = 1.0f;
        node->m_charDelay = 0.1f;
        node->m_symbol = new N_Animation("Symbol", 0);
        node->m_symbol->m_parent = node.get();
        MakeDrawn(*node->m_symbol, 0.0f, 0.0f, 0.0f, 0.0f);
        // With a first key of 1 at time 0 the x scale is 1 + 10 x time, which Times turns back: a
        // scale of 4.5 means 0.35 s. This last key also sets the duration of 1 s that caps a
        // letter's time.
        AddKey(*node->m_symbol, 5, 1.0f, 11.0f);
        ASSERT_EQ(node->m_symbol->CalcDuration(), 1.0f);
    }
    void TearDown() override
    {
        node.reset(); // before the engine goes
        AnmText::TearDown();
    }
    // Holds for a node drawn at scale 1, as in these tests; another scale would be mixed into
    // m[0][0].
    std::vector<float> Times()
    {
        std::vector<float> out;
        for (const sCapturedText& c : anmCapturedTexts())
            out.push_back((c.transform.m[0][0] - 1.0f) / 10.0f);
        return out;
    }
    std::unique_ptr<N_Animation> node;
};

TEST_F(AnmSymbolText, LettersStartOneDelayApart)
{
    node->Draw(1.35f, 500.0f, 300.0f, 1.0f, 1.0f, 1.0f, 0.0f);
    // 0.35 s after the start, 0.35 / 0.1 gives 3 whole delays, so three letters show. D, whose own
    // time would be 0.05, has to wait for the fourth delay to pass. B and C run 0.1 and 0.2 behind
    // A.
    ASSERT_EQ(DrawnTexts(), (std::vector<std::u16string>{u"A", u"B", u"C"}));
    const std::vector<float> times = Times();
    EXPECT_NEAR(times[0], 0.35f, 1e-4f);
    EXPECT_NEAR(times[1], 0.25f, 1e-4f);
    EXPECT_NEAR(times[2], 0.15f, 1e-4f);
    for (const sCapturedText& c : anmCapturedTexts()) {
        EXPECT_EQ(c.x, 0.0f);
        EXPECT_EQ(c.xScale, 1.0f);
        EXPECT_EQ(c.xalign, -1);
        EXPECT_EQ(c.fontState, 0) << "whole seconds of the character's time";
    }
    // The pen starts at the box's left edge and the first letter stands there.
    EXPECT_EQ(anmCapturedTexts()[0].transform.m[3][0], 400.0f);

    anmClearCaptures();
    // 0.9 / 0.1 would allow more letters than there are; the text's five are the limit.
    node->Draw(1.9f, 500.0f, 300.0f, 1.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_EQ(DrawnTexts().size(), 5u);
    node->m_textStart = 2.0f;
    anmClearCaptures();
    node->Draw(1.9f, 500.0f, 300.0f, 1.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_TRUE(anmCapturedTexts().empty()) << "before the text start";
}

TEST_F(AnmSymbolText, TimesCappedAtTheSymbolsDurationAndOddValues)
{
    // Long after the start every letter has run its whole animation.
    node->Draw(9.0f, 500.0f, 300.0f, 1.0f, 1.0f, 1.0f, 0.0f);
    // A is 9 - 1 = 8 s old, but the symbol lasts 1 s, so the time stops there and the letters rest
    // on the last key. The font state follows the capped time: 1 and not 8.
    ASSERT_EQ(DrawnTexts().size(), 5u);
    for (float t : Times())
        EXPECT_NEAR(t, 1.0f, 1e-6f);
    EXPECT_EQ(anmCapturedTexts()[0].fontState, 1);

    // A symbol lasting 6 s: the font state of a 5.5 s old letter stays 3.
    AddKey(*node->m_symbol, 5, 6.0f, 11.0f);
    anmClearCaptures();
    node->Draw(6.5f, 500.0f, 300.0f, 1.0f, 1.0f, 1.0f, 0.0f);
    ASSERT_FALSE(anmCapturedTexts().empty());
    EXPECT_EQ(anmCapturedTexts()[0].fontState, 3);

    // A negative delay shows nothing (no negative character count).
    node->m_charDelay = -0.1f;
    anmClearCaptures();
    node->Draw(2.0f, 500.0f, 300.0f, 1.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_TRUE(anmCapturedTexts().empty());

    // Has symbol without a symbol node: no text at all.
    delete node->m_symbol;
    node->m_symbol = nullptr;
    // The delay goes back to 0 so that the negative one cannot be what keeps the text away. With
    // m_hasSymbol set, a null symbol does not fall back to the plain text box.
    node->m_charDelay = 0.0f;
    anmClearCaptures();
    node->Draw(2.0f, 500.0f, 300.0f, 1.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_TRUE(anmCapturedTexts().empty());
}

} // namespace
