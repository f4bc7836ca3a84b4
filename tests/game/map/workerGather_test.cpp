// A Worker of the demo's level 1 gathering food: out of the barn, the timed work at the bush,
// the walk home with its cargo and the delivery into the store.
#include "factoryTestKit.h"

#include "core/util/cBinaryStream.h"
#include "engine/graphics/grDevice.h"
#include "game/map/cPathFinder.h"
#include "game/map/cPerson.h"
#include "game/map/cSubjectObject.h"
#include "game/map/mapLevel.h"
#include "game/model/cWorkersController.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"
#include "support/rdDrawCapture.h"

namespace {

// A subject that loads its workers with food when they arrive.
class GatherFoodSubject : public Map::cSubjectObject {
public:
    bool OnWorkerArrived(int32_t personId) override
    {
        // The base class decides whether the worker is taken. The cargo is set only after a yes,
        // so a refused arrival leaves the operation's cargo as it was.
        const bool taken = cSubjectObject::OnWorkerArrived(personId);
        if (taken)
            operation.SetWorkersCargo(ResourceKind::Food, 5);
        return taken;
    }
};

// Stamps each event with the test's clock, read through a pointer at the moment the event comes
// in, so that the times between two events can be compared afterwards.
class GatherRecorder : public Game::cObserver {
public:
    struct Entry {
        int ms;
        Game::cEvent event;
    };
    void OnEvent(const Game::cEvent& event) override { entries.push_back({*clock, event}); }
    // The entries of the type.
    std::vector<Entry> Of(int type) const
    {
        // Copies keep the order in which the events came, so index 0 is the earliest of its type.
        std::vector<Entry> found;
        for (const Entry& e : entries)
            if (e.event.type == type)
                found.push_back(e);
        return found;
    }
    // Null until SetUp points it at the fixture's clock. OnEvent reads through it without a check,
    // so it must be set before the recorder is subscribed.
    const int* clock = nullptr;
    std::vector<Entry> entries;
};

class WorkerGather : public WideCaptureTest {
protected:
    void SetUp() override
    {
        WideCaptureTest::SetUp();
        LoadDemoLevelOne();
        gResourceStore = &store;
        gWorkersController = &controller;
        recorder.clock = &clock;
        for (int type : {GameEvent::PersonArrived, GameEvent::PersonSentHome,
                         GameEvent::CargoDelivered, GameEvent::PersonLeavesHome,
                         GameEvent::ResourcesAdded})
            registry.Subscribe(type, &recorder);
    }
    void TearDown() override
    {
        // The map goes while the store and the controller can still be reached through their
        // globals; only then are those cleared.
        cMap::Destroy();
        gWorkersController = nullptr;
        gResourceStore = nullptr;
        WideCaptureTest::TearDown();
    }

    Game::cResourceStore store;
    Game::cWorkersController controller;
    GatherRecorder recorder;
    // Map time in ms. Only the test's loop moves it on, by 25 after each update.
    int clock = 0;
};

TEST_F(WorkerGather, AWorkerGathersFoodAndBringsItHome)
{
    // Checked before the workers are made: at speed 0 they could not walk, and the loop below
    // would run to its limit.
    ASSERT_GT(gWorkerBaseSpeed, 0.0f);
    const Map::cObject* barn = gameFindBarn();
    ASSERT_NE(barn, nullptr);
    const gPoint door = barn->GetSupportPoint(0);
    // Two workers wait at home while the operation takes one, so the end of the test can check
    // that the other was left alone.
    Map::cPerson* first = controller.CreatePerson(door, "Worker", -1, true);
    Map::cPerson* second = controller.CreatePerson(door, "Worker", -1, true);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(first->atHome);

    const Map::cObject* bush = gMap->FindByName("Food1");
    ASSERT_NE(bush, nullptr);
    auto* subject = new GatherFoodSubject();
    // The subject stands where the bush stands and borrows its first support point, so the walk is
    // the one to the level's own bush.
    subject->x = bush->x;
    subject->y = bush->y;
    subject->supports[0] = bush->supports[0];
    // The work time in ms; the gap between arrival and being sent home is checked against it
    // below.
    subject->operationTable.times[OperationKind::GetResource] = 2000;
    gObjectFactory->RegisterObject(subject);
    // Set after RegisterObject, so 900 holds whatever that call leaves in the id, and before the
    // map gets the object.
    subject->id = 900;
    gMap->AddObject(subject);
    subject->OnLevelLoaded();
    // Noted before the work, so the check is on the gain and not on what the store starts with.
    const int32_t foodBefore = store.amounts[ResourceKind::Food];

    ASSERT_TRUE(subject->StartOperation(OperationKind::GetResource));
    // These three are set between StartOperation and RequestWorkers: the operation must be
    // running, but no worker may have been asked for yet.
    subject->operation.walkAction = 2;
    subject->operation.workAction = 8;
    subject->operation.releaseMode = 3;
    subject->RequestWorkers();
    ASSERT_EQ(subject->operation.workers.Count(), 1);
    // The operation holds person ids, and either worker may have been picked, so the test looks up
    // which one it was.
    Map::cPerson* worker = controller.GetPerson(subject->operation.workers.At(0));
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->state, Map::PersonState::Walking);
    EXPECT_FALSE(worker->atHome);
    EXPECT_FALSE(worker->IsHidden());
    ASSERT_EQ(recorder.Of(GameEvent::PersonLeavesHome).size(), 1u);

