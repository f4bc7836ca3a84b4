// Gate walls and cave blocks: the fading repair, GameEvent::ObjectCompleted with the blockers named
// after the wall, the gate opening once, and the cleared block leaving the map with its cells.
#include "game/objects/barrierTestKit.h"

#include "game/objects/obstacles/cCaveBlock.h"
#include "game/objects/obstacles/cGatewall.h"

#include <algorithm>

namespace {

using Map::cCaveBlock;
using Map::cGatewall;

// Fixture for the gate wall. Gate() loads the wall and Blocker() a separate obstacle tied to it by
// name, because the wall outlives its repair while the blocker is what leaves the map. The two are
// linked only by the string Gate1, which is both the wall's name and the blocker's
// removeBlockName.
class GateTest : public BarrierTest {
protected:
    // The default of 7000 ms makes the fade arithmetic round: one seventh is 1000 ms. The support
    // offset of -70 points to the side where the tests put the worker, x=400 against the gate's
    // 500.
    cGatewall* Gate(int repairMs = 7000, int id = 50)
    {
        // Added before the load, since the description names these three as slots 0 to 2. Slot 2
        // is the opening gate, which the first test recognises by currentAnim == 2.
        AddAnimations({{"Gate_Wall", 500}, {"Gate_Repaired", 500}, {"Gate_Open", 800}});
        return Load<cGatewall>("Gate1", "gatewall", "gatewall",
                               "x=500\ny=390\nlayer=10\nboundXS=40\nboundYS=30\nsupportX=-70\n"
                               "anim0=Gate_Wall\nanim1=Gate_Repaired\nanim2=Gate_Open\n"
                               "Person_Repair_Time=" +
                                   std::to_string(repairMs) + "\nPerson_Repair_Time_Food=1\n",
                               id);
    }
    // A plain blocker in the gate's way that goes when the named object is completed.
    Map::cObject* Blocker(const char* blockName, int id)
    {
        // The id goes into the name so that several blockers can stand in one level. At x=560 the
        // obstacle is clear of the gate's own position, so a cell tested there belongs to the
        // blocker.
        Map::cObject* block = Load<Map::cObject>(
            "GateBlock" + std::to_string(id), "simple", "simple",
            "x=560\ny=390\nisObstacle=1\nobstacleXS=20\nobstacleYS=20\nremoveBlockName=" +
                std::string(blockName) + "\n",
            id);
        gMap->Sort();
        return block;
    }
    // Looks through everything played so far for the exact name; it says nothing about when or how
    // often, so a test that needs "once" has to count for itself.
    bool Played(const char* name) const
    {
        const std::vector<std::string>& sounds = mapPlayedSounds();
        return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
    }
};

// Runs one repair from the order to the open gate and checks the times against each other: work
// ends at 7000 ms, the wall is gone and the event posted at 8000, the blocker has faded at about
// 9000 and the gate opens at 11000.
TEST_F(GateTest, SevenSecondsOfRepairThenTheEventThenTheGate)
{
    ClearLevelAndWorker("Worker", 400, 390);
    cGatewall* gate = Gate();
    Map::cObject* block = Blocker("Gate1", 60);
    // Copied now because the block leaves the map during the loop; from then on only the id may be
    // used, not the pointer.
    const int blockId = block->id;
    EXPECT_TRUE(gate->IsOperable());
    EXPECT_TRUE(gate->CanBeRepaired());
    // One side is a std::string so that the texts are compared; two plain char pointers would be
    // compared by address.
    EXPECT_EQ(gate->wallSounds.Entry(0).name.c_str(), std::string("GateRepair"));
    EXPECT_TRUE(Blocked(560, 390));
    // Exactly the one food that Person_Repair_Time_Food asks for, so the order can be paid once.
    store.amounts = Game::cResources{{0, 1, 0, 0}};

    OrderAndArrive(gate, worker);
    EXPECT_EQ(gate->operation.walkAction, 2);
    EXPECT_EQ(gate->operation.workAction, 7);
    EXPECT_EQ(gate->operation.releaseMode, 2);
    EXPECT_EQ(gate->wallState, Map::GATEWALL_REPAIRING);
    EXPECT_FALSE(gate->IsOperable());
    EXPECT_FALSE(gate->OnMouseOver(gPoint{500, 390}));
    Game::cResources cost;
    // Once the repair runs, the cost question is answered with true; an idle gate with an empty
    // store answers false, as the next test shows.
    EXPECT_TRUE(gate->GetOperationCost(nullptr, &cost, nullptr));
    const Game::cEvent* started = Last(GameEvent::TimedWorkStarted);
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->objectId, gate->id);
    EXPECT_EQ(started->param0, 7000);
    const std::vector<Map::cEffect*> dust = Effects("RepairDust_big");
    ASSERT_EQ(dust.size(), 1u);
    // One above the gate's own layer of 10, so the dust lies over the wall.
    EXPECT_EQ(dust[0]->layer, 11);
    EXPECT_EQ(dust[0]->lifetime, 7000);
    // The fade period is a seventh of the work time, 7000 / 7 = 1000, and the step is 255 / 7 cut
    // down to 36. Seven steps take off 252 and leave an alpha of 3, which is why an eighth step is
    // needed after the work has ended.
    EXPECT_EQ(gate->wallFadeTimer.period, 1000);
    EXPECT_EQ(gate->fadeStep, 36);
    EXPECT_EQ(gate->wallSounds.entries[0].actionTimer.period, 7000) << "sound 0 for the work";

