// Single images into textures: own textures for powers of two, pieces with a one-pixel border
// in shared atlas pages for the rest, alpha images merged, cells given back on release.
#include "engine/graphics/CCachedTexture.h"
#include "sprite_support.h"

namespace {

using namespace sprtest;

// Checks where a single image ends up when it becomes a sprite, and what its texture pixels then
// hold. Each test writes images, loads them with grLoadSprite and reads the resulting pieces:
// their rectangle, border, offset in the image and page. An image with power-of-two sides gets a
// texture of its own, others are cut into pieces of at most 510 pixels a side and placed in
// 512-pixel pages. Pages hand out space in cells of 8 pixels, so the free cell count shows what is
// taken and what a release gives back.
class SpriteAtlas : public SpriteTest {
protected:
    // Cells a bordered w x h piece takes.
    static int Cells(int w, int h) { return ((w + 2 + 7) / 8) * ((h + 2 + 7) / 8); }
};

TEST_F(SpriteAtlas, ImagesWithinAPageAreOnePieceWithABorder)
{
    Png("data/a.png", 500, 300);
    CBaseSprite* s = grLoadSprite("data/a.png");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetRowCount(), 1);
    ASSERT_EQ(s->m_frames.rows[0].count, 1);
    const sSpriteFrame& p = Piece(s, 0, 0);
    EXPECT_EQ(p.borderX, 1);
    EXPECT_EQ(p.borderY, 1);
    EXPECT_EQ(p.left, 1);
    EXPECT_EQ(p.top, 1);
    EXPECT_EQ(p.Width(), 500);
    EXPECT_EQ(p.Height(), 300);
    EXPECT_EQ(p.page->GetWidth(), 512);
    // A page has 64 x 64 cells. The bordered piece is rounded up to whole cells on each side: 502
    // pixels take 63 and 302 take 38, so 2394 of the 4096 are gone.
    EXPECT_EQ(p.page->m_slotMap.FreeCells(), 4096 - Cells(500, 300)) << "502 x 302 bordered";
}

