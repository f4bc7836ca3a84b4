// The sprite table: keys by normalised name, reference rules, missing files, the renderer's
// hooks (reset, debug listing, deletion at the end).
#include "engine/files/cResManager.h"
#include "engine/graphics/grSpriteHooks.h"
#include "sprite_support.h"

namespace {

using namespace sprtest;

// Checks which sprite a name leads to and how long that sprite lives. The tests write small images
// into the working folder, load them with grLoadSprite, which adds no reference to a sprite
// already there, or with grLoadSpriteResource, which adds one per call, and then ask grFindSprite
// whether the entry survived. The last tests call the renderer's hooks: a device reset or a
// released page empties a sprite but keeps the object and its entry, while grDone deletes the
// objects themselves.
class SpriteTable : public SpriteTest {};

TEST_F(SpriteTable, TheSameFileUnderAnySpellingIsOneSpriteAndLoadingAddsNoReference)
{
    Png("data/hero.png", 16, 8);
    CBaseSprite* a = grLoadSprite("Data/Hero.PNG");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_refCount, 1);
    EXPECT_STREQ(a->GetName(), "data/hero.png") << "relative names are lower-cased";
    EXPECT_EQ(a->GetWidth(), 16);
    EXPECT_EQ(a->GetHeight(), 8);
    EXPECT_EQ(grLoadSprite("data\\hero.png"), a);
    // The differing last argument makes no second sprite: the name alone decides.
    EXPECT_EQ(grLoadSprite("DATA/HERO.png", nullptr, 3), a);
    EXPECT_EQ(a->m_refCount, 1) << "grLoadSprite never adds a reference";
    EXPECT_EQ(grFindSprite("data/HERO.png"), a);
    EXPECT_EQ(a->m_qualityKey, grNameHash("data\\hero.png"));
    EXPECT_EQ(grGetSpriteName(a), std::string("data/hero.png"));
    // One release is enough in spite of three loads, because the count never rose above 1.
    grReleaseSprite(a);
    EXPECT_EQ(grFindSprite("data/hero.png"), nullptr) << "deleted at count 0";
}