    // The moments, from the arrival, at which each thing first happened.
    int workDone = -1, completed = -1, gateOpen = -1, blockGone = -1;
    // Taken in the same update that finishes the work; a later reading would already include the
    // eighth step.
    int alphaAtWorkDone = -1;
    int ms = 0;
    // The fixed end keeps the test finite when something never happens: that moment stays -1 and
    // its check fails. Time is added before the checks, so each moment is the time elapsed after
    // the update that brought it, to the nearest 25 ms.
    while (ms < 12000) {
        gMap->Update(25);
        gMap->UpdateAnimations(25);
        ms += 25;
        if (workDone < 0 && gate->operation.state == Game::OperationState::Finished) {
            workDone = ms;
            alphaAtWorkDone = gate->alpha;
        }
        // The guard on a negative value keeps the first moment only, as the event stays in the
        // recorder and the condition remains true in later rounds.
        if (completed < 0 && !All(27).empty())
            completed = ms;
        if (gateOpen < 0 && gate->currentAnim == 2)
            gateOpen = ms;
        if (blockGone < 0 && !gMap->FindById(blockId))
            blockGone = ms;
    }
    EXPECT_EQ(workDone, 7000);
    EXPECT_EQ(alphaAtWorkDone, 3) << "seven steps of 36";
    EXPECT_EQ(completed, 8000) << "the eighth step takes the wall below 1";
    EXPECT_EQ(gate->wallState, Map::GATEWALL_REPAIRED);
    // 3000 ms after the completion at 8000, and so well after the blocker has gone.
    EXPECT_EQ(gateOpen, 11000);
    EXPECT_TRUE(Played("GateOpen"));
    // The loop runs on for 1000 ms after the opening, longer than the 800 ms animation, so a
    // second opening at its end would be counted here.
    EXPECT_EQ(std::count(mapPlayedSounds().begin(), mapPlayedSounds().end(), "GateOpen"), 1)
        << "the gate opens once";
    // The flag keeps the last picture of the opening on screen instead of starting the animation
    // again.
    EXPECT_TRUE(gate->anims[2].flags & Core::ANIM_STICK_ON_END);
    const Game::cEvent* done = Last(GameEvent::ObjectCompleted);
    EXPECT_EQ(done->objectId, gate->id);
    // The name id is what ties the event to the blocker, whose removeBlockName is the same text.
    EXPECT_EQ(done->nameId, Map::mapNameId("Gate1"));
    // The event comes at 8000, so the 1000 ms fade cannot end before 9000; the 50 ms above it
    // allow for two updates until the block is out of the map.
    EXPECT_GE(blockGone, 9000) << "the blocker fades 1000 ms from the event";
    EXPECT_LE(blockGone, 9050);
    EXPECT_EQ(PostedAbout(blockId, {25}), std::vector<int>{25});
    EXPECT_TRUE(PostedAbout(gate->id, {25}).empty()) << "the wall stays";
    EXPECT_FALSE(Blocked(560, 390)) << "the blocker's cells free";
    EXPECT_EQ(gMap->FindById(gate->id), gate);
}

