// The texture cache (sizes, budget, clean-up, lazy loads) and texture dumps as TGA files.
#include "engine/graphics/CBitmapTexture.h"
#include "engine/graphics/CCachedTexture.h"
#include "engine/graphics/grSpriteHooks.h"
#include "engine/graphics/gTextureLib.h"
#include "engine/graphics/texCache.h"
#include "grTestSupport.h"
#include "platform/os/osMessageBox.h"
#include "support/tempWorkFolder.h"

#include <cstring>

namespace {

// Tests a list of cached textures kept within a byte budget, the loading of images on first use,
// and the writing of textures to TGA files. The list runs from oldest to newest: new textures join
// at the tail, Touch moves one there, and a clean-up starts at the head. Regular textures are
// unloaded directly, while for atlas pages a sprite hook is called, which here only records the
// page in gPagesReleased. Budget, hold and hooks are global, so they have to be put back after
// use.
std::vector<CBaseTexture*> gPagesReleased;
void RecordPage(CBaseTexture* page)
{
    gPagesReleased.push_back(page);
}

class TexCacheTest : public RecorderGraphicsTest {
protected:
    void SetUp() override
    {
        RecorderGraphicsTest::SetUp();
        ASSERT_EQ(Init(1024, 768, 0), GR_INIT_OK);
        gPagesReleased.clear();
        sGrSpriteHooks hooks{};
        hooks.releaseOnPage = RecordPage;
        grSetSpriteHooks(hooks);
    }
    void TearDown() override
    {
        // These globals outlive the test. A budget left behind would make later tests free
        // textures, and the message box hook may hold references to locals of a test that has
        // ended.
        gTexCacheBudget = 0;
        grSetSpriteHooks(sGrSpriteHooks{});
        osSetMessageBoxHook(nullptr);
        RecorderGraphicsTest::TearDown();
    }
    const sTextureFormat* Slot(int slot) { return grGetFormatSlot(slot); }
    // Fills a 32-bit texture's pixels, rows top first.
    void Fill(CBaseTexture* t, const std::vector<uint32_t>& pixels)
    {
        int pitch = 0;
        auto* bits = static_cast<uint8_t*>(texLock(t, &pitch));
        ASSERT_NE(bits, nullptr);
        // Copied row by row, because the pitch in bytes may be larger than width * 4. The vector
        // must hold width * height pixels.
        for (int y = 0; y < t->GetHeight(); ++y)
            std::memcpy(bits + y * pitch, &pixels[size_t(y) * t->GetWidth()],
                        size_t(t->GetWidth()) * 4);
        texUnlock(t);
    }
};

TEST_F(TexCacheTest, SizesCountFourOrThreeBytesByAlphaBits)
{
    // The checks below use the growth from this value, so they do not depend on what the device
    // set-up has counted already.
    const int before = texCacheUsedBytes();
    CSoftwareAtlasTexture* alpha = texCreateAtlasPage(512, 512, Slot(GR_FORMAT_FULL_ALPHA));
    EXPECT_EQ(texCacheUsedBytes() - before, 1048576);
    CSoftwareAtlasTexture* opaque = texCreateAtlasPage(512, 512, Slot(GR_FORMAT_OPAQUE));
    // 512 * 512 * 4 = 1048576 and 512 * 512 * 3 = 786432.
    EXPECT_EQ(texCacheUsedBytes() - before, 1048576 + 786432) << "X8R8G8B8 counts 3 bytes a pixel";
    CRegularTexture* regular = texCreateRegular("r.png", 64, 64, Slot(GR_FORMAT_FULL_ALPHA), 0);
    EXPECT_EQ(regular->GetSizeInBytes(), 0) << "not loaded";
    regular->MarkLoaded();
    EXPECT_EQ(regular->GetSizeInBytes(), 64 * 64 * 4);
    EXPECT_EQ(texCacheList().Tail(), regular) << "newest last";
    EXPECT_EQ(opaque->NextItem(), regular);
    EXPECT_EQ(alpha->NextItem(), opaque);
    alpha->Touch();
    EXPECT_EQ(texCacheList().Tail(), alpha) << "Touch makes it the newest";
    EXPECT_FALSE(texCreateBitmap(4, 4)->IsSurface());
    EXPECT_EQ(texCacheList().Tail(), alpha) << "bitmap textures are not cached";
}

TEST_F(TexCacheTest, WithoutBudgetNothingIsEverFreed)
{
    // The last argument creates the texture as already loaded, so an unload would show as m_loaded
    // going to 0.
    CRegularTexture* regular = texCreateRegular("r.png", 512, 512, Slot(GR_FORMAT_FULL_ALPHA), 1);
    texCreateAtlasPage(512, 512, Slot(GR_FORMAT_FULL_ALPHA));
    EXPECT_FALSE(texCacheBudgetActive());
    texCacheCheckBudget();
    EXPECT_EQ(regular->m_loaded, 1);
    EXPECT_TRUE(gPagesReleased.empty());
    gTexCacheBudget = 1;
    // The hold suspends the budget even though one is set. It goes back to 0 below because this
    // fixture's TearDown resets the budget but not the hold.
    gTexCacheHold = 1;
    EXPECT_FALSE(texCacheBudgetActive()) << "held";
    gTexCacheHold = 0;
    EXPECT_TRUE(texCacheBudgetActive());
}

TEST_F(TexCacheTest, CleanupUnloadsTexturesAndReleasesSpritesOnPagesNewestQueuedFirst)
{
    CSoftwareAtlasTexture* older = texCreateAtlasPage(256, 256, Slot(GR_FORMAT_FULL_ALPHA));
    CRegularTexture* regular = texCreateRegular("r.png", 256, 256, Slot(GR_FORMAT_FULL_ALPHA), 1);
    CSoftwareAtlasTexture* newer = texCreateAtlasPage(256, 256, Slot(GR_FORMAT_FULL_ALPHA));
    CSoftwareAtlasTexture* untouched = texCreateAtlasPage(256, 256, Slot(GR_FORMAT_FULL_ALPHA));
    // The back buffer made no cached textures; these are the whole list.
    ASSERT_EQ(texCacheList().Head(), older);
    // Each texture counts 256 * 256 * 4 = 262144 bytes, so the request is met by the three oldest
    // and the walk ends before the fourth.
    TexturesCleanup(3 * 256 * 256 * 4);
    EXPECT_EQ(regular->m_loaded, 0) << "unloaded; its device texture stays";
    EXPECT_NE(regular->GetDeviceTexture(), nullptr);
    // The walk meets older before newer, but the pages are released in the reverse order. The
    // regular texture is not among them, since it has no sprites to release.
    EXPECT_EQ(gPagesReleased, (std::vector<CBaseTexture*>{newer, older}));
    (void)untouched;
}

TEST_F(TexCacheTest, BudgetCheckFreesTheOldestBeyondTheBudget)
{
    CRegularTexture* old = texCreateRegular("old.png", 512, 512, Slot(GR_FORMAT_FULL_ALPHA), 1);
    CRegularTexture* recent =
        texCreateRegular("new.png", 1024, 1024, Slot(GR_FORMAT_FULL_ALPHA), 1);
    // In use are 4194304 + 1048576 = 5242880 bytes, and the budget is 5242879. The check therefore
    // wants 1 + 2097152 = 2097153 bytes back. The oldest gives 1048576, which leaves 1048577 to
    // find, so the newer one goes too.
    gTexCacheBudget = 4 * 1024 * 1024 + 512 * 512 * 4 - 1; // one byte too small
    texCacheCheckBudget();
    // Used + 2 MB - budget bytes to free: the oldest, then the next while bytes remain.
    EXPECT_EQ(old->m_loaded, 0);
    EXPECT_EQ(recent->m_loaded, 0);
    EXPECT_EQ(texCacheUsedBytes(), 0);
}

TEST_F(TexCacheTest, RegularTextureLoadsItsImageOnFirstTouch)
{
    TempWorkFolder folder;
    // A 2 x 2 32-bit TGA, bottom row first: blue, green, red, alpha bytes.
    std::string tga("\0\0\2\0\0\0\0\0\0\0\0\0\2\0\2\0\x20\x08", 18);
    const uint8_t pixels[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    tga.append(reinterpret_cast<const char*>(pixels), 16);
    folder.Write("gfx/tile.tga", tga);
    CRegularTexture* t = texCreateRegular("gfx/tile.tga", 2, 2, Slot(GR_FORMAT_FULL_ALPHA), 0);
    ASSERT_NE(t, nullptr);
    // Nothing has been read up to here: the texture was created with the loaded flag 0, and this
    // call brings in the file.
    t->Touch();
    EXPECT_EQ(t->m_loaded, 1);
    EXPECT_EQ(texCacheList().Tail(), t);
    int pitch = 0;
    auto* bits = static_cast<const uint32_t*>(texLock(t, &pitch));
    ASSERT_NE(bits, nullptr);
    // The file's second row starts with the bytes 9, 10, 11, 12; read as a little-endian 32-bit
    // value they give 0x0C0B0A09, with alpha on top.
    EXPECT_EQ(bits[0], 0x0C0B0A09u) << "top row: the file's second row";
    // The pitch is in bytes and bits points to 4-byte pixels, so one row down is pitch / 4
    // elements.
    EXPECT_EQ(bits[pitch / 4], 0x04030201u);
    texUnlock(t);

    // A texture grown past its image's size takes the image into its top left corner.
    CRegularTexture* grown = texCreateRegular("gfx/tile2.tga", 4, 4, Slot(GR_FORMAT_FULL_ALPHA), 0);
    // The file may be written after the texture is created, as only Touch reads it.
    folder.Write("gfx/tile2.tga", tga);
    ASSERT_NE(grown, nullptr);
    grown->Touch();
    bits = static_cast<const uint32_t*>(texLock(grown, &pitch));
    ASSERT_NE(bits, nullptr);
    EXPECT_EQ(bits[0], 0x0C0B0A09u);
    EXPECT_EQ(bits[1], 0x100F0E0Du);
    EXPECT_EQ(bits[pitch / 4 + 1], 0x08070605u);
    EXPECT_EQ(bits[2], 0u) << "beyond the image: untouched";
    texUnlock(grown);
}

TEST_F(TexCacheTest, MissingImageShowsItsNameAndCountsAsLoaded)
{
    TempWorkFolder folder;
    std::string text, caption;
    // Takes the place of the real message box, keeps what it would have shown and answers OK, so
    // the test does not wait for a user.
    osSetMessageBoxHook([&](const std::string& t, const std::string& c, unsigned) {
        text = t;
        caption = c;
        return OS_IDOK;
    });
    CRegularTexture* t = texCreateRegular("gfx/none.png", 4, 4, Slot(GR_FORMAT_FULL_ALPHA), 0);
    t->Touch();
    EXPECT_EQ(text, "gfx/none.png");
    EXPECT_EQ(caption, "file not found");
    // The flag is set although no image was read, so m_loaded = 1 does not prove that the pixels
    // came from a file.
    EXPECT_EQ(t->m_loaded, 1);
}

// 2 x 2 A8R8G8B8: the dump is the TGA header and the pixels blue, green, red, alpha, bottom row
// first.
TEST_F(TexCacheTest, DumpWritesTheExactTgaBytes)
{
    TempWorkFolder folder;
    // Created as loaded, because there is no d.png in the folder and Fill supplies the pixels.
    CRegularTexture* t = texCreateRegular("d.png", 2, 2, Slot(GR_FORMAT_FULL_ALPHA), 1);
    Fill(t, {0x11223344u, 0x55667788u, 0x99AABBCCu, 0xDDEEFF00u});
    ASSERT_EQ(texDumpToTga(t, "007.tga"), 0);
    // The second pixel row comes first: 0x99AABBCC is written as CC BB AA 99, lowest byte first,
    // and the top row follows.
    const std::string expected =
        std::string("\0\0\2\0\0\0\0\0\0\0\0\0\2\0\2\0\x20\x08", 18) +
        std::string("\xCC\xBB\xAA\x99\x00\xFF\xEE\xDD\x44\x33\x22\x11\x88\x77\x66\x55", 16);
    EXPECT_EQ(folder.Read("007.tga"), expected);

    CRegularTexture* opaque = texCreateRegular("o.png", 2, 2, Slot(GR_FORMAT_OPAQUE), 1);
    Fill(opaque, {0xFF010203u, 0xFF040506u, 0xFF070809u, 0xFF0A0B0Cu});
    ASSERT_EQ(texDumpToTga(opaque, "008.tga"), 0);
    // An opaque texture is written with three bytes a pixel, without the 0xFF on top: 0xFF070809
    // becomes 09 08 07. The pixel text has no zero byte, so it needs no length.
    EXPECT_EQ(folder.Read("008.tga"), std::string("\0\0\2\0\0\0\0\0\0\0\0\0\2\0\2\0\x18\x08", 18) +
                                          "\x09\x08\x07\x0C\x0B\x0A\x03\x02\x01\x06\x05\x04");
}

TEST_F(TexCacheTest, DumpOfATextureWithoutFormatWritesNothing)
{
    TempWorkFolder folder;
    CSurfaceTexture* surface = texCreateSurface(4, 4);
    // The dump has to fail before it creates the file, or an empty one would be left in the
    // folder.
    EXPECT_NE(texDumpToTga(surface, "000.tga"), 0);
    EXPECT_FALSE(folder.Exists("000.tga"));
}

TEST_F(TexCacheTest, DebugListingDumpsEveryTextureByItsIndex)
{
    TempWorkFolder folder;
    // Taken before the texture is created, the count equals the index it will get: 2 with two
    // surfaces ahead of it, so the file is 002.tga.
    const int index = gTextureLib.Count(); // after the back buffer's two surfaces
    CRegularTexture* t = texCreateRegular("d.png", 2, 2, Slot(GR_FORMAT_FULL_ALPHA), 1);
    Fill(t, {1, 2, 3, 4});
    grDBGOut();
    char name[16];
    std::snprintf(name, sizeof name, "%03d.tga", index);
    EXPECT_TRUE(folder.Exists(name));
    EXPECT_FALSE(folder.Exists("000.tga")) << "surfaces have no format and are not dumped";
}

} // namespace
