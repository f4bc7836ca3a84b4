// The dragon of level 23: its stages one by one (what leaves each, the next stage, its events and
// effects), the player's clicks per stage, the cost by stage, the egg's hand-over and a stage-1
// slot shorter than the fire's delay.
#include "game/objects/creatures/creatureTestKit.h"

#include "core/anim/cAnimationManager.h"
#include "game/map/mapSoundCapture.h"
#include "game/model/cOperationsQueue.h"
#include "game/objects/creatures/dragons/cDragon23.h"
#include "game/rules/gameEvents.h"

namespace {

// Plays a dragon from stage 0 to stage 7 and checks cost, events, effects and sounds on the way.
// Dragon loads it together with an obstacle it can remove; OrderAndArrive then pays an order and
// brings the worker, and Play steps the game until the stage moves on. Stages 0, 2 and 4 wait for
// an order, while 1, 3, 5 and 6 end with their animation slot. The recorder, the store and the
// operations queue are shared by the fixture and the dragon. The lengths here are in milliseconds,
// indexed by slot.
constexpr int kDragonSlotMs[8] = {1000, 1200, 1000, 900, 1000, 800, 1100, 1000};

class Dragon23Test : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        // The global points into this fixture, so TearDown has to reset it before the queue is
        // destroyed.
        gOperationsQueue = &queue;
        for (int type : {GameEvent::Dragon23Fire, GameEvent::Dragon23FireAtForge,
                         GameEvent::Dragon23GotEgg})
            registry.Subscribe(type, &recorder);
        ClearLevelAndWorker();
        worker->atHome = true; // the first order takes a worker from home
    }
    void TearDown() override
    {
        gOperationsQueue = nullptr;
        CreatureTest::TearDown();
    }
    // The dragon with its eight slots (stage-1 slot of that length), its three orders (1 s each,
    // Food 2, 3 and 4) and an obstacle blocked by its name.
    Map::cDragon23* Dragon(int slot1Ms = kDragonSlotMs[1])
    {
        std::vector<std::pair<std::string, int>> records;
        // Slot 1 alone takes its length from the argument, so a test can make stage 1 end before
        // its fire is due.
        for (int slot = 0; slot < 8; ++slot)
            records.push_back({"Dragon23_" + std::to_string(slot),
                               slot == 1 ? slot1Ms : kDragonSlotMs[slot]});
        AddAnimations(records);
        // removeBlockName is the dragon's section name; that ties this obstacle to the dragon's
        // ObjectCompleted event.
        block = Load<Map::cObject>("Block1", "obstacle", "obstacle",
                                   "x=400\ny=300\nremoveBlockName=Dragon23\n", 70);
        auto* dragon = Load<Map::cDragon23>(
            "Dragon23", "dragon23", "dragon23",
            "x=300\ny=300\nworkerType=Worker\nPerson_Repair_Time=1000\n"
            "Person_Repair_Time_Food=2\nPerson_Uprade_Time=1000\nPerson_Uprade_Time_Food=3\n"
            "Person_Uprade2_Time=1000\nPerson_Uprade2_Time_Food=4\n",
            30);
        // The text above has no anim keys, so the slots are filled by hand. The animations must be
        // registered by then, and slot 0 can be started once it is filled.
        for (int slot = 0; slot < 8; ++slot)
            dragon->SetAnimationSlot(
                slot, Core::gAnimationManager.Get(("Dragon23_" + std::to_string(slot)).c_str()));
        dragon->SetAnimation(0, false);
        store.amounts = Game::cResources{{0, 50, 0, 0}};
        return dragon;
    }
    // The player's order, the worker's arrival and the work played until the stage moves on.
    void Serve(Map::cDragon23* dragon)
    {
        // Remembers the stage instead of naming the next one, so the helper works from whichever
        // stage takes an order.
        const int before = dragon->stage;
        OrderAndArrive(dragon, worker);
        Play([&] { return dragon->stage != before; }, 5000);
        ClearWorkers();
    }
    // Adds 1 for each recorded event of the type since the test began, so a check for 1 also rules
    // out a repeat later in the run.
    int Count(int type) const
    {
        int n = 0;
        for (const Game::cEvent& e : recorder.events)
            n += e.type == type;
        return n;
    }

    Game::cOperationsQueue queue;
    Map::cObject* block = nullptr;
};

