// The wolf of level 44 on the recorder: slot 4 under it at its offset, then the wolf, then one
// fire (slot 5 + i) at each fire point's screen point.
#include "game/map/mapDrawKit.h"

#include "game/objects/creatures/scenes/cWolf44.h"

namespace {

class Wolf44Draw : public MapDrawTest {
protected:
    void SetUp() override
    {
        MapDrawTest::SetUp();
        under = SolidSprite("under.png", 14, 14);
        body = SolidSprite("body.png", 20, 20);
        fire = SolidSprite("fire.png", 10, 10);
        wolf.anims[Map::WOLF44_SLOT_UNDER].sprite = under;
        wolf.anims[Map::WOLF44_SLOT_IDLE].sprite = body;
        for (int i = 0; i < Map::kWolf44FireSlots; ++i)
            wolf.anims[Map::WOLF44_SLOT_FIRE + i].sprite = fire;
        wolf.x = 300;
        wolf.y = 400;
        wolf.animDeltas[Map::WOLF44_SLOT_UNDER] = gPoint{10, 20};
    }
    void TearDown() override
    {
        for (Core::cAnimationPlayer& player : wolf.anims)
            player.sprite = nullptr;
        MapDrawTest::TearDown();
    }
    // The widths and left edges of the textured quads of one draw, in order.
    std::vector<std::pair<int, int>> Drawn()
    {
        Map::sDrawContext context;
        context.x = -40;
        std::vector<std::pair<int, int>> out;
        for (const gamefxtest::sDrawnQuad& quad : DrawnQuads([&] { wolf.Draw(&context); }))
            out.push_back({quad.width, quad.left});
        return out;
    }

    Map::cWolf44 wolf;
    CBaseSprite* under = nullptr;
    CBaseSprite* body = nullptr;
    CBaseSprite* fire = nullptr;
};

TEST_F(Wolf44Draw, SlotFourGoesUnderAndEachFireAtItsPoint)
{
    auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u) << "no fires yet";
    EXPECT_EQ(drawn[0].first, 14);
    EXPECT_EQ(drawn[0].second, 171 - 40 + 300 + 10 - 7) << "at its offset, centred";
    EXPECT_EQ(drawn[1].first, 20);

    wolf.firePoints.PushBack(gPoint{250, 450});
    wolf.firePoints.PushBack(gPoint{350, 450});
    drawn = Drawn();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[2].first, 10) << "over the wolf";
    EXPECT_EQ(drawn[2].second, 171 - 40 + 250 - 5);
    EXPECT_EQ(drawn[3].second, 171 - 40 + 350 - 5);
}

} // namespace
