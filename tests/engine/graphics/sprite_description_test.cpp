// Sprites from descriptions: rows are animation frames, pieces are rectangles of page images
// (the sprite's own image, numbered images or files beside it), mirrored by negative sizes.
#include "engine/graphics/CCachedTexture.h"
#include "engine/graphics/CRenderBatch.h"
#include "sprite_support.h"

#include <sstream>

namespace {

using namespace sprtest;

// Checks sprites built from an XML description beside the image, from a plain sheet to damaged or
// extreme input. Each test fills rows of cells, turns them into XML with Description or writes the
// text by hand, and loads the sprite under its .png name, which need not exist as a file. Every
// row becomes an animation frame and every cell a piece that refers to a page texture, so the
// tests look at the pieces, at the pages found by texFind and at the message boxes collected on
// the way. A description that cannot be used leaves the sprite to load from its image alone.
struct Cell {
    // The rectangle x, y, w, h lies in the page, and a negative w or h mirrors the piece. ox and
    // oy place it in the frame; fw and fh give the frame size, which is taken from the first
    // piece, so later cells may leave them 0.
    int x, y, w, h, ox, oy, fw, fh;
    // "0" is the sprite's own image as long as no cell names another page, other numbers select
    // numbered images, and a leading @ names a file relative to the sprite's folder.
    std::string page;
};

// A description with the declaration, the atlas root (frame time frameMs) and one row per
// entry of rows.
std::string Description(int frameMs, const std::vector<std::vector<Cell>>& rows)
{
    // The page text goes in as it is, without XML escaping, so it must not contain quotes,
    // ampersands or angle brackets.
    std::ostringstream out;
    out << "<?xml version=\"1.0\"?>\n<atlas a=\"0\" b=\"0\" frameMs=\"" << frameMs << "\">\n";
    for (const auto& row : rows) {
        out << "<row>\n";
        for (const Cell& c : row)
            out << "<cell x=\"" << c.x << "\" y=\"" << c.y << "\" w=\"" << c.w << "\" h=\"" << c.h
                << "\" u=\"0\" ox=\"" << c.ox << "\" oy=\"" << c.oy << "\" fw=\"" << c.fw
                << "\" fh=\"" << c.fh << "\" page=\"" << c.page << "\"/>\n";
        out << "</row>\n";
    }
    out << "</atlas>\n";
    return out.str();
}

class SpriteDescription : public SpriteTest {};

TEST_F(SpriteDescription, ASheetOfEightFramesOnOnePage)
{
    Png("data/anim/walk.png", 192, 128); // four columns of 48 x 64, two rows
    std::vector<std::vector<Cell>> rows;
    // One cell per row makes eight frames, read across and then down: frame 5 is column 1 of the
    // second line, at (48, 64).
    for (int i = 0; i < 8; ++i)
        rows.push_back({{48 * (i % 4), 64 * (i / 4), 48, 64, 0, 0, 48, 64, "0"}});
    folder.Write("data/anim/walk.xml", Description(100, rows));
    CBaseSprite* s = grLoadSprite("data/anim/walk.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetRowCount(), 8);
    EXPECT_EQ(grGetSpritePeriod(s), 800) << "100 ms per frame";
    EXPECT_EQ(s->GetWidth(), 48);
    EXPECT_EQ(s->GetHeight(), 64);
    CBaseTexture* page = Piece(s, 0, 0).page;
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page, texFind("data/anim/walk.png"));
    EXPECT_EQ(page->GetWidth(), 256) << "grown to a power of two";
    // The count equals the number of pieces, so the loader keeps no reference of its own once the
    // sprite is built.
    EXPECT_EQ(page->GetRefCount(), 8) << "every piece shares the one page";
    for (int i = 0; i < 8; ++i) {
        const sSpriteFrame& p = Piece(s, i, 0);
        EXPECT_EQ(p.page, page);
        // Pieces from a description keep the coordinates of the page image; no border is added
        // around them.
        EXPECT_EQ(p.left, 48 * (i % 4));
        EXPECT_EQ(p.top, 64 * (i / 4));
        EXPECT_EQ(p.Width(), 48);
        EXPECT_EQ(PagePixel(page, p.left + 5, p.top + 6), Where(p.left + 5, p.top + 6));
    }
    // 150 * 8 / 800 is 1.5, cut down to row 1.
    EXPECT_EQ(s->GetFrameIndex(150), 1);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SpriteDescription, ASpritesOwnPeriodWinsAndSurvivesAReload)
{
    Png("data/two.png", 64, 32);
    folder.Write("data/two.xml", Description(40, {{{0, 0, 32, 32, 0, 0, 32, 32, "0"}},
                                                  {{32, 0, 32, 32, 0, 0, 32, 32, "0"}}}));
    CBaseSprite* s = grLoadSprite("data/two.png");
    ASSERT_NE(s, nullptr);
    // Two rows of 40 ms each.
    EXPECT_EQ(grGetSpritePeriod(s), 80);
    grSetSpriteAnimation(s, 300, 2);
    // Restore loads the sprite anew from its description, whose 80 ms must not replace the period
    // set by the call.
    s->Release();
    s->Restore();
    EXPECT_EQ(grGetSpritePeriod(s), 300);
    EXPECT_EQ(s->GetRowCount(), 2);
}

TEST_F(SpriteDescription, NumberedAndFolderPagesAndMirroredPieces)
{
    Png("data/items_07.png", 16, 16);
    Png("data/items_23.png", 32, 16);
    Png("data/sub/extra.png", 8, 8);
    folder.Write("data/items.xml",
                 Description(50, {{{0, 0, 16, 16, 0, 0, 16, 16, "7"},
                                   {0, 0, 32, 16, 16, 0, 0, 0, "123"},
                                   {8, 0, -8, 8, 0, 16, 0, 0, "@sub\\extra.png"}}}));
    // No items.png was written.
    CBaseSprite* s = grLoadSprite("data/items.png");
    ASSERT_NE(s, nullptr) << "the description alone makes the sprite";
    ASSERT_EQ(s->m_frames.rows[0].count, 3);
    EXPECT_EQ(Piece(s, 0, 0).page, texFind("data/items_07.png"));
    EXPECT_EQ(Piece(s, 0, 1).page, texFind("data/items_23.png")) << "page 123: the last two digits";
    EXPECT_EQ(Piece(s, 0, 1).offsetX, 16);
    const sSpriteFrame& mirrored = Piece(s, 0, 2);
    EXPECT_EQ(mirrored.page, texFind("data/sub/extra.png"));
    // With x = 8 and w = -8 the piece runs from 8 back to 0. It is stored as the ordinary range 0
    // to 8 with the mirror flag set, so left stays below right.
    EXPECT_EQ(mirrored.mirrorX, 1);
    EXPECT_EQ(mirrored.mirrorY, 0);
    EXPECT_EQ(mirrored.left, 0);
    EXPECT_EQ(mirrored.right, 8);
    EXPECT_EQ(mirrored.offsetY, 16);
    EXPECT_EQ(s->GetWidth(), 16) << "frame size from the first piece";
    EXPECT_EQ(grGetSpritePeriod(s), 50);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SpriteDescription, MissingPagesShowTheirBoxExceptFolderPages)
{
    // Any page other than "0" makes "0" a numbered page too (set_00.png): folder pages only.
    Png("data/here.png", 16, 16);
    folder.Write("data/set.xml", Description(50, {{{0, 0, 16, 16, 0, 0, 16, 16, "@here.png"},
                                                   {0, 0, 8, 8, 0, 0, 0, 0, "@gone.png"},
                                                   {0, 0, 8, 8, 0, 0, 0, 0, "@gone.png"}}}));
    // Page 4 stands for num_04.png, which does not exist. The box names the sprite, not the page
    // file.
    folder.Write("data/num.xml", Description(50, {{{0, 0, 16, 16, 0, 0, 16, 16, "4"}}}));
    CBaseSprite* set = grLoadSprite("data/set.png");
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(boxes.empty()) << "a missing folder page shows nothing";
    EXPECT_EQ(Piece(set, 0, 1).page, nullptr) << "no page: the piece is not drawn";
    EXPECT_EQ(Piece(set, 0, 2).page, nullptr);
    CBaseSprite* num = grLoadSprite("data/num.png");
    ASSERT_NE(num, nullptr) << "sized by the description";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "file not found");
    EXPECT_EQ(boxes[0].text, "data/num.png");
    // Drawing has no expectation of its own: pieces without a page have to be passed over without
    // touching a texture.
    ASSERT_TRUE(grBeginScene());
    grDrawSpriteAt(sRenderState(2, 2, 1, GR_BLEND_ALPHA), 0, 0, set, 0xFFFFFFFFu, 0);
    grDrawSpriteAt(sRenderState(2, 2, 1, GR_BLEND_ALPHA), 0, 0, num, 0xFFFFFFFFu, 0);
    grEndScene();
}

