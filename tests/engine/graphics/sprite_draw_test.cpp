// The drawing cores' quads: mapping of frame pixels onto the screen, mirroring by sizes and by
// piece flags, corner colours, the frame chosen by time, pieces cut by the quadrilateral core.
#include "engine/graphics/CRenderBatch.h"
#include "engine/graphics/sprDrawQuads.h"
#include "sprite_support.h"

#include <cmath>
#include <vector>

namespace {

using namespace sprtest;

// Checks the vertices that the two quad cores hand to their callback, mostly without drawing.
// HandSprite lays pieces over a SizedPage by hand, so the expected positions and texture
// coordinates can be worked out on paper; RectQuads and FrameQuads run one core each and gather
// its callbacks into a vector of Quad, in piece order. The SpriteDrawing tests at the end load
// real images instead, and look at the vertices queued in gRenderBatch and at the row chosen for a
// time.
struct Quad {
    sVertexXYZDST1 v[4]; // top-left, top-right, bottom-left, bottom-right
    CBaseTexture* page;
};

// A page that only has a size.
struct SizedPage : public CBaseTexture {
    // The size is what the expected texture coordinates need: page pixels divided by page width or
    // height. The casts limit it to 16 bits.
    SizedPage(int w, int h)
    {
        m_width = uint16_t(w);
        m_height = uint16_t(h);
        AddRef(); // the test's own reference: pieces never release it
    }
    bool IsSurface() override { return false; }
};

// A sprite of frameW x frameH over pieces (offset, page rectangle) on one page.
struct HandSprite : public CBaseSprite {
    // Fills row 0, one entry per piece. Right and bottom are exclusive: {0, 0, 10, 20, 74, 52} is
    // a piece of 64 x 32 pixels at the frame's top-left corner.
    HandSprite(int frameW, int frameH, SizedPage& page,
               std::vector<std::array<int, 6>> pieces /* ox, oy, left, top, right, bottom */)
    {
        // Frame and image have the same size because the sprite has a single row.
        m_frameWidth = m_imageWidth = int16_t(frameW);
        m_frameHeight = m_imageHeight = int16_t(frameH);
        for (size_t i = 0; i < pieces.size(); ++i) {
            sSpriteFrame* p = GrowFrameTable(0, int(i));
            p->offsetX = int16_t(pieces[i][0]);
            p->offsetY = int16_t(pieces[i][1]);
            p->left = uint16_t(pieces[i][2]);
            p->top = uint16_t(pieces[i][3]);
            p->right = uint16_t(pieces[i][4]);
            p->bottom = uint16_t(pieces[i][5]);
            // Takes a page reference for this piece, on top of the one the page's constructor took
            // for the test.
            p->page = texAddRef(&page);
        }
        // No file stands behind this sprite, so the flag is set by hand once the table is filled.
        m_loaded = true;
    }
};

// Corner colours run clockwise: top-left, top-right, bottom-right, bottom-left. Quad vertices do
// not: their index 2 is bottom-left and 3 bottom-right.
const uint32_t kWhite[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
const uint32_t kNone[4] = {0, 0, 0, 0};

// Copies the four vertices out of the callback's array, so the result can be examined after the
// core has returned. The row comes last here to let most tests leave it at 0.
std::vector<Quad> RectQuads(const CBaseSprite& s, float x, float y, float w, float h, int sx,
                            int sy, int sw, int sh, const uint32_t* diffuse = kWhite,
                            const uint32_t* specular = kNone, int row = 0)
{
    std::vector<Quad> quads;
    sprForEachRectQuad(s, row, x, y, w, h, sx, sy, sw, sh, diffuse, specular,
                       [&](const sVertexXYZDST1 q[4], CBaseTexture* page) {
                           quads.push_back(Quad{{q[0], q[1], q[2], q[3]}, page});
                       });
    return quads;
}

// Works on row 0. Both dst and src are given clockwise, so corner 2 (bottom-right) ends up in
// vertex 3 and corner 3 in vertex 2.
std::vector<Quad> FrameQuads(const CBaseSprite& s, const gPointF dst[4], const gPointF src[4],
                             const uint32_t* diffuse = kWhite, const uint32_t* specular = kNone)
{
    std::vector<Quad> quads;
    sprForEachFrameQuad(s, 0, dst, src, diffuse, specular,
                        [&](const sVertexXYZDST1 q[4], CBaseTexture* page) {
                            quads.push_back(Quad{{q[0], q[1], q[2], q[3]}, page});
                        });
    return quads;
}

TEST(SpriteQuads, OnePieceMapsFramePixelsToTheRectangle)
{
    // Width and height differ, so a core that divided u by the height or v by the width would be
    // noticed.
    SizedPage page(256, 128);
    HandSprite s(64, 32, page, {{0, 0, 10, 20, 74, 52}});
    // Twice the frame's size: the right edge is 100 + 128 = 228 and the bottom 50 + 64 = 114.
    const auto q = RectQuads(s, 100, 50, 128, 64, 0, 0, 64, 32);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].v[0].x, 100);
    EXPECT_FLOAT_EQ(q[0].v[0].y, 50);
    EXPECT_FLOAT_EQ(q[0].v[3].x, 228);
    EXPECT_FLOAT_EQ(q[0].v[3].y, 114);
    EXPECT_FLOAT_EQ(q[0].v[0].u, 10.0f / 256);
    EXPECT_FLOAT_EQ(q[0].v[3].u, 74.0f / 256);
    EXPECT_FLOAT_EQ(q[0].v[0].v, 20.0f / 128);
    EXPECT_FLOAT_EQ(q[0].v[3].v, 52.0f / 128);
    EXPECT_EQ(q[0].page, &page);
    for (const auto& v : q[0].v) {
        EXPECT_EQ(v.diffuse, 0xFFFFFFFFu);
        EXPECT_EQ(v.specular, 0u);
        EXPECT_EQ(v.z, 0.0f);
    }
    // A part of the frame: source (16, 8, 32, 16) into 32 x 16 at (0, 0).
    const auto part = RectQuads(s, 0, 0, 32, 16, 16, 8, 32, 16);
    ASSERT_EQ(part.size(), 1u);
    // Source x 16 counts from the piece's own left edge: 10 + 16 = 26 on the page, and 32 pixels
    // further is 58.
    EXPECT_FLOAT_EQ(part[0].v[0].u, 26.0f / 256);
    EXPECT_FLOAT_EQ(part[0].v[3].u, 58.0f / 256);
    EXPECT_FLOAT_EQ(part[0].v[3].x, 32);
}

