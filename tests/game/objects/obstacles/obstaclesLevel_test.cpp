// Test level 103 played through: the well repaired and the fire in the river's gap put out with
// its water; the rose bush and the torch; the ice stone thawed by the fire brother's Worker and
// broken; a Worker caught by the trap and freed by three clicks; a walker slowed by the wind
// hole, which is then closed; the totems, the seid, the stone and the stone man.
#include "game/scenario/levelScenario.h"

#include "game/map/cPathFinder.h"
#include "game/objects/creatures/errands/cFireBrother.h"
#include "game/objects/bonuses/cFire.h"
#include "game/objects/obstacles/cIceStone.h"
#include "game/objects/bonuses/cSeid.h"
#include "game/objects/bonuses/cSlowDown.h"
#include "game/objects/obstacles/cStoneAndSpring.h"
#include "game/objects/obstacles/cStoneMan.h"
#include "game/objects/bonuses/cTotem.h"
#include "game/objects/buildings/cWell.h"
#include "game/objects/bonuses/cWindHole.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace {

// Plays a whole level through clicks and simulated time, then judges the result by the events
// posted about each named object and by the object's own state. Each test starts from a freshly
// loaded level, so none relies on what another has done. The usual path is a click, a RunUntil
// with a time limit until an event or state turns up, and then a check of the order of events.
// Some objects depend on others: the fire, the roses and the torch are ordered after the well is
// repaired, and the ice stone needs the fire brother to be ready.
class ObstaclesLevel : public LevelScenario {
protected:
    void SetUp() override
    {
        LevelScenario::SetUp();
        UseFixtureLevel(103);
        // A fatal failure in SetUp makes googletest skip the test body, so no test looks up
        // objects in a level that did not load or start.
        ASSERT_TRUE(LoadLevel(103));
        ASSERT_TRUE(StartPlay());
    }
    // A failed ASSERT leaves only this helper, not the calling test, which then goes on to fail at
    // its own checks.
    void RepairTheWell()
    {
        Click("Well1");
        auto* well = Get<Map::cWell>("Well1");
        ASSERT_NE(well, nullptr);
        ASSERT_TRUE(RunUntil([well] { return well->IsRepaired(); }, 20000, "Well1 repaired"));
    }
};

// Tries the fire twice. With the well broken the click is refused, a hint gives the reason and no
// IndirectStarted is posted; after the repair the same click goes through and the hint is gone.
TEST_F(ObstaclesLevel, TheWellsWaterPutsOutTheFireInTheGap)
{
    auto* fire = Get<Map::cFire>("Fire1");
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE(Blocked(510, 390));
    EXPECT_EQ(fire->GetOperationStatus(), Map::OperationStatus::Impossible) << "the well is broken";
    EXPECT_STREQ(fire->GetHint(), "#REPAIR_THE_WELL");
    EXPECT_FALSE(Click("Fire1"));
    EXPECT_FALSE(Heard("Fire1", GameEvent::IndirectStarted));

    RepairTheWell();
    EXPECT_EQ(fire->GetHint(), nullptr);
    Click("Fire1");
    EXPECT_TRUE(Heard("Fire1", GameEvent::IndirectStarted));
    ASSERT_TRUE(RunUntil([] { return Gone("Fire1"); }, 30000, "Fire1 put out and gone"));
    // Only the listed types are compared, in the order they were posted: the fire is completed
    // before the errand that put it out is.
    EXPECT_EQ(TypesAbout("Fire1", {GameEvent::IndirectStarted, GameEvent::ObjectCompleted,
                                   GameEvent::IndirectCompleted}),
              (std::vector<int>{GameEvent::IndirectStarted, GameEvent::ObjectCompleted,
                                GameEvent::IndirectCompleted}));
    EXPECT_FALSE(Blocked(510, 390)) << "the gap is open";
}

