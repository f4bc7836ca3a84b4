// Hiring Workers at the barn: the person made from "data/person/persons.ini", the store's Worker
// amount with its cap, the hiring events and the step out of the barn.
#include "game/map/workTestKit.h"

#include "game/map/cObjectFactory.h"
#include "game/rules/cBalance.h"

namespace {

// Checks what controller.AddWorker does to the person, the roster, the store and the event stream,
// with the real object factory reading a small persons file. SetUp adds the file and the factory
// to the barn, store and recorder of the base fixture, and TearDown takes the factory away before
// the base is torn down. Tests that look at events clear the recorder just before the call they
// measure, because they compare the order of the events as well as their types.
class WorkersHiring : public WorkTest {
protected:
    void SetUp() override
    {
        WorkTest::SetUp();
        work.Write("data/person/persons.ini",
                   "[Worker1]\ntype=person\nsubType=Worker\n"
                   "[Stone1]\ntype=stone\nsubType=stone\n");
        iniFreeAll();
        cMap::Init(0);                 // the object factory
        gObjectFactory->nextId = 100; // past the hand-made barn's id
    }
    void TearDown() override
    {
        // The cap test points gBalance at a cBalance on its own stack, which is gone once the test
        // body returns, so the pointer is cleared before the rest of the teardown runs.
        gBalance = nullptr;
        cMap::Destroy();
        cMap::ReleaseFactoryAndFog();
        WorkTest::TearDown();
    }
    // Keeps the order of recording and drops other types, so a test can compare an exact sequence
    // without being tied to unrelated events.
    std::vector<int> HiringTypes() const
    {
        std::vector<int> types;
        for (const Game::cEvent& e : recorder.events)
            if (e.type == GameEvent::WorkerCreated || e.type == GameEvent::ResourcesChanged ||
                e.type == GameEvent::ResourcesAdded)
                types.push_back(e.type);
        return types;
    }
};

TEST_F(WorkersHiring, AHiredWorkerWaitsHiddenInTheBarnAndRaisesTheWorkerAmount)
{
    // The store's amount and the roster are separate counts: one hiring takes the amount from 2 to
    // 3 while the roster goes from 0 to 1.
    store.amounts = Game::cResources{{2, 0, 0, 0}};
    recorder.events.clear();
    Map::cPerson* person = controller.AddWorker(false);
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(person->x, 100.0f);
    EXPECT_EQ(person->y, 340.0f);
    EXPECT_EQ(person->homeId, barn->id);
    EXPECT_TRUE(person->atHome);
    EXPECT_TRUE(person->IsHidden());
    EXPECT_EQ(person->state, Map::PersonState::Free);
    EXPECT_EQ(person->kind, Map::mapNameId("Worker"));
    EXPECT_TRUE(person->appearanceTimer.IsStopped()) << "no start flag";
    ASSERT_EQ(controller.roster.Count(), 1);
    EXPECT_EQ(controller.roster.At(0), person->id);
    EXPECT_EQ(store.amounts[ResourceKind::Worker], 3);
    EXPECT_EQ(HiringTypes(),
              (std::vector<int>{GameEvent::ResourcesChanged, GameEvent::ResourcesAdded,
                                GameEvent::WorkerCreated}));
    for (const Game::cEvent& e : recorder.events) {
        if (e.type != GameEvent::ResourcesAdded)
            continue;
        EXPECT_EQ(e.resourceKind, ResourceKind::Worker);
        EXPECT_EQ(e.amount, 1);
        EXPECT_EQ(e.param0, 1);
    }
}

TEST_F(WorkersHiring, AtTheCapTheAmountStaysButTheHiringIsStillAnnounced)
{
    Game::cBalance balance;
    // The Worker cap equals the amount in the store, 2 and 2, so the hiring has no room to raise
    // it.
    balance.caps = Game::cResources{{2, 50, 50, 50}};
    gBalance = &balance;
    store.amounts = Game::cResources{{2, 0, 0, 0}};
    recorder.events.clear();
    Map::cPerson* person = controller.AddWorker(false);
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(person->kind, Map::mapNameId("Worker"));
    EXPECT_EQ(controller.roster.Count(), 1);
    EXPECT_EQ(controller.GetPerson(person->id), person);
    EXPECT_EQ(store.amounts[ResourceKind::Worker], 2);
    EXPECT_EQ(HiringTypes(),
              (std::vector<int>{GameEvent::ResourcesChanged, GameEvent::ResourcesAdded,
                                GameEvent::WorkerCreated}));
    // Counts persons, not the store's amount: 1 here against 2 there.
    EXPECT_EQ(controller.CountWorkers(0), 1);
}

TEST_F(WorkersHiring, AWorkerHiredWithTheEnterFlagStepsOutOfTheBarn)
{
    Map::cPerson* person = controller.AddWorker(true);
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(person->state, Map::PersonState::EnteringBarn);
    EXPECT_FALSE(person->IsHidden());
    EXPECT_FALSE(person->appearanceTimer.IsStopped());
    EXPECT_EQ(person->appearanceTimer.period, 1000);
    EXPECT_EQ(person->x, 100.0f) << "a barn without a worker point leaves it at the door";
    EXPECT_EQ(person->y, 340.0f);
}

TEST_F(WorkersHiring, NothingWithoutABarnOrWhenTheSectionMakesNoPerson)
{
    const int objects = gMap->Count();
    // The section exists but its type is stone, so null comes back, and the object count must not
    // have grown by a half-made object.
    EXPECT_EQ(controller.CreatePerson(gPoint{200, 200}, "Stone", -1, true), nullptr);
    EXPECT_EQ(gMap->Count(), objects);
    EXPECT_EQ(controller.roster.Count(), 0);
    gMap->RemoveById(barn->id);
    gMap->Update(0); // the barn leaves the map
    recorder.events.clear();
    EXPECT_EQ(controller.AddWorker(true), nullptr);
    EXPECT_TRUE(HiringTypes().empty());
}

} // namespace
