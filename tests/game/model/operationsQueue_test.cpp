// The operations queue: the order of its items, finding and removing them, and serving the
// queued subjects with workers on an open map with hand-made Workers.
#include "game/map/workTestKit.h"

#include "game/model/cOperationsQueue.h"

namespace {

// A subject that wants its worker from home.
class HomeSubject : public NotingSubject {
public:
    // Makes the queue pass over a nearer Worker outside and take one at home, or call one home.
    bool WantsWorkerFromHome() override { return true; }
};

// Posts one event when it hears its type (then forgets it).
class EventPoster : public Game::cObserver {
public:
    void OnEvent(const Game::cEvent&) override
    {
        // A negative type means there is nothing to post, which is also the state after the one
        // post.
        if (type < 0)
            return;
        const int posted = type;
        // Cleared before the post, so that an event that leads back here finds nothing to post and
        // cannot loop.
        type = -1;
        gamePostEvent(posted, [this](Game::cEvent& e) { e.objectId = objectId; });
    }
    int type = -1;
    // The object the posted event names.
    int32_t objectId = -1;
};

// A subject that waits until all its workers are free at once.
class AllWorkersSubject : public NotingSubject {
public:
    // Keeps the queue from giving this subject one free Worker while it needs two.
    bool WaitsForAllWorkers() override { return true; }
};

// Gives each test an empty queue behind the global pointer. Subjects are ordered first and queued
// separately by the test, so their place in the list is the test's choice.
class OperationsQueue : public WorkTest {
protected:
    void SetUp() override
    {
        WorkTest::SetUp();
        gOperationsQueue = &queue;
        // ObjectRemoved is the one event the queue hears through the registry here; a test that
        // wants it to see another type has to call OnEvent itself.
        registry.Subscribe(GameEvent::ObjectRemoved, &queue);
    }
    void TearDown() override
    {
        // The queue is a member of the fixture, so the global pointer must not outlive it.
        gOperationsQueue = nullptr;
        WorkTest::TearDown();
    }

    // A started repair subject that needs workers Workers.
    NotingSubject* Ordered(int id, float x, float y, int workers = 1)
    {
        NotingSubject* subject = AddSubject(id, x, y, 1000);
        subject->requiredWorkers = workers;
        // Starts the order without queueing it: the caller still has to add the id.
        subject->StartOperation(OperationKind::Repair);
        return subject;
    }
    // Does the work of Ordered for a subject class with its own answers, building the object by
    // hand.
    template <class Subject> Subject* OrderedOf(int id, float x, float y, int workers = 1)
    {
        auto* subject = new Subject();
        subject->id = id;
        subject->x = x;
        subject->y = y;
        // The work point lies 30 below the subject: one at (600, 300) is worked on from (600,
        // 330).
        subject->supports[0] = gPoint{0, 30};
        subject->operationTable.times[OperationKind::Repair] = 1000;
        gMap->AddObject(subject);
        subject->RegisterInLists(&registry);
        subject->OnLevelLoaded();
        subject->requiredWorkers = workers;
        subject->StartOperation(OperationKind::Repair);
        return subject;
    }
    // The ids from front to back, which is the order in which the queue tries to serve them.
    std::vector<int32_t> Ids() const
    {
        std::vector<int32_t> ids;
        for (int i = 0; i < queue.Count(); ++i)
            ids.push_back(queue.At(i).objectId);
        return ids;
    }