TEST_F(SpriteTable, ResourceLoadsAndRetainsCountAndReleasesDeleteAtZero)
{
    Png("data/tree.png", 8, 8);
    CBaseSprite* a = grLoadSpriteResource("data/tree.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_refCount, 1);
    EXPECT_EQ(grLoadSpriteResource("DATA\\Tree.png"), a);
    EXPECT_EQ(a->m_refCount, 2);
    // The count goes 1, 2 and now 3; two releases leave 1 and the third deletes the sprite.
    EXPECT_EQ(grRetainSprite(a), a);
    EXPECT_EQ(grRetainSprite(nullptr), nullptr);
    grReleaseSprite(a);
    grReleaseSprite(a);
    EXPECT_EQ(grFindSprite("data/tree.png"), a) << "one reference left";
    grReleaseSprite(a);
    // The pointer is dangling by now, so the check asks by name and does not touch the object.
    EXPECT_EQ(grFindSprite("data/tree.png"), nullptr);
    EXPECT_EQ(grLoadSpriteResource(""), nullptr);
    EXPECT_EQ(grLoadSpriteResource(nullptr), nullptr);
    EXPECT_EQ(grLoadSprite(""), nullptr);
}

TEST_F(SpriteTable, ResourcePropertiesGiveThePathAndTheAnimation)
{
    // Four frames stacked in 40 pixels of height, so each row is 10 high.
    Png("data/anim/bird.png", 10, 40);
    folder.Write("data/resources.xml",
                 "<properties><sprites_properties>"
                 "<sprite name=\"Bird\" path=\"data/anim/bird.png\" anim=\"1\" frames=\"4\" "
                 "time=\"400\" localized=\"1\"/>"
                 "</sprites_properties></properties>");
    // Must follow the writing of resources.xml and precede the first load by the name Bird, which
    // gets its path from there.
    cResManager::Instance()->Load();
    CBaseSprite* bird = grLoadSpriteResource("Bird");
    ASSERT_NE(bird, nullptr);
    EXPECT_EQ(bird->GetRowCount(), 4);
    EXPECT_EQ(bird->GetHeight(), 10);
    EXPECT_EQ(grGetSpritePeriod(bird), 400);
    EXPECT_EQ(bird->m_localized, 1);
    EXPECT_EQ(grFindSprite("data/anim/bird.png"), bird) << "kept under its path";
    EXPECT_EQ(grLoadSpriteResource("Bird"), bird);
    // The second load went from the resource name to the same path and so added a reference to the
    // same sprite.
    EXPECT_EQ(bird->m_refCount, 2);
}

TEST_F(SpriteTable, AMissingFileShowsItsBoxAndGivesNoSprite)
{
    EXPECT_EQ(grLoadSprite("data/none.png"), nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Sprite file was not found");
    EXPECT_EQ(boxes[0].text, "data/none.png");
    EXPECT_EQ(grFindSprite("data/none.png"), nullptr) << "nothing left in the table";
    // The bytes begin with the PNG signature, so the file is found and looks like an image, and
    // the failure comes from decoding.
    folder.Write("data/broken.png", "\x89PNG\r\n\x1a\n not really");
    EXPECT_EQ(grLoadSprite("data/broken.png"), nullptr) << "an image that does not decode";
    // Counts both failures: the missing file's box and one for the broken image.
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(SpriteTable, ExtensionFallbacksAndPvrNames)
{
    Png("data/logo.png", 8, 4);
    CBaseSprite* pvr = grLoadSprite("data/logo.pvr");
    ASSERT_NE(pvr, nullptr) << "a pvr name loads the png beside it";
    EXPECT_EQ(pvr->GetWidth(), 8);
    CBaseSprite* other = grLoadSprite("data/logo.jpg");
    ASSERT_NE(other, nullptr) << "missing jpg: png tried next";
    EXPECT_NE(other, pvr) << "another key";
    // A fallback that finds an image is no error, so no box may appear.
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SpriteTable, UnnamedSpritesAreNumberedAndAKeyKeepsItsFirstSprite)
{
    auto* a = new CBaseSprite();
    auto* b = new CBaseSprite();
    // A null name and an empty one are treated alike: they take the next free numbers, 0 and then
    // 1.
    grSpriteTableAdd(nullptr, a);
    grSpriteTableAdd("", b);
    EXPECT_EQ(grFindSprite("0"), a);
    EXPECT_EQ(grFindSprite("1"), b);
    auto* c = new CBaseSprite();
    grSpriteTableAdd("0", c);
    EXPECT_EQ(grFindSprite("0"), a) << "the existing entry stays";
    // The table refused c, so this call must neither delete it nor lower its count. The test still
    // owns it, which is why the next line may read it and the delete follows by hand.
    grReleaseSprite(c);
    EXPECT_EQ(c->m_refCount, 1) << "not in the table: left alone";
    delete c;
    // Only a is released here; b stays in the table for TearDown to delete.
    grReleaseSprite(a);
    EXPECT_EQ(grFindSprite("0"), nullptr);
}

TEST_F(SpriteTable, ANameTakenByAnotherSpriteLeavesNoOrphan)
{
    Png("data/one.png", 4, 4);
    CBaseSprite* first = grLoadSprite("data/one.png");
    ASSERT_NE(first, nullptr);
    // A second object for the same file (what a description file may ask for) stays out of the
    // table; when it comes out empty it is deleted rather than lost.
    folder.Remove("data/one.png");
    // The file is gone, so the new sprite cannot load. The call takes over the object and deletes
    // it on this path; no pointer to it is kept here.
    EXPECT_EQ(grCreateSprite(new CBaseSprite(), "data/one.png", nullptr, 0), nullptr);
    EXPECT_EQ(grFindSprite("data/one.png"), first);
}

TEST_F(SpriteTable, DeviceResetReleasesAndRestoresEverySprite)
{
    Png("data/a.png", 30, 20);
    Png("data/b.png", 64, 64);
    CBaseSprite* a = grLoadSprite("data/a.png");
    CBaseSprite* b = grLoadSprite("data/b.png");
    ASSERT_TRUE(a && b);
    // Set before the release, so that the restored sprite must bring back its rows as well as its
    // pixels.
    grSetSpriteAnimation(a, 100, 2);
    grReleaseResources();
    EXPECT_FALSE(a->IsLoaded());
    EXPECT_FALSE(b->IsLoaded());
    EXPECT_EQ(a->GetRowCount(), 0);
    grRestoreAll();
    EXPECT_TRUE(a->IsLoaded());
    EXPECT_TRUE(b->IsLoaded());
    EXPECT_EQ(a->GetRowCount(), 2) << "the animation is applied again";
    EXPECT_EQ(a->GetHeight(), 10);
    // Row 1 of a 20-pixel image cut in two starts at image row 10, hence Where(0, 10). The
    // position is read from the piece again, as it may have moved on the page.
    EXPECT_EQ(PagePixel(Piece(a, 1, 0).page, Piece(a, 1, 0).left, Piece(a, 1, 0).top), Where(0, 10))
        << "pixels are back";
}

TEST_F(SpriteTable, PagesOfTheCacheReleaseTheirSpritesAndDrawingReloadsThem)
{
    Png("data/a.png", 30, 20);
    Png("data/b.png", 64, 64);
    CBaseSprite* a = grLoadSprite("data/a.png");
    CBaseSprite* b = grLoadSprite("data/b.png");
    ASSERT_TRUE(a && b);
    // Releases the contents of sprites with a piece on this page; the objects stay, so a remains a
    // valid pointer.
    grReleaseSpritesOnPage(Piece(a, 0, 0).page);
    EXPECT_FALSE(a->IsLoaded());
    EXPECT_TRUE(b->IsLoaded()) << "a texture of its own, not on the page";
    ASSERT_TRUE(grBeginScene());
    // Drawing a released sprite inside a scene loads it again first.
    grDrawSpriteAt(sRenderState(2, 2, 1, GR_BLEND_ALPHA), 0, 0, a, 0xFFFFFFFFu, 0);
    EXPECT_TRUE(a->IsLoaded());
    grEndScene();
}

TEST_F(SpriteTable, DebugListingRestoresAndNamesEverySprite)
{
    Png("data/a.png", 30, 20);
    CBaseSprite* a = grLoadSprite("data/a.png");
    ASSERT_NE(a, nullptr);
    // Emptied beforehand, so that being loaded afterwards can only come from the listing.
    a->Release();
    grDBGOut();
    EXPECT_TRUE(a->IsLoaded());
}

TEST_F(SpriteTable, EndOfGraphicsDeletesEverySpriteWhateverItsCount)
{
    Png("data/a.png", 30, 20);
    CBaseSprite* a = grLoadSpriteResource("data/a.png");
    grRetainSprite(a);
    // The count is 2 here, from the load and the retain, and grDone deletes the sprite all the
    // same; a must not be used after this.
    grDone(false);
    EXPECT_EQ(grFindSprite("data/a.png"), nullptr);
    // The deleted sprites must also have given back their textures.
    EXPECT_EQ(gTextureLib.Count(), 0);
}

} // namespace
