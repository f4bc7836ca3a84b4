// Test level 112 played through: a Worker sent to the gold is carried over the eagle portal (the
// portal's sound, then GameEvent::EagleStep as the eagle flies out) and takes the gold; the bats
// show up after the take and leave after their flight; the player knocks gophers back in turn; the
// level timer runs out and the flying witch crosses the sky.
#include "game/scenario/levelScenario.h"

#include "core/util/gameScreen.h"
#include "game/map/mapSoundCapture.h"
#include "game/model/cGameModel.h"
#include "game/objects/creatures/wild/cBats.h"
#include "game/objects/creatures/wild/cEagle.h"
#include "game/objects/creatures/wild/cEaglePortal.h"
#include "game/objects/creatures/witches/cFlyingWitch.h"
#include "game/objects/creatures/wild/cGopher.h"
#include "support/rdDrawCapture.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {

// Plays a real level from its files, so these tests cover the links between objects that the
// single-creature tests replace with hand-made calls. Times come from Now() and from the recorded
// events, both in game milliseconds.
class PortalLevel : public LevelScenario {
protected:
    void SetUp() override
    {
        LevelScenario::SetUp();
        UseFixtureLevel(112);
        ASSERT_TRUE(LoadLevel(112));
        ASSERT_TRUE(StartPlay());
        // Sounds from loading and starting are dropped, so the counts below cover play alone.
        mapPlayedSounds().clear();
    }
    // The flying witch on the map; null while there is none.
    static Map::cFlyingWitch* Witch()
    {
        // The witch is made during play, so she is looked up by type and not by a name from the
        // level.
        for (int i = 0; i < gMap->Count(); ++i)
            if (auto* witch = dynamic_cast<Map::cFlyingWitch*>(gMap->At(i)))
                return witch;
        return nullptr;
    }
    // Counts the eagles that are not resting. The level's own resting eagle is left out, so during
    // a portal flight the count is 1 and after it 0.
    static int Eagles()
    {
        int n = 0;
        for (int i = 0; i < gMap->Count(); ++i)
            if (auto* eagle = dynamic_cast<Map::cEagle*>(gMap->At(i)))
                n += eagle->state != Map::EagleState::Resting;
        return n;
    }
};