// Cutting the frames anew drops pieces whose page may go with them: quads of the scene that
// still show that page are drawn first.
TEST_F(SpriteDescription, ANewCutInTheSceneDrawsWhatShowsADroppedPageFirst)
{
    Png("data/a.png", 16, 16);
    Png("data/b.png", 16, 16);
    folder.Write("data/two.xml", Description(50, {{{0, 0, 16, 16, 0, 0, 16, 16, "@a.png"}},
                                                  {{0, 0, 16, 16, 0, 0, 16, 16, "@b.png"}}}));
    CBaseSprite* s = grLoadSprite("data/two.png");
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(grBeginScene());
    // Two frames of 50 ms make a period of 100, so time 50 selects row 1 and the waiting quad
    // shows page b.
    grDrawSpriteAt(sRenderState(2, 2, 1, GR_BLEND_ALPHA), 0, 0, s, 0xFFFFFFFFu, 50); // row 1
    ASSERT_EQ(gRenderBatch.BatchedVertices(), 4);
    CBaseTexture* b = texFind("data/b.png");
    ASSERT_NE(b, nullptr);
    // The order inside this call matters: the waiting vertices must be drawn while page b still
    // exists, because dropping its last piece destroys the texture they refer to. The local
    // pointer b is not valid after this.
    grSetSpriteAnimation(s, 100, 3); // bands of the first frame only: page b has no piece left
    EXPECT_EQ(texFind("data/b.png"), nullptr) << "page b went with its last piece";
    EXPECT_EQ(gRenderBatch.BatchedVertices(), 0) << "its quad was drawn before";
    grEndScene();
}

