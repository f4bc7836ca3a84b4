// The super bonus: refused while the tavern does not stand (the tavern pointed at), ordered
// once through a standing tavern, the drinker's clearing queued at the back, the events at the
// work's end; a Worker creature's dust; a sleeping Warrior creature of level 17 and its wake.
#include "game/objects/creatures/superBonusTestKit.h"

namespace {

using Map::cSuperBonus;
using Map::cTavern;
namespace BS = Map::BuildingState;

// Takes a super bonus from the player's order to its closing events, with a tavern as the
// go-between. An order only puts the beast on the tavern's waiting list. The operation itself is
// filled later by QueueWarriorOperation, which also adds the beast to the operations queue, and
// the work begins with OnWorkerArrived. After that, Update has to run until the events are posted.
// The level number changes the behaviour, so the tests that depend on it set it before they load
// the beast.
TEST_F(SuperBonusTest, WithoutAStandingTavernTheOrderIsRefusedAndTheTavernShown)
{
    // Food 20 covers both the take (2) and the repair (9), and a Warrior is on the map, so only
    // the tavern's state is left as a ground for refusal.
    store.amounts[ResourceKind::Food] = 20;
    AddWorker(50, 100, 340, true, "Warrior");
    cTavern* tavern = LoadTavern("state=4\n");
    cSuperBonus* beast = Beast("Warrior");
    EXPECT_EQ(beast->GetOperationStatus(), Map::OperationStatus::Impossible);
    EXPECT_STREQ(beast->GetHint(), "#REPAIR_THE_TAVERN");
    EXPECT_FALSE(beast->OnClick(true));
    EXPECT_EQ(beast->refusalCount, 1) << "the refusal feedback";
    EXPECT_TRUE(tavern->HasFlag(Map::OBJECT_HIGHLIGHTED));
    EXPECT_EQ(tavern->waiting.Count(), 0);
    EXPECT_FALSE(beast->ordered);
    EXPECT_EQ(beast->TryStartOperation(true), Map::StartAnswer::Refused);

    // With the tavern gone the order is still impossible, but the hint disappears too, because
    // there is no longer a tavern to repair.
    gMap->DeleteWithChildren(tavern->id);
    gMap->PurgeRemoved();
    EXPECT_EQ(beast->GetOperationStatus(), Map::OperationStatus::Impossible) << "no tavern";
    EXPECT_EQ(beast->GetHint(), nullptr);
}

TEST_F(SuperBonusTest, AStandingTavernTakesTheOrderOnceAndHandsTheDrinkerBack)
{
    store.amounts[ResourceKind::Food] = 20;
    AddWorker(50, 100, 340, true, "Warrior");
    cTavern* tavern = LoadTavern();
    cSuperBonus* beast = Beast("Warrior");
    EXPECT_EQ(beast->GetHint(), nullptr);
    EXPECT_EQ(beast->TryStartOperation(true), Map::StartAnswer::Allowed);
    EXPECT_TRUE(beast->ordered);
    EXPECT_TRUE(beast->closed);
    EXPECT_TRUE(beast->signShown) << "the yes sign";
    ASSERT_EQ(Events(GameEvent::MermanUnderwaterStep).size(), 1u);
    EXPECT_EQ(Events(GameEvent::MermanUnderwaterStep)[0].objectId, beast->id);
    EXPECT_EQ(Events(GameEvent::MermanUnderwaterStep)[0].x, 700);
    ASSERT_EQ(tavern->waiting.Count(), 1);
    EXPECT_EQ(tavern->wantedKinds.At(0), Map::mapNameId("Warrior"));
    EXPECT_EQ(queue.Count(), 0) << "nothing queued by the order";
    EXPECT_EQ(beast->operation.state, Game::OperationState::Idle);
    // A repeated click on an ordered beast is turned down silently. The broken tavern, in
    // contrast, raises refusalCount.
    EXPECT_FALSE(beast->OnClick(true)) << "ordered";
    EXPECT_EQ(beast->refusalCount, 0) << "no feedback";
    EXPECT_EQ(tavern->waiting.Count(), 1) << "linked once";

    // A foreign entry goes in first so that the beast's place can be told: at the back it gets
    // index 1, at the front it would get 0.
    queue.Add(99, false, false);
    // The repair time of 3000 ms divided by a speed factor of 2 gives the duration of 1500 ms
    // expected below.
    beast->operationTable.speedFactor = 2.0f;
    ASSERT_TRUE(beast->QueueWarriorOperation(50));
    const Game::cOperation& work = beast->operation;
    EXPECT_EQ(work.givenPerson, 50);
    EXPECT_EQ(work.kind, OperationKind::Repair);
    EXPECT_EQ(work.duration, 1500) << "time / speed";
    EXPECT_EQ(store.amounts[ResourceKind::Food], 20) << "no cost";
    EXPECT_TRUE(work.revert);
    EXPECT_FALSE(work.workersStay);
    EXPECT_EQ(work.walkAction, 32);
    EXPECT_EQ(work.workAction, 33);
    EXPECT_EQ(work.releaseMode, 32);
    ASSERT_EQ(queue.Count(), 2);
    EXPECT_EQ(queue.At(1).objectId, beast->id) << "at the back";
    beast->QueueWarriorOperation(50);
    EXPECT_EQ(queue.Count(), 2) << "queued once";

    // The walk is set up by hand: the operation has to be Walking and list person 50 as a worker
    // before the arrival is reported.
    beast->operation.state = Game::OperationState::Walking;
    beast->operation.workers.PushBack(50);
    EXPECT_TRUE(beast->OnWorkerArrived(50));
    EXPECT_EQ(mapSoundCount("WarriorAttack"), 1);
    // The condition itself advances the beast by 25 ms at each check, so the tavern and the beast
    // move on together until the bonus is taken.
    StepUntil(tavern, [&] {
        beast->Update(25);
        return !Events(GameEvent::SuperBonusTaken).empty();
    });
    ASSERT_EQ(Events(GameEvent::SuperBonusTaken).size(), 1u);
    EXPECT_EQ(Events(GameEvent::ObjectCompleted).size(), 1u);
    EXPECT_EQ(Events(GameEvent::SuperBonusTaken)[0].objectId, beast->id);
}

TEST_F(SuperBonusTest, TheOrderTestsTheCostItShows)
{
    store.amounts[ResourceKind::Food] = 3; // the take's 2, not the repair's 9
    AddWorker(50, 100, 340, true, "Warrior");
    LoadTavern();
    cSuperBonus* beast = Beast("Warrior");
    Game::cResources gain;
    Game::cResources cost;
    EXPECT_TRUE(beast->GetOperationCost(&gain, &cost, nullptr));
    EXPECT_EQ(gain[ResourceKind::Gold], 5);
    EXPECT_EQ(cost[ResourceKind::Food], 2);
    // The work that follows is a Repair, priced at 9 Food in the table, yet the order is tested
    // against the take's 2, so 3 Food is enough.
    EXPECT_EQ(beast->TryStartOperation(true), Map::StartAnswer::Allowed)
        << "ordered: the shown cost can be paid";
    EXPECT_TRUE(beast->ordered);
}

TEST_F(SuperBonusTest, AWorkerCreatureRaisesDustForItsWork)
{
    AddWorker(50, 100, 340, true, "Worker");
    LoadTavern();
    struct Case {
        int level;
        bool underwater; // the dust on layer 91
    };
    // The first beast stays on the map during the second round, so each beast gets an id of its
    // own.
    int id = 60;
    for (const Case c : {Case{3, false}, Case{7, true}}) {
        SCOPED_TRACE(c.level);
        cProfile::Instance()->SetCurrentLevel(c.level, false);
        cSuperBonus* beast = Beast("Worker", id++);
        EXPECT_EQ(beast->stageCount, 3);
        // The 3000 ms given here come back twice below, as the dust's lifetime and as the period
        // of the stage fade.
        beast->operation.Start(50, OperationKind::Repair, 3000, Game::cResources{});
        beast->operation.state = Game::OperationState::Walking;
        beast->operation.workers.PushBack(50);
        ASSERT_TRUE(beast->OnWorkerArrived(50));
        const std::vector<Map::cEffect*> dust = Effects("ObstacleDust");
        // The dust of the first round is still listed in the second, so the checks read the last
        // entry, which belongs to the current beast.
        ASSERT_FALSE(dust.empty());
        EXPECT_EQ(dust.back()->lifetime, 3000);
        EXPECT_EQ(dust.back()->layer, c.underwater ? 91 : beast->layer + 1);
        EXPECT_TRUE(beast->stageFade);
        EXPECT_EQ(beast->stageFadeTimer.period, 3000);
    }
    EXPECT_EQ(Effects("ObstacleDust").size(), 2u);
    EXPECT_EQ(mapSoundCount("WarriorAttack"), 0);
}

TEST_F(SuperBonusTest, OnLevel17AWarriorCreatureSleepsUntilReachable)
{
    // The level has to be set before the load, since the beast is already asleep when Beast
    // returns.
    cProfile::Instance()->SetCurrentLevel(17, false);
    store.amounts[ResourceKind::Food] = 3;
    LoadTavern("state=4\n");
    cSuperBonus* beast = Beast("Warrior");
    // The idle wait drawn at the load (at random, up to 10 s) outlasts the second the wake takes,
    // so the woken look is seen before the first idle act.
    beast->idleTimer.SetPeriod(5000);
    EXPECT_FALSE(beast->awake);
    EXPECT_EQ(beast->currentAnim, 2);
    EXPECT_FALSE(beast->idleActive);
    // The tavern has the same state=4 that gives an awake beast the repair hint, so the missing
    // hint comes from the sleep alone.
    EXPECT_EQ(beast->GetHint(), nullptr) << "no hint while asleep";
    Game::cResources cost;
    EXPECT_FALSE(beast->GetOperationCost(nullptr, &cost, nullptr)) << "3 Food of 4";
    EXPECT_EQ(cost[ResourceKind::Food], 4) << "kind 5's cost";
    // The beast has to be on the path finder's watch list while it sleeps, as its wake depends on
    // the ObjectReachableAgain event carrying its id.
    bool watched = false;
    for (int i = 0; i < gPathFinder->WatchedBuildings().Count(); ++i)
        watched = watched || gPathFinder->WatchedBuildings()[i] == beast->id;
    EXPECT_TRUE(watched);

    // An event with a neighbouring id comes first, to show that the beast compares the id and does
    // not wake for other objects.
    gamePostEvent(GameEvent::ObjectReachableAgain,
                  [&](Game::cEvent& e) { e.objectId = beast->id + 1; });
    EXPECT_TRUE(Events(GameEvent::TreeFolkCast).empty()) << "another object";
    gamePostEvent(GameEvent::ObjectReachableAgain,
                  [&](Game::cEvent& e) { e.objectId = beast->id; });
    ASSERT_EQ(Events(GameEvent::TreeFolkCast).size(), 1u);
    EXPECT_EQ(Events(GameEvent::TreeFolkCast)[0].objectId, beast->id);
    ASSERT_EQ(Effects("TreeFolk17Cast").size(), 1u);
    EXPECT_EQ(Effects("TreeFolk17Cast")[0]->layer, beast->layer + 2);
    // The 5000 ms limit makes a beast that never wakes fail the check below and not hang the test.
    // The expected wake takes 40 updates of 25 ms.
    int ms = 0;
    while (!beast->awake && ms < 5000) {
        beast->Update(25);
        ms += 25;
    }
    EXPECT_EQ(ms, 1000);
    EXPECT_EQ(beast->currentAnim, 0);
    gamePostEvent(GameEvent::ObjectReachableAgain,
                  [&](Game::cEvent& e) { e.objectId = beast->id; });
    EXPECT_EQ(Events(GameEvent::TreeFolkCast).size(), 1u) << "once";
}

} // namespace
