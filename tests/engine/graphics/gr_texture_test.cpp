// Textures on the recorder: the registry, creation rules, release at the last reference, atlas
// placement of sprite pieces, pixel locks and corner colours.
#include "engine/graphics/CBaseSprite.h"
#include "engine/graphics/CBitmapTexture.h"
#include "engine/graphics/CCachedTexture.h"
#include "engine/graphics/CRenderBatch.h"
#include "engine/graphics/grDraw.h"
#include "engine/graphics/gTextureLib.h"
#include "engine/graphics/texCache.h"
#include "grTestSupport.h"

#include <cstring>

namespace {

// Runs the texture functions on a device started by Init(1024, 768, 0), with device calls recorded
// in log. Textures are made by name or without one, looked up through texFind and gTextureLib, and
// released when their reference count drops to zero. The sprite tests take a page from Page(), put
// pieces on it with PlaceFrame, and then compare three things that must agree: the sprite's frame
// table, the page's slot map and the page's reference count. The name hash and corner colour tests
// work on plain values and need no fixture.
class TextureTest : public RecorderGraphicsTest {
protected:
    void SetUp() override
    {
        RecorderGraphicsTest::SetUp();
        // A fatal failure here makes the framework skip the test body, so no test runs on a device
        // that did not start.
        ASSERT_EQ(Init(1024, 768, 0), GR_INIT_OK);
    }
    const sTextureFormat* Alpha() { return grGetFormatSlot(GR_FORMAT_FULL_ALPHA); }
    // A page with an empty occupancy map.
    CSoftwareAtlasTexture* Page()
    {
        CSoftwareAtlasTexture* page = texCreateAtlasPage(512, 512, Alpha());
        // A page straight from texCreateAtlasPage has no map and takes any piece. Init makes
        // PlaceFrame look for free cells: 512 x 512 pixels give 64 x 64 = 4096 cells of 8 x 8.
        if (page)
            page->m_slotMap.Init(512, 512);
        return page;
    }
};

TEST(TextureNames, NormalisedAndHashed)
{
    char path[] = "Data/Gfx\\TREE.Png\xC3\x84";
    // Works in place, so the text must sit in a writable array. Only ASCII letters and slashes may
    // change.
    strNormalizePath(path);
    EXPECT_STREQ(path, "data\\gfx\\tree.png\xC3\x84") << "bytes from 128 up stay";
    EXPECT_EQ(grNameHash("Data/Hero.PNG"), grNameHash("data\\hero.png"));
    EXPECT_NE(grNameHash("data\\hero.png"), grNameHash("data\\hero.jpg"));
    EXPECT_EQ(grNameHash(""), 0u);
    EXPECT_EQ(grNameHash(nullptr), 0u);
    for (int n : {2, 4, 1024, 32768})
        EXPECT_TRUE(texIsPowerOfTwo(n)) << n;
    // 1 is 2 to the power 0 and is still refused; the smallest size accepted is 2.
    for (int n : {-4, 0, 1, 3, 6, 1023})
        EXPECT_FALSE(texIsPowerOfTwo(n)) << n;
}

TEST_F(TextureTest, RegularTextureByNameIsMadeOnce)
{
    CRegularTexture* a = texCreateRegular("Gfx/Tree.png", 64, 32, Alpha(), 1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetRefCount(), 0) << "the creator takes no reference";
    EXPECT_EQ(a->m_loaded, 1);
    // The texture keeps the spelling it was created with, while lookup ignores case and slash
    // direction.
    EXPECT_STREQ(a->GetName(), "Gfx/Tree.png");
    // The size in a repeat call has no effect: asking for 128 x 128 yields the existing 64 x 32
    // texture, so a caller must read the size from the result.
    EXPECT_EQ(texCreateRegular("gfx\\tree.PNG", 128, 128, Alpha(), 0), a)
        << "registered: returned unchanged";
    EXPECT_EQ(a->GetWidth(), 64);
    EXPECT_EQ(texFind("GFX/TREE.PNG"), a);
    EXPECT_EQ(texCreateRegular("odd.png", 3, 4, Alpha(), 0), nullptr) << "not a power of two";
    EXPECT_EQ(texFind("odd.png"), nullptr) << "nothing registered";
}

TEST_F(TextureTest, UnnamedTexturesAreNumberedInOrder)
{
    const int before = gTextureLib.Count(); // the back buffer's two surfaces come first
    CBitmapTexture* a = texCreateBitmap(4, 4);
    CSurfaceTexture* b = texCreateSurface(4, 4);
    CSoftwareAtlasTexture* c = texCreateAtlasPage(8, 8, Alpha());
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(gTextureLib.Count(), before + 3);
    // Relies on the three new textures being the last entries in the registry's own order, oldest
    // first.
    auto last = gTextureLib.Entries().end();
    // The declarators are initialised from left to right and each steps the iterator back before
    // reading, so keyC is the newest.
    const std::string keyC = (--last)->first, keyB = (--last)->first, keyA = (--last)->first;
    const int first = std::stoi(keyA);
    EXPECT_EQ(keyB, std::to_string(first + 1));
    EXPECT_EQ(keyC, std::to_string(first + 2));
    EXPECT_EQ(texFind(keyA.c_str()), a);
    EXPECT_EQ(texFind(keyB.c_str()), b);
    EXPECT_EQ(texFind(keyC.c_str()), c);
    EXPECT_TRUE(b->IsSurface());
    EXPECT_FALSE(a->IsSurface());
    EXPECT_TRUE(c->IsAtlasPage());
}

TEST_F(TextureTest, LastReferenceReleasesTheDeviceTextureAndUnregisters)
{
    CRegularTexture* t = texCreateRegular("a.png", 8, 8, Alpha(), 1);
    ASSERT_NE(t, nullptr);
    // The count starts at 0, so two adds and one drop leave one reference and the texture stays
    // registered.
    texAddRef(t);
    texAddRef(t);
    texDropRef(t);
    EXPECT_EQ(texFind("a.png"), t);
    // Forgets the calls made so far, so that the release counted below can only come from the
    // final drop.
    log.Clear();
    texDropRef(t);
    EXPECT_EQ(texFind("a.png"), nullptr);
    EXPECT_EQ(log.Find("Texture.Release").size(), 1u);
}

TEST_F(TextureTest, AttachingADeviceTextureRegistersOrDestroys)
{
    auto* good = new CSoftwareAtlasTexture();
    // The attach call receives nothing but the object, so size and format have to be filled in
    // first.
    good->m_width = good->m_height = 16;
    good->m_format = Alpha();
    EXPECT_EQ(texAttachDeviceTexture(good), good);
    EXPECT_NE(good->GetDeviceTexture(), nullptr);
    EXPECT_TRUE(gTextureLib.Contains(good));
    auto* bad = new CSoftwareAtlasTexture();
    bad->m_width = 3;
    bad->m_height = 16;
    bad->m_format = Alpha();
    // Counted after construction, when the new object is already on the cache list; that is why a
    // failed attach shows as one fewer.
    const int cached = texCacheList().Count();
    // A failed attach deletes the object, so bad must not be used or deleted after this call.
    EXPECT_EQ(texAttachDeviceTexture(bad), nullptr);
    EXPECT_EQ(texCacheList().Count(), cached - 1) << "destroyed, off the cache list";
}

TEST_F(TextureTest, PiecesGoSideBySideWithTheirBorders)
{
    CSoftwareAtlasTexture* page = Page();
    ASSERT_NE(page, nullptr);
    CBaseSprite sprite;
    // Both pieces are 30 x 20 and belong to the same row. The second starts at source x 30, which
    // becomes its offsetX.
    ASSERT_EQ(PlaceFrame(page, 0, -1, &sprite, Alpha(), sTexRect{0, 0, 30, 20}, 1, 1, 1), 1);
    ASSERT_EQ(PlaceFrame(page, 0, -1, &sprite, Alpha(), sTexRect{30, 0, 60, 20}, 1, 1, 1), 1);
    ASSERT_EQ(sprite.m_frames.rowCount, 1);
    ASSERT_EQ(sprite.m_frames.rows[0].count, 2) << "index -1 appends";
    const sSpriteFrame& a = sprite.m_frames.rows[0].pieces[0];
    const sSpriteFrame& b = sprite.m_frames.rows[0].pieces[1];
    // The stored rectangle leaves the border out. The block starts at (0, 0), the picture at (1,
    // 1), and it ends at 1 + 30 = 31 and 1 + 20 = 21.
    EXPECT_EQ(a.left, 1);
    EXPECT_EQ(a.top, 1);
    EXPECT_EQ(a.right, 31);
    EXPECT_EQ(a.bottom, 21);
    EXPECT_EQ(a.borderX, 1);
    EXPECT_EQ(b.left, 33) << "32 x 22 bordered: four cell columns, the next piece at 32";
    EXPECT_EQ(b.offsetX, 30);
    // Each placed piece holds one reference to the page.
    EXPECT_EQ(page->GetRefCount(), 2);
    // A block of 32 x 22 takes 32 / 8 = 4 columns and 22 / 8 rounded up = 3 rows, so 12 cells a
    // piece.
    EXPECT_EQ(page->m_slotMap.FreeCells(), 4096 - 2 * 4 * 3);
}

TEST_F(TextureTest, PageWithoutRoomRefusesAndAPageWithoutMapTakesAnything)
{
    CSoftwareAtlasTexture* page = Page();
    ASSERT_NE(page, nullptr);
    // With every cell taken, even a small piece without a border is refused, and a refusal must
    // leave the sprite's table as it was.
    page->m_slotMap.Mark(sTexRect{0, 0, 512, 512});
    CBaseSprite sprite;
    EXPECT_EQ(PlaceFrame(page, 0, 0, &sprite, Alpha(), sTexRect{0, 0, 8, 8}, 0, 0, 1), 0);
    EXPECT_EQ(sprite.m_frames.rowCount, 0);
    // Page() is bypassed here, so this page gets no slot map. 510 pixels and a border of 1 on both
    // sides fill the 512 exactly.
    CSoftwareAtlasTexture* whole = texCreateAtlasPage(512, 512, Alpha());
    ASSERT_EQ(PlaceFrame(whole, 2, 0, &sprite, Alpha(), sTexRect{0, 0, 510, 510}, 1, 1, 1), 1);
    EXPECT_EQ(sprite.m_frames.rowCount, 3) << "the table grows to hold the row";
    EXPECT_EQ(sprite.m_frames.rows[2].pieces[0].right, 511);
    // Nothing was placed on this page, so its count is still 0; adding and dropping one reference
    // releases it.
    texAddRef(page);
    texDropRef(page);
}

// Two sprites on one page: the page lives until the pieces of both have been released.
TEST_F(TextureTest, SharedPageGoesWithItsLastPiece)
{
    CSoftwareAtlasTexture* page = Page();
    ASSERT_NE(page, nullptr);
    auto* first = new CBaseSprite();
    auto* second = new CBaseSprite();
    ASSERT_EQ(PlaceFrame(page, 0, 0, first, Alpha(), sTexRect{0, 0, 16, 16}, 1, 1, 1), 1);
    ASSERT_EQ(PlaceFrame(page, 0, 0, second, Alpha(), sTexRect{0, 0, 16, 16}, 1, 1, 1), 1);
    first->m_loaded = second->m_loaded = true;
    // With its borders each piece is 18 pixels wide and high, which needs 3 x 3 = 9 cells.
    EXPECT_EQ(page->m_slotMap.FreeCells(), 4096 - 2 * 9);
    // One sprite gives up its piece through its destructor and the other through Release; both
    // ways must free the cells and drop the reference.
    delete first;
    ASSERT_TRUE(gTextureLib.Contains(page));
    EXPECT_EQ(page->GetRefCount(), 1);
    EXPECT_EQ(page->m_slotMap.FreeCells(), 4096 - 9) << "the released piece's cells are free again";
    // The page is destroyed in this call, so afterwards its pointer is only looked up, not
    // dereferenced.
    second->Release();
    EXPECT_FALSE(gTextureLib.Contains(page)) << "gone with the last piece";
    EXPECT_EQ(second->m_frames.rowCount, 0);
    EXPECT_FALSE(second->IsLoaded());
    delete second;
}

TEST_F(TextureTest, LockGivesTheFirstPixelAndThePitch)
{
    CRegularTexture* t = texCreateRegular("lock.png", 16, 8, Alpha(), 1);
    ASSERT_NE(t, nullptr);
    int pitch = 0;
    auto* bits = static_cast<uint32_t*>(texLock(t, &pitch));
    ASSERT_NE(bits, nullptr);
    // The pitch is in bytes: 16 pixels of 4 bytes.
    EXPECT_EQ(pitch, 64);
    bits[0] = 0x11223344u;
    texUnlock(t);
    bits = static_cast<uint32_t*>(texLock(t, &pitch));
    EXPECT_EQ(bits[0], 0x11223344u);
    texUnlock(t);
    CSurfaceTexture* surface = texCreateSurface(4, 4);
    // pitch still holds 64 from the lock above, so the 0 below shows that a failed lock resets it.
    EXPECT_EQ(texLock(surface, &pitch), nullptr) << "no surface stored";
    EXPECT_EQ(pitch, 0);
}

TEST_F(TextureTest, TexturedMeshNeedsAOnePieceFrame)
{
    CSoftwareAtlasTexture* page = Page();
    ASSERT_NE(page, nullptr);
    CBaseSprite sprite;
    ASSERT_EQ(PlaceFrame(page, 0, -1, &sprite, Alpha(), sTexRect{0, 0, 16, 16}, 0, 0, 1), 1);
    sprite.m_loaded = true;
    ASSERT_TRUE(grBeginScene());
    const float positions[] = {0, 0, 16, 0, 0, 16};
    const uint32_t colours[] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    const float uvs[] = {0, 0, 1, 0, 0, 1};
    const uint16_t indices[] = {0, 1, 2};
    grDrawTexturedMesh(sRenderState(2, 2, 1, 0x65), &sprite, 3, positions, colours, uvs, 1,
                       indices);
    EXPECT_EQ(gRenderBatch.BatchedVertices(), 3);
    // Empties the batch, so that a count of 0 after the second mesh means that it added nothing.
    grFlushBatch();
    // A frame spread over two pages draws nothing.
    ASSERT_EQ(PlaceFrame(Page(), 0, -1, &sprite, Alpha(), sTexRect{16, 0, 32, 16}, 0, 0, 1), 1);
    grDrawTexturedMesh(sRenderState(2, 2, 1, 0x65), &sprite, 3, positions, colours, uvs, 1,
                       indices);
    EXPECT_EQ(gRenderBatch.BatchedVertices(), 0);
    grEndScene();
}

TEST(CornerColours, ExactAtTheCornersInterpolatedBetween)
{
    // Corners run clockwise from the top left. The first four arguments of the call are the left,
    // top, right and bottom of the wanted area; the four after out are the quad's x, y, width and
    // height.
    const uint32_t corners[4] = {0xFF000000u, 0xFFFF0000u, 0xFFFFFFFFu, 0x00000000u};
    uint32_t out[4];
    grLerpCornerColors(0, 0, 100, 50, out, 0, 0, 100, 50, corners);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out[i], corners[i]) << i;
    // The middle of the top edge: half of top-left and top-right.
    grLerpCornerColors(50, 0, 100, 50, out, 0, 0, 100, 50, corners);
    EXPECT_EQ(out[0], 0xFF7F0000u) << "255 / 2 rounds down";
    EXPECT_EQ(out[2], corners[2]);
    // The centre: a quarter of each.
    grLerpCornerColors(50, 25, 50, 25, out, 0, 0, 100, 50, corners);
    // Alpha is 255 in three corners, 3 x 255 / 4 = 191 (BF). Red is 255 in two, giving 127 (7F),
    // and green and blue in one, giving 63 (3F).
    EXPECT_EQ(out[0], 0xBF7F3F3Fu);
}

TEST(CornerColours, RoundedWeightsNeverWrapAByte)
{
    // Here both axes round to 257/256 in total: white must stay white, not wrap to 0.
    const float x = 1030.94409f, size = 2.96164703f, p = 1031.58618f;
    const uint32_t white[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    uint32_t out[4];
    // The point lies at about 0.2168 of each side. In 256ths the two weights are about 55.5 and
    // 200.5, which round up to 56 + 201 = 257. Over both axes white becomes 255 x 257 x 257 /
    // 65536, about 256.99, and without a limit its low byte would be 0.
    grLerpCornerColors(p, p, p, p, out, x, x, size, size, white);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out[i], 0xFFFFFFFFu) << i;
    // Points beyond the quad extrapolate and are held at 0 and 255.
    const uint32_t leftWhite[4] = {0xFFFFFFFFu, 0u, 0u, 0xFFFFFFFFu};
    grLerpCornerColors(-50, 0, 150, 100, out, 0, 0, 100, 100, leftWhite);
    EXPECT_EQ(out[0], 0xFFFFFFFFu); // 1.5 x white
    EXPECT_EQ(out[1], 0u);          // -0.5 x white
}

} // namespace
