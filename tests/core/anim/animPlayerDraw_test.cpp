// The draw family on the recorder device: the sprite call each member makes (rectangle, source,
// colour, time, render state), sizes rounded ties to even, centring, rotation.
#include "animDrawCapture.h"
#include "animTestKit.h"

#include "engine/graphics/CBaseSprite.h"

#include <cmath>
#include <functional>

namespace {

using namespace frameanim;
using Core::cAnimationPlayer;

// Runs each draw test inside an open scene with the recorder's call list emptied, so the list
// holds just what the test itself drew. A test builds a player over a freshly written strip, calls
// a draw member, then reads the recorded sprite call back and compares its numbers. Only is the
// way to read a single call, while tests that draw several times index the list and clear it
// between steps.
class FrameAnimDraw : public FrameAnimTest {
protected:
    void SetUp() override
    {
        FrameAnimTest::SetUp();
        // A failed fatal assertion here makes the framework skip the test body, so no test draws
        // outside a scene. TearDown still runs and undoes the steps in reverse order.
        ASSERT_TRUE(grBeginScene());
        animSpriteCalls().clear();
    }
    void TearDown() override
    {
        grEndScene();
        FrameAnimTest::TearDown();
    }
    // A w x h sprite of one frame; the player draws it (not its own: grDone deletes it).
    CBaseSprite* Sprite(int w, int h)
    {
        // The size is part of the name, so sprites of different sizes within one test get
        // different files.
        const std::string path = "draw/s" + std::to_string(w) + "x" + std::to_string(h) + ".png";
        Strip(path, w, h);
        CBaseSprite* s = grLoadSprite(path.c_str());
        EXPECT_NE(s, nullptr);
        return s;
    }
    // The flags are assigned whole, which replaces the constructor's defaults (centred and
    // looping). Passing 0 therefore really gives a player that is not centred. Period and frame
    // count stay at the constructed 1000 and 1, and the timer stays stopped.
    cAnimationPlayer Player(int w, int h, uint8_t flags)
    {
        cAnimationPlayer p;
        p.sprite = Sprite(w, h);
        p.flags = flags;
        return p;
    }
    // Checks for exactly one recorded call and returns it by reference into the list, so the
    // reference must not be used after the list is cleared. A function that returns a value can't
    // use the fatal assertions, so on an empty list it hands out a blank record instead of calling
    // back() on nothing.
    const sAnimSpriteCall& Only()
    {
        EXPECT_EQ(animSpriteCalls().size(), 1u);
        static const sAnimSpriteCall none{};
        return animSpriteCalls().empty() ? none : animSpriteCalls().back();
    }
};

TEST_F(FrameAnimDraw, ACentredFlippedPlayerDrawsItsMirroredRectangleAroundThePoint)
{
    const cAnimationPlayer p = Player(40, 20, Core::ANIM_CENTRED | Core::ANIM_FLIP_X);
    p.DrawAtInt(gPoint{100, 100});
    const sAnimSpriteCall& c = Only();
    EXPECT_EQ(c.name, "grDrawSprite");
    // The corner is the point less half the size: 100 - 40 / 2 = 80 and 100 - 20 / 2 = 90. The
    // flip doesn't move it, as mirroring shows in the negative width alone, and the source
    // rectangle stays positive.
    EXPECT_EQ(c.x, 80);
    EXPECT_EQ(c.y, 90);
    EXPECT_EQ(c.w, -40);
    EXPECT_EQ(c.h, 20);
    EXPECT_EQ(c.sx, 0);
    EXPECT_EQ(c.sy, 0);
    EXPECT_EQ(c.sw, 40);
    EXPECT_EQ(c.sh, 20);
    EXPECT_EQ(c.diffuse[0], 0xFFFFFFFFu);
    EXPECT_EQ(c.state.addressU0, 1u);
    EXPECT_EQ(c.state.addressV0, 1u);
    EXPECT_EQ(c.state.addressU1, 0u);
    EXPECT_EQ(c.state.addressV1, 0u);
    EXPECT_EQ(c.state.magFilter0 + c.state.minFilter0 + c.state.magFilter1 + c.state.minFilter1, 4);
    EXPECT_EQ(c.state.colorWrite, 0x0F);
    EXPECT_EQ(animStateBytes(c.state), (std::vector<int>{2, 2, 1, 0x65}));
}

TEST_F(FrameAnimDraw, EveryMemberUsesItsRenderStateAndSpriteCall)
{
    using Draw = std::function<void(const cAnimationPlayer&)>;
    // Each row holds a member, the device call it must end in and the state bytes with and without
    // the additive flag. Members that take an alpha use 4 as the first byte of their normal state,
    // the others 2. DrawScaledXY and DrawScaledAlpha keep that 4 when additive and change just the
    // last byte, from 0x65 to 0x25.
    const struct {
        const char* member;
        Draw draw;
        const char* call;
        std::vector<int> additive, normal;
    } table[] = {
        {"DrawAt", [](auto& p) { p.DrawAt(gPointF{5, 5}); }, "grDrawSpriteEx", {1, 2, 1, 0x22}, {2, 2, 1, 0x65}},
        {"DrawAtInt", [](auto& p) { p.DrawAtInt(gPoint{5, 5}); }, "grDrawSprite", {1, 2, 1, 0x22}, {2, 2, 1, 0x65}},
        {"DrawScaled", [](auto& p) { p.DrawScaled(gPointF{5, 5}, 2.0f, 200); }, "grDrawSpriteEx", {1, 4, 1, 0x22}, {4, 2, 1, 0x65}},
        {"DrawScaledAtInt", [](auto& p) { p.DrawScaledAtInt(gPoint{5, 5}, 2.0f, 200); }, "grDrawSprite", {1, 4, 1, 0x22}, {4, 2, 1, 0x65}},
        {"DrawScaledXY", [](auto& p) { p.DrawScaledXY(gPointF{5, 5}, 200, 1.0f, 2.0f); }, "grDrawSpriteEx", {4, 2, 1, 0x25}, {4, 2, 1, 0x65}},
        {"DrawScaledAlpha", [](auto& p) { p.DrawScaledAlpha(gPoint{5, 5}, 200, 1.0f, 2.0f); }, "grDrawSprite", {4, 2, 1, 0x25}, {4, 2, 1, 0x65}},
        {"DrawFrameAt", [](auto& p) { p.DrawFrameAt(gPoint{5, 5}, 0); }, "grDrawSprite", {1, 2, 1, 0x22}, {2, 2, 1, 0x65}},
        {"DrawFrameScaled", [](auto& p) { p.DrawFrameScaled(gPoint{5, 5}, gPointF{2, 2}, 0); }, "grDrawSprite", {1, 2, 1, 0x22}, {2, 2, 1, 0x65}},
        {"DrawRotated", [](auto& p) { p.DrawRotated(0.5f, gPointF{5, 5}, 1, 1); }, "grDrawSpriteFrame", {1, 2, 1, 0x22}, {2, 2, 1, 0x65}},
    };
    cAnimationPlayer p = Player(16, 16, Core::ANIM_CENTRED);
    for (const auto& row : table) {
        SCOPED_TRACE(row.member);
        for (bool additive : {true, false}) {
            p.SetFlag(Core::ANIM_ADDITIVE, additive);
            // One player serves the whole table, so the list is emptied before each draw for Only
            // to find a single call.
            animSpriteCalls().clear();
            row.draw(p);
            const sAnimSpriteCall& c = Only();
            EXPECT_EQ(c.name, row.call);
            EXPECT_EQ(animStateBytes(c.state), additive ? row.additive : row.normal) << additive;
            EXPECT_EQ(c.state.colorWrite, 0x0F);
        }
    }
    // The player doesn't own this sprite, so the pointer can simply be dropped. From here on the
    // list is cleared once and must still be empty after every member has run.
    p.sprite = nullptr;
    animSpriteCalls().clear();
    for (const auto& row : table)
        row.draw(p);
    const gPoint one{1, 1};
    Core::sAnimationDrawParams params;
    // A null position also suppresses the draw, so a real one is given to make the missing sprite
    // the sole reason that nothing is recorded.
    params.position = &one;
    p.DrawWithTransform(params);
    p.DrawTransformed(gPointF{1, 1}, sRenderState(2, 2, 1, 0x65), 0xFFFFFFFFu, 1.0f, 0, -1, 0.0f);
    EXPECT_TRUE(animSpriteCalls().empty()) << "nothing without a sprite";
}

TEST_F(FrameAnimDraw, AlphaIsClampedAndFillsAllFourBytes)
{
    const cAnimationPlayer p = Player(16, 16, Core::ANIM_CENTRED);
    const struct {
        int32_t alpha;
        // The alpha is held to 0..255 and then repeated in every byte of the colour: 300 becomes
        // 255 and gives 0xFFFFFFFF, 128 is 0x80 and gives 0x80808080, -5 becomes 0.
        uint32_t color;
    } table[] = {{300, 0xFFFFFFFFu}, {255, 0xFFFFFFFFu}, {128, 0x80808080u}, {0, 0}, {-5, 0}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.alpha);
        animSpriteCalls().clear();
        // One integer member and one float member are drawn per row, and all four corner colours
        // of both calls must agree.
        p.DrawScaledAtInt(gPoint{0, 0}, 1.0f, row.alpha);
        p.DrawScaledXY(gPointF{0, 0}, row.alpha, 1.0f, 1.0f);
        ASSERT_EQ(animSpriteCalls().size(), 2u);
        for (const sAnimSpriteCall& c : animSpriteCalls())
            for (uint32_t d : c.diffuse)
                EXPECT_EQ(d, row.color);
    }
}