TEST_F(Dragon23Test, StagesRunFromTheFirstOrderToTheClosingSequence)
{
    Map::cDragon23* dragon = Dragon();
    EXPECT_EQ(dragon->currentAnim, 0);
    // Refused clicks answer 1 in the stages that take no order.
    const auto refused = [&] {
        // This is a real player's click: in stage 0, 2 or 4 it could start an order, so it is
        // called just in the stages that must refuse.
        return dragon->TryStartOperation(true) == Map::StartAnswer::Refused;
    };

    // 0 → 1: the first order (OperationKind::Repair, triple 3 16 2).
    ASSERT_EQ(dragon->TryStartOperation(false), Map::StartAnswer::Allowed)
        << "a script's click starts nothing";
    OrderAndArrive(dragon, worker);
    EXPECT_EQ(dragon->operation.kind, OperationKind::Repair);
    EXPECT_EQ(dragon->operation.walkAction, 3);
    EXPECT_EQ(dragon->operation.workAction, 16);
    EXPECT_EQ(dragon->operation.releaseMode, 2);
    // The first order costs 2 of the 50 Food.
    EXPECT_EQ(store.amounts[ResourceKind::Food], 48);
    Play([&] { return dragon->stage == 1; }, 5000);
    ClearWorkers();
    EXPECT_EQ(dragon->currentAnim, 1);
    EXPECT_TRUE(dragon->closed) << "children hidden";
    EXPECT_EQ(Count(GameEvent::Dragon23Fire), 1);
    EXPECT_TRUE(refused());

    // 500 ms into stage 1: the fire, its sound and 27; the blocked obstacle fades and leaves.
    EXPECT_EQ(Count(GameEvent::ObjectCompleted), 0);
    // The fire is due at 500 ms and slot 1 lasts 1200 ms, so it falls well inside the stage.
    Play([&] { return Count(GameEvent::ObjectCompleted) > 0; }, 1000);
    const Game::cEvent* fire = Last(GameEvent::ObjectCompleted);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->nameId, dragon->nameId);
    EXPECT_EQ(fire->param0, 1);
    ASSERT_EQ(Effects("DragonFires").size(), 1u);
    EXPECT_EQ(Effects("DragonFires")[0]->layer, dragon->layer + 81);
    EXPECT_EQ(mapSoundCount("DragonFire"), 1);
    // The id is copied first because the obstacle leaves the map during the wait; afterwards it is
    // looked up by id and its pointer is not used.
    const int blockId = block->id;
    Play([&] { return gMap->FindById(blockId) == nullptr; }, 1500);
    EXPECT_EQ(gMap->FindById(blockId), nullptr) << "the blocked obstacle left";

    // 1 → 2 when slot 1 ends: reopened for the second order.
    Play([&] { return dragon->stage == 2; }, 2000);
    EXPECT_EQ(dragon->currentAnim, 2);
    EXPECT_FALSE(dragon->closed);

    // 2 → 3: the second order (OperationKind::Upgrade, triple 2 16 2), event 257.
    OrderAndArrive(dragon, worker);
    EXPECT_EQ(dragon->operation.kind, OperationKind::Upgrade);
    EXPECT_EQ(dragon->operation.walkAction, 2);
    EXPECT_EQ(dragon->operation.workAction, 16);
    Play([&] { return dragon->stage == 3; }, 5000);
    ClearWorkers();
    EXPECT_EQ(Count(GameEvent::Dragon23FireAtForge), 1);
    EXPECT_EQ(dragon->currentAnim, 3);
    EXPECT_TRUE(refused());

    // 3 → 4 when slot 3 ends; 4 → 5: the third order (OperationKind::Upgrade2), the forge's fire
    // 100 ms in.
    Play([&] { return dragon->stage == 4; }, 2000);
    EXPECT_EQ(dragon->currentAnim, 4);
    OrderAndArrive(dragon, worker);
    EXPECT_EQ(dragon->operation.kind, OperationKind::Upgrade2);
    Play([&] { return dragon->stage == 5; }, 5000);
    ClearWorkers();
    EXPECT_TRUE(dragon->closed);
    // Empty on entering stage 5, which shows that the forge's fire comes with a delay and not with
    // the stage change.
    EXPECT_TRUE(Effects("DragonFiresForge").empty());
    // The limit of 200 ms lies above the 100 ms delay and far below slot 5's 800 ms, so a fire at
    // the slot's end would fail.
    Play([&] { return !Effects("DragonFiresForge").empty(); }, 200);
    EXPECT_EQ(Effects("DragonFiresForge").size(), 1u);
    EXPECT_TRUE(refused());

    // 5 → 6 when slot 5 ends: the baby's fire, slot 6 held, 232; 6 → 7 when slot 6 ends.
    Play([&] { return dragon->stage == 6; }, 2000);
    EXPECT_EQ(mapSoundCount("DragonFireBaby"), 1);
    EXPECT_EQ(dragon->currentAnim, 6);
    // Slot 6 must not loop, since its end is what leads to stage 7.
    EXPECT_FALSE(dragon->anims[6].flags & Core::ANIM_LOOP);
    ASSERT_NE(Last(GameEvent::Dragon23GotEgg), nullptr);
    EXPECT_EQ(Last(GameEvent::Dragon23GotEgg)->nameId, dragon->nameId);
    EXPECT_TRUE(refused());
    Play([&] { return dragon->stage == 7; }, 2000);
    EXPECT_EQ(dragon->currentAnim, 7);
    EXPECT_TRUE(refused());
    // Counted over the whole run: neither the forge's fire nor the baby's posts this event again.
    EXPECT_EQ(Count(GameEvent::ObjectCompleted), 1) << "one fire";
}

