// Glyph-font descriptions: attributes, pages, the glyph table, bad symbols and the two boxes.
#include "engine/fonts/cFontNG.h"
#include "fontTestKit.h"

namespace {

using FxmlTest = FontTest;

// Feeds font descriptions to cFontNG and checks what comes out. Most tests hand text in memory
// straight to ParseDescription; they write no page images, and parsing succeeds without them. The
// two Load tests go through files in the temporary folder instead, and their failures arrive as
// message boxes that the fixture collects in boxes. Glyph lookups are tried inside the table and
// past its ends, because text may hold codes the font does not have.
TEST_F(FxmlTest, DescriptionFillsAttributesPagesAndGlyphs)
{
    // The helper's arguments run code, x, y, left, width, right, height, tex, yOffset. The second
    // symbol has code 200, equal to biggest, so it also shows that the last slot of the table is
    // usable.
    const std::string text = fxmlText(
        "name=\"demo\" number=\"2\" biggest=\"200\" lineSpacing=\"18\" spacing=\"2\" states=\"1\"",
        fxmlPage("demo_0.png", 256, 128) + fxmlPage("demo_1.png", 64, 32),
        fxmlSymbol(65, 10, 20, 1, 9, 2, 16, 0, 3) + fxmlSymbol(200, 4, 5, -1, 7, 0, 12, 1, -2));
    cFontNG font("Data/Fonts/Demo.fxml");
    ASSERT_TRUE(font.ParseDescription(text.data(), static_cast<int>(text.size())));

    EXPECT_STREQ(font.GetName(), "demo");
    // Slashes turn into backslashes while the case of the letters stays.
    EXPECT_STREQ(font.GetPath(), "Data\\Fonts\\Demo.fxml");
    EXPECT_EQ(font.GetNumber(), 2);
    EXPECT_EQ(font.GetBiggest(), 200);
    EXPECT_EQ(font.GetHeight(), 18);
    EXPECT_EQ(font.GetSpacing(), 2);
    EXPECT_TRUE(font.HasStates());
    ASSERT_EQ(font.GetPageCount(), 2);
    EXPECT_STREQ(font.GetPage(1).name.c_str(), "demo_1.png");
    EXPECT_EQ(font.GetPage(0).width, 256);
    EXPECT_EQ(font.GetPage(0).height, 128);
    // A page's path is the folder of the font plus the page name; the state images put their
    // suffix before the extension.
    EXPECT_STREQ(font.GetPage(0).path.c_str(), "Data\\Fonts\\demo_0.png");
    EXPECT_STREQ(font.GetPage(0).pressedPath.c_str(), "Data\\Fonts\\demo_0_pressed.png");
    EXPECT_STREQ(font.GetPage(1).selectedPath.c_str(), "Data\\Fonts\\demo_1_selected.png");
    EXPECT_STREQ(font.GetPage(1).disabledPath.c_str(), "Data\\Fonts\\demo_1_disabled.png");

    const sFontGlyph* a = font.Glyph(65);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->x, 10);
    EXPECT_EQ(a->y, 20);
    EXPECT_EQ(a->left, 1);
    EXPECT_EQ(a->width, 9);
    EXPECT_EQ(a->right, 2);
    EXPECT_EQ(a->height, 16);
    EXPECT_EQ(a->yOffset, 3);
    EXPECT_EQ(a->page, 0);
    EXPECT_EQ(font.Glyph(200)->page, 1);
    EXPECT_EQ(font.Glyph(200)->yOffset, -2);
    EXPECT_EQ(font.GetGlyphLeft(200), -1.0f);
    // Codes the file does not list are all 0; codes past biggest are outside the table.
    EXPECT_EQ(font.GetGlyphWidth(66), 0);
    EXPECT_EQ(font.Glyph(201), nullptr);
    EXPECT_EQ(font.GetGlyphWidth(201), 0);
    EXPECT_EQ(font.GetGlyphLeft(-5), 0.0f);
}

TEST_F(FxmlTest, StatesAttributeReadsAsABooleanByItsFirstLetter)
{
    // Capital and small letters are both tried for t and y. An empty value counts as false, like
    // 0, n and f.
    const std::pair<const char*, bool> cases[] = {{"1", true},   {"true", true}, {"Yes", true},
                                                  {"T", true},   {"y", true},    {"0", false},
                                                  {"no", false}, {"", false},    {"false", false}};
    for (const auto& [value, expected] : cases) {
        const std::string text =
            fxmlText(std::string("biggest=\"10\" states=\"") + value + "\"", "", "");
        cFontNG font("f.fxml");
        ASSERT_TRUE(font.ParseDescription(text.data(), static_cast<int>(text.size())));
        EXPECT_EQ(font.HasStates(), expected) << "states=\"" << value << "\"";
    }
}

