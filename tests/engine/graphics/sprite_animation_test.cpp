// Animation layout: the row for a time, and one image re-cut into horizontal bands.
#include "sprite_support.h"

namespace {

using namespace sprtest;

// Checks how a sprite's image is cut into animation rows and which row a time selects. The first
// test sets up a bare sprite through SetAnimation; most of the others write a PNG, load it with
// grLoadSprite and cut it with grSetSpriteAnimation. Each cut works on the pieces the sprite
// already holds, so the tests compare the new pieces with the page position, offset and image rows
// from before it. Release followed by Restore must apply the stored row count again.
TEST(SpriteFrameIndex, TimeModuloPeriodScaledToTheRows)
{
    CBaseSprite s;
    s.SetAnimation(1000, 4); // no rows yet: four empty ones
    ASSERT_EQ(s.GetRowCount(), 4);
    // The row is the remainder of time by period, times the rows, divided by the period: 999 * 4 /
    // 1000 gives 3. A negative time counts by the size of its remainder, so -250 gives row 1 like
    // 250, not row 3. INT_MIN leaves a remainder of 648 and gives row 2.
    const struct {
        int time, row;
    } cases[] = {{0, 0},    {249, 0},  {250, 1},
                 {500, 2},  {999, 3},  {1000, 0},
                 {-250, 1}, {1750, 3}, {-2147483647 - 1, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(s.GetFrameIndex(c.time), c.row) << c.time;
    // A period of 0 must not be divided by: any time selects row 0, while both stored arguments
    // still take the new values.
    s.SetAnimation(0, 4);
    EXPECT_EQ(s.GetFrameIndex(777), 0) << "not animated";
    EXPECT_EQ(s.m_reapplyPeriod, 0);
    EXPECT_EQ(s.m_reapplyRows, 4);
}

class SpriteAnimation : public SpriteTest {};

TEST_F(SpriteAnimation, NinetyPixelsInThreeAndFourBands)
{
    Png("data/col3.png", 20, 90);
    Png("data/col4.png", 20, 90);
    CBaseSprite* three = grLoadSprite("data/col3.png");
    CBaseSprite* four = grLoadSprite("data/col4.png");
    ASSERT_TRUE(three && four);
    // These are copies, not references, because the cuts below replace the pieces they are
    // compared with.
    const sSpriteFrame whole3 = Piece(three, 0, 0), whole4 = Piece(four, 0, 0);
    grSetSpriteAnimation(three, 400, 3);
    ASSERT_EQ(three->GetRowCount(), 3);
    EXPECT_EQ(three->GetHeight(), 30);
    EXPECT_EQ(three->GetWidth(), 20);
    // The image height stays 90 after a cut; only the frame height shrinks. A later cut needs the
    // full height.
    EXPECT_EQ(three->m_imageHeight, 90);
    for (int i = 0; i < 3; ++i) {
        const sSpriteFrame& p = Piece(three, i, 0);
        EXPECT_EQ(p.offsetY, 0);
        EXPECT_EQ(p.top, whole3.top + 30 * i);
        EXPECT_EQ(p.Height(), 30);
    }

    grSetSpriteAnimation(four, 400, 4); // 22.5 rounds to even: 22
    ASSERT_EQ(four->GetRowCount(), 4);
    EXPECT_EQ(four->GetHeight(), 22);
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(four->m_frames.rows[i].count, 1);
        const sSpriteFrame& p = Piece(four, i, 0);
        EXPECT_EQ(p.top, whole4.top + 22 * i) << "band " << i;
        EXPECT_EQ(p.bottom, whole4.top + 22 * (i + 1)) << "rows 88 and 89 are in no frame";
        EXPECT_EQ(p.left, whole4.left);
        EXPECT_EQ(p.right, whole4.right);
        EXPECT_EQ(p.page, whole4.page);
        EXPECT_EQ(PagePixel(p.page, p.left + 3, p.top), Where(3, 22 * i));
    }
    EXPECT_EQ(whole4.page->GetRefCount(), 4 + 3) << "one reference per band of both sprites";
}

// Three bands cut again into four: each new band shows the same image rows as a fresh cut,
// made of the parts of the old bands it crosses.
TEST_F(SpriteAnimation, BandsCutAgainKeepTheirImageRows)
{
    Png("data/col.png", 20, 90);
    CBaseSprite* s = grLoadSprite("data/col.png");
    ASSERT_NE(s, nullptr);
    const int top = Piece(s, 0, 0).top;
    grSetSpriteAnimation(s, 400, 3);
    // The band height comes from the 90 image rows again, not from the 30 of a current frame. Old
    // bands begin at 0, 30 and 60, new ones at 0, 22, 44 and 66.
    grSetSpriteAnimation(s, 400, 4);
    ASSERT_EQ(s->GetRowCount(), 4);
    for (int i = 0; i < 4; ++i) {
        int rows = 0;
        for (int j = 0; j < s->m_frames.rows[i].count; ++j) {
            const sSpriteFrame& p = Piece(s, i, j);
            // Page row minus offset gives the image row where the band begins. In band 1 the
            // second piece starts at image row 30 with offset 8, so both pieces give 22.
            EXPECT_EQ(p.top - top - p.offsetY, 22 * i) << "band " << i << " piece " << j;
            rows += p.Height();
        }
        EXPECT_EQ(rows, 22) << "band " << i;
    }
    EXPECT_EQ(s->m_frames.rows[1].count, 2) << "rows 22-29 from the first band, 30-43 the second";
}

TEST_F(SpriteAnimation, BandsOfAnImageInTwoPiecesHoldBothPieces)
{
    Png("data/wide.png", 600, 100);
    CBaseSprite* s = grLoadSprite("data/wide.png");
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->m_frames.rows[0].count, 2);
    // The cut is horizontal only, so the split at column 510 stays and both bands of 50 rows keep
    // a left and a right piece.
    grSetSpriteAnimation(s, 200, 2);
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(s->m_frames.rows[i].count, 2);
        EXPECT_EQ(Piece(s, i, 0).offsetX, 0);
        EXPECT_EQ(Piece(s, i, 1).offsetX, 510);
        EXPECT_EQ(Piece(s, i, 1).Height(), 50);
        EXPECT_EQ(PagePixel(Piece(s, i, 1).page, Piece(s, i, 1).left, Piece(s, i, 1).top),
                  Where(510, 50 * i));
    }
}