// The bush and the torch stay on the map after their work, unlike Fire1, which is gone once it has
// been put out.
TEST_F(ObstaclesLevel, TheRoseBushGivesRosesAndTheTorchStaysBurntOut)
{
    RepairTheWell();
    // Both orders are given before any time runs, so the torch is already ordered while the roses
    // are being fetched.
    Click("Roses1");
    Click("Torch1");
    ASSERT_TRUE(RunUntil([this] { return !Posted(GameEvent::RosesBroughtHome).empty(); }, 40000,
                         "roses brought home"));
    EXPECT_EQ(TypesAbout("Roses1", {GameEvent::ObjectCompleted, GameEvent::IndirectCompleted}),
              (std::vector<int>{GameEvent::ObjectCompleted, GameEvent::IndirectCompleted}));
    EXPECT_EQ(Get<Map::cFireRoses>("Roses1")->currentAnim, 2);
    ASSERT_TRUE(
        RunUntil([this] { return Heard("Torch1", GameEvent::FireTorchOut); }, 30000, "Torch1 out"));
    // Gives a removal time to happen; checked right after FireTorchOut, an object that was about
    // to vanish would still be found.
    Run(4000);
    EXPECT_FALSE(Gone("Torch1"));
    EXPECT_FALSE(Gone("Roses1"));
}

TEST_F(ObstaclesLevel, TheFireBrothersWorkerThawsTheIceStoneAndWorkersBreakIt)
{
    auto* ice = Get<Map::cIceStone>("Ice1");
    ASSERT_NE(ice, nullptr);
    // The hint and the refused click belong together: until the brother is Ready there is nobody
    // to thaw the stone.
    EXPECT_STREQ(ice->GetHint(), "#NO_PATH_TO_FIRE_BROTHER") << "the brother is not ready yet";
    EXPECT_FALSE(Click("Ice1"));
    // The brother waits for his dialog: the player's click calls a Worker to him.
    auto* brother = Get<Map::cFireBrother>("Brother1");
    ASSERT_TRUE(Click("Brother1"));
    ASSERT_TRUE(RunUntil([brother] { return brother->state == Map::FireBrotherState::Ready; },
                         30000, "brother ready"));
    EXPECT_TRUE(ice->IsOperable());
    // A single click covers both stages, as the thawing and the breaking follow from it without
    // another order.
    Click("Ice1");
    ASSERT_TRUE(RunUntil([this] { return Heard("Ice1", GameEvent::IceStoneBroken); }, 30000,
                         "Ice1 broken"));
    // IndirectCompleted is in the filter but not in the expected list, so the check also proves
    // that none was posted about the stone by the time it broke.
    EXPECT_EQ(TypesAbout("Ice1", {GameEvent::ObjectCompleted, GameEvent::IndirectCompleted,
                                  GameEvent::IceStoneBroken}),
              (std::vector<int>{GameEvent::ObjectCompleted, GameEvent::IceStoneBroken}));
    EXPECT_EQ(ice->stoneState, Map::ICE_BROKEN);
    EXPECT_FALSE(ice->IsOperable());
    EXPECT_FALSE(Gone("Ice1"));
}

TEST_F(ObstaclesLevel, TheTrapCatchesAWorkerAndThreeClicksFreeIt)
{
    auto* trap = Get<Map::cSlowDown>("Trap1");
    ASSERT_NE(trap, nullptr);
    // The trap itself is not clicked. A Worker sent to the stone man walks into it on the way.
    Click("StoneMan1");
    ASSERT_TRUE(RunUntil([this] { return Heard("Trap1", GameEvent::TrapCaught); }, 10000,
                         "a Worker caught on the road to StoneMan1"));
    // -1 stands for nobody held, so this must pass before the id is used to find the Worker.
    ASSERT_NE(trap->heldWorkerId, -1);
    auto* held = dynamic_cast<Map::cPerson*>(gMap->FindById(trap->heldWorkerId));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->state, Map::PersonState::Held);
    // A second of play shows that the trap does not let go by itself.
    Run(1000);
    EXPECT_EQ(held->state, Map::PersonState::Held) << "held until freed";
    for (int i = 0; i < 3; ++i)
        Click("Trap1");
    EXPECT_TRUE(Heard("Trap1", GameEvent::TrapReleased));
    // No new order is given after the release, so the stone man has to be woken by the order
    // placed before the Worker was caught.
    ASSERT_TRUE(RunUntil([this] { return Heard("StoneMan1", GameEvent::ObjectCompleted); }, 20000,
                         "StoneMan1 woken"));
    EXPECT_TRUE(Get<Map::cStoneMan>("StoneMan1")->awake);
}

