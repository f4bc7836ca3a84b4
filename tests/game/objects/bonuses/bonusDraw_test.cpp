// What bonus places, catapults and obstacle creatures draw, captured on the recorder device: the
// place's debug square, the catapult's shot on its arc, and the creature's look through its
// waiting, presence and fade.
#include "game/map/mapDrawKit.h"

#include "game/objects/bonuses/cBonusPlace.h"
#include "game/objects/bonuses/cCatapult.h"
#include "game/objects/obstacles/cObstacleCreature.h"

#include <cmath>

namespace {

// A textured quad as drawn: its centre, width and first colour's alpha.
struct sBonusQuad {
    // Centre and width are rounded to whole pixels and alpha runs from 0 to 255, so an expected
    // quad can be compared exactly with ==.
    int centreX, centreY, width, alpha;
    bool operator==(const sBonusQuad&) const = default;
};

// GoogleTest prints a failed comparison through this operator, so the numbers show instead of raw
// bytes.
std::ostream& operator<<(std::ostream& out, const sBonusQuad& q)
{
    return out << "{" << q.centreX << ", " << q.centreY << ", " << q.width << ", " << q.alpha
               << "}";
}

class BonusDraw : public MapDrawTest {
protected:
    void SetUp() override
    {
        MapDrawTest::SetUp();
        sprite = SolidSprite("look.png", 20, 10);
        ASSERT_NE(sprite, nullptr);
    }
    // Runs draw inside a scene; the textured quads drawn.
    std::vector<sBonusQuad> Quads(const std::function<void()>& draw)
    {
        std::vector<sBonusQuad> out;
        for (const sCapturedDraw& d : CaptureDraws(draw)) {
            if (!d.textured)
                continue;
            // Four vertices make one quad. The bound i + 3 keeps the inner loop inside the list,
            // so an incomplete group at the end is left out.
            for (size_t i = 0; i + 3 < d.vertices.size(); i += 4) {
                float cx = 0.0f;
                float cy = 0.0f;
                for (size_t k = 0; k < 4; ++k) {
                    cx += d.vertices[i + k].x / 4.0f;
                    cy += d.vertices[i + k].y / 4.0f;
                }
                // The width is the length of the edge from the first vertex to the second, not a
                // difference in x, so it stays right for a turned quad.
                const float dx = d.vertices[i + 1].x - d.vertices[i].x;
                const float dy = d.vertices[i + 1].y - d.vertices[i].y;
                out.push_back({static_cast<int>(std::lround(cx)), static_cast<int>(std::lround(cy)),
                               static_cast<int>(std::lround(std::sqrt(dx * dx + dy * dy))),
                               static_cast<int>(d.vertices[i].diffuse >> 24)});
            }
        }
        return out;
    }

    const Map::sDrawContext context;
    CBaseSprite* sprite = nullptr;
};

TEST_F(BonusDraw, ThePlacesDebugSquareFollowsTheSwitch)
{
    Map::cBonusPlace place;
    place.x = 300;
    place.y = 200;
    rdCapturedDraws().clear();
    // The quads are ignored here: the debug square is an untextured fill, which the recorder keeps
    // in its own list.
    Quads([&] { place.DrawDebug(&context); });
    EXPECT_TRUE(rdCapturedFills().empty());
    SetSwitches("Game_Map_Show_Bonus_Place=1\n");
    Quads([&] { place.DrawDebug(&context); });
    // The square is 20 pixels wide around (471, 200): the place's x of 300 is shifted by 171 on
    // this screen, and its y is unchanged.
    EXPECT_EQ(rdCapturedFills(),
              (std::vector<sCapturedFill>{{461, 190, 481, 210, 0xff00ff00u}}));
}

TEST_F(BonusDraw, TheShotIsDrawnOnItsArcLargerHalfway)
{
    Map::cCatapult catapult;
    catapult.x = 100;
    catapult.y = 500;
    catapult.targetX = 400;
    catapult.targetY = 500;
    catapult.anims[2].sprite = sprite;
    EXPECT_TRUE(Quads([&] { catapult.Draw(&context); }).empty()) << "nothing in flight";
    catapult.SetShotState(Map::ShotState::Throwing);
    struct Case {
        int elapsed;
        sBonusQuad quad;
    };
    // The flight lasts 2000 ms from screen x 271 (100 + 171) to 571. At 1000 ms the shot is at
    // 421, 75 pixels up and 22 wide instead of 20. At 1975 ms x is 271 + 300 * 1975 / 2000 =
    // 567.25, drawn as 567.
    const Case cases[] = {
        {0, {271, 500, 20, 255}},
        {1000, {421, 425, 22, 255}},
        {2000 - 25, {567, 496, 20, 255}},
    };
    for (const Case& c : cases) {
        // The elapsed time is written straight into the timer, so the test looks at chosen moments
        // without running the flight.
        catapult.flightTimer.value = c.elapsed;
        EXPECT_EQ(Quads([&] { catapult.Draw(&context); }), (std::vector<sBonusQuad>{c.quad}))
            << c.elapsed;
    }
    // The sprite belongs to the fixture's setup, so the catapult gives it up before it is
    // destroyed at the end of the test.
    catapult.anims[2].sprite = nullptr;
}

TEST_F(BonusDraw, ACreatureIsDrawnOnlyWhenPresentThroughItsFade)
{
    Map::cObstacleCreature wolf;
    wolf.x = 300;
    wolf.y = 200;
    wolf.creature.anims[0].sprite = sprite;
    wolf.startOnEffect = true;
    EXPECT_TRUE(Quads([&] { wolf.Draw(&context); }).empty()) << "waiting";
    wolf.startOnEffect = false;
    wolf.appearDelay.SetPeriod(2000);
    // At 0 of 2000 ms the delay is still running, and that alone hides the creature, since
    // startOnEffect is already off.
    wolf.appearDelay.Start(0);
    EXPECT_TRUE(Quads([&] { wolf.Draw(&context); }).empty()) << "delayed";
    wolf.appearDelay.Stop();
    EXPECT_EQ(Quads([&] { wolf.Draw(&context); }),
              (std::vector<sBonusQuad>{{471, 200, 20, 255}}))
        << "present";
    wolf.disappearTimer.SetPeriod(500);
    // Started at 250 of 500 ms, the fade is half done: half of 255 is 127.5, expected as 128.
    wolf.disappearTimer.Start(250);
    EXPECT_EQ(Quads([&] { wolf.Draw(&context); }),
              (std::vector<sBonusQuad>{{471, 200, 20, 128}}))
        << "driven off, halfway through the fade";
    wolf.creature.anims[0].sprite = nullptr;
}

} // namespace
