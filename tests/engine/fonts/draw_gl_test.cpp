// Glyph fonts drawn and read back: measured width against drawn width, alignment, the soft
// hyphen, missing glyphs, font states and their pages.
#include "fontDrawKit.h"

namespace {

// Loads the "blocks" font afresh for each test, so page sprites or state left by one test do not
// reach the next.
class GlyphDrawTest : public FontDrawTest {
protected:
    void SetUp() override
    {
        // The base class comes first because it prepares the folder and opens the scene; the font
        // files must then exist before fontLoad reads them.
        FontDrawTest::SetUp();
        WriteBlocks();
        font = fontLoad("fonts/blocks.fxml");
        ASSERT_NE(font, nullptr);
    }
    void TearDown() override
    {
        // The font is released while the font manager and graphics still exist, as the base class
        // takes both down.
        fontRelease(font);
        FontDrawTest::TearDown();
    }
    // The defaults draw the normal (white) page in state 1, with the text's left top corner at the
    // given point.
    void Draw(const char16_t* text, float x, float y, float scale = 1.0f, int fontState = 1,
              int xalign = -1, int yalign = -1)
    {
        fontDrawText(fontTextState(), font, x, y, scale, scale, text, kWhite, fontState, xalign,
                     yalign);
    }

    // One reference, released in TearDown. A test that swaps the font must release the old one
    // itself and leave the new one here.
    CGraphFont* font = nullptr;
};

TEST_F(GlyphDrawTest, MeasuredWidthIsTheWidthDrawn)
{
    const char16_t* texts[] = {u"A", u"AB", u"ABBA", u"BAAB"};
    for (float scale : {1.0f, 2.0f})
        for (const char16_t* text : texts) {
            Again();
            Draw(text, 20.0f, 10.0f, scale);
            Read();
            const auto ink = Ink();
            // An advance is left + width + right - spacing: A gives 0 + 8 + 2 - 2 = 8 and B gives
            // 0 + 6 + 2 - 2 = 6, so "AB" measures 14. At scale 1 its ink runs from x 19 to 32, at
            // scale 2 it starts at 18 and is 28 wide.
            const int measured = fontTextWidth(font, text);
            // The spacing correction moves the text left by spacing * scale / 2.
            EXPECT_EQ(ink[0], 20 - int(scale)) << "scale " << scale;
            EXPECT_EQ(ink[2] - ink[0] + 1, int(measured * scale)) << "scale " << scale;
            EXPECT_EQ(ink[1], 10 - int(scale));
            EXPECT_EQ(ink[3] - ink[1] + 1, int(10 * scale));
            // The lit area must equal the full rectangle, so a gap or an overlap between
            // neighbouring boxes would make the count too small.
            EXPECT_EQ(kScreenW * kScreenH - Count(kBlack), int(measured * scale * 10 * scale))
                << "boxes side by side";
        }
    grBeginScene(); // TearDown ends it
}

TEST_F(GlyphDrawTest, BearingsPlaceTheBoxInsideItsAdvance)
{
    Draw(u"ACA", 10.0f, 10.0f);
    Read();
    // A at 9..16, advance 8; C's box 1 after its start (17 + 1 = 18), 4 wide; its advance
    // 1 + 4 + 3 - 2 = 6; the second A at 23.
    for (int x = 9; x <= 16; ++x)
        EXPECT_TRUE(Lit(x, 12)) << x;
    // This dark column is C's left bearing of 1. The one at 22 is C's right bearing of 3 less the
    // spacing of 2.
    EXPECT_FALSE(Lit(17, 12));
    for (int x = 18; x <= 21; ++x)
        EXPECT_TRUE(Lit(x, 12)) << x;
    EXPECT_FALSE(Lit(22, 12));
    EXPECT_TRUE(Lit(23, 12));
    EXPECT_EQ(Ink()[2], 30);
    EXPECT_EQ(fontTextWidth(font, u"ACA"), 8 + 6 + 8);
}

TEST_F(GlyphDrawTest, YOffsetRaisesTheBox)
{
    Draw(u"D", 10.0f, 20.0f);
    Read();
    const auto ink = Ink();
    // The top is at 17 and the box is 4 rows high, so D covers rows 17 to 20.
    EXPECT_EQ(ink[1], 20 - 1 - 2); // spacing correction, then yOffset 2 above the line top
    EXPECT_EQ(ink[3] - ink[1] + 1, 4);
}

TEST_F(GlyphDrawTest, AlignmentsMoveTheTextByItsSizes)
{
    struct Case {
        int xalign, yalign, left, top;
    };
    // "AB" measures 14; line 12; spacing 2 moves both one pixel more.
    const Case cases[] = {
        {-1, -1, 64 - 1, 30 - 1},    {0, -1, 64 - 7 - 1, 30 - 1},  {1, -1, 64 - 14 - 1, 30 - 1},
        {-1, 0, 64 - 1, 30 - 6 - 1}, {-1, 1, 64 - 1, 30 - 12 - 1},
    };
    // Centred on x 64, "AB" starts at 64 - 14 / 2 - 1 = 56. Vertically the line height of 12
    // counts, not the 10 pixels of the boxes, so centring moves the text up by 6.
    for (const Case& c : cases) {
        Again();
        Draw(u"AB", 64.0f, 30.0f, 1.0f, 1, c.xalign, c.yalign);
        Read();
        const auto ink = Ink();
        EXPECT_EQ(ink[0], c.left) << c.xalign << " " << c.yalign;
        EXPECT_EQ(ink[1], c.top) << c.xalign << " " << c.yalign;
    }
    grBeginScene();
}

TEST_F(GlyphDrawTest, SoftHyphenIsNeitherDrawnNorMeasured)
{
    Draw(u"AB", 10.0f, 10.0f);
    Read();
    // A copy is needed because the next Read overwrites px.
    const std::vector<uint32_t> plain = px;
    Again();
    Draw(u"A\u00ADB", 10.0f, 10.0f);
    Read();
    EXPECT_EQ(px, plain);
    EXPECT_EQ(fontTextWidth(font, u"A\u00ADB"), fontTextWidth(font, u"AB"));
    grBeginScene();
}

TEST_F(GlyphDrawTest, MissingGlyphsAreLoggedAndSkipped)
{
    Draw(u"AB", 10.0f, 10.0f);
    Read();
    const std::vector<uint32_t> plain = px;
    Again();
    // Only the draw is captured, so the log lines looked for below must come from it and not from
    // measuring.
    testing::internal::CaptureStdout();
    Draw(u"A\u012CBZ", 10.0f, 10.0f); // code 300 lies past biggest; Z is not in the font
    const std::string log = testing::internal::GetCapturedStdout();
    Read();
    EXPECT_EQ(px, plain);
    EXPECT_NE(log.find("Glyph was not found for code 300"), std::string::npos) << log;
    EXPECT_NE(log.find("Glyph was not found for code 90"), std::string::npos) << log;
    // An unknown glyph has no width but still takes part in the sum: 0 - 2 = -2.
    EXPECT_EQ(fontTextWidth(font, u"\u012C"), -2) << "only the spacing is taken";
    grBeginScene();
}

TEST_F(GlyphDrawTest, FontStatesDrawTheirPages)
{
    struct Case {
        int state;
        uint32_t colour;
        int top;
    };
    // State 1 is the normal page, 0 the disabled, 2 the selected and 3 the pressed one. Pressed
    // text also sits one pixel lower, at 10 instead of 9.
    const Case cases[] = {{1, kWhite, 9}, {0, kBlue, 9}, {2, kRed, 9}, {3, kGreen, 10}};
    for (const Case& c : cases) {
        Again();
        Draw(u"A", 10.0f, 10.0f, 1.0f, c.state);
        Read();
        // A is a solid box of 8 x 10 = 80 pixels, so the count shows that the whole glyph came
        // from the expected page.
        EXPECT_EQ(Count(c.colour), 80) << "state " << c.state;
        EXPECT_EQ(Ink()[1], c.top) << "state " << c.state;
    }
    // A message box would mean that a page failed to load; its text is added to the test's output.
    for (const FontBox& b : boxes)
        ADD_FAILURE() << b.caption << ": " << b.text;
    grBeginScene();
}

// A missing state page is asked for once: its box shows once, not on every draw, and its
// glyphs draw nothing.
TEST_F(GlyphDrawTest, AMissingStatePageIsAskedForOnce)
{
    // The font is already loaded at this point, yet removing the file still matters: a state page
    // is fetched when a draw first needs it.
    work.Remove("fonts/blocks_0_pressed.png");
    for (int i = 0; i < 3; ++i)
        Draw(u"A", 10.0f, 10.0f, 1.0f, 3);
    // One missing page must not disable the others: B in state 2 still gives its 6 x 10 = 60 red
    // pixels.
    Draw(u"B", 30.0f, 10.0f, 1.0f, 2);
    Read();
    EXPECT_EQ(Count(kGreen), 0);
    EXPECT_EQ(Count(kRed), 60);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Sprite file was not found");
    EXPECT_NE(boxes[0].text.find("blocks_0_pressed.png"), std::string::npos) << boxes[0].text;
}

TEST_F(GlyphDrawTest, PlainTextUsesThePageColours)
{
    // The plain calls take no colour, so the page's own pixels appear unchanged: green for state
    // 3, white for state 1.
    fontDrawTextPlain(font, 10.0f, 10.0f, u"A", 3, -1, -1);
    fontDrawTextPlainUtf8(font, 40.0f, 10.0f, "B", 1, -1, -1);
    Read();
    EXPECT_EQ(Count(kGreen), 80);
    EXPECT_EQ(Count(kWhite), 60);
}

TEST_F(GlyphDrawTest, TextIsModulatedByTheColour)
{
    // The page is white, so modulation yields the text colour itself. "AB" covers 80 + 60 = 140
    // pixels.
    fontDrawTextUtf8(fontTextState(), font, 10.0f, 10.0f, 1.0f, 1.0f, "AB", 0xFF00FFFFu, 1, -1, -1);
    fontDrawTextUnscaled(fontTextState(), font, 10.0f, 30.0f, u"A", 0xFFFFFF00u, 1, -1, -1);
    Read();
    EXPECT_EQ(Count(0xFF00FFFFu), 140);
    EXPECT_EQ(Count(0xFFFFFF00u), 80);
}

TEST_F(GlyphDrawTest, NothingForNullOrZeroScale)
{
    // Each call has one thing wrong: no text, a zero scale on either axis, or no font. None may
    // light a pixel.
    Draw(nullptr, 10.0f, 10.0f);
    fontDrawText(fontTextState(), font, 10.0f, 10.0f, 0.0f, 1.0f, u"A", kWhite, 1, -1, -1);
    fontDrawText(fontTextState(), font, 10.0f, 10.0f, 1.0f, 0.0f, u"A", kWhite, 1, -1, -1);
    fontDrawText(fontTextState(), nullptr, 10.0f, 10.0f, 1.0f, 1.0f, u"A", kWhite, 1, -1, -1);
    fontDrawTextPlain(nullptr, 10.0f, 10.0f, u"A", 1, -1, -1);
    Read();
    EXPECT_EQ(Ink()[0], -1);
}

// The page sprites live in the sprite table; after graphics start again the font loads them
// anew instead of drawing from sprites the table has deleted.
TEST_F(GlyphDrawTest, PagesLoadAgainAfterGraphicsRestart)
{
    Draw(u"A", 10.0f, 10.0f);
    Read();
    EXPECT_EQ(Count(kWhite), 80);
    // The font object outlives the restart, but its page sprites do not. Text drawn before this
    // point made sure that the normal page had been loaded.
    grDone(false);
    ASSERT_EQ(grInit(kScreenW, kScreenH, 32, 0, 0, nullptr), GR_INIT_OK);
    Again();
    // State 3 was not drawn before the restart and state 1 was, so both a first load and a
    // repeated load are covered.
    Draw(u"A", 10.0f, 10.0f, 1.0f, 3);
    Draw(u"A", 30.0f, 10.0f);
    Read();
    EXPECT_EQ(Count(kGreen), 80);
    EXPECT_EQ(Count(kWhite), 80);
    grBeginScene();
}

TEST_F(GlyphDrawTest, AFontWithoutStatesDrawsItsNormalPageInEveryState)
{
    // The old font goes before its description is rewritten, so that the load below reads the new
    // text. TearDown releases the replacement.
    fontRelease(font);
    WriteBlocks(false);
    font = fontLoad("fonts/blocks.fxml");
    ASSERT_NE(font, nullptr);
    // The coloured state pages are still written to the folder, so only the states="0" attribute
    // keeps them from being used. Two white A boxes give 160 pixels.
    Draw(u"A", 10.0f, 10.0f, 1.0f, 3);
    Draw(u"A", 30.0f, 10.0f, 1.0f, 0);
    Read();
    EXPECT_EQ(Count(kWhite), 160);
    EXPECT_EQ(Count(kGreen), 0);
}

} // namespace
