// Drawing a node tree on the recorder device: what reaches the sprite drawing (quad, texture
// corners, colours, draw state, time), the clip rectangle of clipped children, and copies.
#include "anmDrawCapture.h"
#include "anmNodeKit.h"
#include "anmTestKit.h"

#include "engine/graphics/grDraw.h"

#include <functional>

namespace {

using namespace anmtest;

// Draws inside an open scene and inspects the captured sprites. The captures outlive a test, so
// they are cleared both before and after it, and a test that draws repeatedly clears them itself.
class AnmDraw : public AnimTest {
protected:
    void SetUp() override
    {
        AnimTest::SetUp();
        StartGraphics();
        Png("data/anim/s.png", 64, 32);
        ASSERT_TRUE(grBeginScene());
        anmClearCaptures();
    }
    void TearDown() override
    {
        grEndScene();
        anmClearCaptures();
        AnimTest::TearDown();
    }

    // A drawn node with the 64 x 32 sprite, a rectangle w x h at (x, y).
    N_Animation* SpriteNode(float x, float y, float w = 64.0f, float h = 32.0f)
    {
        // The caller owns the returned node and puts it in a unique_ptr or hands it to Adopt.
        N_Animation* node = new N_Animation(0);
        MakeDrawn(*node, x, y, w, h);
        node->SetSprite("s.png", "data/anim/");
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a pointer.
        EXPECT_NE(node->m_sprite, nullptr);
        SetValue(*node, 3, w); // the sprite's size went into the first keys
        SetValue(*node, 4, h);
        return node;
    }

