// Test level 104 played through: the gap opens only when Workers have bombed the barricade; the
// gate wall repaired takes its blocker with it; the doors open; the cleared cave takes its cover
// and fades the giant cover, which a later call brings back; the stone wall ignores a click and
// crumbles on a cast.
#include "game/scenario/levelScenario.h"

#include "game/objects/obstacles/cBarrikade.h"
#include "game/objects/obstacles/cDoors.h"
#include "game/objects/obstacles/cGatewall.h"
#include "game/objects/obstacles/cGiantCover.h"
#include "game/objects/obstacles/cStoneWall.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"

namespace {

// Plays one level from a fixture and follows each barrier from the player's click, or from a
// posted event, to its final state. SetUp loads level 104 and starts play, so each test begins
// with a fresh, running level. The tests then advance the game clock with RunUntil, whose limit
// only guards against hanging, and take the exact times from the recorded events, measured from
// the worker's arrival so that the length of the walk does not matter.
class BarriersLevel : public LevelScenario {
protected:
    void SetUp() override
    {
        LevelScenario::SetUp();
        UseFixtureLevel(104);
        ASSERT_TRUE(LoadLevel(104));
        ASSERT_TRUE(StartPlay());
    }
};

TEST_F(BarriersLevel, TheGapOpensOnlyWhenWorkersHaveBombedTheBarricade)
{
    auto* barricade = Get<Map::cBarrikade>("Barricade1");
    ASSERT_NE(barricade, nullptr);
    // The id is copied now because the barricade is gone from the map by the time ArrivalAt needs
    // it.
    const int32_t id = barricade->id;
    // The same click succeeds at the end of the test, so this refusal shows that the barricade is
    // what cuts Gold1 off.
    EXPECT_FALSE(Click("Gold1"));
    EXPECT_TRUE(Heard("Gold1", GameEvent::NoPathFromBarn));

    ASSERT_TRUE(Click("Barricade1"));
    ASSERT_TRUE(RunUntil([] { return Gone("Barricade1"); }, 20000, "Barricade1 blown up"));
    EXPECT_EQ(Amount(ResourceKind::Food), 18) << "the order's cost";
    const int arrived = ArrivalAt(id);
    const sScenarioEvent exploded = First("Barricade1", GameEvent::ObjectCompleted);
    EXPECT_EQ(exploded.ms - arrived, 1000 + 2000) << "a second's work whatever the level says, "
                                                     "then the fuse";
    // The removal follows the completion event by a short fade; the 50 ms of slack allows for the
    // update steps in which it ends.
    const int faded = First("Barricade1", GameEvent::ObjectRemoved).ms - exploded.ms;
    EXPECT_GE(faded, 200);
    EXPECT_LE(faded, 250);

    ASSERT_TRUE(Click("Gold1"));
    ASSERT_TRUE(RunUntil([] { return Amount(ResourceKind::Gold) == 10; }, 30000,
                         "Gold1's Gold at the barn"));
}

TEST_F(BarriersLevel, TheGateWallRepairedTakesItsBlockerAndOpens)
{
    auto* gate = Get<Map::cGatewall>("Gate1");
    ASSERT_NE(gate, nullptr);
    ASSERT_NE(Find("GateBlock1"), nullptr);
    ASSERT_TRUE(Click("Gate1"));
    // The wait ends on the gate's animation and not on an event, so Now() below is the moment it
    // opened.
    ASSERT_TRUE(RunUntil([&] { return gate->currentAnim == 2; }, 30000, "Gate1 open"));
    const int arrived = ArrivalAt(gate->id);
    // The announced work time is 7000 ms, yet completion comes 8000 ms after arrival: the two
    // numbers are separate and both are pinned.
    EXPECT_EQ(First("Gate1", GameEvent::TimedWorkStarted).event.param0, 7000);
    const sScenarioEvent repaired = First("Gate1", GameEvent::ObjectCompleted);
    EXPECT_EQ(repaired.ms - arrived, 8000) << "the eighth fade step";
    EXPECT_EQ(Now() - arrived, 11000) << "3000 ms after the event";
    EXPECT_TRUE(Gone("GateBlock1"));
    const int blockFade = First("GateBlock1", GameEvent::ObjectRemoved).ms - repaired.ms;
    EXPECT_GE(blockFade, 1000);
    EXPECT_LE(blockFade, 1050);
    EXPECT_FALSE(Heard("Gate1", GameEvent::ObjectRemoved)) << "the gate stays";
}

TEST_F(BarriersLevel, TheDoorsOpen)
{
    auto* doors = Get<Map::cDoors>("Doors1");
    ASSERT_NE(doors, nullptr);
    ASSERT_TRUE(Click("Doors1"));
    // The door state changes halfway through the repair: open at 1000 ms after arrival, DoorOpened
    // only at 2000 ms, hence two waits.
    ASSERT_TRUE(RunUntil([&] { return doors->doorState == Map::DOORS_OPEN; }, 20000,
                         "Doors1 open"));
    EXPECT_EQ(Now() - ArrivalAt(doors->id), 1000) << "Doors_Open's length";
    ASSERT_TRUE(RunUntil([&] { return Heard("Doors1", GameEvent::DoorOpened); }, 5000,
                         "Doors1 reported"));
    EXPECT_EQ(Now() - ArrivalAt(doors->id), 2000) << "at the repair's end";
    EXPECT_FALSE(Heard("Doors1", GameEvent::ObjectCompleted));
}

TEST_F(BarriersLevel, TheClearedCaveTakesItsCoversAndTheGiantCoverComesBack)
{
    auto* giant = Get<Map::cGiantCover>("GiantCover1");
    ASSERT_NE(giant, nullptr);
    ASSERT_TRUE(Click("Cave1"));
    ASSERT_TRUE(RunUntil([] { return Gone("Cave1"); }, 20000, "Cave1 cleared"));
    // The order matters here: the cave reports its completion first and its removal second.
    EXPECT_EQ(TypesAbout("Cave1", {GameEvent::ObjectCompleted, GameEvent::ObjectRemoved}),
              (std::vector<int>{GameEvent::ObjectCompleted, GameEvent::ObjectRemoved}));
    const int cleared = First("Cave1", GameEvent::ObjectCompleted).ms;
    // The giant cover is already fading and no longer clickable when the cave is gone, with no
    // further update in between.
    EXPECT_EQ(giant->coverState, Map::GIANTCOVER_FADING_OUT);
    EXPECT_FALSE(giant->HasFlag(Map::OBJECT_CLICKABLE));
    ASSERT_TRUE(RunUntil([] { return Gone("CaveCover1"); }, 3000, "CaveCover1 gone"));
    EXPECT_GE(Now() - cleared, 2000);
    EXPECT_EQ(giant->coverState, Map::GIANTCOVER_GONE);
    // Fully faded, the giant cover still stays on the map, which is what lets a later event bring
    // it back and keeps this pointer valid.
    EXPECT_FALSE(Gone("GiantCover1"));

    // The event is delivered during the call, so the state can be checked on the next line without
    // running the clock.
    gamePostEvent(GameEvent::Giant28Step, [](Game::cEvent&) {});
    EXPECT_EQ(giant->coverState, Map::GIANTCOVER_FADING_IN);
    ASSERT_TRUE(RunUntil([&] { return giant->coverState == Map::GIANTCOVER_SHOWN_AGAIN; }, 3000,
                         "GiantCover1 back"));
    EXPECT_FALSE(giant->HasFlag(Map::OBJECT_CLICKABLE));
    ASSERT_TRUE(DrawFrame());
}

TEST_F(BarriersLevel, TheStoneWallIgnoresAClickAndCrumblesOnACast)
{
    auto* wall = Get<Map::cStoneWall>("Wall1");
    ASSERT_NE(wall, nullptr);
    EXPECT_FALSE(Click("Wall1"));
    // Half a second is played so that a delayed reaction to the refused click would show as well.
    Run(500);
    EXPECT_FALSE(Gone("Wall1"));
    gamePostEvent(GameEvent::StoneManBrotherCast, [](Game::cEvent&) {});
    const int cast = Now();
    // Draws one frame while the wall is still crumbling, before the wait that removes it.
    ASSERT_TRUE(DrawFrame());
    ASSERT_TRUE(RunUntil([] { return Gone("Wall1"); }, 3000, "Wall1 crumbled"));
    EXPECT_EQ(Now() - cast, 2000);
    EXPECT_FALSE(Heard("Wall1", GameEvent::ObjectRemoved)) << "gone without event 25";
}

} // namespace