    Game::cOperationsQueue queue;
};

using IdList = std::vector<int32_t>;

TEST_F(OperationsQueue, AddPutsSubjectsNeedingSeveralWorkersAndFrontItemsFirst)
{
    Ordered(20, 400, 300);
    Ordered(21, 500, 300);
    Ordered(22, 600, 300);
    Ordered(23, 700, 300, 2);
    struct Case {
        const char* what;
        int32_t id;
        bool front;
        bool allowDuplicate;
        IdList expected;
    };
    // The rows run on one queue that is not emptied between them, so each expected list builds on
    // the row before and their order matters. For example, 22 goes to the front of {20, 21}, and
    // then 23, which needs two workers, goes before 22 without the flag.
    const Case cases[] = {
        {"one worker: back", 20, false, false, {20}},
        {"one worker: back", 21, false, false, {20, 21}},
        {"front flag", 22, true, false, {22, 20, 21}},
        {"two workers: front without the flag", 23, false, false, {23, 22, 20, 21}},
        {"queued: neither added nor moved", 21, true, false, {23, 22, 20, 21}},
        {"queued two-worker subject stays", 23, false, false, {23, 22, 20, 21}},
        {"-1 never", -1, false, true, {23, 22, 20, 21}},
        {"a duplicate when allowed", 20, false, true, {23, 22, 20, 21, 20}},
        {"an id of no subject goes by the flag", 99, false, false, {23, 22, 20, 21, 20, 99}},
    };
    for (const Case& c : cases) {
        queue.Add(c.id, c.front, c.allowDuplicate);
        EXPECT_EQ(Ids(), c.expected) << c.what;
    }
    for (int i = 0; i < queue.Count(); ++i)
        EXPECT_FALSE(queue.At(i).calledHome);
}

TEST_F(OperationsQueue, MembershipTests)
{
    // No subject 20 is on the map; these tests go by the ids in the list alone.
    queue.Add(20, false, false);
    EXPECT_TRUE(queue.Contains(20));
    EXPECT_TRUE(queue.Find(20));
    EXPECT_TRUE(queue.IsQueued(20));
    EXPECT_FALSE(queue.Contains(21));
    EXPECT_FALSE(queue.IsQueued(21));
    EXPECT_FALSE(queue.Contains(-1));
    EXPECT_FALSE(queue.IsQueued(-1));
    // Pushed straight into the list, because Add refuses -1. It tells the two tests apart:
    // Contains turns -1 down even when it is there, while IsQueued finds it.
    queue.items.PushBack(Game::sQueueItem{-1, false}); // only a caller's slip puts -1 there
    EXPECT_FALSE(queue.Contains(-1));
    EXPECT_TRUE(queue.IsQueued(-1));
}

TEST_F(OperationsQueue, TheThirtyFirstItemMovesTheListToTheHeapInOrder)
{
    IdList expected;
    // 100 to 130 make 31 items. The first 30 fit in the list itself, and 130 is the one that moves
    // them to the heap.
    for (int32_t id = 100; id < 131; ++id) {
        queue.Add(id, false, false);
        expected.push_back(id);
        EXPECT_EQ(queue.items.OnHeap(), id == 130) << id;
    }
    EXPECT_EQ(queue.items.HeapCapacity(), 60);
    EXPECT_EQ(Ids(), expected);
    // An insert at the front after the move must shift all 31 items and keep their order.
    queue.Add(131, true, false);
    expected.insert(expected.begin(), 131);
    EXPECT_EQ(Ids(), expected);
}

TEST_F(OperationsQueue, EventTwentyFiveRemovesTheFirstMatchingItemOnly)
{
    // Duplicates are allowed here so that 20 stands in the list twice; the event must take the
    // first and leave the second.
    for (int32_t id : {20, 21, 20, 22})
        queue.Add(id, false, true);
    gamePostEvent(GameEvent::ObjectRemoved, [](Game::cEvent& e) { e.objectId = 20; });
    EXPECT_EQ(Ids(), (IdList{21, 20, 22}));
    // An id that is not queued changes nothing.
    gamePostEvent(GameEvent::ObjectRemoved, [](Game::cEvent& e) { e.objectId = 7; });
    gamePostEvent(GameEvent::PersonArrived, [](Game::cEvent& e) { e.objectId = 21; });
    Game::cEvent other(GameEvent::PersonArrived);
    other.objectId = 21;
    // The post above does not reach the queue, which is not subscribed to this type. The direct
    // call shows that OnEvent checks the type itself.
    queue.OnEvent(other);
    EXPECT_EQ(Ids(), (IdList{21, 20, 22}));
}

TEST_F(OperationsQueue, CancelEndsTheOperationOfAnExistingObjectAndDropsItsItem)
{
    store.amounts = Game::cResources{{0, 10, 0, 0}};
    // The repair costs 3 Food, taken at the start: 10 - 3 = 7. Cancelling gives it back.
    NotingSubject* paid = AddSubject(20, 400, 300, 1000, Game::cResources{0, 3, 0, 0});
    ASSERT_TRUE(paid->StartOperation(OperationKind::Repair));
    EXPECT_EQ(store.amounts[ResourceKind::Food], 7);
    Ordered(21, 500, 300);
    queue.Add(20, false, false);
    queue.Add(21, false, false);
    queue.Add(99, false, false); // no such object
    queue.Cancel(20);
    EXPECT_EQ(Ids(), (IdList{21, 99}));
    EXPECT_EQ(paid->operation.state, Game::OperationState::Idle);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 10) << "refunded";
    // 99 stays queued: without an object to cancel, the item is not dropped either. -1 is ignored
    // in the same way.
    queue.Cancel(99);
    queue.Cancel(-1);
    EXPECT_EQ(Ids(), (IdList{21, 99}));
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
}