TEST(SpriteQuads, NegativeSizesMirrorIntoTheSameRectangle)
{
    SizedPage page(64, 64);
    HandSprite s(64, 64, page, {{0, 0, 0, 0, 64, 64}});
    // A negative width does not move the rectangle to the left of x: it still spans 10 to 74, and
    // the texture coordinates swap instead.
    const auto q = RectQuads(s, 10, 20, -64, 64, 0, 0, 64, 64);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_FLOAT_EQ(q[0].v[0].x, 10) << "the quad's left side is the smaller x";
    EXPECT_FLOAT_EQ(q[0].v[1].x, 74);
    EXPECT_FLOAT_EQ(q[0].v[0].u, 1.0f) << "the left side shows the frame's right edge";
    EXPECT_FLOAT_EQ(q[0].v[1].u, 0.0f);
    // With both sizes negative v swaps too, so the top vertex shows the frame's bottom row.
    const auto both = RectQuads(s, 10, 20, -64, -64, 0, 0, 64, 64);
    EXPECT_FLOAT_EQ(both[0].v[0].y, 20);
    EXPECT_FLOAT_EQ(both[0].v[0].v, 1.0f);
    EXPECT_FLOAT_EQ(both[0].v[2].v, 0.0f);
}

TEST(SpriteQuads, PieceMirrorFlagsAreHonouredByBothCores)
{
    SizedPage page(64, 64);
    HandSprite s(32, 32, page, {{0, 0, 0, 0, 32, 32}});
    // The piece covers u 0 to 32 / 64 = 0.5; mirrored, its left side must show 0.5 and its right
    // side 0.
    s.m_frames.rows[0].pieces[0].mirrorX = 1;
    const auto rect = RectQuads(s, 0, 0, 32, 32, 0, 0, 32, 32);
    EXPECT_FLOAT_EQ(rect[0].v[0].u, 0.5f);
    EXPECT_FLOAT_EQ(rect[0].v[1].u, 0.0f);
    // Screen and source corners are equal, so a swap of u can come from the piece's flag alone.
    const gPointF dst[4] = {{0, 0}, {32, 0}, {32, 32}, {0, 32}};
    const gPointF src[4] = {{0, 0}, {32, 0}, {32, 32}, {0, 32}};
    const auto frame = FrameQuads(s, dst, src);
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_FLOAT_EQ(frame[0].v[0].u, 0.5f);
    EXPECT_FLOAT_EQ(frame[0].v[1].u, 0.0f);
    EXPECT_FLOAT_EQ(frame[0].v[2].u, 0.5f) << "bottom-left";
}