TEST_F(FxmlTest, AbsentAttributesReadAsZero)
{
    // A font element with no attributes and no pages is still a valid description, so parsing must
    // return true here.
    const std::string text = fxmlText("", "", "");
    cFontNG font("f.fxml");
    ASSERT_TRUE(font.ParseDescription(text.data(), static_cast<int>(text.size())));
    EXPECT_EQ(font.GetHeight(), 0);
    EXPECT_EQ(font.GetSpacing(), 0);
    EXPECT_EQ(font.GetBiggest(), 0);
    EXPECT_EQ(font.GetPageCount(), 0);
    EXPECT_FALSE(font.HasStates());
}

// A symbol whose code lies past biggest would write outside the table: it is skipped with a
// log line and the rest of the font stays. A symbol on a page the font does not have keeps its
// metrics (it measures and advances) and draws nothing.
TEST_F(FxmlTest, SymbolsOutsideTheTableAreSkippedAndSymbolsWithoutAPageDrawNothing)
{
    // Only page 0 exists, so tex 1 lies just past the pages and tex -1 just before them. The good
    // symbol 65 comes last to show that parsing goes on after the rejected ones.
    const std::string text =
        fxmlText("biggest=\"100\" lineSpacing=\"10\"", fxmlPage("p.png"),
                 fxmlSymbol(101, 0, 0, 0, 5, 0) + fxmlSymbol(70000, 0, 0, 0, 5, 0) +
                     fxmlSymbol(-3, 0, 0, 0, 5, 0) + fxmlSymbol(66, 0, 0, 0, 5, 0, 10, 1) +
                     fxmlSymbol(67, 0, 0, 0, 7, 0, 10, -1) + fxmlSymbol(65, 1, 2, 0, 6, 1));
    cFontNG font("f.fxml");
    // The log goes to standard output, so the capture surrounds just the parsing.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(font.ParseDescription(text.data(), static_cast<int>(text.size())));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("symbol code 101 outside 0..100"), std::string::npos) << log;
    EXPECT_NE(log.find("symbol code 70000"), std::string::npos) << log;
    EXPECT_NE(log.find("symbol code -3"), std::string::npos) << log;
    EXPECT_EQ(font.GetGlyphWidth(66), 5);
    EXPECT_EQ(font.GetGlyphWidth(67), 7);
    EXPECT_EQ(font.GetGlyphWidth(65), 6);
    EXPECT_EQ(font.PageSprite(font.Glyph(66)->page, FONT_STATE_NORMAL), nullptr);
    EXPECT_EQ(font.PageSprite(font.Glyph(67)->page, FONT_STATE_NORMAL), nullptr);
    // B gives 5, C gives 7 and A gives 6 + 1 = 7, 19 in all: the two letters without a page still
    // advance. No spacing attribute is set, so nothing is taken off.
    EXPECT_FLOAT_EQ(font.GetTextWidth(u"BCA", -1), 5 + 7 + 7);
}

TEST_F(FxmlTest, BiggestIsHeldToSixteenBitCodes)
{
    // Adding one to 2147483647 would overflow an int, so a table with a slot for each code from 0
    // to biggest needs the limit lowered first. Code 65535, the largest that fits in sixteen bits,
    // must still get its slot.
    const std::string huge =
        fxmlText("biggest=\"2147483647\"", fxmlPage("p.png"), fxmlSymbol(65535, 0, 0, 0, 3, 0));
    cFontNG font("f.fxml");
    ASSERT_TRUE(font.ParseDescription(huge.data(), static_cast<int>(huge.size())));
    EXPECT_EQ(font.GetBiggest(), 65535);
    EXPECT_EQ(font.GetGlyphWidth(65535), 3);

    // A negative biggest does not fail the parse, but it leaves no slot even for code 0.
    const std::string negative =
        fxmlText("biggest=\"-7\"", fxmlPage("p.png"), fxmlSymbol(0, 0, 0, 0, 3, 0));
    cFontNG none("f.fxml");
    ASSERT_TRUE(none.ParseDescription(negative.data(), static_cast<int>(negative.size())));
    EXPECT_EQ(none.Glyph(0), nullptr);
}