    // Out, the work, and home again: well inside a minute. The map is sorted as each frame's
    // drawing does.
    while (clock < 60000 && recorder.Of(GameEvent::CargoDelivered).empty()) {
        gMap->Sort();
        gMap->Update(25);
        // Moved on after the update, so events carry the time at which their update began. The
        // first update's events are stamped 0.
        clock += 25;
    }
    const std::vector<GatherRecorder::Entry> arrivals = recorder.Of(GameEvent::PersonArrived);
    // One arrival at the subject and one at the barn, in that order.
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_EQ(arrivals[0].event.objectId, worker->id);
    EXPECT_EQ(arrivals[0].event.objectId2, subject->id);
    const std::vector<GatherRecorder::Entry> sentHome = recorder.Of(GameEvent::PersonSentHome);
    ASSERT_EQ(sentHome.size(), 1u);
    // Exactly 80 updates of 25 ms. Both stamps are taken the same way, so the difference needs no
    // tolerance.
    EXPECT_EQ(sentHome[0].ms - arrivals[0].ms, 2000);
    EXPECT_EQ(sentHome[0].event.resourceKind, ResourceKind::Food);
    EXPECT_EQ(sentHome[0].event.amount, 5);

    EXPECT_EQ(arrivals[1].event.objectId2, barn->id);
    EXPECT_EQ(arrivals[1].event.amount, 5);
    EXPECT_EQ(store.amounts[ResourceKind::Food] - foodBefore, 5);
    ASSERT_EQ(recorder.Of(GameEvent::CargoDelivered).size(), 1u);
    EXPECT_EQ(recorder.Of(GameEvent::CargoDelivered)[0].event.amount, 5);
    const std::vector<GatherRecorder::Entry> added = recorder.Of(GameEvent::ResourcesAdded);
    ASSERT_FALSE(added.empty());
    EXPECT_EQ(added.back().event.resourceKind, ResourceKind::Food);
    EXPECT_EQ(added.back().event.amount, 5);
    EXPECT_EQ(added.back().event.param0, 1);

    // The barn, a building, does not count a worker coming home as work: the worker is inside
    // its home again (hidden, free to be sent from home).
    EXPECT_TRUE(worker->atHome);
    EXPECT_TRUE(worker->IsHidden());
    EXPECT_EQ(worker->state, Map::PersonState::Free);
    EXPECT_TRUE(controller.IsFree(worker));
    EXPECT_EQ(worker->GetCargo().kind, ResourceKind::None);
    EXPECT_EQ(subject->operation.state, Game::OperationState::Idle);
    // The other Worker never left.
    Map::cPerson* stayed = worker == first ? second : first;
    EXPECT_TRUE(stayed->atHome);
    EXPECT_EQ(recorder.Of(GameEvent::PersonLeavesHome).size(), 1u);
}

} // namespace
