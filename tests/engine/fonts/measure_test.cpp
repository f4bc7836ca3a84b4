// Measuring text with glyph fonts: bearings and spacing, the soft hyphen, control codes, the
// space rule, missing codes, lengths and UTF-8.
#include "engine/fonts/cFontNG.h"
#include "fontTestKit.h"

#include <memory>

namespace {

// Measures strings with a tiny font whose glyph boxes can be added up by hand. Make parses a
// description into font, replacing the one before, and must run before Width, which uses that
// pointer. A counted letter adds left + width + right - spacing. The soft hyphen and the line feed
// have boxes too, so counting them by mistake would change the result.
class MeasureTest : public FontTest {
protected:
    // "A" 1+8+2, "B" 0+6+1, space width 0 right 4 (or width 5 with spaceWidth), soft hyphen
    // with a box of its own, glyph 10 (line feed) with a box too.
    void Make(int spacing, int spaceWidth = 0, int biggest = 255)
    {
        const std::string text =
            fxmlText("biggest=\"" + std::to_string(biggest) + "\" lineSpacing=\"16\" spacing=\"" +
                         std::to_string(spacing) + "\"",
                     fxmlPage("p.png"),
                     fxmlSymbol(65, 0, 0, 1, 8, 2) + fxmlSymbol(66, 10, 0, 0, 6, 1) +
                         fxmlSymbol(32, 20, 0, 0, spaceWidth, 4) + fxmlSymbol(173, 30, 0, 0, 5, 0) +
                         fxmlSymbol(10, 40, 0, 0, 7, 0));
        font = std::make_unique<cFontNG>("f.fxml");
        ASSERT_TRUE(font->ParseDescription(text.data(), static_cast<int>(text.size())));
    }
    float Width(const std::u16string& s, int n = -1) { return font->GetTextWidth(s.c_str(), n); }

    std::unique_ptr<cFontNG> font;
};

TEST_F(MeasureTest, EveryLetterAddsLeftWidthRightLessSpacing)
{
    Make(0);
    EXPECT_EQ(Width(u"A"), 11.0f);
    EXPECT_EQ(Width(u"AB"), 18.0f);
    // With spacing 2, A is 11 - 2 = 9 and B is 7 - 2 = 5; the last letter loses its spacing as
    // well.
    Make(2);
    EXPECT_EQ(Width(u"A"), 9.0f);
    EXPECT_EQ(Width(u"AB"), 14.0f);
    EXPECT_EQ(Width(u"ABBA"), 9.0f + 5.0f + 5.0f + 9.0f);
}

TEST_F(MeasureTest, SoftHyphenAndControlCodesCountNothing)
{
    Make(0);
    EXPECT_EQ(Width(u"A\u00ADB"), Width(u"AB"));
    EXPECT_EQ(Width(u"A\nB\t"), Width(u"AB"));
}

TEST_F(MeasureTest, SpaceCountsOnlyWhenItsGlyphHasAWidth)
{
    // The space has a right bearing of 4, but with width 0 even that is not counted.
    Make(0, 0);
    EXPECT_EQ(Width(u"A B"), Width(u"AB"));
    Make(1, 5);
    // Once the width is 5 the space counts like a letter: 5 + 4 - 1 = 8.
    EXPECT_EQ(Width(u"A B"), Width(u"AB") + 5.0f + 4.0f - 1.0f);
}

TEST_F(MeasureTest, CodesPastBiggestMeasureNothing)
{
    Make(0, 0, 255);
    EXPECT_EQ(Width(u"\u012C"), 0.0f); // code 300
    EXPECT_EQ(Width(u"A\u012CB"), Width(u"AB"));
}

TEST_F(MeasureTest, LengthLimitsTheCharactersMeasured)
{
    Make(0);
    EXPECT_EQ(Width(u"ABAB", 1), 11.0f);
    EXPECT_EQ(Width(u"ABAB", 2), 18.0f);
    EXPECT_EQ(Width(u"ABAB", 0), 0.0f);
    // A length past the end stops at the terminator, and -1 measures the whole text.
    EXPECT_EQ(Width(u"AB", 10), 18.0f);
    EXPECT_EQ(Width(u"ABAB", -1), 36.0f);
    EXPECT_EQ(font->GetTextWidth(nullptr, -1), 0.0f);
}

TEST_F(MeasureTest, Utf8TextIsConvertedFirst)
{
    Make(0);
    EXPECT_EQ(font->GetTextWidthUtf8("AB", -1), 18.0f);
    // The literal is split because a hex escape takes in every hex digit that follows, so B would
    // otherwise become part of \xAD.
    EXPECT_EQ(font->GetTextWidthUtf8("A\xC2\xAD"
                                     "B",
                                     -1),
              18.0f); // U+00AD soft hyphen
    EXPECT_EQ(font->GetTextWidthUtf8("AB", 1), 11.0f);
    EXPECT_EQ(font->GetTextWidthUtf8(nullptr, -1), 0.0f);
}

TEST_F(MeasureTest, FontFunctionsTruncateAndAcceptNull)
{
    const std::string text =
        fxmlText("biggest=\"70\" lineSpacing=\"16\"", fxmlPage("p.png"),
                 fxmlSymbol(65, 0, 0, 0, 3, 0) + fxmlSymbol(32, 0, 0, 0, 6, 0));
    cFontNG font("f.fxml");
    ASSERT_TRUE(font.ParseDescription(text.data(), static_cast<int>(text.size())));
    // These functions return whole pixels and give 0 for a null font, so callers need no check of
    // their own.
    EXPECT_EQ(fontTextWidth(&font, u"AAA"), 9);
    EXPECT_EQ(fontTextWidth(&font, u"AAA", 2), 6);
    EXPECT_EQ(fontGetSpaceWidth(&font), 6);
    EXPECT_EQ(fontGetHeight(&font), 16);
    EXPECT_EQ(fontTextWidth(nullptr, u"AAA"), 0);
    EXPECT_EQ(fontGetSpaceWidth(nullptr), 0);
    EXPECT_EQ(fontGetHeight(nullptr), 0);
}

} // namespace
