// Sprite-sheet fonts loaded from the fixture sheet and drawn: shared sheets, state blocks, the
// pressed offset, advances, and a sheet whose image is missing.
#include "engine/fonts/cFontFH.h"
#include "engine/graphics/grSprite.h"
#include "fontDrawKit.h"

namespace {

class SheetDrawTest : public FontDrawTest {
protected:
    void SetUp() override
    {
        FontDrawTest::SetUp();
        work.Write("fonts/sheet.png", readFileBytes(BRASK_FIXTURES "/fonts/sheet.png"));
        work.Write("fonts/sheet.fh", readFileBytes(BRASK_FIXTURES "/fonts/sheet.fh"));
    }
    // The most opaque colour drawn (as it lands on black).
    uint32_t Brightest() const
    {
        uint32_t best = kBlack;
        for (uint32_t p : px)
            if ((p & 0xFF) + (p >> 8 & 0xFF) + (p >> 16 & 0xFF) >
                (best & 0xFF) + (best >> 8 & 0xFF) + (best >> 16 & 0xFF))
                best = p;
        return best;
    }
};

TEST_F(SheetDrawTest, SheetFontsShareTheirSheet)
{
    CGraphFont* font = fontLoad("fonts/Sheet.png");
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(font->IsGlyphFont());
    EXPECT_EQ(fontGetHeight(font), 16);
    EXPECT_EQ(fontLoad("fonts\\sheet.png"), font);
    EXPECT_EQ(font->GetRefCount(), 2);
    CBaseSprite* sheet = grFindSprite("fonts/sheet.png");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(static_cast<cWrappedFontFH*>(font)->GetSheet(), sheet);
    EXPECT_EQ(sheet->m_refCount, 1);

    // Another key: another font over the same sheet, which gets a reference more.
    CGraphFont* digits = fontLoad("fonts/sheet.png", nullptr, "Digits");
    ASSERT_NE(digits, nullptr);
    EXPECT_NE(digits, font);
    EXPECT_EQ(static_cast<cWrappedFontFH*>(digits)->GetSheet(), sheet);
    EXPECT_EQ(sheet->m_refCount, 2);
    EXPECT_EQ(fontGetManager()->Count(), 2);

    fontRelease(font);
    fontRelease(font);
    EXPECT_EQ(fontFind("fonts/sheet.png"), nullptr);
    EXPECT_EQ(grFindSprite("fonts/sheet.png"), sheet);
    fontRelease(digits);
    EXPECT_EQ(grFindSprite("fonts/sheet.png"), nullptr);
    EXPECT_EQ(fontGetManager()->Count(), 0);
    EXPECT_TRUE(boxes.empty());
}

// A sheet without its image is destroyed by the sprite table; no font stays registered
// around it.
TEST_F(SheetDrawTest, ASheetWithoutImageGivesNoFont)
{
    work.Write("fonts/lost.fh", "64 16\n1\n65 0 0 0 8 1\n");
    EXPECT_EQ(fontLoad("fonts/lost.png"), nullptr);
    EXPECT_EQ(fontGetManager()->Count(), 0);
    EXPECT_EQ(fontFind("fonts/lost.png"), nullptr);
    EXPECT_EQ(grFindSprite("fonts/lost.png"), nullptr);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes[0].caption, "Sprite file was not found");
    // Asking again fails the same way.
    EXPECT_EQ(fontLoad("fonts/lost.png"), nullptr);
    EXPECT_EQ(fontGetManager()->Count(), 0);
}

TEST_F(SheetDrawTest, StatesPickTheirBlockAndPressedIsOnePixelLower)
{
    CGraphFont* font = fontLoad("fonts/sheet.png");
    ASSERT_NE(font, nullptr);
    struct Result {
        uint32_t colour;
        int top;
    } r[4];
    for (int state = 0; state < 4; ++state) {
        Again();
        fontDrawTextPlain(font, 10.0f, 10.0f, u"2", state, -1, -1);
        Read();
        r[state] = {Brightest(), Ink()[1]};
    }
    const auto channels = [](uint32_t c) {
        return std::array<int, 3>{int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF)};
    };
    // Three blocks: states 0 and 1 white, 2 yellow, 3 grey.
    EXPECT_EQ(r[0].colour, r[1].colour);
    const auto white = channels(r[1].colour), yellow = channels(r[2].colour),
               grey = channels(r[3].colour);
    EXPECT_TRUE(white[0] == white[1] && white[1] == white[2] && white[0] > 0xB0)
        << std::hex << r[1].colour;
    EXPECT_TRUE(yellow[0] > yellow[1] && yellow[1] > yellow[2]) << std::hex << r[2].colour;
    EXPECT_TRUE(grey[0] == grey[1] && grey[1] == grey[2] && grey[0] <= 0xA0)
        << std::hex << r[3].colour;
    EXPECT_EQ(r[3].top, r[1].top + 1);
    EXPECT_EQ(r[0].top, r[1].top);
    EXPECT_EQ(r[2].top, r[1].top);
    fontRelease(font);
    grBeginScene();
}

TEST_F(SheetDrawTest, AdvancesFollowTheCellTable)
{
    CGraphFont* font = fontLoad("fonts/sheet.png");
    ASSERT_NE(font, nullptr);
    fontDrawText(fontTextState(), font, 10.0f, 10.0f, 1.0f, 1.0f, u"2", kWhite, 1, -1, -1);
    Read();
    const auto one = Ink();
    Again();
    // Soft hyphen: nothing; a space (width 0): the space width, cell height / 2 = 8.
    fontDrawText(fontTextState(), font, 10.0f, 10.0f, 1.0f, 1.0f, u"2\u00AD 2", kWhite, 1, -1, -1);
    Read();
    const auto two = Ink();
    const int advance =
        int(font->GetGlyphLeft('2') + font->GetGlyphWidth('2') + font->GetGlyphRight('2'));
    EXPECT_EQ(two[2] - one[2], advance + 8);
    EXPECT_EQ(two[0], one[0]);
    EXPECT_EQ(fontTextWidth(font, u"2\u00AD 2"), 2 * advance + 8);
    // Centred: the text starts half its width further left.
    Again();
    fontDrawText(fontTextState(), font, 40.0f, 10.0f, 1.0f, 1.0f, u"22", kWhite, 1, 0, -1);
    Read();
    EXPECT_EQ(Ink()[0], one[0] + 30 - advance);
    fontRelease(font);
    grBeginScene();
}

} // namespace