// Covers what the gate answers without a worker's arrival: refusals, costs, hint texts and
// drawing. The states are set by hand, so nothing here depends on the timers.
TEST_F(GateTest, HintsRefusalsAndTheDrawnLooks)
{
    ClearLevelAndWorker("Worker", 400, 390);
    cGatewall* gate = Gate();
    store.amounts = Game::cResources{};
    EXPECT_EQ(gate->TryStartOperation(true), Map::StartAnswer::Refused);
    gResourceStore = nullptr;
    EXPECT_EQ(gate->TryStartOperation(true), Map::StartAnswer::Refused) << "no store";
    // Put back at once, because the cost question below needs a store to compare with.
    gResourceStore = &store;
    Game::cResources cost;
    EXPECT_FALSE(gate->GetOperationCost(nullptr, &cost, nullptr));
    // The cost is filled in even though the answer is false, so a caller can show what is lacking.
    EXPECT_EQ(cost[ResourceKind::Food], 1);
    // Each entry starts with the opposite of what is expected, so a key that GetHintKeys leaves
    // untouched fails the check.
    const char* keys[3] = {"x", nullptr, "x"};
    gate->GetHintKeys(&keys[0], &keys[1], &keys[2]);
    EXPECT_EQ(keys[0], nullptr);
    EXPECT_STREQ(keys[1], "#OBJECT_HINT_SPEND");
    EXPECT_EQ(keys[2], nullptr);
    EXPECT_EQ(gate->GetHint(), nullptr);
    gate->operation.state = Game::OperationState::Working;
    EXPECT_STREQ(gate->GetBlockedHint(), "#OBJECT_HINT_REPAIR");
    // Back to Idle, so that the drawing below does not run with an operation that was never
    // started.
    gate->operation.state = Game::OperationState::Idle;

    // Every look draws without touching the slots' flags or the current slot.
    const Map::sDrawContext context;
    // State 1 gets an alpha of 120 to draw a half faded wall; the other two are drawn solid. The
    // slot is read before each Draw, since drawing may use other slots but must not change the
    // current one.
    for (int state : {0, 1, 2}) {
        SCOPED_TRACE(state);
        gate->wallState = state;
        gate->alpha = state == 1 ? 120 : 255;
        const int slot = gate->currentAnim;
        gate->Draw(&context);
        EXPECT_EQ(gate->currentAnim, slot);
        EXPECT_FALSE(gate->anims[0].flags & Core::ANIM_FLIP_X);
    }
    // A missing context has to be accepted without a crash.
    gate->Draw(nullptr);
}

// Fixture for the cave block. Unlike the gate, the block is itself the obstacle, so clearing it
// must remove the object and free its cells without a second object named after it.
class CaveBlockTest : public BarrierTest {
protected:
    cCaveBlock* Block(int id = 70)
    {
        // 3500 ms rather than the gate's 7000, so that halving it gives 1750, which still divides
        // by seven without a remainder. The cells come from the obstacle keys, the pointer area
        // from the bound keys.
        cCaveBlock* block = Load<cCaveBlock>(
            "Cave1", "caveblock", "caveblock",
            "x=500\ny=390\nlayer=10\nisObstacle=1\nobstacleXS=40\nobstacleYS=20\nboundXS=40\n"
            "boundYS=30\nsupportX=-70\nPerson_Repair_Time=3500\nPerson_Repair_Time_Food=1\n",
            id);
        gMap->Sort();
        return block;
    }
};