TEST_F(PortalLevel, TheWorkerIsCarriedOverThePortalAndTakesTheGold)
{
    // typeid asks for the exact class. A dynamic_cast would also accept a class derived from it.
    EXPECT_EQ(typeid(*Find("Portal1")), typeid(Map::cEaglePortal));
    auto* resting = Get<Map::cEagle>("Eagle1");
    ASSERT_NE(resting, nullptr) << "the factory's eagle row";
    auto* bats = Get<Map::cBats>("Bats1");
    ASSERT_NE(bats, nullptr);
    Click("Gold1");
    const int32_t goldId = Find("Gold1")->id;
    Map::cPerson* worker = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Which Worker the game sends isn't fixed, so he is recognised by his target, the
            // gold's id.
            for (Map::cPerson* person : Persons())
                if (person->target == goldId)
                    worker = person;
            return worker != nullptr;
        },
        2000, "a Worker on his way to the gold"));

    // -1 means not seen yet. Each moment is recorded once, the first time its condition holds.
    int soundAt = -1;
    int carriedFrom = -1;
    int carriedTo = -1;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The condition doubles as a probe: RunUntil asks it again and again while the level
            // runs, and it notes when the cry sounds, when the Worker is lifted and when he is set
            // down. The run ends with the event.
            if (soundAt < 0 && mapSoundCount("EagleCry") > 0)
                soundAt = Now();
            if (carriedFrom < 0 && worker->carried)
                carriedFrom = Now();
            if (carriedFrom >= 0 && carriedTo < 0 && !worker->carried)
                carriedTo = Now();
            return !Posted(GameEvent::EagleStep).empty();
        },
        30000, "the eagle flies out"));
    const int leftAt = Posted(GameEvent::EagleStep)[0].ms;
    EXPECT_GE(soundAt, 0) << "the portal's sound";
    // The order is strict: the cry comes as the eagle sets out, some time before it has the
    // Worker. Equal times would mean that he was lifted at the moment of the call.
    EXPECT_LT(soundAt, carriedFrom) << "the sound as the eagle is sent";
    EXPECT_LT(carriedFrom, carriedTo);
    // Setting down and flying out are separate steps of the eagle, so the event comes exactly one
    // game step after the Worker is free.
    EXPECT_EQ(leftAt, carriedTo + kStepMs) << "set down, then the flight out begins";
    EXPECT_EQ(Posted(GameEvent::EagleStep).size(), 1u);
    EXPECT_EQ(Posted(GameEvent::EagleStep)[0].event.typeId, Map::mapNameId("eagle"));
    // The portal sends an eagle of its own: the one from the level keeps resting while another is
    // counted in the air.
    EXPECT_EQ(resting->state, Map::EagleState::Resting) << "the level's eagle stays";
    EXPECT_EQ(Eagles(), 1);

    // He walks on from the portal's other point and takes the gold.
    ASSERT_TRUE(RunUntil([&] { return Heard("Gold1", 83); }, 20000, "the gold taken"));
    EXPECT_EQ(Posted(GameEvent::EagleStep).size(), 1u) << "posted once";
    const int takenAt = First("Gold1", 83).ms;
    EXPECT_GT(takenAt, leftAt);
    // The bats must still be hidden at the moment of the take, or the delay measured below would
    // mean nothing.
    EXPECT_FALSE(bats->shown);
    ASSERT_TRUE(RunUntil([&] { return bats->shown; }, 1000, "the bats shown"));
    EXPECT_GE(Now() - takenAt, 75);
    EXPECT_LE(Now() - takenAt, 100) << "100 ms after the take";
    const int shownAt = Now();
    // The bats are removed from the map after their flight, not merely hidden.
    ASSERT_TRUE(RunUntil([] { return Gone("Bats1"); }, 3000, "the bats gone"));
    EXPECT_EQ(Now() - shownAt, 1200) << "Bats_Fly's length";
    // The sent eagle must not stay behind in the air; the resting one isn't counted.
    ASSERT_TRUE(RunUntil([] { return Eagles() == 0; }, 10000, "the sent eagle gone"));
}

TEST_F(PortalLevel, ThePlayerKnocksThreeGophersInTurn)
{
    auto* first = Get<Map::cGopher>("Gopher1");
    ASSERT_NE(first, nullptr);
    // Of the three gophers the first one starts the round, so the loop below begins with it.
    EXPECT_TRUE(first->isActive);
    EXPECT_TRUE(Get<Map::cGopher>("Gopher2")->isFlipX);
    EXPECT_FLOAT_EQ(Get<Map::cGopher>("Gopher3")->objectScale, 1.2f);
    const char* names[] = {"Gopher1", "Gopher2", "Gopher3"};
    // Holds the name of the gopher that is out. Each round ends by handing it on to the next one.
    const char* out = "Gopher1";
    for (int knock = 0; knock < 3; ++knock) {
        SCOPED_TRACE(knock);
        auto* gopher = Get<Map::cGopher>(out);
        ASSERT_TRUE(RunUntil([gopher] { return gopher->currentAnim == Map::GOPHER_SLOT_OUT; },
                             2000, "a gopher out"));
        // The other two are clicked first, while the third is still out, to show that a wrong
        // click neither moves them nor disturbs the one that can be knocked.
        for (const char* name : names) {
            if (std::string(name) == out)
                continue;
            Click(name);
            EXPECT_EQ(Get<Map::cGopher>(name)->currentAnim, Map::GOPHER_SLOT_HOLE)
                << name << ": a click on a gopher in its hole does nothing";
        }
        // A false result means that no worker was called: the knock happens within the click
        // itself.
        EXPECT_FALSE(Click(out)) << "never queued";
        EXPECT_EQ(gopher->currentAnim, Map::GOPHER_SLOT_KNOCKED);
        const char* next = nullptr;
        // The test doesn't assume who comes next. It waits until some gopher pops out and takes
        // its name, then checks that it is another one.
        ASSERT_TRUE(RunUntil(
            [&] {
                for (const char* name : names)
                    if (Get<Map::cGopher>(name)->currentAnim == Map::GOPHER_SLOT_POPPING)
                        next = name;
                return next != nullptr;
            },
            2000, "the next gopher popping out"));
        EXPECT_NE(std::string(next), std::string(out));
        // The knocked gopher is back in its hole by the time the next one starts to pop out, so
        // two are never out together.
        EXPECT_EQ(gopher->currentAnim, Map::GOPHER_SLOT_HOLE);
        out = next;
    }
}