    // A const view for checking. Code that empties the list calls anmCapturedSprites() or
    // anmClearCaptures() directly.
    static const std::vector<sCapturedSprite>& Sprites() { return anmCapturedSprites(); }
};

TEST_F(AnmDraw, NodesThatAreNotDrawnDrawNothingOfTheirSubtree)
{
    const std::vector<std::pair<std::string, std::function<void(N_Animation&)>>> cases = {
        {"sound node", [](N_Animation& n) { n.m_kind = 1; }},
        {"kind 2", [](N_Animation& n) { n.m_kind = 2; }},
        {"opacity 0", [](N_Animation& n) { SetValue(n, 8, 0.0f); }},
        {"hidden", [](N_Animation& n) { n.m_visible = 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        std::unique_ptr<N_Animation> root(SpriteNode(0.0f, 0.0f));
        // The child alone would be visible, so an empty capture list proves that the whole subtree
        // was skipped and not just the node.
        Adopt(*root, SpriteNode(10.0f, 0.0f)); // opacity 1 of its own
        root->m_copyCount = 2;
        int state = 1;
        root->Instantiate(&state);
        ASSERT_EQ(root->m_copies.Count(), 2);
        // The copies exist already and are drawn as roots of their own, so the change has to be
        // made on each of them too, or they would still draw.
        c.second(*root);
        for (N_Animation* copy : root->m_copies)
            c.second(*copy);
        anmClearCaptures();
        root->Draw(0.0f, 100.0f, 100.0f, 1.0f, 1.0f, 1.0f, 0.0f);
        EXPECT_TRUE(Sprites().empty()) << Sprites().size();
    }
}

TEST_F(AnmDraw, TheSpriteQuadWithTheNodesColourStateAndTime)
{
    std::unique_ptr<N_Animation> root(SpriteNode(10.0f, 20.0f));
    SetValue(*root, 8, 0.5f);
    N_Animation* child = Adopt(*root, SpriteNode(0.0f, 0.0f, 8.0f, 4.0f));
    SetValue(*child, 8, 0.5f);
    root->Draw(0.0f, 100.0f, 50.0f, 1.0f, 1.0f, 1.0f, 0.0f);
    ASSERT_EQ(Sprites().size(), 2u);

    const sCapturedSprite& parent = Sprites()[0];
    // The centre is (100 + 10, 50 + 20) = (110, 70) and the half size 32 x 16. Corners run from
    // the top left through top right and bottom right to bottom left.
    const float expected[4][2] = {{78, 54}, {142, 54}, {142, 86}, {78, 86}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(parent.destination[i].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(parent.destination[i].y, expected[i][1]) << i;
        EXPECT_EQ(parent.diffuse[i], 0x7FFFFFFFu) << "opacity 0.5: alpha 127";
        EXPECT_EQ(parent.specular[i], 0xFF000000u) << "opaque black adds nothing";
    }
    const gPointF whole[4] = {{0, 0}, {64, 0}, {64, 32}, {0, 32}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(parent.source[i].x, whole[i].x);
        EXPECT_EQ(parent.source[i].y, whole[i].y);
    }
    EXPECT_FALSE(parent.state.IsDifferent(sRenderState(4, 4, 1, GR_BLEND_ALPHA)));

    // 0.5 of the parent's 0.5: trunc(0.25 x 255) = 63; centred on the parent's position.
    const sCapturedSprite& inner = Sprites()[1];
    // The top byte of the colour is its alpha.
    EXPECT_EQ(inner.diffuse[0] >> 24, 63u);
    // An 8 x 4 quad centred on (110, 70) has its first corner at (106, 68).
    EXPECT_FLOAT_EQ(inner.destination[0].x, 106.0f);
    EXPECT_FLOAT_EQ(inner.destination[0].y, 68.0f);
}

TEST_F(AnmDraw, AdditiveNodesCarryTheOpacityInTheirColour)
{
    std::unique_ptr<N_Animation> node(SpriteNode(0.0f, 0.0f));
    node->m_normalBlend = 0;
    SetValue(*node, 8, 0.5f);
    // MakeDrawn has already given the node a colour, which must go so that the key added next is
    // the only one.
    ClearChannel(*node, 9);
    AddColour(*node, 0.0f, 200, 100, 0);
    node->Draw(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f);
    ASSERT_EQ(Sprites().size(), 1u);
    // With additive blending the opacity scales the colour and alpha stays 255: 200 x 0.5 = 100
    // (0x64), 100 x 0.5 = 50 (0x32).
    EXPECT_EQ(Sprites()[0].diffuse[2], 0xFF643200u);
    const sRenderState& state = Sprites()[0].state;
    EXPECT_EQ(state.blend, 0x25);
    EXPECT_EQ(state.alphaOp, 2);
    EXPECT_EQ(state.colorOp, 4);
    EXPECT_EQ(state.colorOp1, 1);
}

TEST_F(AnmDraw, TexelInsetAndSpriteTime)
{
    std::unique_ptr<N_Animation> node(new N_Animation(0));
    MakeDrawn(*node, 0.0f, 0.0f, 64.0f, 32.0f);
    // Set before SetSprite, so that the 64 x 128 strip is taken as four frames of 64 x 32.
    node->m_frameCount = 4; // the sprite's frames played over 1000 ms
    Png("data/anim/strip.png", 64, 128);
    node->SetSprite("strip.png", "data/anim/");
    ASSERT_EQ(grGetSpritePeriod(node->m_sprite), 1000);
    node->m_texelInset = 1;
    AddKey(*node, 6, 0.0f, 1.25f);
    node->Draw(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f);
    ASSERT_EQ(Sprites().size(), 1u);
    // One texel is taken off every side of the 64 x 32 frame, which keeps the corners away from
    // its edge.
    const gPointF inset[4] = {{1, 1}, {63, 1}, {63, 31}, {1, 31}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Sprites()[0].source[i].x, inset[i].x) << i;
        EXPECT_EQ(Sprites()[0].source[i].y, inset[i].y) << i;
    }
    // Channel 6 counts cycles: the whole part of 1.25 is dropped and 0.25 x 1000 ms gives 250. The
    // node itself keeps the full 1.25.
    EXPECT_EQ(Sprites()[0].time, 250) << "a quarter into the cycle";
    EXPECT_FLOAT_EQ(node->m_frameValue, 1.25f);
}

TEST_F(AnmDraw, ClippedChildrenAndTheClipRestoredAfter)
{
    int before[4];
    ASSERT_EQ(grSetClipRect(0, 0, 1000, 700), 0);
    // The clip is read back so that the later comparisons use what the device really holds.
    grGetClipRect(&before[0], &before[1], &before[2], &before[3]);

    // A node whose corners 0 and 2 stand at (10.7, 20.2) and (110.9, 60.5).
    std::unique_ptr<N_Animation> root(SpriteNode(0.0f, 0.0f, 0.0f, 0.0f));
    // The node has size 0 at the origin, so the corner offsets are the corner positions
    // themselves. Channels 14 and 18 are x and y of corner 0, 16 and 20 those of corner 2.
    AddKey(*root, 14, 0.0f, 10.7f);
    AddKey(*root, 18, 0.0f, 20.2f);
    AddKey(*root, 16, 0.0f, 110.9f);
    AddKey(*root, 20, 0.0f, 60.5f);
    root->m_clipChildren = 1;
    Adopt(*root, SpriteNode(0.0f, 0.0f));
    Adopt(*root, SpriteNode(5.0f, 0.0f));
    root->Draw(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f);

    ASSERT_EQ(Sprites().size(), 3u);
    // The clip arrays are copied into vectors because comparing arrays directly would compare
    // their addresses.
    EXPECT_EQ(std::vector<int>(Sprites()[0].clip, Sprites()[0].clip + 4),
              std::vector<int>(before, before + 4))
        << "the node itself is not clipped";
    // The corner positions are truncated, not rounded: 10.7 gives 10 and 110.9 gives 110.
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(std::vector<int>(Sprites()[i].clip, Sprites()[i].clip + 4),
                  (std::vector<int>{10, 20, 110, 60}))
            << i;
    int after[4];
    grGetClipRect(&after[0], &after[1], &after[2], &after[3]);
    EXPECT_EQ(std::vector<int>(after, after + 4), std::vector<int>(before, before + 4));
}

// The children's clip stays inside the clip already set (a clipping window around the
// animation); a node whose rectangle leaves nothing of it draws no children.
TEST_F(AnmDraw, ClippedChildrenStayInsideTheClipAlreadySet)
{
    // The expected clip is the overlap of both rectangles. In the first case x 10 to 110 is cut at
    // the outer right edge of 60, while y 20 to 60 lies inside and stays.
    const struct {
        int outer[4];
        float right; // the node's corner 2 x (corners 0 at 10, 20; corner 2 y 60)
        std::vector<int> children; // their clip; empty: not drawn
    } cases[] = {
        {{0, 0, 60, 700}, 110.0f, {10, 20, 60, 60}},
        {{30, 40, 1000, 700}, 110.0f, {30, 40, 110, 60}},
        {{0, 0, 1000, 700}, 10.0f, {}},  // a rectangle of width 0
        {{200, 0, 1000, 700}, 110.0f, {}}, // outside the clip
    };
    for (const auto& c : cases) {
        // The captures of the previous case would otherwise be counted in the size check below.
        anmCapturedSprites().clear();
        ASSERT_EQ(grSetClipRect(c.outer[0], c.outer[1], c.outer[2], c.outer[3]), 0);
        std::unique_ptr<N_Animation> root(SpriteNode(0.0f, 0.0f, 0.0f, 0.0f));
        AddKey(*root, 14, 0.0f, 10.0f);
        AddKey(*root, 18, 0.0f, 20.0f);
        AddKey(*root, 16, 0.0f, c.right);
        AddKey(*root, 20, 0.0f, 60.0f);
        root->m_clipChildren = 1;
        Adopt(*root, SpriteNode(0.0f, 0.0f));
        root->Draw(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f);
        // The node itself is captured even when its children are not, so the smallest count is 1.
        ASSERT_EQ(Sprites().size(), c.children.empty() ? 1u : 2u) << c.right << " " << c.outer[0];
        if (!c.children.empty()) {
            EXPECT_EQ(std::vector<int>(Sprites()[1].clip, Sprites()[1].clip + 4), c.children);
        }
        int after[4];
        grGetClipRect(&after[0], &after[1], &after[2], &after[3]);
        // The outer clip must be back in place in all cases, including those that draw no
        // children.
        EXPECT_EQ(std::vector<int>(after, after + 4), std::vector<int>(c.outer, c.outer + 4));
    }
}

TEST_F(AnmDraw, CopiesAreDrawnAfterTheChildrenAsRootsAtTheSamePlace)
{
    std::unique_ptr<N_Animation> root(SpriteNode(10.0f, 0.0f, 4.0f, 4.0f));
    Adopt(*root, SpriteNode(0.0f, 20.0f, 2.0f, 2.0f));
    root->m_copyCount = 3;
    int state = 7;
    root->Instantiate(&state);
    ASSERT_EQ(root->m_copies.Count(), 3);
    // Opacity 0.5 and scale 2 are given to the root only. The copies must ignore both, which is
    // what the positions and the alpha below tell apart.
    root->Draw(0.0f, 100.0f, 50.0f, 0.5f, 2.0f, 2.0f, 0.0f);

    // Node, child, then each copy with its child: the node at scale 2 stands at (120, 50) and
    // its child 40 below; each copy, a root at (100, 50) with scales 1, at (110, 50).
    ASSERT_EQ(Sprites().size(), 8u);
    // Corners 0 and 2 are opposite, so their mean is the centre whatever the size.
    const auto centre = [](const sCapturedSprite& s) {
        return std::pair<float, float>{(s.destination[0].x + s.destination[2].x) / 2.0f,
                                       (s.destination[0].y + s.destination[2].y) / 2.0f};
    };
    EXPECT_EQ(centre(Sprites()[0]), (std::pair<float, float>{120.0f, 50.0f}));
    EXPECT_EQ(centre(Sprites()[1]), (std::pair<float, float>{120.0f, 90.0f}));
    // The copies start at index 2 and take two entries each: copy i at 2 + 2i and its child at 3 +
    // 2i.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(centre(Sprites()[2 + 2 * i]), (std::pair<float, float>{110.0f, 50.0f})) << i;
        EXPECT_EQ(centre(Sprites()[3 + 2 * i]), (std::pair<float, float>{110.0f, 70.0f})) << i;
        EXPECT_EQ(Sprites()[2 + 2 * i].diffuse[0] >> 24, 255u) << "opacity 1, not 0.5";
        const N_Animation* copy = root->m_copies[i];
        // Without a parent the copy counts as a root: it takes the position passed to Draw, with
        // scale 1.
        EXPECT_EQ(copy->m_parent, nullptr);
        EXPECT_EQ(copy->m_inheritedScaleX, 1.0f);
        EXPECT_EQ(copy->m_inheritedPosition[0], 100.0f);
    }
}

} // namespace
