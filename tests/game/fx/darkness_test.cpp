// The darkness swarm: placement from the game stream, the direction slots, turning back into
// the ring, fleeing from the point of GameEvent::AquamanMoved, the record bound and the drawing.
#include "effectObjectKit.h"
#include "fxQuadCapture.h"

#include "core/util/Random.h"
#include "game/fx/cDarkness.h"
#include "game/rules/gameEvents.h"

#include <cmath>

namespace {

using namespace gamefxtest;

// Each test starts from the same random state with quad capture running. The base class sets up
// first, since the capture is started with its folder, and is torn down last.
class DarknessTest : public EffectObjectTest {
protected:
    void SetUp() override
    {
        EffectObjectTest::SetUp();
        capture.Start(folder, 1024);
        // A fixed seed makes the placement repeatable. It is set last, so nothing in this set-up
        // draws from the stream after it.
        Random::gGameState = 777;
    }
    void TearDown() override
    {
        capture.Stop();
        EffectObjectTest::TearDown();
    }
    // The keys are appended to a section centred on (500, 300). All five direction slots get the
    // capture's sprite, so a creature can be drawn whichever slot it takes.
    void Load(Fx::cDarkness& darkness, const std::string& keys)
    {
        LevelFile("Dark", "x=500\ny=300\n" + keys);
        ASSERT_TRUE(darkness.LoadFromIni("map.ini", "Dark"));
        for (int slot = 0; slot < 5; ++slot)
            darkness.anims[slot].sprite = capture.sprite;
    }
    // One creature in use, standing still at p, inside the ring of a wide swarm around (0, 0).
    void OneStillCreature(Fx::cDarkness& darkness, gPointF p)
    {
        // The load fills the record with random values, so the fields the tests rely on are
        // overwritten afterwards. No slot gets a sprite here; a test that draws must set one
        // itself.
        LevelFile("Dark", "x=0\ny=0\namount=1\nradius=1000\nradiusinner=40\nminspeed=0.4\n"
                          "maxspeed=0.7\n");
        ASSERT_TRUE(darkness.LoadFromIni("map.ini", "Dark"));
        Fx::cDarkness::sCreature& c = darkness.creatures[0];
        c.x = p.x;
        c.y = p.y;
        c.vx = c.vy = 0.0f;
        c.turning = true;
        c.scaleOffset = 0.05f;
        darkness.RegisterInLists(&registry);
    }