TEST(SpriteQuads, CornerColoursExactAtTheCornersInterpolatedAtTheSeam)
{
    SizedPage page(512, 512);
    // The pieces lie side by side in the frame but apart on the page, the second starting at frame
    // x 100.
    HandSprite s(200, 100, page, {{0, 0, 1, 1, 101, 101}, {100, 0, 1, 200, 101, 300}});
    const uint32_t corners[4] = {0xFF000000u, 0xFFFF0000u, 0xFFFFFFFFu, 0x000000FFu};
    const auto q = RectQuads(s, 0, 0, 200, 100, 0, 0, 200, 100, corners, corners);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_EQ(q[0].v[0].diffuse, corners[0]) << "top-left";
    EXPECT_EQ(q[1].v[1].diffuse, corners[1]) << "top-right";
    EXPECT_EQ(q[1].v[3].diffuse, corners[2]) << "bottom-right";
    EXPECT_EQ(q[0].v[2].diffuse, corners[3]) << "bottom-left";
    // The first piece's right edge and the second's left edge are the same frame column, so a
    // differing colour would show as a line.
    EXPECT_EQ(q[0].v[1].diffuse, q[1].v[0].diffuse) << "both pieces agree at the seam";
    // Half of 255 is 127.5, and the fraction is dropped: 127 is 0x7F.
    EXPECT_EQ(q[0].v[1].diffuse, 0xFF7F0000u) << "half way: 8-bit steps";
    // Half way between the two bottom corners: alpha, red and green run between 255 and 0 and give
    // 0x7F, while blue is 0xFF at both ends and stays.
    EXPECT_EQ(q[0].v[3].diffuse, 0x7F7F7FFFu);
    EXPECT_EQ(q[1].v[3].specular, corners[2]) << "specular colours the same way";
    // With four equal corners the interpolation must give back the exact colour, without losing a
    // step to rounding.
    const uint32_t flat[4] = {0x80402010u, 0x80402010u, 0x80402010u, 0x80402010u};
    for (const Quad& quad : RectQuads(s, 0, 0, 200, 100, 0, 0, 200, 100, flat))
        for (const auto& v : quad.v)
            EXPECT_EQ(v.diffuse, 0x80402010u);
}

TEST(SpriteQuads, TheQuadrilateralCoreCutsItsCornersOntoEachPiece)
{
    SizedPage page(512, 512);
    // The pieces are 510 and 90 pixels wide, 600 together. The uneven split would expose a core
    // that shares the width out equally.
    HandSprite s(600, 100, page, {{0, 0, 1, 1, 511, 101}, {510, 0, 1, 200, 91, 300}});
    const gPointF src[4] = {{0, 0}, {600, 0}, {600, 100}, {0, 100}};
    // Twice the source size, so the seam at frame x 510 lands on screen x 1020.
    const gPointF dst[4] = {{0, 0}, {1200, 0}, {1200, 200}, {0, 200}};
    const uint32_t corners[4] = {0xFF000000u, 0xFFFF0000u, 0xFFFF0000u, 0xFF000000u};
    const auto q = FrameQuads(s, dst, src, corners);
    ASSERT_EQ(q.size(), 2u);
    EXPECT_FLOAT_EQ(q[0].v[1].x, 1020) << "the first piece ends where the second begins";
    EXPECT_FLOAT_EQ(q[1].v[0].x, 1020);
    EXPECT_FLOAT_EQ(q[1].v[3].x, 1200);
    EXPECT_FLOAT_EQ(q[1].v[3].y, 200);
    EXPECT_FLOAT_EQ(q[1].v[0].u, 1.0f / 512) << "the second piece from its own left edge";
    EXPECT_FLOAT_EQ(q[0].v[1].u, 511.0f / 512);
    // 255 * 510 / 600 is 216.75, and the expected byte is 217.
    EXPECT_EQ(q[1].v[0].diffuse, 0xFFD90000u) << "510 / 600 of the way: red 217";
    const auto rect = RectQuads(s, 0, 0, 1200, 200, 0, 0, 600, 100, corners);
    for (int i = 0; i < 2; ++i)
        for (int c = 0; c < 4; ++c) {
            // The cores may reach the same corner by different arithmetic, hence a tolerance. The
            // one for u is tighter because u is a fraction of the page, where one pixel is 1 /
            // 512.
            EXPECT_NEAR(q[i].v[c].x, rect[i].v[c].x, 1e-3) << i << " " << c;
            EXPECT_NEAR(q[i].v[c].u, rect[i].v[c].u, 1e-6) << i << " " << c;
        }
}

