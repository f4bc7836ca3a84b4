// The built-in debug font: its description needs no data files; it is one shared instance that
// releases never delete.
#include "engine/app/appDebugText.h"
#include "engine/fonts/CBuiltInFont.h"
#include "engine/graphics/builtInFontPage.h"
#include "fontTestKit.h"

namespace {

using BuiltInFontTest = FontTest;

// The font is compared field by field with the compiled-in glyph table, and the folder is checked
// at both ends to show that no file took part.
TEST_F(BuiltInFontTest, DescriptionComesFromTheProgram)
{
    ASSERT_TRUE(std::filesystem::is_empty(work.Path()));
    auto* font = static_cast<CBuiltInFont*>(appGetBuiltInFont());
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(appGetBuiltInFont(), font);
    EXPECT_TRUE(font->IsLoaded());
    EXPECT_TRUE(font->IsGlyphFont());
    EXPECT_STREQ(font->GetName(), "braskengine");
    EXPECT_EQ(font->GetHeight(), 20);
    EXPECT_EQ(font->GetNumber(), 95);
    EXPECT_EQ(font->GetBiggest(), 126);
    EXPECT_EQ(font->GetSpacing(), 1);
    EXPECT_FALSE(font->HasStates());
    ASSERT_EQ(font->GetPageCount(), 1);
    EXPECT_STREQ(font->GetPage(0).name.c_str(), "braskengine0.xpm");
    EXPECT_EQ(font->GetPage(0).width, 512);
    EXPECT_EQ(font->GetPage(0).height, 64);
    for (int code = 32; code <= 126; ++code) {
        const sFontGlyph* g = font->Glyph(code);
        ASSERT_NE(g, nullptr);
        // The table starts at the space, so the index is code - 32: 'A' (65) is entry 33, and 126
        // is entry 94, the last of the 95 glyphs.
        const sBuiltInGlyph& expected = kBuiltInGlyphs[code - 32];
        EXPECT_EQ(g->x, expected.x) << code;
        EXPECT_EQ(g->y, expected.y) << code;
        EXPECT_EQ(g->width, expected.width) << code;
        EXPECT_EQ(g->height, 25) << code;
        EXPECT_EQ(g->left, 0);
        EXPECT_EQ(g->right, 0);
        EXPECT_EQ(g->page, 0);
        EXPECT_EQ(g->yOffset, 0);
    }
    // 31 and 127 are the codes just outside the range; they measure 0 instead of indexing beyond
    // the table.
    EXPECT_EQ(font->GetGlyphWidth(31), 0);
    EXPECT_EQ(font->GetGlyphWidth(127), 0);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(std::filesystem::is_empty(work.Path()));
}

TEST_F(BuiltInFontTest, MeasuresWithSpacingOne)
{
    CGraphFont* font = appGetBuiltInFont();
    // Bearings are 0, so a glyph's advance is its width minus the spacing of 1. The eight
    // characters here therefore lose 8 pixels in total, the last one included.
    int expected = 0;
    for (char c : std::string("FPS=60.0"))
        expected += kBuiltInGlyphs[c - 32].width - 1;
    EXPECT_EQ(fontTextWidth(font, u"FPS=60.0"), expected);
    // The space width is the plain glyph width, with no spacing taken off.
    EXPECT_EQ(fontGetSpaceWidth(font), kBuiltInGlyphs[0].width);
}

TEST_F(BuiltInFontTest, ReleasesNeverDeleteIt)
{
    CGraphFont* font = appGetBuiltInFont();
    // More releases than gets: a reference count that could delete the font would run out here,
    // and the next lines would use freed memory.
    for (int i = 0; i < 3; ++i)
        fontRelease(font);
    EXPECT_EQ(appGetBuiltInFont(), font);
    EXPECT_EQ(fontGetHeight(font), 20);
    EXPECT_EQ(fontFind("braskengine"), nullptr) << "not a registered font";
}

TEST_F(BuiltInFontTest, GoesFirstWithTheSingletonsAndComesBackOnNextUse)
{
    // Both singletons must exist beforehand, or finding them gone afterwards would prove nothing.
    // InstanceIfExists looks without creating one.
    fontGetManager();
    appGetBuiltInFont();
    EXPECT_NE(CBuiltInFont::InstanceIfExists(), nullptr);
    appDestroySingletons();
    EXPECT_EQ(CBuiltInFont::InstanceIfExists(), nullptr);
    EXPECT_EQ(cFontManager::InstanceIfExists(), nullptr);
    // The height is checked rather than the address, since a new instance may be allocated where
    // the old one was.
    CGraphFont* again = appGetBuiltInFont();
    EXPECT_EQ(fontGetHeight(again), 20);
}

} // namespace
