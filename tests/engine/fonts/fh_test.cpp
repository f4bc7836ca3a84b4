// Sprite-sheet cell tables (".fh"): records, bearings, cleared cells, Windows-1251 letters,
// bad codes, state blocks and measuring.
#include "engine/fonts/cFontFH.h"
#include "fontTestKit.h"

#include <memory>

namespace {

// Holds a sheet and its wrapper as two separate objects: the wrapper only refers to the sheet, and
// the fixture deletes both.
class FhTest : public FontTest {
protected:
    // A sheet parsed from text; the wrapper holds it (no sprite table involved).
    void Parse(const std::string& text, int imageHeight = 0)
    {
        // The previous sheet is not deleted here, so a test that parses twice must first reset the
        // wrapper and delete the sheet itself.
        sheet = new cFontFH();
        ASSERT_TRUE(sheet->ParseCells(text.data(), static_cast<int>(text.size())));
        sheet->SetBlockCount(imageHeight);
        font = std::make_unique<cWrappedFontFH>(sheet);
    }
    void TearDown() override
    {
        // The wrapper goes first because it points at the sheet.
        font.reset();
        delete sheet;
        FontTest::TearDown();
    }

    cFontFH* sheet = nullptr;
    std::unique_ptr<cWrappedFontFH> font;
};

TEST_F(FhTest, SixNumbersGiveBearingsAndFourTheWidthOnly)
{
    // The first line is sheet width and cell height, the next the glyph count. A glyph line holds
    // code, x, y, then left, width and right, or the width alone as for 66.
    Parse("128 16\n3\n65 10 0 1 8.6 2\n66 20 0 7\n67 30 16 -1.5 6 0.25\n");
    EXPECT_EQ(font->GetGlyphLeft(65), 1.0f);
    EXPECT_EQ(font->GetGlyphWidth(65), 9); // rounded
    EXPECT_EQ(font->GetGlyphRight(65), 2.0f);
    EXPECT_EQ(font->GetGlyphX(65), 10);
    EXPECT_EQ(font->GetGlyphWidth(66), 7);
    EXPECT_EQ(font->GetGlyphLeft(66), 0.0f);
    EXPECT_EQ(font->GetGlyphRight(66), 0.0f);
    EXPECT_EQ(font->GetGlyphLeft(67), -1.5f);
    EXPECT_EQ(font->GetGlyphRight(67), 0.25f);
    EXPECT_EQ(font->GetGlyphY(67), 16);
    EXPECT_EQ(sheet->GetHighestCode(), 67);
    EXPECT_EQ(sheet->GetLineCount(), 3);
    EXPECT_EQ(sheet->GetCellHeight(), 16);
    // The sheet has no glyph for code 32, yet it still reports a space width.
    EXPECT_EQ(sheet->GetSpaceWidth(), 8);
    EXPECT_EQ(font->GetSpacing(), 0);
    EXPECT_FALSE(font->IsGlyphFont());
}

TEST_F(FhTest, AnySeparatorWorksAndLineHeightIsOptional)
{
    // Only the numbers count: the last line reads as 65, 3, 0, 5, the four-number form. A third
    // number in the first line is the line height.
    Parse("width=100; cell=20; line=24\r\ncount: 1\r\n[65] at (3,0) size 5\r\n");
    EXPECT_EQ(sheet->GetLineHeight(), 24);
    EXPECT_EQ(font->GetHeight(), 24);
    EXPECT_EQ(font->GetGlyphX(65), 3);
    EXPECT_EQ(font->GetGlyphWidth(65), 5);
    font.reset();
    delete sheet;
    Parse("100 20\n0\n");
    // -1 marks a line height that was not given; the font's height then falls back to the cell
    // height of 20.
    EXPECT_EQ(sheet->GetLineHeight(), -1);
    EXPECT_EQ(font->GetHeight(), 20);
}

TEST_F(FhTest, CellsPastTheSheetWidthAreCleared)
{
    // The sheet is 50 wide. Glyph 65 ends at 40 + 10 = 50 and just fits, 66 ends at 51, and 67
    // starts at a negative x. Bearings do not count towards the limit, or 65 would be cleared too.
    Parse("50 10\n3\n65 40 0 1 10 1\n66 41 0 1 10 1\n67 -2 0 1 3 1\n");
    EXPECT_EQ(font->GetGlyphWidth(65), 10);
    for (int code : {66, 67}) {
        EXPECT_EQ(font->GetGlyphWidth(code), 0) << code;
        EXPECT_EQ(font->GetGlyphLeft(code), 0.0f) << code;
        EXPECT_EQ(font->GetGlyphRight(code), 0.0f) << code;
        EXPECT_EQ(font->GetGlyphX(code), 0) << code;
    }
}

TEST_F(FhTest, Windows1251LettersAreAlsoStoredAtTheirUtf16Codes)
{
    // Codes 192 to 255 map to UTF-16 by adding 848, so 192 becomes 1040 (0x410). Code 168 lies
    // outside that run and has its own target, 1025. The original codes stay usable, and the
    // highest code includes the copies.
    Parse("200 16\n3\n192 0 0 0 9 1\n255 10 0 0 7 1\n168 20 0 0 8 1\n");
    EXPECT_EQ(font->GetGlyphWidth(192 + 848), 9); // U+0410
    EXPECT_EQ(font->GetGlyphWidth(255 + 848), 7); // U+044F
    EXPECT_EQ(font->GetGlyphWidth(1025), 8);      // U+0401
    EXPECT_EQ(font->GetGlyphX(1025), 20);
    EXPECT_EQ(font->GetGlyphWidth(192), 9);
    EXPECT_EQ(sheet->GetHighestCode(), 1103);
}

// A code outside the 16-bit range would index past the tables: skipped with a log line.
TEST_F(FhTest, CodesOutsideSixteenBitsAreSkippedWithALogLine)
{
    testing::internal::CaptureStdout();
    // The valid glyph comes last, to show that a skipped line does not stop the reading or raise
    // the highest code.
    Parse("100 16\n3\n70000 0 0 0 5 0\n-4 0 0 0 5 0\n65 0 0 0 5 0\n");
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("glyph code 70000 outside 0..65535 skipped"), std::string::npos) << log;
    EXPECT_NE(log.find("glyph code -4 outside"), std::string::npos) << log;
    EXPECT_EQ(sheet->GetHighestCode(), 65);
    EXPECT_EQ(font->GetGlyphWidth(65), 5);
}

