// The hearts as drawn on the recorder: the jumping heart growing during its jump and fading once
// collected (what is drawn after it keeps full opacity), the freed cage's and the chest's slot
// under their fading picture, the ice heart growing over its freezing picture, the cave's gate
// fading.
#include "game/map/mapDrawKit.h"

#include "game/objects/creatures/quests/cCageHeart.h"
#include "game/objects/creatures/quests/cCaveWithKey.h"
#include "game/objects/creatures/quests/cChestHeart.h"
#include "game/objects/creatures/quests/cIceHeart.h"
#include "game/objects/creatures/quests/cJumpingHeart.h"

#include <algorithm>
#include <cmath>

namespace {

// Draws the quest hearts on a recorder and compares each textured quad by its width and alpha.
// Dress gives slot 0 a 40-wide picture and the other slots a 60-wide one, so the width tells which
// slot was drawn and at what scale. The tests set states and timers by hand instead of playing
// time, then compare the quads in drawing order, which also shows what lies on top.
struct sHeartQuad {
    int width;
    uint32_t alpha;
    bool operator==(const sHeartQuad&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages, which would
// otherwise show the struct's raw bytes.
void PrintTo(const sHeartQuad& q, std::ostream* os)
{
    *os << "{" << q.width << ", " << q.alpha << "}";
}

class HeartsDraw : public MapDrawTest {
protected:
    void SetUp() override
    {
        MapDrawTest::SetUp();
        heart = SolidSprite("heart.png", 40, 30);
        under = SolidSprite("under.png", 60, 50);
    }
    void TearDown() override
    {
        for (Map::cObject* object : dressed)
            for (Core::cAnimationPlayer& player : object->anims)
                player.sprite = nullptr;
        MapDrawTest::TearDown();
    }
    // The object's slot 0 shows the 40-wide heart, the other slots the 60-wide picture.
    void Dress(Map::cObject& object)
    {
        for (int slot = 0; slot < Map::kObjectAnimSlots; ++slot)
            object.anims[slot].sprite = slot == 0 ? heart : under;
        object.currentAnim = 0;
        object.x = 300;
        object.y = 400;
        dressed.push_back(&object);
    }
    // Every textured quad the drawing makes: its width and alpha.
    std::vector<sHeartQuad> Drawn(const std::function<void(const Map::sDrawContext*)>& draw)
    {
        const Map::sDrawContext context;
        std::vector<sHeartQuad> out;
        for (const sCapturedDraw& d : CaptureDraws([&] { draw(&context); })) {
            // Untextured draws are left out, so the expected lists hold pictures only.
            if (!d.textured)
                continue;
            // Four vertices make one quad, and an incomplete group at the end is ignored. Width is
            // the distance between the first two vertices, taken absolute so that a mirrored quad
            // counts the same. Alpha is the top byte of the first vertex's colour.
            for (size_t i = 0; i + 3 < d.vertices.size(); i += 4)
                out.push_back({static_cast<int>(
                                   std::lround(std::fabs(d.vertices[i + 1].x - d.vertices[i].x))),
                               d.vertices[i].diffuse >> 24});
        }
        return out;
    }

    CBaseSprite* heart = nullptr;
    CBaseSprite* under = nullptr;
    std::vector<Map::cObject*> dressed;
};

TEST_F(HeartsDraw, TheJumpingHeartGrowsDuringItsJumpAndFadesOnceCollected)
{
    Map::cJumpingHeart jump;
    Dress(jump);
    Map::cObject after;
    Dress(after);
    // The plain object is drawn second to show that the heart's scale and opacity do not carry
    // over to later draws.
    auto both = [&](const Map::sDrawContext* context) {
        jump.Draw(context);
        after.Draw(context);
    };
    EXPECT_EQ(Drawn(both), (std::vector<sHeartQuad>{{40, 255}})) << "hidden: not drawn";
    jump.state = Map::JUMPING_HEART_WAITING;
    EXPECT_EQ(Drawn(both), (std::vector<sHeartQuad>{{40, 255}}));

    jump.state = Map::JUMPING_HEART_JUMPING;
    jump.jumpTimer.SetPeriod(1000);
    // 500 of 1000 ms gives half size: 40 becomes 20, at full alpha.
    jump.jumpTimer.Start(500);
    EXPECT_EQ(Drawn(both), (std::vector<sHeartQuad>{{20, 255}, {40, 255}})) << "half-grown";

    jump.state = Map::JUMPING_HEART_LANDED;
    jump.fading = true;
    jump.fadeTimer.SetPeriod(1000);
    // A quarter of the fade is over: 0.75 x 255 = 191.25, drawn as 191.
    jump.fadeTimer.Start(250);
    EXPECT_EQ(Drawn(both), (std::vector<sHeartQuad>{{40, 191}, {40, 255}}));
}

TEST_F(HeartsDraw, HeldHeartsDrawTheirSlotUnderTheFadingPicture)
{
    Map::cCageHeart cage;
    Dress(cage);
    // An untouched cage draws slot 0 alone. The second picture appears only once the heart is
    // taken.
    EXPECT_EQ(Drawn([&](auto* c) { cage.Draw(c); }), (std::vector<sHeartQuad>{{40, 255}}));
    cage.state = Map::CAGE_HEART_TAKEN;
    cage.stageTimer.SetPeriod(300);
    cage.stageTimer.Start(100);
    EXPECT_EQ(Drawn([&](auto* c) { cage.Draw(c); }),
              (std::vector<sHeartQuad>{{60, 255}, {40, 169}}))
        << "slot 6, then the heart at (1 - 1/3) x 255 = 169.99, truncated";

    Map::cChestHeart chest;
    Dress(chest);
    chest.fading = true;
    chest.fadeTimer.SetPeriod(200);
    // 50 of 200 ms is again a quarter, so the heart is drawn at 191 over the opaque slot beneath
    // it.
    chest.fadeTimer.Start(50);
    EXPECT_EQ(Drawn([&](auto* c) { chest.Draw(c); }),
              (std::vector<sHeartQuad>{{60, 255}, {40, 191}}));

    Map::cIceHeart ice;
    Dress(ice);
    ice.freezeTimer.SetPeriod(1000);
    // Here slot 0 fades in instead of out. A quarter of 255 is 63.75 and the expected alpha is 64,
    // so the cage's truncated product would not match.
    ice.freezeTimer.Start(250);
    EXPECT_EQ(Drawn([&](auto* c) { ice.Draw(c); }), (std::vector<sHeartQuad>{{60, 255}, {40, 64}}))
        << "the ice grows over the heart";
    // The timer still stands at 250, yet slot 0 is now drawn alone and opaque: this flag, not the
    // timer, selects the two-picture drawing.
    ice.preFreeze = false;
    EXPECT_EQ(Drawn([&](auto* c) { ice.Draw(c); }), (std::vector<sHeartQuad>{{40, 255}}));

    Map::cCaveWithKey cave;
    Dress(cave);
    cave.gateFadeTimer.SetPeriod(400);
    // 100 of 400 ms leaves 0.75 x 255, drawn as 191. The cave fades slot 0 with no picture under
    // it.
    cave.gateFadeTimer.Start(100);
    EXPECT_EQ(Drawn([&](auto* c) { cave.Draw(c); }), (std::vector<sHeartQuad>{{40, 191}}));
}

} // namespace