    QuadCapture capture;
};

TEST_F(DarknessTest, DirectionSlotsOfVelocities)
{
    struct Case {
        float vx, vy;
        int slot;
    };
    // Only the ratio of the two speeds matters in these cases, with the sign of vy. At vy = 1, a
    // vx of 0.2 still counts as vertical (slot 1) and 0.7 as diagonal (slot 4), while 0.4 between
    // them gives slot 0. Zero velocity lands in slot 3.
    for (const Case c : {Case{0.0f, 1.0f, 1}, Case{0.0f, -1.0f, 2}, Case{1.0f, 1.0f, 4},
                         Case{-1.0f, 1.0f, 4}, Case{1.0f, -1.0f, 3}, Case{-0.5f, -0.5f, 3},
                         Case{1.0f, 0.1f, 0}, Case{-1.0f, 0.0f, 0}, Case{0.2f, 1.0f, 1},
                         Case{0.4f, 1.0f, 0}, Case{0.7f, 1.0f, 4}, Case{0.0f, 0.0f, 3}})
        EXPECT_EQ(Fx::fxDarknessSlot(c.vx, c.vy), c.slot) << c.vx << ", " << c.vy;
}

TEST_F(DarknessTest, PlacementFollowsTheSeededGameStreamInItsDrawOrder)
{
    Fx::cDarkness darkness;
    // Taken before the load, which advances the stream; the expected values are then drawn from a
    // private copy.
    const uint32_t seed = Random::gGameState;
    Load(darkness, "amount=3\nradius=100\nradiusinner=40\nobjectScale=2\n");
    uint32_t state = seed;
    auto fraction = [&state] { return double(Random::Step(state)) / 32768.0; };
    // The loop covers every record, not just the three in use, because the load places the spare
    // ones too and draws for them.
    for (int j = 0; j < Fx::kDarknessCreatures; ++j) {
        SCOPED_TRACE(j);
        // Creatures in use are spread evenly: -3.14, -1.047 and 1.047 for j = 0, 1, 2. The
        // constant must stay 3.14: with a full pi, creature 0 would move by 0.06 to 0.16, beyond
        // the 0.01 tolerance.
        double angle = j < 3 ? j / 3.0 * 3.14 * 2 - 3.14 : 0.0;
        // Runs from the outer radius inwards: a fraction of 0 gives 100, 0.5 gives 70. It is drawn
        // before the angle, so a spare record takes five draws and one in use four.
        const double distance = 100 + (40 - 100) * fraction();
        if (j >= 3)
            angle = 6.28 * fraction() - 3.14;
        // vy is drawn before vx; swapping the two lines would exchange the expected values.
        const double vy = 2 * fraction() - 1;
        const double vx = 2 * fraction() - 1;
        const double offset = 0.2 * fraction() - 0.1;
        const Fx::cDarkness::sCreature& c = darkness.creatures[j];
        EXPECT_NEAR(c.x, 500 + std::cos(angle) * distance, 0.01);
        EXPECT_NEAR(c.y, 300 + std::sin(angle) * distance, 0.01);
        EXPECT_NEAR(c.vy, vy, 1e-5);
        EXPECT_NEAR(c.vx, vx, 1e-5);
        EXPECT_NEAR(c.scaleOffset, offset, 1e-5);
        EXPECT_NEAR(c.scale, offset + 2.0, 1e-5);
        EXPECT_TRUE(c.turning);
        EXPECT_EQ(c.slot, 0);
    }
    EXPECT_EQ(Random::gGameState, state) << "every draw from the game stream, none more";
}

TEST_F(DarknessTest, AmountIsKeptToTheRecords)
{
    struct Case {
        int key, amount, quads;
    };
    // Amounts outside 0 to 100 are clamped: 250 becomes 100 and -5 becomes 0. The number of quads
    // drawn must agree with the clamped amount.
    for (const Case c : {Case{250, 100, 100}, Case{-5, 0, 0}, Case{0, 0, 0}, Case{7, 7, 7}}) {
        Fx::cDarkness darkness;
        Load(darkness, "amount=" + std::to_string(c.key) + "\nradius=100\nradiusinner=40\n");
        EXPECT_EQ(darkness.amount, c.amount);
        for (int i = 0; i < 40; ++i)
            darkness.UpdateAnimation(25);
        const Map::sDrawContext context;
        EXPECT_EQ(capture.Frame([&] { darkness.Draw(&context); }).size(), size_t(c.quads))
            << c.key;
    }
}

TEST_F(DarknessTest, ACreatureNearTheEventsPointFleesAtTheDoubledSpeedAndTurnsNoMore)
{
    struct Case {
        gPoint target; // the creature stands at (500, 300)
        int slot;
        bool facesLeft;
    };
    // The slot follows from the direction away from the target. For (520, 302) that is (-20, -2),
    // nearly level and to the left: slot 0, mirrored.
    for (const Case c : {Case{{500, 280}, 1, false}, Case{{480, 280}, 4, false},
                         Case{{520, 302}, 0, true}, Case{{500, 320}, 2, false}}) {
        SCOPED_TRACE(testing::Message() << c.target.x << ", " << c.target.y);
        Fx::cDarkness darkness;
        OneStillCreature(darkness, {500.0f, 300.0f});
        darkness.UpdateAnimation(25);
        EXPECT_FLOAT_EQ(darkness.creatures[0].vx, 0.0f) << "in the ring, far from the point";
        gamePostEvent(GameEvent::AquamanMoved, [&](Game::cEvent& e) {
            e.param0 = c.target.x;
            e.param1 = c.target.y;
        });
        darkness.anims[c.slot].timer.period = 400;
        // Stopped beforehand so that the running timer checked below can only come from the slot
        // being taken.
        darkness.anims[c.slot].Stop(); // run out: taking the slot restarts it
        EXPECT_EQ(darkness.target.x, c.target.x);
        EXPECT_EQ(darkness.target.y, c.target.y);
        darkness.UpdateAnimation(25);
        const Fx::cDarkness::sCreature& fled = darkness.creatures[0];
        EXPECT_FALSE(fled.turning);
        const float speed = std::hypot(fled.vx, fled.vy);
        // Twice the loaded range of 0.4 to 0.7.
        EXPECT_GE(speed, 0.8f - 1e-5f);
        EXPECT_LT(speed, 1.4f);
        const float awayX = 500.0f - float(c.target.x), awayY = 300.0f - float(c.target.y);
        // The velocity's projection on the unit vector away from the point equals the full speed
        // only when both point the same way.
        EXPECT_NEAR((fled.vx * awayX + fled.vy * awayY) / std::hypot(awayX, awayY), speed, 1e-4f)
            << "straight away from the point";
        EXPECT_EQ(fled.slot, c.slot);
        EXPECT_EQ(darkness.currentAnim, c.slot);
        EXPECT_FALSE(darkness.anims[c.slot].timer.IsStopped());
        // The size is 1 plus the offset 0.05; the sign carries the facing.
        EXPECT_NEAR(fled.scale, c.facesLeft ? -1.05f : 1.05f, 1e-5f);

        // Beyond the outer circle it flies on: no more turning.
        darkness.creatures[0].x = 5000.0f;
        darkness.creatures[0].y = 5000.0f;
        // Copied because fled refers to the live record, which the updates below may change.
        const float vx = fled.vx, vy = fled.vy;
        for (int i = 0; i < 10; ++i)
            darkness.UpdateAnimation(25);
        EXPECT_FLOAT_EQ(fled.vx, vx);
        EXPECT_FLOAT_EQ(fled.vy, vy);
    }
}

TEST_F(DarknessTest, TurningCreaturesLeaveTheHoleAndComeBackIntoTheRing)
{
    struct Case {
        gPointF at;
        float outwards; // sign of the velocity along the line from the centre
    };
    // The first point is about 11 from the centre, inside the inner radius of 40, so it must head
    // out. The second is about 1204 away, beyond the outer 1000, so it must head in.
    for (const Case c : {Case{{10.0f, 5.0f}, 1.0f}, Case{{-800.0f, 900.0f}, -1.0f}}) {
        Fx::cDarkness darkness;
        OneStillCreature(darkness, c.at);
        // Puts the flee point far off, so that only the turning decides the velocity.
        darkness.target = gPoint{-5000, -5000};
        darkness.UpdateAnimation(25);
        const Fx::cDarkness::sCreature& t = darkness.creatures[0];
        EXPECT_TRUE(t.turning);
        const float speed = std::hypot(t.vx, t.vy);
        EXPECT_GE(speed, 0.4f - 1e-5f);
        EXPECT_LT(speed, 0.7f);
        const float along = (t.vx * c.at.x + t.vy * c.at.y) / std::hypot(c.at.x, c.at.y);
        EXPECT_GT(along * c.outwards, 0.0f) << c.at.x << ", " << c.at.y;
    }
}

TEST_F(DarknessTest, CreaturesDrawMirroredByTheirScaleAndFadeWithTheRemoval)
{
    Fx::cDarkness darkness;
    OneStillCreature(darkness, {300.0f, 200.0f});
    // No update runs in this test, so scale and slot reach Draw as set here. The negative sign
    // must mirror the picture and leave the size positive: 30 by 15 is 20 by 10 times 1.5.
    darkness.creatures[0].scale = -1.5f;
    darkness.creatures[0].slot = 2;
    const Map::sDrawContext context;
    std::vector<sDrawnQuad> quads = capture.Frame([&] { darkness.Draw(&context); });
    ASSERT_EQ(quads.size(), 0u) << "slot 2 has no sprite yet";
    darkness.anims[2].sprite = capture.sprite;
    quads = capture.Frame([&] { darkness.Draw(&context); });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].width, 30);
    EXPECT_EQ(quads[0].height, 15);
    EXPECT_EQ(quads[0].colour >> 24, 255u);
    ASSERT_EQ(rdCapturedDraws().size(), 1u);
    const std::vector<sCapturedVertex>& v = rdCapturedDraws()[0].vertices;
    // Negative when u falls as x grows along the edge, whichever corner comes first.
    EXPECT_LT((v[1].x - v[0].x) * (v[1].u - v[0].u), 0.0f) << "mirrored";

    darkness.fading = true;
    darkness.fadeTimer.SetPeriod(1000);
    // With 750 of 1000 ms gone a quarter of the opacity is left: 255 * 0.25 = 63.75, cut to 63.
    darkness.fadeTimer.Start(750);
    quads = capture.Frame([&] { darkness.Draw(&context); });
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].colour >> 24, 63u);
}

} // namespace