// A black-to-red gradient over three 200-pixel pieces: the middle piece is cut on both sides,
// and each seam has one colour on both of its pieces.
TEST(SpriteQuads, AGradientOverThreePiecesHasNoSeam)
{
    SizedPage page(512, 512);
    const uint32_t black = 0xFF000000u, red = 0xFFFF0000u;
    for (const bool across : {true, false}) {
        SCOPED_TRACE(across ? "left to right" : "top to bottom");
        const int w = across ? 600 : 100, h = across ? 100 : 600;
        std::vector<std::array<int, 6>> pieces;
        // The pieces share one page rectangle and differ in their offset, since positions and
        // colours are compared here and not the picture.
        for (int i = 0; i < 3; ++i)
            pieces.push_back(across ? std::array<int, 6>{200 * i, 0, 0, 0, 200, 100}
                                    : std::array<int, 6>{0, 200 * i, 0, 0, 100, 200});
        HandSprite s(w, h, page, pieces);
        const float fw = float(w), fh = float(h);
        // Serves as both screen and source corners, so one frame pixel is one screen pixel.
        const gPointF corners[4] = {{0, 0}, {fw, 0}, {fw, fh}, {0, fh}};
        // Clockwise from the top-left: black, red, red, black for left to right, and black, black,
        // red, red for top to bottom.
        const uint32_t gradient[4] = {black, across ? red : black, red, across ? black : red};
        const auto q = FrameQuads(s, corners, corners, gradient, gradient);
        ASSERT_EQ(q.size(), 3u);
        // Vertices: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
        const int endA = across ? 1 : 2, endB = 3, startA = 0, startB = across ? 2 : 1;
        // Red 84 and 170 at one and two thirds of the way. An exact third would be 85; 84 agrees
        // with an amount of 85 / 256 and a dropped fraction.
        const uint32_t seams[2] = {0xFF540000u, 0xFFAA0000u};
        for (int i = 0; i < 2; ++i) {
            for (const auto& [end, start] : {std::pair{endA, startA}, std::pair{endB, startB}}) {
                EXPECT_EQ(q[i].v[end].diffuse, seams[i]) << "piece " << i << " ends";
                EXPECT_EQ(q[i + 1].v[start].diffuse, seams[i]) << "piece " << i + 1 << " starts";
                EXPECT_EQ(q[i + 1].v[start].specular, q[i].v[end].specular);
                EXPECT_FLOAT_EQ(q[i + 1].v[start].x, q[i].v[end].x);
                EXPECT_FLOAT_EQ(q[i + 1].v[start].y, q[i].v[end].y);
            }
        }
        EXPECT_EQ(q[0].v[startA].diffuse, black);
        EXPECT_EQ(q[2].v[endB].diffuse, red);
    }
}

TEST(SpriteQuads, ColourStepsOfTheQuadrilateralCore)
{
    struct Case {
        uint32_t from, to;
        float amount;
        uint32_t expected;
    } const cases[] = {
        {0xFF000000u, 0xFFFF0000u, 0.0f, 0xFF000000u},
        {0xFF000000u, 0xFFFF0000u, 1.0f, 0xFFFF0000u},
        {0xFF000000u, 0xFFFF0000u, 0.5f, 0xFF7F0000u},
        {0xFF800000u, 0xFFFF0000u, -0.25f, 0xFF600000u},        // away from the neighbour
        {0x12345678u, 0xFFFFFFFFu, std::nanf(""), 0x12345678u}, // a degenerate quad's edge
    };
    // Amounts 0 and 1 must give the end colours exactly. At -0.25 the red is 128 - 127 / 4 =
    // 96.25, expected as 96 (0x60), and a NaN amount must give back the first colour.
    for (const Case& c : cases)
        EXPECT_EQ(colorLerp(c.from, c.to, c.amount), c.expected) << c.amount;
    // The results are not compared. The calls send a huge and an infinite amount through the
    // conversion, because turning a float outside the range of int into an int is undefined in
    // C++.
    colorLerp(0u, 0xFFFFFFFFu, 1e30f); // held inside the integer range
    colorLerp(0u, 0xFFFFFFFFu, -HUGE_VALF);
}

