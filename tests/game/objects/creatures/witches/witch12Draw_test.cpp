// The witch of level 12 on the recorder: slot 7 is drawn before her, at its own offset, once her
// slot is above 3; never over the totem.
#include "game/map/mapDrawKit.h"

#include "game/objects/creatures/witches/cWitch12.h"

namespace {

class Witch12Draw : public MapDrawTest {
protected:
    void SetUp() override
    {
        MapDrawTest::SetUp();
        under = SolidSprite("under.png", 14, 14);
        body = SolidSprite("body.png", 20, 20);
        witch.anims[Map::WITCH12_SLOT_UNDER].sprite = under;
        witch.anims[Map::WITCH12_SLOT_EXPLODE].sprite = body;
        witch.anims[Map::WITCH12_SLOT_RISE].sprite = body;
        witch.x = 300;
        witch.y = 400;
        witch.animDeltas[Map::WITCH12_SLOT_UNDER] = gPoint{10, -30};
    }
    void TearDown() override
    {
        witch.anims[Map::WITCH12_SLOT_UNDER].sprite = nullptr;
        witch.anims[Map::WITCH12_SLOT_EXPLODE].sprite = nullptr;
        witch.anims[Map::WITCH12_SLOT_RISE].sprite = nullptr;
        MapDrawTest::TearDown();
    }
    // The widths and left edges of the textured quads of one draw, in order.
    std::vector<std::pair<int, int>> Drawn()
    {
        const Map::sDrawContext context;
        std::vector<std::pair<int, int>> out;
        for (const gamefxtest::sDrawnQuad& quad : DrawnQuads([&] { witch.Draw(&context); }))
            out.push_back({quad.width, quad.left});
        return out;
    }

    Map::cWitch12 witch;
    CBaseSprite* under = nullptr;
    CBaseSprite* body = nullptr;
};

TEST_F(Witch12Draw, SlotSevenGoesUnderHerFromSlotFourOn)
{
    witch.currentAnim = Map::WITCH12_SLOT_EXPLODE;
    for (const auto& quad : Drawn())
        EXPECT_NE(quad.first, 14) << "nothing under the exploding totem";
    witch.currentAnim = Map::WITCH12_SLOT_RISE;
    const auto drawn = Drawn();
    ASSERT_GE(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].first, 14) << "slot 7 first";
    EXPECT_EQ(drawn[0].second, 171 + 300 + 10 - 7) << "at its offset, centred";
    EXPECT_EQ(drawn[1].first, 20);
}

} // namespace
