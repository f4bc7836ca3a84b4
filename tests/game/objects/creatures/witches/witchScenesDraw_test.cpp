// The witch scenes and the winter ice on the recorder device: the witch of level 1 is not drawn
// while she appears; the witch of level 33 is drawn mirrored against her section's flip, which
// stays as it was; the winter ice draws herself and her sign once each.
#include "game/map/mapDrawKit.h"

#include "game/objects/creatures/errands/cWinterIce.h"
#include "game/objects/creatures/witches/cWitchCutScene.h"

namespace {

class WitchScenesDraw : public MapDrawTest {
protected:
    // The textured draws one draw of the object makes.
    std::vector<sCapturedDraw> DrawsOf(Map::cObject& object)
    {
        const Map::sDrawContext context;
        std::vector<sCapturedDraw> textured;
        for (const sCapturedDraw& d : CaptureDraws([&] { object.Draw(&context); }))
            if (d.textured)
                textured.push_back(d);
        return textured;
    }
    size_t QuadsOf(Map::cObject& object)
    {
        size_t quads = 0;
        for (const sCapturedDraw& d : DrawsOf(object))
            quads += d.vertices.size() / 4;
        return quads;
    }
    void Dress(Core::cAnimationPlayer& player, const std::string& file)
    {
        player.sprite = SolidSprite(file, 8, 8);
        dressed.push_back(&player);
    }
    // Whether the first quad drawn has its texture's left edge on the right.
    bool FirstQuadMirrored(Map::cObject& object)
    {
        const std::vector<sCapturedDraw> draws = DrawsOf(object);
        if (draws.empty() || draws[0].vertices.size() < 2)
            return false;
        const sCapturedVertex& a = draws[0].vertices[0];
        const sCapturedVertex& b = draws[0].vertices[1];
        return (a.x < b.x) != (a.u < b.u);
    }
    void TearDown() override
    {
        for (Core::cAnimationPlayer* player : dressed)
            player->sprite = nullptr;
        MapDrawTest::TearDown();
    }
    std::vector<Core::cAnimationPlayer*> dressed;
};

TEST_F(WitchScenesDraw, TheLevel1WitchIsNotDrawnWhileSheAppears)
{
    Map::cWitch_1lvl witch;
    Dress(witch.anims[0], "w0.png");
    EXPECT_EQ(QuadsOf(witch), 0u);
    witch.state = Map::WitchSceneState::FirstIdle;
    EXPECT_EQ(QuadsOf(witch), 1u);
    witch.SetHidden(true);
    EXPECT_EQ(QuadsOf(witch), 0u);
}

TEST_F(WitchScenesDraw, TheLevel33WitchIsDrawnAgainstHerFlip)
{
    Map::cWitch_1lvl one;
    Map::cWitch_33lvl three;
    for (Map::cWitchCutScene* witch : {static_cast<Map::cWitchCutScene*>(&one),
                                       static_cast<Map::cWitchCutScene*>(&three)}) {
        Dress(witch->anims[0], "w0.png");
        witch->state = Map::WitchSceneState::FirstIdle;
    }
    EXPECT_FALSE(FirstQuadMirrored(one));
    EXPECT_TRUE(FirstQuadMirrored(three));
    three.isFlipX = true;
    one.isFlipX = true;
    EXPECT_TRUE(FirstQuadMirrored(one));
    EXPECT_FALSE(FirstQuadMirrored(three));
    EXPECT_TRUE(three.isFlipX) << "the flag restored";
}

TEST_F(WitchScenesDraw, TheWinterIceDrawsHerselfAndHerSignOnce)
{
    Map::cWinterIce ice;
    Dress(ice.anims[0], "i0.png");
    Dress(ice.yesSign, "yes.png");
    ice.x = 300;
    ice.y = 400;
    EXPECT_EQ(QuadsOf(ice), 1u);
    ice.ShowSign(true);
    EXPECT_EQ(QuadsOf(ice), 2u) << "herself and the sign, once each";
}

} // namespace