TEST_F(FrameAnimDraw, SizesRoundTiesToEvenAndCentringFollowsTheMember)
{
    const cAnimationPlayer p25 = Player(25, 25, Core::ANIM_CENTRED);
    const cAnimationPlayer p27 = Player(27, 27, Core::ANIM_CENTRED);
    // The width is rounded first and then halved for centring. 25 x 0.5 = 12.5 becomes 12, so x is
    // 100 - 6 = 94, and 27 x 0.5 = 13.5 becomes 14, so x is 100 - 7 = 93. Rounding halves upwards
    // would give 13 for the first.
    p25.DrawScaledAtInt(gPoint{100, 100}, 0.5f, 255);
    p27.DrawScaledAtInt(gPoint{100, 100}, 0.5f, 255);
    p25.DrawScaled(gPointF{100, 100}, 0.5f, 255);
    ASSERT_EQ(animSpriteCalls().size(), 3u);
    EXPECT_EQ(animSpriteCalls()[0].w, 12) << "12.5 rounds to 12";
    EXPECT_EQ(animSpriteCalls()[0].x, 94);
    EXPECT_EQ(animSpriteCalls()[1].w, 14) << "13.5 rounds to 14";
    EXPECT_EQ(animSpriteCalls()[1].x, 93);
    EXPECT_EQ(animSpriteCalls()[2].x, 94.0f) << "float members subtract abs(w x 0.5)";

    cAnimationPlayer flipped = Player(25, 25, Core::ANIM_CENTRED | Core::ANIM_FLIP_X | Core::ANIM_FLIP_Y);
    animSpriteCalls().clear();
    // At an odd size the two families differ by half a pixel: the integer member takes off 12 and
    // lands on 88, the float member takes off 12.5 and lands on 87.5. Both use the size of the
    // half without its sign, or the flipped sprite would start at 112.
    flipped.DrawAtInt(gPoint{100, 100});
    flipped.DrawAt(gPointF{100, 100});
    flipped.SetFlag(Core::ANIM_CENTRED, false);
    flipped.DrawAtInt(gPoint{100, 100});
    ASSERT_EQ(animSpriteCalls().size(), 3u);
    EXPECT_EQ(animSpriteCalls()[0].x, 88) << "-25 / 2 truncates to -12";
    EXPECT_EQ(animSpriteCalls()[0].w, -25);
    EXPECT_EQ(animSpriteCalls()[0].h, -25);
    EXPECT_EQ(animSpriteCalls()[1].x, 87.5f);
    EXPECT_EQ(animSpriteCalls()[1].y, 87.5f);
    EXPECT_EQ(animSpriteCalls()[2].x, 100) << "not centred: the point is the corner";
}

