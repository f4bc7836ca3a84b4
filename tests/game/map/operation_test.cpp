// The operation record: starting and paying, workers walking and arriving, the timed work in
// steps, finishing, releasing and cancelling; on subjects of an open map with hand-made Workers.
#include "workTestKit.h"

#include "core/util/cBinaryStream.h"

namespace {

using Map::PersonState::Free;
using Map::PersonState::Released;
using Map::PersonState::WaitingForCoWorkers;
using Map::PersonState::Walking;
using Map::PersonState::WalkingHome;
using Map::PersonState::Working;

// StartWithTwo brings a subject to the point where both its Workers are on their way. Tests then
// call ResetAction on a Worker to make it arrive without walking, and RunUntil to let the map
// update until a condition holds, which returns the time passed in ms.
class Operation : public WorkTest {
protected:
    // A subject needing two Workers, both sent: ids 10 and 11, subject 20.
    NotingSubject* StartWithTwo(int repairMs = 3000)
    {
        first = AddWorker(10, 300, 300);
        second = AddWorker(11, 300, 500);
        NotingSubject* subject = AddSubject(20, 400, 400, repairMs);
        subject->requiredWorkers = 2;
        subject->operation.workPoint = gPoint{400, 430};
        subject->operation.workAction = 6;
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be
        // used in a function that returns a pointer.
        EXPECT_TRUE(subject->StartOperation(OperationKind::Repair));
        // Called once for each Worker the subject needs. A test with a single Worker calls it
        // once.
        subject->RequestWorkers();
        subject->RequestWorkers();
        EXPECT_EQ(subject->operation.workers.Count(), 2);
        return subject;
    }