TEST_F(Dragon23Test, TheCostFollowsTheStage)
{
    Map::cDragon23* dragon = Dragon();
    // Stages 0, 2 and 4 cost 2, 3 and 4 Food, from the three cost keys. In the others 50 Food is
    // held and the answer is still false, so the stage refuses and not the store. Stage 4 with
    // exactly 4 Food is the boundary: just enough is payable.
    const struct {
        int stage, foodHeld;
        bool payable;
        int costFood; // not yet ordered: the stage kind's whole cost
    } cases[] = {{0, 1, false, 2}, {0, 50, true, 2}, {1, 50, false, 0}, {2, 1, false, 3},
                 {3, 50, false, 0}, {4, 1, false, 4}, {4, 4, true, 4}, {6, 50, false, 0}};
    for (const auto& c : cases) {
        dragon->stage = c.stage;
        store.amounts = Game::cResources{{0, c.foodHeld, 0, 0}};
        // A new cost for each case, so stage 3's 0 cannot be hidden by the 3 left from stage 2.
        Game::cResources cost{};
        EXPECT_EQ(dragon->GetOperationCost(nullptr, &cost, nullptr), c.payable)
            << "stage " << c.stage << ", Food " << c.foodHeld;
        EXPECT_EQ(cost[ResourceKind::Food], c.costFood)
            << "stage " << c.stage << ", Food " << c.foodHeld;
        EXPECT_EQ(dragon->WantsWorkerFromHome(), c.stage == 0) << "stage " << c.stage;
    }
    // The last case left stage 6, which refuses anyway; in stage 0 the refusal can come from
    // holding 1 Food where 2 are needed.
    dragon->stage = 0;
    store.amounts = Game::cResources{{0, 1, 0, 0}};
    EXPECT_EQ(dragon->TryStartOperation(true), Map::StartAnswer::Refused) << "unpayable";
    EXPECT_EQ(dragon->operation.state, Game::OperationState::Idle);
}

TEST_F(Dragon23Test, TheEggsCarrierIsTakenUnpaidAtTheFrontAndABusyDragonIsQueuedOnce)
{
    Map::cDragon23* dragon = Dragon();
    // Another object's entry is queued first, so it shows that the dragon goes in front of it: two
    // entries, with the dragon at 0.
    queue.Add(50, false, false);
    dragon->TakeWorkerFromEgg(worker->id);
    EXPECT_EQ(dragon->operation.state, Game::OperationState::Started);
    EXPECT_EQ(dragon->operation.givenPerson, worker->id);
    EXPECT_EQ(dragon->operation.kind, OperationKind::Repair);
    EXPECT_EQ(dragon->operation.walkAction, 3);
    // A worker handed over by the egg gets work action 8, where the player's first order gives 16;
    // the kind and the other two actions are the same.
    EXPECT_EQ(dragon->operation.workAction, 8);
    EXPECT_EQ(dragon->operation.releaseMode, 2);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 50) << "nothing paid";
    ASSERT_EQ(queue.Count(), 2);
    EXPECT_EQ(queue.At(0).objectId, dragon->id);
    EXPECT_FALSE(dragon->animTimer.IsStopped());

    // A different id, so an overwritten record would show in givenPerson.
    dragon->TakeWorkerFromEgg(worker->id + 1);
    EXPECT_EQ(dragon->operation.givenPerson, worker->id) << "the busy record starts nothing";
    EXPECT_EQ(queue.Count(), 2) << "queued once";
}

TEST_F(Dragon23Test, AStageOneSlotShorterThanTheFireDelayStillFiresOnce)
{
    // Slot 1 now ends at 200 ms, before the fire's 500 ms have passed.
    Map::cDragon23* dragon = Dragon(200);
    Serve(dragon);
    ASSERT_EQ(dragon->stage, 1);
    Play([&] { return dragon->stage == 2; }, 1000);
    EXPECT_EQ(Count(GameEvent::ObjectCompleted), 1) << "fired as the stage ended";
    EXPECT_EQ(Effects("DragonFires").size(), 1u);
    // The condition is never true, so this plays the full 1000 ms, past the point where the
    // delayed fire would have come, and a second one would be counted.
    Play([] { return false; }, 1000);
    EXPECT_EQ(Count(GameEvent::ObjectCompleted), 1) << "once";
    EXPECT_EQ(mapSoundCount("DragonFire"), 1);
}

} // namespace