// Follows one clearing to the removal. The contrast with the gate is the end: here the object goes
// in the very update that finishes the work, with no further fade step.
TEST_F(CaveBlockTest, ClearedTheBlockLeavesAndItsCellsFree)
{
    ClearLevelAndWorker("Worker", 400, 390);
    cCaveBlock* block = Block();
    const int id = block->id;
    EXPECT_EQ(block->blockSounds.Entry(0).name.c_str(), std::string("CaveDig"));
    EXPECT_TRUE(block->CanBeRepaired());
    EXPECT_TRUE(Blocked(500, 390));
    store.amounts = Game::cResources{{0, 1, 0, 0}};
    // Must be set before the order, because the duration is worked out when the work starts: 3500
    // / 2 = 1750 ms. Event, dust, sound and fade period all have to follow the shortened time.
    block->operationTable.speedFactor = 2.0f;

    OrderAndArrive(block, worker);
    EXPECT_EQ(block->operation.walkAction, 2);
    EXPECT_EQ(block->operation.workAction, 10);
    EXPECT_EQ(block->operation.releaseMode, 2);
    EXPECT_EQ(block->blockState, Map::CAVEBLOCK_CLEARING);
    EXPECT_FALSE(block->IsOperable());
    EXPECT_EQ(Last(GameEvent::TimedWorkStarted)->param0, 1750);
    const std::vector<Map::cEffect*> dust = Effects("RepairDust_small");
    ASSERT_EQ(dust.size(), 1u);
    EXPECT_EQ(dust[0]->lifetime, 1750);
    EXPECT_EQ(dust[0]->layer, 11);
    // Again a seventh of the real work time, 1750 / 7 = 250; taken from the unshortened 3500 it
    // would be 500.
    EXPECT_EQ(block->blockFadeTimer.period, 250);
    EXPECT_EQ(block->blockSounds.entries[0].actionTimer.period, 1750);

    // Dropped here so that the order of events checked at the end starts from the arrival.
    recorder.events.clear();
    int lastAlpha = -1;
    const int ms = Play([&] {
        // The map is asked first, since the pointer may be read only while the object is still
        // there.
        if (gMap->FindById(id) == nullptr)
            return true;
        lastAlpha = block->alpha;
        return false;
    });
    EXPECT_EQ(ms, 1750) << "removed in the update that ends the work";
    // 255 - 216 = 39. The seventh step falls in the update at 1750 that also removes the block, so
    // its value is never seen from outside.
    EXPECT_EQ(lastAlpha, 255 - 6 * 36) << "six steps before the update that ends the work";
    EXPECT_EQ(Last(GameEvent::ObjectCompleted)->objectId, id);
    EXPECT_EQ(Last(GameEvent::ObjectCompleted)->nameId, Map::mapNameId("Cave1"));
    // The order matters as much as the contents: 27 has to be posted before 25.
    EXPECT_EQ(PostedAbout(id, {25, 27}), (std::vector<int>{27, 25}));
    EXPECT_FALSE(Blocked(500, 390)) << "the map freed the cells";
}

// Drives the fade by hand, without a worker or an order, to reach an alpha smaller than one step,
// which the regular 255 and 36 pass only at the end.
TEST_F(CaveBlockTest, TheFadeStopsAtNothingAndTheLooksDraw)
{
    ClearLevelAndWorker("Worker", 400, 390);
    cCaveBlock* block = Block();
    block->blockState = Map::CAVEBLOCK_CLEARING;
    block->fadeStep = 36;
    // One step would give 20 - 36 = -16, so the first update shows the lower limit and the second
    // that it holds.
    block->alpha = 20;
    block->blockFadeTimer.SetPeriod(100);
    block->blockFadeTimer.Start(0);
    block->Update(100);
    EXPECT_EQ(block->alpha, 0);
    block->Update(100);
    EXPECT_EQ(block->alpha, 0) << "never below nothing";

    const Map::sDrawContext context;
    // Both directions in all three states: a flipped block may set the flip flag on its animation
    // while drawing, but must take it off again, or the next drawing would start from a changed
    // flag.
    for (bool flip : {false, true})
        for (int state : {0, 1, 2}) {
            block->isFlipX = flip;
            block->blockState = state;
            block->Draw(&context);
            EXPECT_FALSE(block->anims[0].flags & Core::ANIM_FLIP_X) << "restored after drawing";
        }
    block->Draw(nullptr);
    block->blockState = Map::CAVEBLOCK_STANDING;
    const char* keys[3] = {"x", nullptr, "x"};
    block->GetHintKeys(&keys[0], &keys[1], &keys[2]);
    EXPECT_STREQ(keys[1], "#OBJECT_HINT_SPEND");
    EXPECT_EQ(block->GetHint(), nullptr);
}

} // namespace
