// The tavern: requesters served one after the other, the drink's operation, the hand-over of the
// first drinker, requesters that leave the map, and the tavern smoke after a repair.
#include "game/objects/buildingTestKit.h"

#include "game/model/cOperationsQueue.h"
#include "game/objects/creatures/sea/cSuperBonus.h"
#include "game/objects/buildings/cTavern.h"

namespace {

using Map::cSuperBonus;
using Map::cTavern;
namespace BS = Map::BuildingState;

class Tavern : public BuildingTest {
protected:
    void SetUp() override
    {
        // The base sets up first and the queue is published after it, so that it is in place
        // before a tavern is loaded and queues its work.
        BuildingTest::SetUp();
        gOperationsQueue = &queue;
    }
    void TearDown() override
    {
        // The map goes while the global still points at a live queue, so objects that are
        // destroyed never meet a null one. The base is torn down last.
        cMap::Destroy();
        gOperationsQueue = nullptr;
        BuildingTest::TearDown();
    }
    // A tavern at (400, 400), standing built unless the keys say otherwise, at the map's end so
    // that FindByType finds it.
    cTavern* LoadTavern(const std::string& keys = "")
    {
        return Load<cTavern>(keys, "tavern", 20);
    }
    // A creature wanting a Warrior who has drunk, its drink costing food.
    cSuperBonus* AddRequester(int id, int food)
    {
        work.Write("data/maps/9/creature.ini",
                   "[Creature]\ntype=superbonus\nworkerType=Warrior\nx=700\ny=400\n"
                   "Person_Get_Resource_Time_Food=" +
                       std::to_string(food) + "\n");
        iniFreeAll();
        auto* creature = new cSuperBonus();
        creature->id = id;
        EXPECT_TRUE(creature->LoadFromIni("data/maps/9/creature.ini", "Creature"));
        gMap->AddObject(creature);
        creature->RegisterInLists(&registry);
        creature->OnLevelLoaded();
        return creature;
    }
    // The drink's worker walks in and drinks; the work runs until the workers are kept.
    int32_t Drink(cTavern* tavern)
    {
        // The operation must already have been started by an Update of the tavern. The method
        // stops at FinishedKept, when the drink is over but the drinker not yet handed on; the
        // next Update does that.
        tavern->RequestWorkers();
        EXPECT_EQ(tavern->operation.workers.Count(), 1);
        const int32_t drinker = tavern->operation.FirstWorker();
        EXPECT_TRUE(tavern->OnWorkerArrived(drinker));
        StepUntil(tavern,
                  [&] { return tavern->operation.state == Game::OperationState::FinishedKept; });
        return drinker;
    }
    void RemoveFromMap(Map::cObject* object)
    {
        // The first call deletes the creature and the second purges what was removed, after which
        // the tavern is left with nothing but its id.
        gMap->DeleteWithChildren(object->id);
        gMap->PurgeRemoved();
    }

    Game::cOperationsQueue queue;
};

// Follows two requesters through the lists: from waiting to served at an Update, then out of
// served when the drinker is handed over. The food goes from 20 to 17 and to 13 as each drink
// starts, so the second is not paid for in advance.
TEST_F(Tavern, RequestersAreServedOneAfterTheOther)
{
    store.amounts[ResourceKind::Food] = 20;
    // Two warriors are needed, because the first goes on to work for its creature and cannot drink
    // for the second.
    AddWorker(50, 100, 340, true, "Warrior");
    AddWorker(51, 110, 340, true, "Warrior");
    cTavern* tavern = LoadTavern();
    cSuperBonus* first = AddRequester(60, 3);
    cSuperBonus* second = AddRequester(61, 4);
    tavern->LinkSuperBonus(first, first->workerKindId);
    tavern->LinkSuperBonus(second, second->workerKindId);
    EXPECT_EQ(tavern->waiting.Count(), 2);

    tavern->Update(25);
    EXPECT_TRUE(tavern->busy);
    EXPECT_EQ(tavern->waiting.Count(), 1);
    ASSERT_EQ(tavern->served.Count(), 1);
    EXPECT_EQ(tavern->served.At(0), 60);
    EXPECT_EQ(tavern->workerKindId, Map::mapNameId("Warrior"));
    const Game::cOperation& drink = tavern->operation;
    EXPECT_EQ(drink.kind, OperationKind::GetResource);
    EXPECT_EQ(drink.duration, 1500);
    EXPECT_TRUE(drink.workersStay);
    EXPECT_FALSE(drink.deliver);
    EXPECT_EQ(drink.walkAction, 2);
    EXPECT_EQ(drink.workAction, 31);
    EXPECT_EQ(drink.releaseMode, 32);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 17) << "the first requester's drink";
    ASSERT_EQ(queue.Count(), 1);
    EXPECT_EQ(queue.At(0).objectId, tavern->id);

    tavern->Update(25);
    EXPECT_EQ(tavern->served.Count(), 1) << "the second waits while the first is served";

    const int32_t firstDrinker = Drink(tavern);
    EXPECT_EQ(tavern->drinkers.Count(), 1);
    const std::vector<Map::cEffect*> transform = Effects("TavernTransform");
    ASSERT_EQ(transform.size(), 1u);
    EXPECT_EQ(transform[0]->lifetime, 0);
    EXPECT_EQ(transform[0]->layer, tavern->layer + 1);