TEST_F(SpriteAtlas, WiderThanAPageTakesIsCutAt510)
{
    Png("data/wide.png", 600, 100);
    CBaseSprite* s = grLoadSprite("data/wide.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetWidth(), 600);
    // 510 is the page's 512 less one border pixel on each side. The remaining 90 columns form the
    // second piece.
    ASSERT_EQ(s->m_frames.rows[0].count, 2);
    const sSpriteFrame& a = Piece(s, 0, 0);
    const sSpriteFrame& b = Piece(s, 0, 1);
    EXPECT_EQ(a.Width(), 510);
    EXPECT_EQ(b.Width(), 90);
    EXPECT_EQ(a.Height(), 100);
    EXPECT_EQ(b.Height(), 100);
    EXPECT_EQ(a.offsetX, 0);
    EXPECT_EQ(b.offsetX, 510);
    // The first piece takes all 64 cells across but only 13 down, which leaves the rows below it
    // free for the second.
    EXPECT_EQ(b.page, a.page) << "the smaller piece found room on the same page";
}

// Each border pixel repeats the image pixel just outside the piece, or the piece's own edge
// where it touches the image's edge.
TEST_F(SpriteAtlas, BorderPixelsRepeatTheirNeighboursInThePage)
{
    Png("data/wide.png", 600, 100);
    CBaseSprite* s = grLoadSprite("data/wide.png");
    ASSERT_NE(s, nullptr);
    const sSpriteFrame& a = Piece(s, 0, 0);
    const sSpriteFrame& b = Piece(s, 0, 1);
    // The two axes are settled separately. The pixel at (-1, 100) of the second piece takes column
    // 509 from the first piece's side of the cut, but row 99 because the image ends there.
    const struct {
        const sSpriteFrame* piece;
        int pageX, pageY; // relative to the piece's rectangle
        int imageX, imageY;
    } cases[] = {
        {&a, 0, 0, 0, 0},       {&a, 509, 99, 509, 99},  // interior corners
        {&a, -1, 40, 0, 40},    {&a, 510, 40, 510, 40},  // left at the image edge, right inside
        {&a, 7, -1, 7, 0},      {&a, 7, 100, 7, 99},     // top and bottom at the image edge
        {&a, -1, -1, 0, 0},     {&a, 510, 100, 510, 99}, // corners
        {&b, -1, 50, 509, 50},  {&b, 90, 50, 599, 50},   // left inside, right at the edge
        {&b, -1, 100, 509, 99}, {&b, 90, -1, 599, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PagePixel(c.piece->page, c.piece->left + c.pageX, c.piece->top + c.pageY),
                  Where(c.imageX, c.imageY))
            << "piece at " << c.piece->offsetX << ": " << c.pageX << "," << c.pageY;
}

TEST_F(SpriteAtlas, FullSizePiecesTakeAPageOfTheirOwn)
{
    Png("data/big.png", 1100, 600);
    CBaseSprite* s = grLoadSprite("data/big.png");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->m_frames.rows[0].count, 6);
    // Pieces run left to right, then top to bottom: 1100 is 510 + 510 + 80 and 600 is 510 + 90.
    // Index 4 is therefore the middle piece of the lower row, at offset (510, 510).
    const int widths[6] = {510, 510, 80, 510, 510, 80};
    const int heights[6] = {510, 510, 510, 90, 90, 90};
    for (int i = 0; i < 6; ++i) {
        const sSpriteFrame& p = Piece(s, 0, i);
        EXPECT_EQ(p.Width(), widths[i]) << i;
        EXPECT_EQ(p.Height(), heights[i]) << i;
        // The first two pieces measure 512 x 512 with their border and fill a page completely, so
        // those pages keep no cell bitmap. The others leave room and have one.
        EXPECT_EQ(p.page->m_slotMap.HasBitmap(), i != 0 && i != 1) << i;
    }
    // A piece that fills its page still has its border, so it starts at 1 and not at 0.
    EXPECT_EQ(Piece(s, 0, 0).left, 1);
    EXPECT_EQ(Piece(s, 0, 4).offsetX, 510);
    EXPECT_EQ(Piece(s, 0, 4).offsetY, 510);
    Png("data/small.png", 10, 10);
    CBaseSprite* small = grLoadSprite("data/small.png");
    ASSERT_NE(small, nullptr);
    EXPECT_NE(Piece(small, 0, 0).page, Piece(s, 0, 0).page) << "a full page takes nothing else";
}

TEST_F(SpriteAtlas, PowersOfTwoGetATextureOfTheirOwn)
{
    Png("data/pot.png", 256, 128);
    Png("data/thin.png", 256, 1);
    CBaseSprite* pot = grLoadSprite("data/pot.png");
    CBaseSprite* thin = grLoadSprite("data/thin.png");
    ASSERT_TRUE(pot && thin);
    const sSpriteFrame& p = Piece(pot, 0, 0);
    EXPECT_EQ(p.borderX, 0);
    EXPECT_EQ(p.left, 0);
    EXPECT_EQ(p.right, 256);
    // The texture is found under the image's own file name, and its pixels sit at the same
    // coordinates as in the image, with no border to shift them.
    EXPECT_EQ(p.page, texFind("data/pot.png"));
    EXPECT_FALSE(p.page->m_slotMap.HasBitmap());
    EXPECT_EQ(PagePixel(p.page, 255, 127), Where(255, 127));
    EXPECT_EQ(Piece(thin, 0, 0).borderY, 1) << "1 is not a power of two: atlas";
    EXPECT_TRUE(Piece(thin, 0, 0).page->m_slotMap.HasBitmap());
}

TEST_F(SpriteAtlas, SpritesShareAPageAndGiveTheirCellsBack)
{
    Png("data/a.png", 30, 20);
    Png("data/b.png", 30, 20);
    CBaseSprite* a = grLoadSprite("data/a.png");
    CBaseSprite* b = grLoadSprite("data/b.png");
    ASSERT_TRUE(a && b);
    // Only the pointer is kept here, no reference. The page lives as long as one of the two
    // sprites has a piece on it, so it must not be read after the second release.
    CBaseTexture* page = Piece(a, 0, 0).page;
    EXPECT_EQ(Piece(b, 0, 0).page, page);
    EXPECT_EQ(Piece(b, 0, 0).left, 33) << "beside the first: 32 x 22 bordered, four cells";
    EXPECT_EQ(Piece(b, 0, 0).top, 1);
    EXPECT_EQ(page->m_slotMap.FreeCells(), 4096 - 2 * Cells(30, 20));
    grReleaseSprite(a);
    EXPECT_EQ(page->m_slotMap.FreeCells(), 4096 - Cells(30, 20));
    // Counted after the first release, while the second sprite still holds the page, so the drop
    // by one below is due to the last piece alone.
    const int textures = gTextureLib.Count();
    grReleaseSprite(b);
    EXPECT_EQ(gTextureLib.Count(), textures - 1) << "the page goes with its last piece";
}

TEST_F(SpriteAtlas, AnAlphaImageBesideAPictureBecomesItsAlpha)
{
    // The largest value is 19 * 8 + 9 = 161, so nothing wraps in the byte, and the three points
    // checked give the different alphas 0, 161 and 59.
    const auto grey = [](int x, int y) { return uint8_t(x * 8 + y); };
    Png("data/pic.png", 20, 10, Where, false);
    folder.Write("data/_pic.tga", GreyTgaBytes(20, 10, grey));
    Png("data/other.png", 20, 10, Where, false);
    folder.Write("masks/m.tga", GreyTgaBytes(20, 10, grey));
    // The first alpha image is found by its name alone, the picture's with an underscore in front,
    // in the same folder. The second lies in another folder and has to be named in the call.
    CBaseSprite* pic = grLoadSprite("data/pic.png");
    CBaseSprite* other = grLoadSprite("data/other.png", "masks/m.tga");
    ASSERT_TRUE(pic && other);
    for (CBaseSprite* s : {pic, other}) {
        const sSpriteFrame& p = Piece(s, 0, 0);
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{19, 9}, std::pair{7, 3}})
            EXPECT_EQ(PagePixel(p.page, p.left + x, p.top + y),
                      (Where(x, y) & 0xFFFFFFu) | uint32_t(grey(x, y)) << 24)
                << s->GetName() << " " << x << "," << y;
        // The piece touches the image's left edge, so its border repeats column 0: the colour of
        // (0, 3) with alpha 3.
        EXPECT_EQ(PagePixel(p.page, p.left - 1, p.top + 3),
                  (Where(0, 3) & 0xFFFFFFu) | uint32_t(grey(0, 3)) << 24)
            << "the border carries alpha too";
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SpriteAtlas, AnAlphaImageOfAnotherSizeIsDroppedWithItsBox)
{
    Png("data/pic.png", 20, 10, Where, false);
    folder.Write("data/_pic.tga", GreyTgaBytes(10, 10, [](int, int) { return uint8_t(7); }));
    CBaseSprite* s = grLoadSprite("data/pic.png");
    ASSERT_NE(s, nullptr);
    // The mismatch is reported once, under the picture's name, and does not stop the load. If the
    // grey image had been used, the alpha below would be 7.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "size of texture != size of alpha");
    EXPECT_EQ(boxes[0].text, "data/pic.png");
    EXPECT_EQ(PagePixel(Piece(s, 0, 0).page, Piece(s, 0, 0).left, Piece(s, 0, 0).top) >> 24, 0xFFu)
        << "opaque without its alpha image";
}

TEST_F(SpriteAtlas, ThirtyTwoBitImagesLookForNoAlphaImage)
{
    // The mask leaves just the top bit of the alpha, so a result of 0x80 can only come from the
    // image itself: the grey file beside it would give 7, and an opaque fallback 0xFF.
    Png("data/rgba.png", 20, 10, [](int x, int y) { return Where(x, y) & 0x80FFFFFFu; });
    folder.Write("data/_rgba.tga", GreyTgaBytes(20, 10, [](int, int) { return uint8_t(7); }));
    CBaseSprite* s = grLoadSprite("data/rgba.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(PagePixel(Piece(s, 0, 0).page, Piece(s, 0, 0).left, Piece(s, 0, 0).top) >> 24, 0x80u);
}

} // namespace