TEST_F(FxmlTest, PagesAreEveryChildElementOfTexturesInOrder)
{
    // The element names do not matter, so a and b count as pages too; the comment and the loose
    // text between them do not.
    const std::string text = fxmlText(
        "biggest=\"1\"",
        "<a name=\"one.png\"/><!-- note --><b name=\"two.png\"/>text<page name=\"three\"/>", "");
    cFontNG font("fonts\\f.fxml");
    ASSERT_TRUE(font.ParseDescription(text.data(), static_cast<int>(text.size())));
    ASSERT_EQ(font.GetPageCount(), 3);
    EXPECT_STREQ(font.GetPage(2).path.c_str(), "fonts\\three");
    // With no extension to replace, the suffix and .png are simply appended, while the normal path
    // above keeps the bare name.
    EXPECT_STREQ(font.GetPage(2).pressedPath.c_str(), "fonts\\three_pressed.png");
}

TEST_F(FxmlTest, ADocumentWithoutFontElementIsRefused)
{
    // Three ways to have no font element: another root, broken markup and an empty text of size 0.
    for (const std::string& text :
         {std::string("<fonts/>"), std::string("not xml at all <"), std::string("")}) {
        cFontNG font("f.fxml");
        EXPECT_FALSE(font.ParseDescription(text.data(), static_cast<int>(text.size()))) << text;
    }
}

TEST_F(FxmlTest, LoadReadsTheFxmlBesideTheGivenName)
{
    work.Write("data/fonts/small.fxml",
               fxmlText("name=\"small\" biggest=\"70\" lineSpacing=\"12\"", fxmlPage("small_0.png"),
                        fxmlSymbol(65, 0, 0, 0, 4, 1)));
    work.Write("data/fonts/small_0.png", pagePng(64, 64, {{0, 0, 4, 10, 0xFFFFFFFFu}}));
    // Made with new because Release deletes the font with its last reference; the tests that keep
    // a font on the stack never call Release. The name asks for Small.png, yet small.fxml is read:
    // the extension is swapped and the case ignored.
    cFontNG* font = new cFontNG("data/fonts/Small.png");
    EXPECT_TRUE(font->Load());
    EXPECT_TRUE(font->IsLoaded());
    EXPECT_EQ(font->GetHeight(), 12);
    EXPECT_EQ(font->GetGlyphWidth(65), 4);
    EXPECT_TRUE(boxes.empty());
    font->Release();
}

TEST_F(FxmlTest, MissingAndMalformedFilesShowTheirBoxes)
{
    cFontNG* missing = new cFontNG("data/fonts/none.fxml");
    EXPECT_FALSE(missing->Load());
    EXPECT_FALSE(missing->IsLoaded());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "CANNOT FIND FONT: data/fonts/none.fxml");
    EXPECT_EQ(boxes[0].caption, "Error");
    missing->Release();

    work.Write("data/fonts/bad.fxml", "<?xml version=\"1.0\"?><glyphs/>");
    // The name given ends in .png, but the box names the .fxml that was read. Boxes pile up over
    // the test, so this one is the second.
    cFontNG* bad = new cFontNG("data/fonts/bad.png");
    EXPECT_FALSE(bad->Load());
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "FONT LOADING ERROR: data/fonts/bad.fxml");
    EXPECT_EQ(boxes[1].caption, "Error");
    bad->Release();
}

TEST_F(FxmlTest, SettersStoreIntoTheTableAndIgnoreCodesOutsideIt)
{
    // No symbols are listed, yet code 65 can be set: the table is sized by biggest, not by the
    // symbols present.
    const std::string text = fxmlText("biggest=\"90\"", fxmlPage("p.png"), "");
    cFontNG font("f.fxml");
    ASSERT_TRUE(font.ParseDescription(text.data(), static_cast<int>(text.size())));
    // Bearings lose their fraction toward zero: 2.9 becomes 2 and -1.7 becomes -1, where rounding
    // down would give -2. The width keeps its low sixteen bits, so 0x12345 is stored as 0x2345.
    font.SetGlyphLeft(65, 2.9f);
    font.SetGlyphRight(65, -1.7f);
    font.SetGlyphWidth(65, 0x12345);
    font.SetGlyphX(65, 40);
    font.SetGlyphY(65, 50);
    EXPECT_EQ(font.GetGlyphLeft(65), 2.0f);
    EXPECT_EQ(font.GetGlyphRight(65), -1.0f);
    EXPECT_EQ(font.GetGlyphWidth(65), 0x2345);
    EXPECT_EQ(font.GetGlyphX(65), 40);
    EXPECT_EQ(font.GetGlyphY(65), 50);
    // 91 is one past biggest and -1 one before the table, so neither write may land anywhere.
    font.SetGlyphWidth(91, 5);
    font.SetGlyphLeft(-1, 5.0f);
    EXPECT_EQ(font.GetGlyphWidth(91), 0);
}

} // namespace