    // Null until StartWithTwo has run, so a test that does not call it must not use either
    // pointer.
    Map::cPerson* first = nullptr;
    Map::cPerson* second = nullptr;
};

TEST_F(Operation, StartStoresTheDurationAndIsRefusedOutsideStateZero)
{
    // A duration of zero or less is replaced by 2000 ms. 1 is the smallest value kept as given.
    struct Case {
        int given;
        int stored;
    };
    for (const Case c : {Case{0, 2000}, Case{1, 1}, Case{-5, 2000}, Case{4500, 4500}}) {
        Game::cOperation operation;
        EXPECT_TRUE(operation.Start(-1, OperationKind::Repair, c.given, {}));
        EXPECT_EQ(operation.duration, c.stored) << c.given;
        EXPECT_EQ(operation.state, Game::OperationState::Started);
    }
    using Game::OperationState;
    // Every state listed here refuses a start. Idle, the state of a new record, is left out
    // because it is the one that accepts.
    for (OperationState state :
         {OperationState::FinishedKept, OperationState::Started, OperationState::Walking,
          OperationState::Arrived, OperationState::Working, OperationState::Finished}) {
        Game::cOperation operation;
        operation.state = state;
        EXPECT_FALSE(operation.Start(7, OperationKind::Build, 100, Game::cResources{{0, 1, 0, 0}}));
        // A refused start must leave the record as it was: neither the person 7 nor the Build kind
        // may be stored, and the state stays.
        EXPECT_EQ(operation.givenPerson, -1);
        EXPECT_EQ(operation.kind, 0);
        EXPECT_EQ(operation.state, state);
    }
}

TEST_F(Operation, OnlyACostWithAnAmountIsSpent)
{
    // The store holds more than either cost, so nothing here depends on how a shortage is handled.
    store.amounts = Game::cResources{{3, 5, 5, 5}};
    Game::cOperation zero;
    // An all-zero cost is not spent at all, so listeners do not get an event about nothing.
    zero.Start(-1, OperationKind::Repair, 100, {});
    EXPECT_EQ(Count(GameEvent::ResourcesSpent), 0);

    Game::cOperation worker;
    // The first of the four amounts is the Worker kind, so this spends one Worker and 3 becomes 2.
    worker.Start(-1, OperationKind::Repair, 100, Game::cResources{{1, 0, 0, 0}});
    ASSERT_EQ(Count(GameEvent::ResourcesSpent), 1);
    const Game::cEvent& spent = recorder.events.back();
    EXPECT_EQ(spent.type, GameEvent::ResourcesSpent);
    EXPECT_EQ(spent.resourceKind, ResourceKind::Worker);
    EXPECT_EQ(spent.amount, 1);
    EXPECT_EQ(store.amounts[ResourceKind::Worker], 2);
}

// The record moves one state at a time: Walking until the last needed Worker is there, Arrived,
// Working from the next update on, Finished in the update where the time is up, and Idle one
// update later.
TEST_F(Operation, TwoWorkersWaitForEachOtherThenWorkOnTheWorkPoint)
{
    NotingSubject* subject = StartWithTwo();
    EXPECT_EQ(subject->operation.state, Game::OperationState::Walking);
    EXPECT_EQ(first->state, Walking);
    EXPECT_EQ(first->target, subject->id);

    first->ResetAction(); // arrives: GameEvent::PersonArrived reaches the subject
    // One of two Workers is not enough, so the record stays in Walking and the first one has to
    // wait.
    EXPECT_EQ(subject->operation.state, Game::OperationState::Walking);
    EXPECT_EQ(subject->operation.arrivedWorkers, 1);
    EXPECT_EQ(first->state, WaitingForCoWorkers);

    second->ResetAction();
    EXPECT_EQ(subject->operation.state, Game::OperationState::Arrived);
    for (const Map::cPerson* person : {first, second}) {
        // The last arrival puts both Workers to work at once. Both are set exactly on the work
        // point (400, 430) with the work action 6, including the one that was already waiting.
        EXPECT_EQ(person->state, Working);
        EXPECT_EQ(person->action, 6);
        EXPECT_EQ(person->x, 400.0f);
        EXPECT_EQ(person->y, 430.0f);
    }
    EXPECT_EQ(subject->operation.progressTimer.period, 3000);

    // This update changes the state and also counts toward the work, so RunUntil sees 2975 ms and
    // the 25 here make up the 3000.
    gMap->Update(25);
    EXPECT_EQ(subject->operation.state, Game::OperationState::Working);
    const int ms = RunUntil([&] { return subject->completions > 0; });
    EXPECT_EQ(ms + 25, 3000);
    // The subject noted the state at the moment of its completion call. The record is still
    // Finished there and is reset later, so completion code can read it before it is cleared.
    EXPECT_EQ(subject->completedInState, Game::OperationState::Finished)
        << "completion runs in the update that finished";
    EXPECT_EQ(subject->operation.workers.Count(), 0);
    EXPECT_EQ(first->state, Released);
    EXPECT_EQ(second->state, Released);
    // The record goes back to Idle one update after the finish. These 25 ms also count for the
    // released Workers, which is why 2975 and not 3000 remain below.
    gMap->Update(25);
    EXPECT_EQ(subject->operation.state, Game::OperationState::Idle);
    EXPECT_EQ(subject->completions, 1);

    // Released workers linger 3000 ms from the finishing update.
    EXPECT_EQ(RunUntil([&] { return first->state == Free; }), 2975);
    EXPECT_EQ(second->state, Free);
}

TEST_F(Operation, AWorkerCarryingCargoIsSentHomeInsteadOfReleased)
{
    NotingSubject* subject = StartWithTwo();
    first->ResetAction();
    second->ResetAction();
    // The cargo is set on the Workers while they work, before the finish decides between releasing
    // them and sending them home.
    subject->operation.SetWorkersCargo(ResourceKind::Food, 3);
    recorder.events.clear();
    RunUntil([&] { return subject->completions > 0; });
    EXPECT_EQ(first->state, WalkingHome);
    // The way home leads to the barn, and the event sent for each Worker carries the kind and the
    // amount it brings.
    EXPECT_EQ(first->target, barn->id);
    EXPECT_EQ(second->state, WalkingHome);
    ASSERT_EQ(Count(GameEvent::PersonSentHome), 2);
    EXPECT_EQ(recorder.events[0].resourceKind, ResourceKind::Food);
    EXPECT_EQ(recorder.events[0].amount, 3);
}

TEST_F(Operation, TheSpeedAtTheLastArrivalSetsTheWorkTime)
{
    NotingSubject* subject = StartWithTwo();
    EXPECT_EQ(subject->operation.duration, 3000);
    // The bonus comes on after Start has stored 3000 and before anyone arrives. The period of 1500
    // shows that the work time is worked out again at the last arrival and not taken from the
    // stored duration.
    gamePostEvent(GameEvent::BonusFastOperationsOn);
    first->ResetAction();
    second->ResetAction();
    EXPECT_EQ(subject->operation.progressTimer.period, 1500);
    EXPECT_EQ(RunUntil([&] { return subject->completions > 0; }), 1500);
}

TEST_F(Operation, ASubjectTimeOfZeroFinishesOnTheFirstUpdateAfterTheLastArrival)
{
    NotingSubject* subject = StartWithTwo(0);
    // Start replaces the 0 by 2000 in the record, but the arrival asks the subject for its time
    // again and gets 0. The work is therefore over after a single update.
    EXPECT_EQ(subject->operation.duration, 2000) << "the substitute applies at Start only";
    first->ResetAction();
    second->ResetAction();
    gMap->Update(25);
    EXPECT_EQ(subject->completions, 1);
}

TEST_F(Operation, WorkInThreeStepsReportsEachStepWithTheFirstWorker)
{
    Map::cPerson* worker = AddWorker(10, 300, 300);
    NotingSubject* subject = AddSubject(20, 400, 400, 3000);
    // Three steps share the work time evenly, 3000 / 3 = 1000 ms each. The count has to be set
    // before the arrival, where the step timer gets its period.
    subject->operation.stepCount = 3;
    ASSERT_TRUE(subject->StartOperation(OperationKind::Repair));
    subject->RequestWorkers();
    worker->ResetAction();
    ASSERT_EQ(subject->operation.state, Game::OperationState::Arrived);
    EXPECT_EQ(subject->operation.stepTimer.period, 1000);
    const int ms = RunUntil([&] { return subject->completions > 0; });
    // Stops the test if a step is missing, since the loop below reads three entries by index.
    ASSERT_EQ(subject->steps.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(subject->steps[i].step, i);
        EXPECT_EQ(subject->steps[i].personId, 10);
        // The step's update leaves the work timer where the update before it left it.
        EXPECT_EQ(subject->steps[i].progress, 1000 * (i + 1) - 25 * (i + 1));
    }
    EXPECT_EQ(subject->operation.stepCounter, 3);
    // The last step comes at 3000 ms with the work timer at 2925, so three more updates are needed
    // and the finish falls at 3075.
    EXPECT_EQ(ms, 3000 + 3 * 25) << "the finish follows the last step";
}

// One row for each state in which a cancel can come, with whether the cost is given back.
struct CancelCase {
    Game::OperationState state;
    bool refunds;
};

// The refund does not simply follow the order of the states: Walking and Working give the cost
// back, but Arrived between them does not, nor do the two finished states. Whatever the state, the
// record ends Idle with an empty list.
TEST_F(Operation, CancelRefundsByStateAndReleasesEveryAssignedWorker)
{
    using Game::OperationState;
    for (const CancelCase c :
         {CancelCase{OperationState::Started, true}, CancelCase{OperationState::Walking, true},
          CancelCase{OperationState::Arrived, false}, CancelCase{OperationState::Working, true},
          CancelCase{OperationState::FinishedKept, false},
          CancelCase{OperationState::Finished, false}}) {
        SCOPED_TRACE(static_cast<int>(c.state));
        store.amounts = Game::cResources{};
        recorder.events.clear();
        // The id depends on the state, so each round gets a person of its own while those of
        // earlier rounds stay on the map.
        Map::cPerson* person = AddWorker(10 + static_cast<int>(c.state), 300, 300);
        Game::cOperation operation;
        // The store is empty when the cost of 2 Food is charged and stays at 0, so the 2 expected
        // after a refund is the refund alone.
        operation.Start(-1, OperationKind::Repair, 100, Game::cResources{{0, 2, 0, 0}});
        // The state is set by hand, which skips the walk and the work. The Worker list and the
        // timer below are filled in to suit it.
        operation.state = c.state;
        if (c.state != OperationState::Started) {
            operation.workers.PushBack(person->id);
            person->state = Working;
            // A factor other than 1 makes it visible that the release puts the walking speed back
            // to normal.
            person->walkSpeedFactor = 2.0f;
        }
        operation.progressTimer.SetPeriod(500);
        operation.progressTimer.Start(0);
        // Start has already sent its events. They are dropped here so that the counts below belong
        // to Cancel.
        recorder.events.clear();
        operation.Cancel();
        EXPECT_EQ(operation.state, Game::OperationState::Idle);
        EXPECT_EQ(store.amounts[ResourceKind::Food], c.refunds ? 2 : 0);
        EXPECT_EQ(Count(GameEvent::ResourcesChanged), c.refunds ? 1 : 0);
        EXPECT_EQ(Count(GameEvent::ResourcesAdded), c.refunds ? 1 : 0);
        EXPECT_EQ(operation.workers.Count(), 0);
        if (c.state != OperationState::Started) {
            EXPECT_EQ(person->state, Released);
            EXPECT_EQ(person->walkSpeedFactor, 1.0f);
            EXPECT_EQ(person->releaseTimer.period, 3000);
            EXPECT_TRUE(operation.progressTimer.IsStopped());
        }
    }
}

TEST_F(Operation, WorkersThatStayKeepTheRecordInStateOneUntilTheClassResetsIt)
{
    Map::cPerson* worker = AddWorker(10, 300, 300);
    Map::cPerson* caller = AddWorker(11, 300, 320);
    NotingSubject* subject = AddSubject(20, 400, 400, 100);
    subject->requiredWorkers = 2;
    // With this set the finish neither releases the Workers nor returns the record to Idle. It
    // rests in FinishedKept, which blocks every new start.
    subject->operation.workersStay = true;
    ASSERT_TRUE(subject->StartOperation(OperationKind::Repair));
    subject->RequestWorkers();
    subject->RequestWorkers();
    worker->ResetAction();
    caller->ResetAction();
    // Changed by hand after the arrival. The finish must leave this action alone, while the other
    // Worker ends with action 1.
    caller->action = 29;
    RunUntil([&] { return subject->completions > 0; });
    EXPECT_EQ(worker->state, Working) << "left as they are";
    // The finishing update left the Worker at work, and this following one moves the record to
    // FinishedKept.
    gMap->Update(25);
    EXPECT_EQ(subject->operation.state, Game::OperationState::FinishedKept);
    EXPECT_EQ(worker->action, 1);
    EXPECT_EQ(caller->action, 29);
    EXPECT_EQ(subject->operation.workDirection, 8);
    EXPECT_EQ(subject->operation.arrivedWorkers, 0);
    EXPECT_FALSE(subject->StartOperation(OperationKind::Repair));
    // No update brings the record out of FinishedKept here. The state is set to Idle by hand, as a
    // subject's class has to do, and only then is a new start accepted.
    subject->operation.state = Game::OperationState::Idle;
    EXPECT_TRUE(subject->StartOperation(OperationKind::Repair));
}

TEST_F(Operation, RestingWorkersLeaveTheListSoTheNextArrivalDoesNotTakeThem)
{
    Map::cPerson* worker = AddWorker(10, 300, 300);
    NotingSubject* subject = AddSubject(20, 400, 400, 100);
    // Rest lies between releasing and staying: the Worker turns idle on the spot with action 4,
    // but the record lets go of it.
    subject->operation.rest = true;
    ASSERT_TRUE(subject->StartOperation(OperationKind::Repair));
    subject->RequestWorkers();
    worker->ResetAction();
    RunUntil([&] { return subject->completions > 0; });
    EXPECT_EQ(worker->state, Map::PersonState::Idle);
    EXPECT_EQ(worker->action, 4);
    // If the id stayed on the list, the next arrival would put this resting person to work along
    // with the new one.
    EXPECT_EQ(subject->operation.workers.Count(), 0);
}

// The two refusals differ in what they leave behind: a null subject keeps the record in Started,
// while a missing controller puts it back to Idle.
TEST_F(Operation, AssigningNeedsASubjectAndAController)
{
    Game::cOperation operation;
    operation.Start(-1, OperationKind::Repair, 100, {});
    EXPECT_FALSE(operation.AssignWorker(nullptr, 0, false, 1, -1));
    EXPECT_EQ(operation.state, Game::OperationState::Started);
    NotingSubject* subject = AddSubject(20, 400, 400, 100);
    // No Worker was added to the map, so nobody can be sent. The call still succeeds and the
    // record goes on to Walking with an empty list, so true does not mean that someone is on the
    // way.
    EXPECT_TRUE(operation.AssignWorker(subject, 0, false, 1, -1)) << "true with nobody found";
    EXPECT_EQ(operation.state, Game::OperationState::Walking);
    EXPECT_EQ(operation.workers.Count(), 0);
    gWorkersController = nullptr;
    EXPECT_FALSE(operation.AssignWorker(subject, 0, false, 1, -1));
    EXPECT_EQ(operation.state, Game::OperationState::Idle);
}

TEST_F(Operation, AGivenPersonIsSentWithTheWalkAction)
{
    // The last argument puts the person inside the barn, so that sending it has to bring it out.
    Map::cPerson* person = AddWorker(10, 300, 300, true);
    NotingSubject* subject = AddSubject(20, 400, 400, 100);
    Game::cOperation& operation = subject->operation;
    operation.walkAction = 23;
    // The record has not been started, so its given person is still -1 and there is nobody to
    // send.
    EXPECT_FALSE(operation.AssignPerson(subject)) << "no given person";
    // The id 10 passed to Start is what AssignPerson uses. This way picks that person and does not
    // search for a free Worker.
    operation.Start(10, OperationKind::Repair, 100, {});
    EXPECT_TRUE(operation.AssignPerson(subject));
    EXPECT_EQ(operation.state, Game::OperationState::Walking);
    EXPECT_EQ(operation.subject, subject);
    ASSERT_EQ(operation.workers.Count(), 1);
    EXPECT_EQ(person->state, Walking);
    EXPECT_EQ(person->action, 23);
    EXPECT_FALSE(person->atHome);
    EXPECT_EQ(Count(GameEvent::PersonLeavesHome), 1) << "the person left the barn";
}

// An arrival counts only if the record is in Walking and the id is on its list, and each condition
// is broken once on its own. The last call meets both, and with one Worker needed that is enough
// for Arrived.
TEST_F(Operation, AnArrivalOutsideStateThreeOrOfAStrangerIsNotTaken)
{
    Game::cOperation operation;
    operation.workers.PushBack(5);
    EXPECT_FALSE(operation.OnWorkerArrived(5));
    operation.state = Game::OperationState::Walking;
    EXPECT_FALSE(operation.OnWorkerArrived(6));
    EXPECT_TRUE(operation.OnWorkerArrived(5));
    EXPECT_EQ(operation.state, Game::OperationState::Arrived);
}

TEST_F(Operation, TheWorkerListGivesBackItsHeapStore)
{
    Game::cOperation operation;
    // Five ids are more than the list holds inside itself, so it moves to the heap. The assertion
    // below makes sure that there is something to give back.
    for (int id = 1; id <= 5; ++id)
        operation.workers.PushBack(id);
    ASSERT_TRUE(operation.workers.OnHeap());
    operation.FreeWorkerList();
    EXPECT_EQ(operation.workers.Count(), 0);
    EXPECT_EQ(operation.workers.HeapCapacity(), 0);
}

} // namespace