    tavern->Update(25); // hand-over, then the second drink starts
    EXPECT_EQ(first->operation.givenPerson, firstDrinker);
    EXPECT_EQ(first->operation.state, Game::OperationState::Started)
        << "the creature's own work, started";
    EXPECT_EQ(tavern->drinkers.Count(), 0);
    ASSERT_EQ(tavern->served.Count(), 1);
    EXPECT_EQ(tavern->served.At(0), 61);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 13);
    // The entries are now the tavern's first drink, the first creature's own work and the tavern's
    // second drink. Nothing takes them out, as Drink calls the workers directly and not through
    // the queue.
    ASSERT_EQ(queue.Count(), 3) << "the tavern queued again while queued";
    EXPECT_EQ(queue.At(1).objectId, first->id) << "the creature at the back";

    const int32_t secondDrinker = Drink(tavern);
    tavern->Update(25);
    EXPECT_EQ(second->operation.givenPerson, secondDrinker);
    EXPECT_FALSE(tavern->busy);
    EXPECT_EQ(tavern->served.Count(), 0);
    EXPECT_EQ(tavern->operation.state, Game::OperationState::Idle);
}

TEST_F(Tavern, DrinkLastsItsTimeWhateverTheTavernsKeys)
{
    AddWorker(50, 100, 340, true, "Warrior");
    // The key asks for 9000 ms, six times the drink's real length, so a tavern that followed it
    // would miss the upper bound by far.
    cTavern* tavern = LoadTavern("Person_Get_Resource_Time=9000\n");
    cSuperBonus* creature = AddRequester(60, 0);
    tavern->LinkSuperBonus(creature, creature->workerKindId);
    tavern->Update(25);
    tavern->RequestWorkers();
    ASSERT_TRUE(tavern->OnWorkerArrived(tavern->operation.FirstWorker()));
    const int ms = StepUntil(
        tavern, [&] { return tavern->operation.state == Game::OperationState::FinishedKept; });
    // The range runs from the 1500 ms of the drink to 75 ms more, for the updates in which its end
    // is noticed.
    EXPECT_GE(ms, 1500);
    EXPECT_LE(ms, 1575);
}

TEST_F(Tavern, RequesterThatLeftTheMapIsSkipped)
{
    AddWorker(50, 100, 340, true, "Warrior");
    cTavern* tavern = LoadTavern();
    cSuperBonus* served = AddRequester(60, 0);
    cSuperBonus* waiting = AddRequester(61, 0);
    tavern->LinkSuperBonus(served, served->workerKindId);
    tavern->LinkSuperBonus(waiting, waiting->workerKindId);
    tavern->Update(25);
    const int32_t drinker = Drink(tavern);
    // The served creature goes after the drink has ended but before the hand-over, so the next
    // Update holds a drinker and has no one to give it to. It must release the drinker, and it
    // must then pass over the second id as well and not start a drink for it.
    RemoveFromMap(served);
    RemoveFromMap(waiting);
    tavern->Update(25);
    EXPECT_FALSE(tavern->busy) << "the waiting one is gone too";
    EXPECT_EQ(tavern->served.Count(), 0);
    EXPECT_EQ(tavern->drinkers.Count(), 0);
    EXPECT_EQ(tavern->operation.state, Game::OperationState::Idle);
    Map::cPerson* person = controller.GetPerson(drinker);
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(person->state, Map::PersonState::Released) << "the drinker let go";
}

TEST_F(Tavern, OnlyABuiltTavernTakesRequests)
{
    // State 4 is not Built, so the creature's own order is refused and nothing reaches the waiting
    // list.
    cTavern* tavern = LoadTavern("state=4\n");
    cSuperBonus* creature = AddRequester(60, 0);
    EXPECT_EQ(creature->TryStartOperation(true), Map::StartAnswer::Refused)
        << "the creature does not order";
    EXPECT_EQ(tavern->waiting.Count(), 0);
    EXPECT_FALSE(tavern->IsReady());
    // The field is set directly, without SetState, because only the readiness test depends on it
    // here. The link then stores the creature and the kind of worker it wants in two lists, at the
    // same index.
    tavern->state = BS::Built;
    EXPECT_TRUE(tavern->IsReady());
    tavern->LinkSuperBonus(creature, Map::mapNameId("Warrior"));
    EXPECT_EQ(tavern->waiting.Count(), 1);
    EXPECT_EQ(tavern->wantedKinds.At(0), Map::mapNameId("Warrior"));
}

TEST_F(Tavern, RepairedTavernSmokes)
{
    cTavern* tavern = LoadTavern("state=4\n");
    EXPECT_EQ(tavern->effects[1], nullptr);
    // The smoke belongs to the end of the repair: effect 1 is empty in the loaded tavern and is
    // filled once the operation completes and the state turns to Built.
    tavern->SetState(BS::Repairing, false);
    tavern->OnOperationComplete();
    EXPECT_EQ(tavern->state, BS::Built);
    EXPECT_NE(tavern->effects[1], nullptr);
    EXPECT_EQ(Events(GameEvent::ObjectCompleted).size(), 1u);
}

} // namespace