TEST_F(FrameAnimDraw, FrameScaledCentresWithTheUnscaledHalfTimesTheScale)
{
    cAnimationPlayer p = Player(25, 25, Core::ANIM_CENTRED);
    p.frames = 4;
    p.timer.period = 1000;
    // The half is taken in whole pixels before scaling: 25 / 2 = 12, then 12 x 0.5 = 6 gives y =
    // 94. The drawn height is rounded separately, 12.5 to 12. Frame 2 of 4 in 1000 ms starts at
    // 500.
    p.DrawFrameScaled(gPoint{100, 100}, gPointF{0.3f, 0.5f}, 2);
    const sAnimSpriteCall& c = Only();
    EXPECT_EQ(c.x, 96) << "100 - 12 x 0.3 = 96.4, truncated";
    EXPECT_EQ(c.y, 94);
    EXPECT_EQ(c.w, 8) << "7.5 rounds to 8";
    EXPECT_EQ(c.h, 12);
    EXPECT_EQ(c.time, 500) << "FrameToTime(2)";
}

TEST_F(FrameAnimDraw, RotatedQuadsTurnAroundThePoint)
{
    cAnimationPlayer p = Player(40, 20, 0); // not centred: the point is the centre anyway
    p.DrawRotated(static_cast<float>(M_PI / 2), gPointF{100, 100}, 1.0f, 1.0f);
    const sAnimSpriteCall& c = Only();
    // The corners start at (-20, -10), (20, -10), (20, 10) and (-20, 10) from the centre. A
    // quarter turn maps an offset (x, y) to (y, -x), so the first becomes (-10, 20) and lands on
    // (90, 120).
    const gPointF expected[4] = {{90, 120}, {90, 80}, {110, 80}, {110, 120}};
    for (int i = 0; i < 4; ++i) {
        // A float can't hold a quarter turn exactly, so its cosine is not quite 0 and the corners
        // need a tolerance.
        EXPECT_NEAR(c.destination[i].x, expected[i].x, 1e-4) << i;
        EXPECT_NEAR(c.destination[i].y, expected[i].y, 1e-4) << i;
    }
    // The texture corners keep the unrotated order, corner by corner with the destinations.
    // Reordering either array would turn or mirror the picture.
    const gPointF source[4] = {{0, 0}, {40, 0}, {40, 20}, {0, 20}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c.source[i].x, source[i].x);
        EXPECT_EQ(c.source[i].y, source[i].y);
    }
    EXPECT_EQ(c.diffuse[3], 0xFFFFFFFFu);
    EXPECT_EQ(c.specular[0], 0u);

    animSpriteCalls().clear();
    p.SetFlag(Core::ANIM_FLIP_X, true);
    // The scales give a 20 x 40 quad, so its halves are 10 and 20. The flip turns the first
    // corner's x offset from -10 to +10, hence 110, while y stays at 100 - 20 = 80.
    p.DrawRotated(0.0f, gPointF{100, 100}, 0.5f, 2.0f);
    EXPECT_NEAR(Only().destination[0].x, 110.0f, 1e-4) << "flipped: the left corner lies right";
    EXPECT_NEAR(Only().destination[0].y, 80.0f, 1e-4);
}