TEST_F(SpriteAnimation, AnOffsetPieceIsClippedToEachBand)
{
    CBaseSprite s;
    s.m_imageWidth = s.m_frameWidth = 40;
    s.m_imageHeight = s.m_frameHeight = 40;
    sSpriteFrame* p = s.GrowFrameTable(0, 0);
    *p = sSpriteFrame{};
    p->offsetX = 10, p->offsetY = 15; // 20 x 20 at (10, 15) in the frame
    p->left = 100, p->top = 200, p->right = 120, p->bottom = 220;
    // The piece covers frame rows 15 to 35. The first band takes 5 of them, page rows 200 to 205;
    // the second takes the other 15, and its offset becomes 0 because the piece now starts at the
    // band's top.
    s.SetAnimation(100, 2); // bands 0-20 and 20-40
    ASSERT_EQ(s.m_frames.rows[0].count, 1);
    ASSERT_EQ(s.m_frames.rows[1].count, 1);
    const sSpriteFrame& a = Piece(&s, 0, 0);
    EXPECT_EQ(a.offsetY, 15);
    EXPECT_EQ(a.top, 200);
    EXPECT_EQ(a.bottom, 205) << "cut at the band's bottom";
    const sSpriteFrame& b = Piece(&s, 1, 0);
    EXPECT_EQ(b.offsetY, 0);
    EXPECT_EQ(b.top, 205) << "moved down by the part above the band";
    EXPECT_EQ(b.bottom, 220);
    EXPECT_EQ(b.offsetX, 10);
    EXPECT_EQ(b.left, 100);
}

TEST_F(SpriteAnimation, RowCountsBelowOneOrAboveThePixelRowsCutNothing)
{
    Png("data/col.png", 20, 90);
    CBaseSprite* s = grLoadSprite("data/col.png");
    ASSERT_NE(s, nullptr);
    // The upper limit is 32767 rows, not the 90 pixel rows of the image. A refused count leaves
    // the single whole frame, so the same sprite can serve for the next value.
    for (int rows : {0, -3, 32768, 2000000000}) {
        grSetSpriteAnimation(s, 100, rows);
        EXPECT_EQ(s->GetRowCount(), 1) << rows;
        EXPECT_EQ(s->GetHeight(), 90) << rows;
        s->Release();
        s->Restore(); // the stored row count is applied again
        EXPECT_EQ(s->GetRowCount(), 1) << rows;
    }
    grSetSpriteAnimation(s, 100, 32767); // the most rows: bands of 0 pixels, no pieces
    EXPECT_EQ(s->GetRowCount(), 32767);
    EXPECT_EQ(s->GetHeight(), 0);
}

} // namespace
