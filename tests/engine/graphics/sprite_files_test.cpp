// Sprite description files: one section per sprite, quality override or font; holders' references.
#include "engine/config/iniApi.h"
#include "engine/fonts/cFontFH.h"
#include "engine/graphics/gTextureLib.h"
#include "sprite_support.h"

#include <fstream>
#include <iterator>

namespace {

using namespace sprtest;

class SpriteFiles : public SpriteTest {
protected:
    // The fixture sheet font (image and cell table) as fonts/sheet.png.
    void WriteSheet()
    {
        for (const char* ext : {".png", ".fh"}) {
            std::ifstream in(std::string(BRASK_FIXTURES "/fonts/sheet") + ext, std::ios::binary);
            folder.Write(std::string("fonts/sheet") + ext,
                         std::string(std::istreambuf_iterator<char>(in), {}));
        }
    }
    void TearDown() override
    {
        iniFreeAll();
        SpriteTest::TearDown();
    }
};

TEST_F(SpriteFiles, SectionsMakeSpritesWithTheirAnimation)
{
    Png("data/strip.png", 16, 64);
    Png("data/b.png", 8, 8);
    folder.Write("data/sprites.ini", "\xEF\xBB\xBF"
                                     "[data/strip.png]\r\nname=data/strip.png\r\nlength=4\r\n"
                                     "time=400\r\n"
                                     "[Other]\r\nname=data/b.png\r\nlength=0\r\ntime=100\r\n"
                                     "[TextFont]\r\nname=data/fonts/none.fxml\r\nfont=1\r\n");
    grLoadSprites("data/sprites.ini");
    CBaseSprite* strip = grFindSprite("data/strip.png");
    CBaseSprite* b = grFindSprite("data/b.png");
    ASSERT_TRUE(strip && b);
    EXPECT_EQ(strip->GetRowCount(), 4);
    EXPECT_EQ(strip->GetHeight(), 16);
    EXPECT_EQ(grGetSpritePeriod(strip), 400);
    EXPECT_EQ(b->GetRowCount(), 1) << "no animation without both length and time";
    EXPECT_EQ(grGetSpritePeriod(b), 0);
    EXPECT_EQ(grFindSprite("TextFont"), nullptr) << "fonts are not sprites of the table";

    grLoadSprites("data/sprites.ini"); // loaded again: the same sprites, no copies
    EXPECT_EQ(grFindSprite("data/strip.png"), strip);
    EXPECT_EQ(strip->m_refCount, 1);

    grUnloadSprites("data/sprites.ini");
    EXPECT_EQ(grFindSprite("data/strip.png"), nullptr);
    EXPECT_EQ(grFindSprite("data/b.png"), nullptr) << "made under a name other than its section";
    grUnloadSprites("data/sprites.ini"); // nothing left to release
}

TEST_F(SpriteFiles, AQualitySectionChangesTheNextLoadOfThatFile)
{
    Png("data/q1.png", 8, 8);
    Png("data/q2.png", 8, 8);
    folder.Write("data/quality.ini", "[Data/Q1.png]\r\nfont=2\r\nquality=3\r\n");
    CBaseSprite* before = grLoadSprite("data/q1.png", nullptr, 1);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->m_quality, 1);
    grLoadSprites("data/quality.ini");
    EXPECT_EQ(grFindSprite("Data/Q1.png"), before) << "no sprite made";
    EXPECT_EQ(before->m_quality, 1) << "a loaded sprite keeps its quality";
    before->Release();
    before->Restore();
    EXPECT_EQ(before->m_quality, 3) << "the list decides at the next load";
    CBaseSprite* other = grLoadSprite("data/q2.png", nullptr, 1);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->m_quality, 1);
    grUnloadSprites("data/quality.ini");
    EXPECT_EQ(grFindSprite("data/q1.png"), before) << "a quality section made no sprite to drop";
    EXPECT_EQ(before->m_refCount, 1);
}

