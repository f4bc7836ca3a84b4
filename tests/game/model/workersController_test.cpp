// The workers controller: counting free persons, choosing the worker for a subject, sending
// persons to subjects and home; on an open map with hand-made Workers.
#include "game/map/workTestKit.h"

namespace {

// Checks how a person is picked and sent: the tests place persons and subjects on an open map,
// call the controller or gameSendPersonToObject, then read back the person's state, target and
// action. FindWorker is more than a query: when it finds someone it also sends that person
// walking, so each call changes what the next one can find, and the order of calls within a test
// matters. It gives -1 once nobody suitable is left.
class WorkersController : public WorkTest {};

TEST_F(WorkersController, OfTwoWorkersAtEqualPathLengthTheFirstCreatedIsSent)
{
    AddWorker(10, 400, 300);
    AddWorker(11, 400, 500);
    NotingSubject* subject = AddSubject(20, 400, 370, 100); // work point (400, 400)
    // Guards the premise: both Workers stand 100 units from the work point, one above and one
    // below. With unequal paths the results below would say nothing about how a tie is settled.
    EXPECT_EQ(gPathFinder->PathLength(gPoint{400, 300}, gPoint{400, 400}, PATH_MODE_ALL),
              gPathFinder->PathLength(gPoint{400, 500}, gPoint{400, 400}, PATH_MODE_ALL));
    EXPECT_EQ(controller.FindWorker(subject, 0, 2, false, -1), 10);
    EXPECT_EQ(controller.FindWorker(subject, 0, 2, false, -1), 11) << "the first is walking";
    EXPECT_EQ(controller.FindWorker(subject, 0, 2, false, -1), -1);
}

// The nearer Worker is created second, so creation order alone would pick the wrong one. From the
// work point (400, 400), person 10 is 300 across and 200 down, person 11 only 20 across and 50
// down.
TEST_F(WorkersController, AShorterPathWins)
{
    AddWorker(10, 100, 600);
    Map::cPerson* near = AddWorker(11, 420, 450);
    NotingSubject* subject = AddSubject(20, 400, 370, 100);
    EXPECT_EQ(controller.FindWorker(subject, 0, 2, false, -1), near->id);
    // The walk was begun by FindWorker itself; its third argument, 2, arrives as the person's
    // action.
    EXPECT_EQ(near->state, Map::PersonState::Walking);
    EXPECT_EQ(near->action, 2);
    EXPECT_EQ(near->target, subject->id);
    EXPECT_GT(near->follower.points.Count(), 0);
}

// Person 10 stands 10 units from the work point and would win on distance; the flag leaves only
// person 11 to choose from.
TEST_F(WorkersController, TheAtHomeOnlyFlagIgnoresWorkersOutside)
{
    AddWorker(10, 400, 390);
    Map::cPerson* home = AddWorker(11, 100, 340, true);
    NotingSubject* subject = AddSubject(20, 400, 370, 100);
    EXPECT_EQ(controller.CountFreeWorkers(0, true), 1);
    EXPECT_EQ(controller.FindWorker(subject, 0, 2, true, -1), home->id);
    EXPECT_FALSE(home->atHome);
    EXPECT_FALSE(home->IsHidden());
    // Person 11 is now on its way and person 10, though still free, is outside, so nobody
    // qualifies.
    EXPECT_EQ(controller.FindWorker(subject, 0, 2, true, -1), -1);
}

TEST_F(WorkersController, WhoCountsAsFree)
{
    Map::cPerson* person = AddWorker(10, 400, 390);
    struct Case {
        int state;
        bool redirectable;
        bool free;
    };
    // States 0 and 6 are free even without the redirect flag, state 3 depends on it, and 1, 2, 4
    // and 8 stay busy even with it set.
    for (const Case c :
         {Case{0, false, true}, Case{6, false, true}, Case{3, true, true}, Case{3, false, false},
          Case{2, true, false}, Case{4, true, false}, Case{8, true, false}, Case{1, true, false}}) {
        person->state = c.state;
        person->mayBeRedirected = c.redirectable;
        EXPECT_EQ(controller.CountFreeWorkers(0, false), c.free ? 1 : 0)
            << c.state << " " << c.redirectable;
    }
    // State 0 counted as free above, so only levelOver can bring the count to 0 here.
    person->state = 0;
    controller.levelOver = true;
    EXPECT_EQ(controller.CountFreeWorkers(0, false), 0);
}

TEST_F(WorkersController, AWorkerWalkingHomeThatMayBeRedirectedTakesANewOrder)
{
    Map::cPerson* person = AddWorker(10, 400, 390);
    NotingSubject* subject = AddSubject(20, 600, 370, 100);
    // The last argument of SendWorker decides whether the walk home may be interrupted by a new
    // order.
    ASSERT_TRUE(controller.SendWorker(person->id, 2, true));
    EXPECT_EQ(person->state, Map::PersonState::WalkingHome);
    EXPECT_EQ(person->target, barn->id);
    EXPECT_EQ(controller.FindWorker(subject, 0, 2, false, -1), person->id);
    EXPECT_EQ(person->state, Map::PersonState::Walking);
    // Taking the order uses up the permission, so a second subject could not pull the person away
    // from this one.
    EXPECT_FALSE(person->mayBeRedirected);

    ASSERT_TRUE(controller.SendWorker(person->id, 2, false));
    EXPECT_EQ(controller.FindWorker(subject, 0, 2, false, -1), -1);
}

TEST_F(WorkersController, RosterQueriesGoByKindWithKindZeroForWorker)
{
    Map::cPerson* worker = AddWorker(10, 400, 390);
    Map::cPerson* warrior = AddWorker(11, 400, 390, false, "Warrior");
    Map::cPerson* second = AddWorker(12, 400, 390);
    EXPECT_EQ(controller.CountWorkers(0), 2);
    EXPECT_EQ(controller.CountWorkers(Map::mapNameId("Worker")), 2);
    EXPECT_EQ(controller.CountWorkers(Map::mapNameId("Warrior")), 1);
    EXPECT_EQ(controller.GetWorkerOfKind(0, 0), worker);
    // The index runs within the kind, in order of creation: the Warrior made between the two
    // Workers is passed over, and index 1 gives person 12.
    EXPECT_EQ(controller.GetWorkerOfKind(0, 1), second);
    EXPECT_EQ(controller.GetWorkerOfKind(0, 2), nullptr);
    EXPECT_EQ(controller.GetWorkerOfKind(Map::mapNameId("Warrior"), 0), warrior);
    EXPECT_EQ(controller.GetHomeOfKind(0), barn);
    EXPECT_EQ(controller.GetPerson(-1), nullptr);
    EXPECT_EQ(controller.GetPerson(barn->id), nullptr) << "not a person";
    EXPECT_EQ(controller.GetPerson(11), warrior);
    EXPECT_EQ(gameFindBarn(), barn);
    // Removed through the map alone, with no call to the controller, whose count must still drop
    // from 1 to 0.
    gMap->RemoveById(11);
    EXPECT_EQ(controller.CountWorkers(Map::mapNameId("Warrior")), 0) << "a gone id is skipped";
}

TEST_F(WorkersController, ReachabilityFromTheHomeAndOfFreePersons)
{
    Map::cPerson* person = AddWorker(10, 400, 390);
    NotingSubject* subject = AddSubject(20, 600, 370, 100);
    EXPECT_TRUE(controller.CanReach(subject->id, true, 0, false));
    EXPECT_TRUE(controller.CanReach(subject->id, false, 0, true));
    // A working person fails the check limited to free persons but passes the one without that
    // limit, as the path itself is still open.
    person->state = Map::PersonState::Working;
    EXPECT_FALSE(controller.CanReach(subject->id, false, 0, true));
    EXPECT_TRUE(controller.CanReach(subject->id, false, 0, false));
    EXPECT_FALSE(controller.CanReach(subject->id, false, Map::mapNameId("Dragon"), false));
    EXPECT_FALSE(controller.CanReach(999, true, 0, false));
}

TEST_F(WorkersController, NoPathHomePutsThePersonAtHomeAtOnce)
{
    Map::cPerson* person = AddWorker(10, 400, 390);
    person->cargo = Game::cResourcePair{ResourceKind::Ore, 2};
    barn->x = 5000; // its door lies off the grid
    // Drops the events of the setup, so that the list and index 2 below count from SendWorker
    // alone.
    recorder.events.clear();
    // False means that no walk began, not that the person stayed put: it is moved straight to the
    // barn's door and becomes free there.
    EXPECT_FALSE(controller.SendWorker(person->id, 2, true));
    EXPECT_EQ(person->x, 5000.0f);
    EXPECT_EQ(person->y, 340.0f);
    EXPECT_TRUE(person->atHome);
    EXPECT_EQ(person->state, Map::PersonState::Free);
    // The cargo reaches the store (78, 79) before the arrival (63) names it.
    ASSERT_EQ(recorder.Types(),
              (std::vector<int>{GameEvent::ResourcesChanged, GameEvent::ResourcesAdded,
                                GameEvent::PersonArrived}));
    EXPECT_EQ(store.amounts[ResourceKind::Ore], 2);
    // The arrival still names the Ore although the store already holds it, so the kind must
    // outlast the unloading.
    EXPECT_EQ(recorder.events[2].resourceKind, ResourceKind::Ore);
}

TEST_F(WorkersController, SendingNeedsBothObjectsAndAPath)
{
    Map::cPerson* person = AddWorker(10, 400, 390);
    NotingSubject* subject = AddSubject(20, 600, 370, 100);
    // An unknown subject, an unknown person and an object that is not a person are each refused.
    EXPECT_FALSE(gameSendPersonToObject(person->id, 999, 2, -1, 0.0f));
    EXPECT_FALSE(gameSendPersonToObject(999, subject->id, 2, -1, 0.0f));
    EXPECT_FALSE(gameSendPersonToObject(barn->id, subject->id, 2, -1, 0.0f)) << "not a person";
    recorder.events.clear();
    // The third argument becomes the person's action and the last one its speed.
    EXPECT_TRUE(gameSendPersonToObject(person->id, subject->id, 7, -1, 0.5f));
    EXPECT_EQ(person->speed, 0.5f);
    EXPECT_EQ(person->action, 7);
    EXPECT_TRUE(recorder.events.empty()) << "not at home: no event 70";
}

} // namespace