class SpriteDrawing : public SpriteTest {
protected:
    const sRenderState state = sRenderState(2, 2, 1, GR_BLEND_ALPHA);
};

TEST_F(SpriteDrawing, NothingOutsideTheFrameOrTheSceneOrWithoutSize)
{
    Png("data/a.png", 64, 32);
    CBaseSprite* s = grLoadSprite("data/a.png");
    ASSERT_NE(s, nullptr);
    // Drawn before grBeginScene; the count is read once the scene is open and must still be 0.
    grDrawSprite(state, 0, 0, 64, 32, s, 0, 0, 64, 32, 0xFFFFFFFFu, 0);
    ASSERT_TRUE(grBeginScene());
    EXPECT_EQ(gRenderBatch.BatchedVertices(), 0) << "outside a scene nothing was queued";
    // Refused in turn: a source one pixel wider than the frame, a source starting at -1, no width
    // on the screen, no width in the source, and then a null sprite through three different calls.
    grDrawSprite(state, 0, 0, 65, 32, s, 0, 0, 65, 32, 0xFFFFFFFFu, 0);
    grDrawSprite(state, 0, 0, 64, 32, s, -1, 0, 64, 32, 0xFFFFFFFFu, 0);
    grDrawSprite(state, 0, 0, 0, 32, s, 0, 0, 64, 32, 0xFFFFFFFFu, 0);
    grDrawSprite(state, 0, 0, 64, 32, s, 0, 0, 0, 32, 0xFFFFFFFFu, 0);
    grDrawSprite(state, 0, 0, 64, 32, nullptr, 0, 0, 64, 32, 0xFFFFFFFFu, 0);
    grDrawSpriteAt(state, 0, 0, nullptr, 0xFFFFFFFFu, 0);
    grDrawSpriteDefault(0, 0, 64, 32, nullptr, 0, 0, 64, 32, 0);
    EXPECT_EQ(gRenderBatch.BatchedVertices(), 0);
    grDrawSprite(state, 0, 0, 64, 32, s, 0, 0, 64, 32, 0xFFFFFFFFu, 0);
    grDrawSpriteAt(state, 5, 5, s, 0xFFFFFFFFu, 0);
    // The part starts at 54 and is 10 wide, so it ends exactly at the frame's edge, 64. The
    // negative width mirrors it and does not count as empty.
    grDrawSpritePart(state, 5, 5, -10, 10, s, 54, 0, 0xFFFFFFFFu, 0);
    // Three quads of four vertices, still together in the batch.
    EXPECT_EQ(gRenderBatch.BatchedVertices(), 12) << "one quad each, one draw call";
    grEndScene();
}

TEST_F(SpriteDrawing, TheTimePicksTheRow)
{
    Png("data/two.png", 8, 16);
    CBaseSprite* s = grLoadSprite("data/two.png");
    ASSERT_NE(s, nullptr);
    // Splits the 16-pixel-high image into two rows of 8, matching the 8 x 8 source asked for
    // below.
    grSetSpriteAnimation(s, 1000, 2);
    const auto q = RectQuads(*s, 0, 0, 8, 8, 0, 0, 8, 8, kWhite, kNone, s->GetFrameIndex(1500));
    ASSERT_EQ(q.size(), 1u);
    // Multiplying v by the page height turns it back into page pixels, so the check holds wherever
    // the atlas has put the row.
    EXPECT_FLOAT_EQ(q[0].v[0].v * Piece(s, 1, 0).page->GetHeight(), Piece(s, 1, 0).top) << "row 1";
    EXPECT_EQ(s->GetFrameIndex(1500), 1);
}

} // namespace