namespace {

// The demo's level 1: its walk grid from map.bin, its barn and its road crack.
class OperationLevelOne : public WorkTest {
protected:
    // Replaces the open map by a real one. The steps depend on each other: the file must be in the
    // work directory before the stream opens it, and the crack must be on the map before Sort
    // marks it as an obstacle.
    void SetUp() override
    {
        WorkTest::SetUp();
        work.Write("data/maps/1/map.bin",
                   readFileBytes(std::string(BRASK_BUILD_DATA) + "/maps/1/map.bin"));
        Core::cBinaryStream stream;
        ASSERT_TRUE(stream.Open("data/maps/1/map.bin"));
        // The walk grid is read from the tail of the file, so the stream is placed a fixed
        // distance before its end and CreateGrid goes on from there.
        stream.SetPosition(stream.Size() - cPathFinder::kMapBinTail);
        gPathFinder->CreateGrid(cPathFinder::kMapWidth, cPathFinder::kMapHeight, &stream);
        barn->x = 180;
        barn->y = 330;
        // The barn's first support point becomes (180, 330 + 60) = (180, 390), the spot where the
        // test puts its Worker.
        barn->supports[0] = gPoint{0, 60};
        // The support offset of -80 puts the crack's own support point at x 510 - 80 = 430. That
        // is left of the obstacle's edge at 510 - 45 = 465 and so on the side of the barn.
        work.Write("data/maps/1/map.ini",
                   "[RoadCrack1]\ntype=brokenPath\nsubType=roadcrack\nx=510\ny=390\n"
                   "name=#NAME_ROAD\nisBroken=1\nobstacleXS=45\nobstacleYS=35\nisObstacle=1\n"
                   "boundXS=45\nboundYS=40\nsupportX=-80\npersonVisibleState=7\n"
                   "Person_Repair_Time=3000\nPerson_Repair_Time_Food=5\n");
        crack = new NotingSubject();
        ASSERT_TRUE(crack->LoadFromIni("data/maps/1/map.ini", "RoadCrack1"));
        crack->id = 3;
        gMap->AddObject(crack);
        crack->RegisterInLists(&registry);
        crack->OnLevelLoaded();
        gMap->Sort(); // marks the crack
    }