TEST_F(FhTest, OnlyTheGivenNumberOfGlyphLinesIsRead)
{
    // The blank line after the count does not use up one of the two entries, so 66 is still read
    // and 67 is left out.
    Parse("100 16\n2\n\n65 0 0 0 5 0\n66 10 0 0 5 0\n67 20 0 0 5 0\n");
    EXPECT_EQ(font->GetGlyphWidth(66), 5);
    EXPECT_EQ(font->GetGlyphWidth(67), 0);
    EXPECT_EQ(sheet->GetHighestCode(), 66);
}

TEST_F(FhTest, TextWithoutFirstRecordIsRefused)
{
    cFontFH empty;
    // A single number is not enough, because the first record needs both a width and a cell
    // height.
    for (const std::string& text : {std::string(""), std::string("no numbers"), std::string("7")})
        EXPECT_FALSE(empty.ParseCells(text.data(), static_cast<int>(text.size()))) << text;
    EXPECT_FALSE(empty.HasCells());
}

TEST_F(FhTest, BlocksFollowTheImageHeightAndTheStateTable)
{
    // Cell 16, largest y 16: a block is 32 pixels high.
    const std::string cells = "100 16\n2\n65 0 0 0 5 0\n66 0 16 0 5 0\n";
    struct Case {
        int imageHeight, blocks;
        int rows[4]; // for font states 0..3
    };
    // With two blocks, states 2 and 3 share the second. With three, state 0 still uses the normal
    // row while 2 and 3 get their own. Only with four does each state have its own row, and normal
    // text then moves from row 0 to row 1.
    const Case cases[] = {
        {32, 1, {0, 0, 0, 0}},  {64, 2, {0, 0, 1, 1}},  {96, 3, {0, 0, 1, 2}},
        {128, 4, {0, 1, 2, 3}}, {100, 3, {0, 0, 1, 2}}, // 3.1 blocks round to 3
        {8, 1, {0, 0, 0, 0}},                           // never below one
    };
    for (const Case& c : cases) {
        cFontFH s;
        ASSERT_TRUE(s.ParseCells(cells.data(), static_cast<int>(cells.size())));
        s.SetBlockCount(c.imageHeight);
        EXPECT_EQ(s.GetBlockHeight(), 32);
        EXPECT_EQ(s.GetBlockCount(), c.blocks) << c.imageHeight;
        for (int state = 0; state < 4; ++state)
            EXPECT_EQ(s.BlockForState(state), c.rows[state])
                << "height " << c.imageHeight << " state " << state;
        // A negative state is treated as the normal state, 1.
        EXPECT_EQ(s.BlockForState(-1), s.BlockForState(1));
    }
}

TEST_F(FhTest, SheetWidthCountsSpacesAndControlsAsTheSpaceWidthAndRounds)
{
    // A advances 0.5 + 5 + 0.25 = 5.75. The table gives code 32 a width of 0, yet a space counts
    // as 8; it gives the soft hyphen 9, yet that adds nothing.
    Parse("100 16\n3\n65 0 0 0.5 5 0.25\n32 10 0 0 0 0\n173 20 0 0 9 0\n");
    EXPECT_EQ(font->GetTextWidth(u"A", -1), 6.0f); // 5.75 rounded
    EXPECT_EQ(font->GetTextWidth(u"AA", -1), 12.0f);
    EXPECT_EQ(font->GetTextWidth(u"A A", -1), 20.0f);  // 11.5 + 8
    EXPECT_EQ(font->GetTextWidth(u"A\tA", -1), 20.0f); // control codes too
    EXPECT_EQ(font->GetTextWidth(u"A\u00ADA", -1), 12.0f);
    // The second argument limits how many characters are measured, here two of three; -1 measures
    // the whole text.
    EXPECT_EQ(font->GetTextWidth(u"AAA", 2), 12.0f);
    EXPECT_EQ(font->GetTextWidthUtf8("A A", -1), 20.0f);
    EXPECT_EQ(font->GetTextWidth(u"Z", -1), 0.0f); // past the table
}

TEST_F(FhTest, TheFixtureSheetReads)
{
    const std::string text = readFileBytes(BRASK_FIXTURES "/fonts/sheet.fh");
    ASSERT_FALSE(text.empty());
    // An image height of 96 over blocks of 32 gives the three blocks expected below.
    Parse(text, 96);
    EXPECT_EQ(sheet->GetCellHeight(), 16);
    EXPECT_EQ(sheet->GetBlockHeight(), 32);
    EXPECT_EQ(sheet->GetBlockCount(), 3);
    EXPECT_EQ(sheet->GetHighestCode(), 193 + 848);
    EXPECT_GT(font->GetGlyphWidth('0'), 0);
    EXPECT_EQ(font->GetGlyphLeft('0'), 0.0f); // written with its width only
    // 193 + 848 = 1041 = 0x0411, so both codes must lead to the same cell width.
    EXPECT_EQ(font->GetGlyphWidth(0x0411), font->GetGlyphWidth(193));
}

} // namespace