TEST_F(SpriteDescription, ADescriptionWithoutAtlasRootFallsBackToTheImage)
{
    Png("data/plain.png", 20, 10);
    folder.Write("data/plain.xml", "<?xml version=\"1.0\"?>\n");
    CBaseSprite* s = grLoadSprite("data/plain.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetWidth(), 20);
    // The border shows which way the sprite was loaded, since pieces from a description have none.
    EXPECT_EQ(Piece(s, 0, 0).borderX, 1) << "the single image in an atlas page";
}

// A damaged description of 32768 empty rows (131 KB) has more rows than a sprite can: it is
// refused, and the sprite loads as without one.
TEST_F(SpriteDescription, MoreRowsThanASpriteCanHaveAreRefused)
{
    Png("data/many.png", 20, 10);
    std::string rows;
    // The loop runs to kMaxRows inclusive and so writes one row more than is allowed. With four
    // bytes a row, the size check below fails if that limit ever changes.
    for (int i = 0; i <= CBaseSprite::kMaxRows; ++i)
        rows += "<r/>";
    ASSERT_EQ(rows.size(), 131072u);
    folder.Write("data/many.xml",
                 "<?xml version=\"1.0\"?>\n<atlas a=\"0\" b=\"0\" t=\"5\">" + rows + "</atlas>\n");
    CBaseSprite* s = grLoadSprite("data/many.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetRowCount(), 1);
    EXPECT_EQ(s->GetWidth(), 20);
    EXPECT_EQ(s->GetHeight(), 10);
    // Nothing of the refused description remains, neither its rows nor a period.
    EXPECT_EQ(grGetSpritePeriod(s), 0);
}

// Numbers at the int limits: sums and the period are held in range (the sanitizer build stops at
// any overflow).
TEST_F(SpriteDescription, NumbersAtTheLimitsStayInRange)
{
    Png("data/huge.png", 16, 16);
    // INT_MIN is written as a subtraction because 2147483648 does not fit an int, so it cannot
    // simply be negated.
    const int big = 2147483647, low = -2147483647 - 1;
    folder.Write("data/huge.xml", Description(big, {{{big, big, big, big, 0, 0, 16, 16, "0"}},
                                                    {{low, low, -1, -1, 0, 0, 16, 16, "0"}},
                                                    {{0, 0, 16, 16, big, low, 16, 16, "0"}}}));
    CBaseSprite* s = grLoadSprite("data/huge.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetRowCount(), 3);
    // INT_MAX times 3 rows would overflow. 0xFFFF is what the low 16 bits of INT_MAX hold, and the
    // same goes for the right edge below, where x + w is held too.
    EXPECT_EQ(grGetSpritePeriod(s), 0xFFFF) << "the frame time times the rows, held at INT_MAX";
    EXPECT_EQ(Piece(s, 0, 0).right, 0xFFFF);
    EXPECT_EQ(Piece(s, 1, 0).mirrorX, 1);
    // The lowest int plus a width of -1 would pass the lower limit; the low 16 bits of INT_MIN are
    // 0.
    EXPECT_EQ(Piece(s, 1, 0).left, 0) << "x + w held at INT_MIN";
}

} // namespace