TEST_F(PortalLevel, TheTimerRunsOutAndTheWitchCrossesTheSky)
{
    EXPECT_EQ(Witch(), nullptr);
    // The level's time is 60 s; the extra second leaves room for the witch to appear after it.
    ASSERT_TRUE(RunUntil([] { return Witch() != nullptr; }, 61000, "the witch"));
    EXPECT_EQ(gGameModel->state, Game::ModelState::Finished);
    EXPECT_GE(Now(), 60000);
    Map::cFlyingWitch* witch = Witch();
    ASSERT_NE(witch->animation, nullptr) << "data/flyingwitch/witch.anm2";
    EXPECT_FLOAT_EQ(witch->target, 4.0f) << "the animation's duration";
    // Half way over: the witch's sprite at the screen's centre, 240 px up (her key at 2 s).
    Run(2000);
    // The expected point: x is the middle of a 1024 wide picture after the side offset, and y is
    // 768 / 2 - 240 = 144.
    const float centreX = static_cast<float>(gameSideOffset() + 512);
    // Earlier frames' draws must go, or a sprite from an older position could satisfy the check.
    rdCapturedDraws().clear();
    ASSERT_TRUE(DrawFrame());
    bool seen = false;
    for (const sCapturedDraw& draw : rdCapturedDraws()) {
        // Draws without a texture or with fewer than four vertices can't be her sprite.
        if (!draw.textured || draw.vertices.size() < 4)
            continue;
        // The bounding box gives the sprite's centre whatever the order of its corners, so a
        // mirrored or turned quad is measured the same way.
        float left = draw.vertices[0].x;
        float right = left;
        float top = draw.vertices[0].y;
        float bottom = top;
        for (const sCapturedVertex& v : draw.vertices) {
            left = std::min(left, v.x);
            right = std::max(right, v.x);
            top = std::min(top, v.y);
            bottom = std::max(bottom, v.y);
        }
        const float cx = (left + right) / 2.0f;
        const float cy = (top + bottom) / 2.0f;
        // One matching draw is enough, since the frame holds many other sprites. The 3 px allow
        // for her not being sampled at exactly 2 s.
        seen = seen || (std::fabs(cx - centreX) < 3.0f && std::fabs(cy - 144.0f) < 3.0f);
    }
    EXPECT_TRUE(seen) << "her sprite at (side offset + 512, 144)";
    // She turns at the track's end and flies back, on after the level's end.
    ASSERT_TRUE(RunUntil([witch] { return witch->speed < 0.0f; }, 2100, "the turn"));
    // The time is held at the track's end when she turns and doesn't run past it, hence the exact
    // comparison.
    EXPECT_EQ(witch->time, 4.0f);
    // The way back takes another 4 s, which brings her to 0 s and the second turn.
    Run(4000);
    EXPECT_GT(witch->speed, 0.0f) << "turned again at 0 s";
}

} // namespace