TEST_F(SpriteFiles, AHolderKeepsItsSpritesOnceUntilItDropsThem)
{
    Png("data/held.png", 8, 8);
    folder.Write("data/held.ini", "[data/held.png]\r\nname=data/held.png\r\n");
    CBaseSprite* sprite = grLoadSpriteResource("data/held.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(grHoldSprite(sprite, "map"));
    EXPECT_FALSE(grHoldSprite(sprite, "map")) << "once per holder";
    EXPECT_FALSE(grHoldSprite(nullptr, "map"));
    EXPECT_EQ(sprite->m_refCount, 2);
    grLoadSprites("data/held.ini"); // found loaded: the file takes no reference
    grUnloadSprites("data/held.ini");
    grUnloadSprites("map"); // a file key, not the holder's
    grReleaseSprite(sprite);
    EXPECT_EQ(grFindSprite("data/held.png"), sprite) << "the holder's reference keeps it";
    grDropSpriteHolds("map");
    EXPECT_EQ(grFindSprite("data/held.png"), nullptr);
    grDropSpriteHolds("map"); // nothing left to give back
}

TEST_F(SpriteFiles, AMissingFileOrImageLoadsNothing)
{
    grLoadSprites("data/none.ini");
    folder.Write("data/bad.ini", "[data/gone.png]\r\nname=data/gone.png\r\n");
    grLoadSprites("data/bad.ini");
    EXPECT_EQ(grFindSprite("data/gone.png"), nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Sprite file was not found");
    grUnloadSprites("data/bad.ini");
}

// A font section named like its image: unloading the file drops the file's font reference and
// leaves the sheet to the font, which others may still hold.
TEST_F(SpriteFiles, UnloadingAFontSectionLeavesTheSheetToTheFont)
{
    WriteSheet();
    folder.Write("fonts/sprites.ini", "[fonts/sheet.png]\r\nname=fonts/sheet.png\r\nfont=1\r\n");
    grLoadSprites("fonts/sprites.ini");
    CGraphFont* font = fontLoad("unused.png", nullptr, "fonts/sheet.png");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetRefCount(), 2);
    CBaseSprite* sheet = static_cast<cWrappedFontFH*>(font)->GetSheet();
    ASSERT_EQ(grFindSprite("fonts/sheet.png"), sheet);

    grUnloadSprites("fonts/sprites.ini");
    EXPECT_EQ(font->GetRefCount(), 1);
    EXPECT_EQ(grFindSprite("fonts/sheet.png"), sheet) << "the sheet stays with the font";
    EXPECT_EQ(fontGetHeight(font), 16);
    fontRelease(font);
    EXPECT_EQ(grFindSprite("fonts/sheet.png"), nullptr);
    EXPECT_EQ(fontGetManager()->Count(), 0);
}

// Unloading a file releases the references its loading took and no other: a sprite section that
// found the sheet of a font already loaded (listed after the font's section, or named like the
// sheet with an image of its own missing) took none, and the font goes on measuring its text.
TEST_F(SpriteFiles, UnloadingLeavesASheetFontItsSheetInEveryOrder)
{
    WriteSheet();
    const struct {
        const char* label;
        const char* ini;
    } cases[] = {
        {"sprite section named like a font's sheet",
         "[fonts/sheet.png]\r\nname=fonts/sheet.png\r\n"},
        {"sprite section whose own image is missing",
         "[fonts/sheet.png]\r\nname=fonts/missing.png\r\n"},
        {"font section before a sprite section of its image",
         "[Title]\r\nname=fonts/sheet.png\r\nfont=1\r\n"
         "[fonts/sheet.png]\r\nname=fonts/sheet.png\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        folder.Write("fonts/sprites.ini", c.ini);
        CGraphFont* font = fontLoad("fonts/sheet.png", nullptr, "Title");
        ASSERT_NE(font, nullptr);
        CBaseSprite* sheet = static_cast<cWrappedFontFH*>(font)->GetSheet();
        const int fontRefs = font->GetRefCount();
        grLoadSprites("fonts/sprites.ini");
        grUnloadSprites("fonts/sprites.ini");
        ASSERT_EQ(grFindSprite("fonts/sheet.png"), sheet) << "the sheet stays with the font";
        EXPECT_EQ(sheet->m_refCount, 1);
        EXPECT_EQ(font->GetRefCount(), fontRefs);
        EXPECT_EQ(fontGetHeight(font), 16);
        EXPECT_GT(fontTextWidth(font, u"0"), 0);
        fontRelease(font);
        EXPECT_EQ(grFindSprite("fonts/sheet.png"), nullptr);
        EXPECT_EQ(fontGetManager()->Count(), 0);
        iniFreeAll(); // the next case's file is read afresh
        boxes.clear();
    }
}

// A plain sprite holding the sheet's name keeps its place in the table; the font then owns a
// sheet of its own, which goes with the font's last reference.
TEST_F(SpriteFiles, AFontOverANameHeldByAPlainSpriteOwnsItsSheet)
{
    WriteSheet();
    const size_t texturesBefore = gTextureLib.Entries().size();
    CBaseSprite* plain = grLoadSprite("fonts/sheet.png");
    ASSERT_NE(plain, nullptr);
    CGraphFont* font = fontLoad("fonts/sheet.png", nullptr, "Title");
    ASSERT_NE(font, nullptr);
    cFontFH* sheet = static_cast<cWrappedFontFH*>(font)->GetSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_NE(static_cast<CBaseSprite*>(sheet), plain);
    EXPECT_EQ(grFindSprite("fonts/sheet.png"), plain);
    EXPECT_EQ(fontGetHeight(font), 16);
    EXPECT_GT(font->GetGlyphWidth('0'), 0);

    fontRelease(font);
    EXPECT_EQ(grFindSprite("fonts/sheet.png"), plain) << "the plain sprite is not touched";
    EXPECT_EQ(plain->m_refCount, 1);
    grReleaseSprite(plain);
    EXPECT_EQ(gTextureLib.Entries().size(), texturesBefore) << "no page held by a lost sheet";
}

} // namespace