// Sends a Worker through the wind to Totem2 first and closes the hole afterwards, because a closed
// hole would leave nothing to slow the walker.
TEST_F(ObstaclesLevel, TheWindSlowsAWalkerUntilTheHoleIsClosed)
{
    auto* hole = Get<Map::cWindHole>("Wind1");
    ASSERT_NE(hole, nullptr);
    Click("Totem2");
    bool slowed = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            // The condition also does the watching: it looks at each person on the map whenever it
            // is evaluated. The flag is only ever switched on, since the walker may have left the
            // wind again by the time the totem blows up.
            for (int i = 0; i < gMap->Count(); ++i)
                if (auto* person = dynamic_cast<Map::cPerson*>(gMap->At(i)))
                    slowed = slowed || person->inWindHole;
            return Heard("Totem2", GameEvent::ObjectCompleted);
        },
        20000, "Totem2 blown up"));
    EXPECT_TRUE(slowed) << "the road to Totem2 crosses the wind";
    EXPECT_FALSE(Posted(GameEvent::TotemBlownUp).empty());
    EXPECT_EQ(Get<Map::cTotem>("Totem2")->totemState, 2);

    Click("Wind1");
    ASSERT_TRUE(RunUntil([hole] { return hole->holeState == 1; }, 20000, "Wind1 closed"));
    // A closed hole no longer claims this point, so a click there would not be taken for the hole.
    EXPECT_FALSE(hole->ContainsPoint(gPoint{265, 565}));
    // Closing posts ObjectRemoved before ObjectCompleted; a listener that waits for the completion
    // can count on the removal having been announced.
    EXPECT_EQ(TypesAbout("Wind1", {GameEvent::ObjectRemoved, GameEvent::ObjectCompleted}),
              (std::vector<int>{GameEvent::ObjectRemoved, GameEvent::ObjectCompleted}));
}

// The first click must leave no trace: it returns false, and after 500 ms the operation is still
// Idle.
TEST_F(ObstaclesLevel, TheDormantTotemRefusesUntilTheWitchCasts)
{
    auto* totem = Get<Map::cTotem>("Totem1");
    ASSERT_NE(totem, nullptr);
    EXPECT_FALSE(Click("Totem1"));
    Run(500);
    EXPECT_EQ(totem->operation.state, Game::OperationState::Idle);
    // The event is posted by hand with the totem's own name id, which is how a cast picks its
    // target. TotemDarkens is expected straight away, without any time running in between.
    gamePostEvent(GameEvent::WitchCasts, [totem](Game::cEvent& e) { e.nameId = totem->nameId; });
    EXPECT_TRUE(Heard("Totem1", GameEvent::TotemDarkens));
    Run(1000);
    Click("Totem1");
    ASSERT_TRUE(RunUntil([this] { return Heard("Totem1", GameEvent::ObjectCompleted); }, 20000,
                         "Totem1 blown up"));
    EXPECT_EQ(totem->totemState, 2);
}

TEST_F(ObstaclesLevel, TheSeidIsActivatedAndTheStoneCleared)
{
    // Both objects are ordered at once, and the waits below then follow them one after the other.
    Click("Seid1");
    Click("Stone1");
    auto* seid = Get<Map::cSeid>("Seid1");
    ASSERT_TRUE(RunUntil([seid] { return seid->seidState == 2; }, 30000, "Seid1 active"));
    EXPECT_TRUE(Heard("Seid1", GameEvent::ObjectCompleted));
    EXPECT_FALSE(Posted(GameEvent::SeidActivated).empty());
    ASSERT_TRUE(RunUntil([this] { return Heard("Stone1", GameEvent::ObjectCompleted); }, 30000,
                         "Stone1 cleared"));
    // The time of completion is kept as the starting point for the fog check. Calling front() is
    // fine here because the wait above has already proved that the event exists.
    const int cleared = PostedAbout("Stone1", GameEvent::ObjectCompleted).front().ms;
    ASSERT_TRUE(RunUntil([this] { return Heard("Stone1", GameEvent::FogAreaOpens); }, 5000,
                         "Stone1's fog area"));
    // The fog area opens as a later stage and not together with the completion: at least 2275 ms
    // must lie between the two events. With a completion at 10000, an opening at 12000 would fail.
    EXPECT_GE(PostedAbout("Stone1", GameEvent::FogAreaOpens).front().ms - cleared, 2275);
    EXPECT_FALSE(Blocked(420, 250));
}

} // namespace