TEST_F(OperationsQueue, ASubjectNeedingTwoWorkersClickedLastIsServedFirst)
{
    Map::cPerson* first = AddWorker(10, 400, 400);
    Map::cPerson* second = AddWorker(11, 400, 450);
    // The three stand at x 300, 400 and 500, each needing one worker.
    for (int32_t id : {20, 21, 22})
        queue.Add(Ordered(id, 300 + 100 * (id - 20), 300)->id, false, false);
    NotingSubject* pair = Ordered(23, 700, 300, 2);
    // Added last, yet it goes to the front because it needs two workers.
    queue.Add(pair->id, false, false);
    EXPECT_EQ(Ids(), (IdList{23, 20, 21, 22}));

    queue.Update();
    // One worker per request: the pair keeps its place until its second worker comes.
    EXPECT_EQ(first->target, pair->id);
    // The same update goes on to the next item after giving the pair one Worker, so the second
    // Worker goes to 20. That leaves none for 21 and 22.
    EXPECT_EQ(second->target, 20);
    EXPECT_EQ(pair->operation.workers.Count(), 1);
    // 20 has its one worker and leaves the list; the pair has one of two and stays.
    EXPECT_EQ(Ids(), (IdList{23, 21, 22}));
    queue.Update();
    EXPECT_EQ(Ids(), (IdList{23, 21, 22})) << "no free worker: nothing moves";
}

TEST_F(OperationsQueue, TheReadyTestCountsFreeWorkersOrAllOfThemForASubjectThatWaits)
{
    struct Case {
        const char* what;
        bool waits;
        int freeWorkers;
        bool served;
    };
    for (const Case c : {Case{"one free worker serves one", false, 1, true},
                         Case{"a waiting pair with one free worker", true, 1, false},
                         Case{"a waiting pair with two free workers", true, 2, true},
                         Case{"no free worker", false, 0, false}}) {
        SCOPED_TRACE(c.what);
        Map::cPerson* a = AddWorker(10, 400, 400);
        Map::cPerson* b = AddWorker(11, 400, 450);
        // The count of free Workers is made by marking the rest as Working, so both are on the map
        // in each row.
        a->state = c.freeWorkers >= 1 ? Map::PersonState::Free : Map::PersonState::Working;
        b->state = c.freeWorkers >= 2 ? Map::PersonState::Free : Map::PersonState::Working;
        // The waiting subject needs two workers and the plain one needs one.
        NotingSubject* subject = c.waits ? OrderedOf<AllWorkersSubject>(20, 600, 300, 2)
                                         : OrderedOf<NotingSubject>(20, 600, 300, 1);
        queue.Add(subject->id, false, false);
        queue.Update();
        EXPECT_EQ(subject->operation.workers.Count() > 0, c.served);
        // The rows use the same ids again, so the queue, the map and the roster are emptied. A
        // Worker left in the roster would spoil the next row's count of free ones.
        queue.Clear();
        for (int32_t id : {10, 11, 20})
            gMap->RemoveById(id);
        controller.roster.Clear();
    }
}

TEST_F(OperationsQueue, AnUnreachableSubjectKeepsItsPlaceAndItsSignUntilAPathOpens)
{
    AddWorker(10, 400, 400);
    AddWorker(11, 400, 450);
    NotingSubject* far = Ordered(20, 5000, 300); // beyond the grid: no path
    NotingSubject* near = Ordered(21, 600, 300);
    queue.Add(far->id, false, false);
    queue.Add(near->id, false, false);

    // The unreachable subject stands first but does not block the queue: it gets its sign and
    // keeps its item, and the one behind it is served in the same update.
    queue.Update();
    EXPECT_TRUE(far->unreachable);
    EXPECT_EQ(near->operation.workers.Count(), 1);
    EXPECT_EQ(Ids(), (IdList{20}));
    // Taken off by hand, to show that the queue tries the item anew on each update and does not
    // rely on an earlier failure.
    far->unreachable = false;
    queue.Update();
    EXPECT_TRUE(far->unreachable) << "shown again each update";
    EXPECT_EQ(Ids(), (IdList{20}));

    // Inside the grid again. The second Worker is still free, so one update clears the sign and
    // serves the subject.
    far->x = 800; // a path opens
    queue.Update();
    EXPECT_FALSE(far->unreachable);
    EXPECT_EQ(far->operation.workers.Count(), 1);
    EXPECT_TRUE(Ids().empty());
}