TEST_F(FrameAnimDraw, TransformedDrawsUseTheGivenStateUnlessItStandsForTheOwnOne)
{
    cAnimationPlayer p = Player(40, 20, Core::ANIM_CENTRED | Core::ANIM_ADDITIVE);
    p.frames = 4;
    p.timer.period = 800;
    sRenderState own(1, 5, 1, 0x65); // stage-0 colour operation 1
    sRenderState given(4, 4, 1, 0x65);
    p.DrawTransformed(gPointF{50, 50}, own, 0x80FF0000u, 2.0f, 0x00101010u, 3, 0.0f);
    // Frame -1 asks for the current time, and this player was never started, so it draws time 0.
    // The call before names frame 3 of 4 in 800 ms, which is 600.
    p.DrawTransformed(gPointF{50, 50}, given, 0x80FF0000u, 1.0f, 0, -1, 0.0f);
    ASSERT_EQ(animSpriteCalls().size(), 2u);
    const sAnimSpriteCall& a = animSpriteCalls()[0];
    EXPECT_EQ(animStateBytes(a.state), (std::vector<int>{1, 2, 1, 0x22})) << "the player's own, additive";
    EXPECT_EQ(a.diffuse[2], 0x80FF0000u);
    EXPECT_EQ(a.specular[1], 0x00101010u);
    EXPECT_EQ(a.time, 600);
    EXPECT_NEAR(a.destination[0].x, 10.0f, 1e-4) << "40 x 2 wide around 50";
    const sAnimSpriteCall& b = animSpriteCalls()[1];
    EXPECT_FALSE(b.state.IsDifferent(given));
    EXPECT_EQ(b.time, 0) << "stopped: time 0";
}

TEST_F(FrameAnimDraw, DrawWithTransformTakesEverythingFromItsRecord)
{
    cAnimationPlayer p = Player(40, 20, Core::ANIM_CENTRED | Core::ANIM_FLIP_Y);
    p.frames = 4;
    p.timer.period = 800;
    p.Start(300);
    const gPoint at{200, 100};
    Core::sAnimationDrawParams params;
    // The record keeps a pointer to the point, not a copy, so the point has to outlive the draws.
    params.position = &at;
    params.state = sRenderState(4, 4, 1, 0x25);
    params.color = 0x40FFFFFFu;
    params.scaleX = 0.5f;
    params.scaleY = 2.0f;
    p.DrawWithTransform(params);
    params.frame = 1;
    p.DrawWithTransform(params);
    // Without a position nothing is drawn, so three calls leave two records.
    params.position = nullptr;
    p.DrawWithTransform(params);
    ASSERT_EQ(animSpriteCalls().size(), 2u);
    const sAnimSpriteCall& c = animSpriteCalls()[0];
    EXPECT_FALSE(c.state.IsDifferent(params.state));
    EXPECT_EQ(c.diffuse[0], 0x40FFFFFFu);
    // Scaled, the sprite is 20 x 40, and half of that off (200, 100) gives (190, 80). The vertical
    // flip shows in the negative height and leaves the corner alone.
    EXPECT_EQ(c.x, 190);
    EXPECT_EQ(c.y, 80);
    EXPECT_EQ(c.w, 20);
    EXPECT_EQ(c.h, -40);
    EXPECT_EQ(c.time, 300) << "frame -1: the current time";
    EXPECT_EQ(animSpriteCalls()[1].time, 200) << "frame 1 of 4 in 800 ms";
}

} // namespace