    NotingSubject* crack = nullptr;
};

// Runs the whole way on real level data: times and cost from the ini, a path over the loaded grid,
// and then arrival, work and release.
TEST_F(OperationLevelOne, AWorkerFromTheBarnRepairsTheRoadCrack)
{
    EXPECT_EQ(crack->operationTable.Time(OperationKind::Repair), 3000);
    // The ini names no work action, so the 6 comes from the subject itself.
    EXPECT_EQ(crack->workAction, 6);
    Map::cPerson* worker = AddWorker(10, 180, 390, true);
    // Exactly the 5 Food that the repair costs, so the start leaves 0.
    store.amounts = Game::cResources{{2, 5, 0, 0}};

    ASSERT_TRUE(crack->StartOperation(OperationKind::Repair));
    EXPECT_EQ(crack->operation.duration, 3000);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 0);
    EXPECT_FALSE(crack->StartOperation(OperationKind::Repair)) << "state 2";
    // The record has a work action of its own, which the Worker takes over on arrival, so the
    // subject's value is copied before the Worker is sent.
    crack->operation.workAction = crack->workAction;
    crack->RequestWorkers();
    ASSERT_EQ(crack->operation.state, Game::OperationState::Walking);
    ASSERT_EQ(worker->state, Map::PersonState::Walking);
    // The end of the planned path is where the Worker will stand. An end at x 465 or more would
    // mean a place within or behind the crack.
    const sPathPoint end = worker->follower.LastPoint();
    EXPECT_LT(end.x, 510 - 45) << "the work point lies on the barn's side of the crack";

    // The walk is not played out. The Worker is put at the end of its path, and ResetAction then
    // counts as the arrival.
    worker->SetPositionInt(gPoint{end.x, end.y});
    worker->ResetAction();
    EXPECT_EQ(worker->state, Map::PersonState::Working);
    EXPECT_EQ(worker->action, 6);
    const int ms = RunUntil([&] { return crack->completions > 0; });
    // No update ran between the arrival and RunUntil, so the full 3000 ms are measured here,
    // without the 25 ms correction needed in the two-Worker test.
    EXPECT_EQ(ms, 3000);
    EXPECT_EQ(worker->state, Map::PersonState::Released);
    gMap->Update(25);
    EXPECT_EQ(crack->operation.state, Game::OperationState::Idle);
}

} // namespace