TEST_F(OperationsQueue, ASubjectWantingItsWorkerFromHomeGetsOneAtHomeOrCallsOneHome)
{
    Map::cPerson* home = AddWorker(10, 100, 340, true);
    // At (400, 450) this one is nearer to the subject at (600, 300) than the one at home at (100,
    // 340), so choosing by distance alone would fail the test.
    Map::cPerson* outside = AddWorker(11, 400, 450);
    HomeSubject* first = OrderedOf<HomeSubject>(20, 600, 300);
    queue.Add(first->id, false, false);
    queue.Update();
    EXPECT_EQ(home->target, first->id) << "the Worker at home, not the nearer one outside";
    EXPECT_EQ(outside->state, Map::PersonState::Free);
    EXPECT_TRUE(Ids().empty());

    // The Worker from home is now busy with the first subject, so nobody is at home for this one.
    HomeSubject* second = OrderedOf<HomeSubject>(21, 700, 300);
    queue.Add(second->id, false, false);
    recorder.events.clear();
    queue.Update();
    EXPECT_EQ(outside->state, Map::PersonState::WalkingHome);
    EXPECT_EQ(outside->target, barn->id);
    EXPECT_FALSE(outside->mayBeRedirected);
    EXPECT_EQ(Count(GameEvent::PersonSentHome), 1);
    // The call home does not serve the subject: the item keeps its place and notes the call until
    // a Worker is there.
    ASSERT_EQ(Ids(), (IdList{21}));
    EXPECT_TRUE(queue.At(0).calledHome);
    // A second update while he is still walking changes neither the Worker nor the item.
    queue.Update();
    EXPECT_EQ(outside->state, Map::PersonState::WalkingHome) << "not free on its way home";
    EXPECT_TRUE(queue.At(0).calledHome);

    // The arrival is set by hand instead of walking the way; being free and at home is what the
    // queue looks for.
    outside->ResetAction(); // arrives home
    outside->atHome = true;
    queue.Update();
    EXPECT_EQ(outside->target, second->id);
    EXPECT_EQ(outside->state, Map::PersonState::Walking);
    EXPECT_TRUE(Ids().empty());
}

TEST_F(OperationsQueue, AnItemRemovedWhileItsSubjectIsServedLeavesTheOthersInPlace)
{
    AddWorker(10, 100, 340, true);
    NotingSubject* served = Ordered(20, 600, 300);
    Ordered(21, 700, 300);
    queue.Add(20, false, false);
    queue.Add(21, false, false);
    // The Worker leaving the barn (GameEvent::PersonLeavesHome) has the served subject removed at
    // once.
    EventPoster poster;
    poster.type = GameEvent::ObjectRemoved;
    poster.objectId = served->id;
    registry.Subscribe(GameEvent::PersonLeavesHome, &poster);
    // The removal comes in the middle of this update, while 20 is being served. Taking the served
    // item out afterwards by its old index would drop 21, which has moved into that place.
    queue.Update();
    EXPECT_EQ(served->operation.workers.Count(), 1);
    EXPECT_EQ(Ids(), (IdList{21}));
}

TEST_F(OperationsQueue, OneOrderServedFromTheQueueToTheArrivalAtTheSubject)
{
    // The walk's steps are not among the events recorded by default, so the recorder is subscribed
    // to them here.
    registry.Subscribe(GameEvent::PersonWalkedStep, &recorder);
    Map::cPerson* person = AddWorker(10, 100, 340, true);
    person->speed = 0.1f;
    NotingSubject* subject = Ordered(20, 400, 370); // work point (400, 400)
    queue.Add(subject->id, false, false);
    // Cleared after the order is queued, so that leaving home is the first event in the list.
    recorder.events.clear();
    queue.Update();
    EXPECT_TRUE(Ids().empty());
    ASSERT_EQ(person->state, Map::PersonState::Walking);
    ASSERT_EQ(recorder.Types(), (std::vector<int>{GameEvent::PersonLeavesHome}));
    int steps = 0;
    RunUntil([&] {
        // Counts how often the condition is asked. The last time it sees the arrival, so the
        // walked steps come to one fewer.
        ++steps;
        return Count(GameEvent::PersonArrived) > 0;
    });
    ASSERT_EQ(Count(GameEvent::PersonArrived), 1);
    // Every update of the walk posted 74; the arrival names the subject.
    const std::vector<int> types = recorder.Types();
    // The whole walk lies between these two: 70 is the Worker leaving home and 63 is the arrival,
    // after which nothing more is posted.
    EXPECT_EQ(types.front(), 70);
    EXPECT_EQ(types.back(), 63);
    EXPECT_EQ(Count(GameEvent::PersonWalkedStep), steps - 1);
    const Game::cEvent& arrival = recorder.events.back();
    EXPECT_EQ(arrival.objectId, person->id);
    EXPECT_EQ(arrival.objectId2, subject->id);
    EXPECT_EQ(person->state, Map::PersonState::Working);
    // The arrival is counted on the subject too, which has its one worker in place.
    EXPECT_EQ(subject->operation.arrivedWorkers, 1);
}

} // namespace
