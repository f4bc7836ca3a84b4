// The workers controller over a level: who is free in which mode, leaving and reaching home,
// its events, its update duties, dismissing a Worker, the end-of-level release with the walk
// out of the barn, and the exit walk; on an open map with hand-made persons.
#include "game/map/workTestKit.h"

#include "core/util/Random.h"
#include "game/map/IPersonPassage.h"
#include "game/map/mapLevel.h"
#include "game/model/cProfile.h"
#include "game/rules/gameModes.h"

namespace {

// A passage that notes who was registered with it.
class NotingPassage : public Map::cObject, public Game::IPersonPassage {
public:
    // Each call adds an entry, even for a person noted before, so comparing a list with {10} also
    // proves that the passage was told once only.
    void AddPersonOnWayOut(Map::cPerson* person) override { wayOut.push_back(person->id); }
    void AddPersonOnWayHome(Map::cPerson* person) override { wayHome.push_back(person->id); }
    std::vector<int32_t> wayOut;
    std::vector<int32_t> wayHome;
};

// Extends the base fixture so that events flow both ways: the recorder hears more types, and the
// controller receives those it has to act on. The tests place persons by hand, call the controller
// or post an event, then read the persons' fields and the recorded events.
class WorkersLevel : public WorkTest {
protected:
    void SetUp() override
    {
        WorkTest::SetUp();
        // Several tests compare the whole list of recorded types, so subscribing the recorder to
        // one more type here can change their results.
        for (int type : {GameEvent::CargoDelivered, GameEvent::PersonSentToObject,
                         GameEvent::PersonCameOut, GameEvent::PersonNoPath})
            registry.Subscribe(type, &recorder);
        // Tests post the first and the last of these themselves and expect the controller to act
        // on them, which needs the subscription.
        for (int type :
             {GameEvent::Unposted56, GameEvent::PersonArrived, GameEvent::BarnEntranceOver})
            registry.Subscribe(type, &controller);
        // A constant seed makes every run draw the same values. Expected positions are still
        // worked out from the stream, not written down as numbers.
        Random::Init(1234);
    }
    void TearDown() override
    {
        // The profile is a single shared instance that outlives the fixture, so a mode left at
        // Multiclick or NoTime would change who counts as free in later tests.
        cProfile::Instance()->mode = GameMode::Normal;
        WorkTest::TearDown();
    }

    // A Worker of the map's person type (the release and the dismissal find persons by type).
    Map::cPerson* Person(int id, float x, float y, bool atHome = false,
                         const char* kind = "Worker")
    {
        Map::cPerson* person = AddWorker(id, x, y, atHome, kind);
        person->typeId = Map::mapNameId("person");
        return person;
    }
    // Place, size and type are filled in before AddObject, so the map never holds a passage
    // without them. The type and subtype matter to the controller: of the appearing obstacles on a
    // path only one is told.
    NotingPassage* Passage(int id, float x, float y, const char* type, const char* subType)
    {
        auto* passage = new NotingPassage();
        passage->id = id;
        passage->x = x;
        passage->y = y;
        passage->obstacleXS = 20;
        passage->obstacleYS = 20;
        passage->typeId = Map::mapNameId(type);
        passage->subTypeId = Map::mapNameId(subType);
        gMap->AddObject(passage);
        return passage;
    }
    // The next n draws of the game stream, without drawing them.
    static std::vector<int32_t> NextDraws(int n)
    {
        // Steps a local copy, so the game stream stays where it is. The forecast holds only while
        // nothing else draws between this call and the code under test.
        uint32_t state = Random::gGameState;
        std::vector<int32_t> draws;
        for (int i = 0; i < n; ++i)
            draws.push_back(Random::Step(state));
        return draws;
    }
    // The recorded resource events (78, 79, 80) in order.
    std::vector<Game::cEvent> ResourceEvents() const
    {
        std::vector<Game::cEvent> found;
        for (const Game::cEvent& e : recorder.events)
            if (e.type >= 78 && e.type <= 80)
                found.push_back(e);
        return found;
    }
    // Steps its own copy of a saved state until it meets the current one and returns the number of
    // steps: 0 when nothing was drawn, -1 when the current state is not met within 999 steps.
    static int DrawsSince(uint32_t state)
    {
        for (int n = 0; n < 1000; ++n) {
            if (state == Random::gGameState)
                return n;
            Random::Step(state);
        }
        return -1;
    }
};

TEST_F(WorkersLevel, ANewControllerSetsTheLevelsWorkerSpeedBackToTheBase)
{
    // Both speeds are globals shared with other tests, so the base is kept here and put back at
    // the end. EXPECT does not leave the test early, so the restoring lines are reached even when
    // a check fails.
    const float base = gWorkerBaseSpeed;
    gWorkerBaseSpeed = 0.12f;
    gWorkerSpeed = 0.18f; // raised by the previous level's speed bonus
    Game::cWorkersController fresh;
    EXPECT_EQ(gWorkerSpeed, 0.12f);
    EXPECT_FALSE(fresh.levelOver);
    EXPECT_TRUE(fresh.autoReturn);
    EXPECT_EQ(fresh.roster.Count(), 0);
    EXPECT_EQ(fresh.walkOut.Count(), 0);
    gWorkerBaseSpeed = base;
    gWorkerSpeed = base;
}

TEST_F(WorkersLevel, WhoIsFreeByStateFlagsAndMode)
{
    // With a single Worker in the roster the free count can only be 0 or 1, which turns the count
    // into a yes or no for each case.
    Map::cPerson* person = Person(10, 400, 390);
    NotingSubject* subject = AddSubject(20, 600, 370, 100);
    struct Case {
        int mode;
        int state;
        bool redirectable;
        bool onRope;
        bool free;
    };
    // States 0 and 6 are free and 3 is free only when redirectable, while 1, 2, 4 and 7 are not
    // free even with that flag. A rope changes nothing in Normal but rules the person out in
    // Multiclick and NoTime, even one in state 3 that may be redirected.
    const Case cases[] = {
        {GameMode::Normal, 0, false, false, true},
        {GameMode::Normal, 6, false, false, true},
        {GameMode::Normal, 3, true, false, true},
        {GameMode::Normal, 3, false, false, false},
        {GameMode::Normal, 1, true, false, false},
        {GameMode::Normal, 2, true, false, false},
        {GameMode::Normal, 4, true, false, false},
        {GameMode::Normal, 7, true, false, false},
        {GameMode::Normal, 0, false, true, true},
        {GameMode::Multiclick, 0, false, false, true},
        {GameMode::Multiclick, 0, false, true, false},
        {GameMode::Multiclick, 3, true, true, false},
        {GameMode::NoTime, 6, false, true, false},
        {GameMode::NoTime, 6, false, false, true},
    };
    for (const Case& c : cases) {
        cProfile::Instance()->mode = c.mode;
        person->state = c.state;
        person->mayBeRedirected = c.redirectable;
        person->onRope = c.onRope;
        EXPECT_EQ(controller.CountFreeWorkers(0, false), c.free ? 1 : 0)
            << "mode " << c.mode << " state " << c.state << " redirectable " << c.redirectable
            << " rope " << c.onRope;
    }
    // The only Worker on a rope: not found in Multiclick, sent in Normal.
    person->state = Map::PersonState::Free;
    person->onRope = true;
    cProfile::Instance()->mode = GameMode::Multiclick;
    EXPECT_EQ(controller.FindWorker(subject, 0, 2, false, -1), -1);
    cProfile::Instance()->mode = GameMode::Normal;
    EXPECT_EQ(controller.FindWorker(subject, 0, 2, false, -1), person->id);
}

TEST_F(WorkersLevel, ACandidateWithoutAMeasuredLengthNeverWins)
{
    // The second stands walled in: its walk starts from its support point outside the walls,
    // but the length measured from its position is -1, which is not shorter than any.
    Map::cPerson* far = Person(10, 400, 700);
    Map::cPerson* boxed = Person(11, 400, 300);
    boxed->supports[0] = gPoint{0, 60};
    // The four strips form a closed frame around (400, 300), leaving x 375 to 430 and y 275 to 325
    // open inside. They are marked on each layer so that no layer offers a way through.
    for (int layer = 0; layer < cPathFinder::kLayers; ++layer) { // a wall is one obstacle
        gPathFinder->MarkArea(gPoint{360, 260}, gPoint{445, 275}, 77, true, layer);
        gPathFinder->MarkArea(gPoint{360, 325}, gPoint{445, 340}, 78, true, layer);
        gPathFinder->MarkArea(gPoint{360, 260}, gPoint{375, 340}, 79, true, layer);
        gPathFinder->MarkArea(gPoint{430, 260}, gPoint{445, 340}, 80, true, layer);
    }
    NotingSubject* subject = AddSubject(20, 400, 370, 100);
    cPath path;
    // Two conditions make the case meaningful: the boxed person has a path to the subject, yet the
    // length from its position to the work point is -1. If -1 were compared as a plain number, it
    // would beat the far Worker's walk of about 300.
    ASSERT_TRUE(gPathFinder->FindPathToSubject(&path, boxed, subject, PATH_MODE_ALL, -1));
    ASSERT_EQ(gPathFinder->PathLength(gPoint{400, 300}, gPoint{400, 400}, PATH_MODE_ALL), -1);
    EXPECT_EQ(controller.FindWorker(subject, 0, 2, false, -1), far->id);
}

TEST_F(WorkersLevel, ThePickedWorkerAcknowledgesItsOrder)
{
    Map::cPerson* picked = Person(10, 400, 390);
    Map::cPerson* other = Person(11, 900, 390);
    // Equal counters at the start let the drop from 3 to 2 show which of the two was given the
    // order. The other Worker stands 500 further to the right, so it loses on distance.
    picked->orderVoiceCounter = 3;
    other->orderVoiceCounter = 3;
    NotingSubject* subject = AddSubject(20, 400, 470, 100);
    ASSERT_EQ(controller.FindWorker(subject, 0, 2, false, -1), picked->id);
    EXPECT_EQ(picked->orderVoiceCounter, 2);
    EXPECT_EQ(other->orderVoiceCounter, 3);
    subject->x = 5000; // no path: nobody is picked
    EXPECT_EQ(controller.FindWorker(subject, 0, 2, false, -1), -1);
    EXPECT_EQ(other->orderVoiceCounter, 3);
}

TEST_F(WorkersLevel, LeavingTheBarnPostsSeventyWithWhetherTheComeOutTimeRanOut)
{
    for (const bool ranOut : {true, false}) {
        SCOPED_TRACE(ranOut);
        Map::cPerson* person = Person(10, 100, 340, true);
        person->mayBeRedirected = true;
        // A timer that was never started counts as run out, so the first pass leaves it alone. The
        // second pass starts 2000 and sends the person before any of it has passed.
        if (!ranOut) {
            person->comeOutTimer.SetPeriod(2000);
            person->comeOutTimer.Start(0);
        }
        NotingSubject* subject = AddSubject(20, 600, 370, 100);
        recorder.events.clear();
        ASSERT_TRUE(gameSendPersonToObject(person->id, subject->id, 2, -1, 0.0f));
        EXPECT_FALSE(person->atHome);
        EXPECT_FALSE(person->mayBeRedirected);
        EXPECT_FALSE(person->IsHidden());
        ASSERT_EQ(Count(GameEvent::PersonLeavesHome), 1);
        for (const Game::cEvent& e : recorder.events) {
            if (e.type != GameEvent::PersonLeavesHome)
                continue;
            // The event carries the barn's position (100, 300), not the door at (100, 340) where
            // the person stood.
            EXPECT_EQ(e.x, 100);
            EXPECT_EQ(e.y, 300);
            EXPECT_EQ(e.param0, ranOut ? 1 : 0);
        }
        // The second pass uses ids 10 and 20 again, so both objects and the roster entry have to
        // go first.
        gMap->RemoveById(10);
        gMap->RemoveById(20);
        controller.roster.Clear();
    }
}

TEST_F(WorkersLevel, ANonPersonIsNotSentAndTheAnswerSaysSo)
{
    NotingSubject* subject = AddSubject(20, 600, 370, 100);
    // Both ids belong to objects on the map, so the refusal comes from what the object is and not
    // from a failed lookup.
    Map::cObject* other = AddSubject(21, 400, 370, 100);
    recorder.events.clear();
    EXPECT_FALSE(gameSendPersonToObject(other->id, subject->id, 2, -1, 0.0f));
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(WorkersLevel, SendingHomeWithAPathPostsSixtyFourWithTheCargo)
{
    Map::cPerson* person = Person(10, 400, 390);
    person->cargo = Game::cResourcePair{ResourceKind::Food, 3};
    recorder.events.clear();
    // The second argument becomes the person's action and the third its mayBeRedirected flag, as
    // the checks below show.
    EXPECT_TRUE(controller.SendWorker(person->id, 3, true));
    EXPECT_EQ(person->state, Map::PersonState::WalkingHome);
    EXPECT_EQ(person->action, 3);
    EXPECT_TRUE(person->mayBeRedirected);
    ASSERT_EQ(recorder.Types(), (std::vector<int>{GameEvent::PersonSentHome}));
    EXPECT_EQ(recorder.events[0].objectId, person->id);
    EXPECT_EQ(recorder.events[0].x, 400);
    EXPECT_EQ(recorder.events[0].y, 390);
    EXPECT_EQ(recorder.events[0].resourceKind, ResourceKind::Food);
    EXPECT_EQ(recorder.events[0].amount, 3);
}

TEST_F(WorkersLevel, WithoutAPathHomeThePersonIsHomeAtOnceAndComesOut)
{
    Map::cPerson* person = Person(10, 400, 390);
    barn->x = 5000; // its door lies off the grid
    recorder.events.clear();
    // False means that no walk began, not that nothing happened: the person is put home at once
    // and the events of an arrival follow.
    EXPECT_FALSE(controller.SendWorker(person->id, 2, true));
    EXPECT_TRUE(person->atHome);
    EXPECT_EQ(person->state, Map::PersonState::Free);
    ASSERT_EQ(recorder.Types(),
              (std::vector<int>{GameEvent::PersonArrived, GameEvent::PersonCameOut}));
    EXPECT_EQ(recorder.events[1].objectId, person->kind) << "the kind, not the person";
    // While this timer runs, sending the person out again posts PersonLeavesHome with param0 at 0
    // instead of 1.
    EXPECT_FALSE(person->comeOutTimer.IsStopped());
}

TEST_F(WorkersLevel, AfterTheReleaseAWorkerSentHomeWaitsWhereItStands)
{
    Map::cPerson* worker = Person(10, 400, 390);
    Map::cPerson* warrior = Person(11, 420, 390, false, "Warrior");
    // Set by hand rather than through ReleaseWorkers, which would itself move the persons and draw
    // random numbers.
    controller.levelOver = true;
    recorder.events.clear();
    EXPECT_FALSE(controller.SendWorker(worker->id, 2, true));
    EXPECT_EQ(worker->state, Map::PersonState::Idle);
    EXPECT_EQ(worker->x, 400.0f);
    EXPECT_TRUE(controller.SendWorker(warrior->id, 2, true)) << "only Workers stay";
    EXPECT_EQ(warrior->state, Map::PersonState::WalkingHome);
}

TEST_F(WorkersLevel, PassagesOnThePathAreToldOfWorkersGoingOutAndHome)
{
    // The walk from (400, 390) to the work point (400, 600) runs down x = 400 or near it.
    NotingPassage* door = Passage(30, 400, 450, "brokenPath", "armdoor");
    // Same type and subtype as the door but 300 to the right of the walk, so only its distance
    // from the path can keep it from being told.
    NotingPassage* aside = Passage(31, 700, 450, "brokenPath", "armdoor");
    NotingPassage* appearing = Passage(32, 400, 500, "appear_obstacle", "simple");
    NotingPassage* second = Passage(33, 400, 550, "appear_obstacle", "simple");
    Map::cPerson* person = Person(10, 400, 390);
    NotingSubject* subject = AddSubject(20, 400, 570, 100); // work point (400, 600)
    ASSERT_TRUE(gameSendPersonToObject(person->id, subject->id, 2, -1, 0.0f));
    EXPECT_EQ(door->wayOut, (std::vector<int32_t>{10}));
    EXPECT_TRUE(aside->wayOut.empty());
    EXPECT_EQ(appearing->wayOut, (std::vector<int32_t>{10}));
    EXPECT_TRUE(second->wayOut.empty()) << "only the first appearing obstacle";

    // No updates run in this test, so the person is put at the end of its walk by hand before it
    // is sent back.
    person->SetPositionInt(gPoint{400, 600});
    barn->x = 400; // the door at (400, 340): the way home crosses the same places
    ASSERT_TRUE(controller.SendWorker(person->id, 2, true));
    EXPECT_EQ(door->wayHome, (std::vector<int32_t>{10}));
    // The way home passes y 550 before y 500, yet the obstacle at 500 is told again. The first
    // appearing obstacle is therefore not the first one met along the walk.
    EXPECT_EQ(appearing->wayHome, (std::vector<int32_t>{10}));
    EXPECT_TRUE(second->wayHome.empty());
    EXPECT_TRUE(aside->wayHome.empty());
}

TEST_F(WorkersLevel, EventFiftySixSendsWalkersWithoutAPathHome)
{
    Map::cPerson* blocked = Person(10, 400, 390);
    Map::cPerson* going = Person(11, 400, 450);
    Map::cPerson* strolling = Person(12, 400, 500);
    NotingSubject* far = AddSubject(20, 600, 370, 100);
    NotingSubject* near = AddSubject(21, 700, 370, 100);
    ASSERT_TRUE(gameSendPersonToObject(blocked->id, far->id, 2, -1, 0.0f));
    ASSERT_TRUE(gameSendPersonToObject(going->id, near->id, 2, -1, 0.0f));
    cPath walk;
    walk.PushBack(sPathPoint{400, 500, 0});
    walk.PushBack(sPathPoint{400, 520, 0});
    // A target of -1 marks a walk to no object. Event 56 has no object to search a path to here,
    // so the stroll must go on.
    strolling->WalkTo(walk, -1, false, 0.0f);
    far->x = 5000; // no path any more
    recorder.events.clear();
    gamePostEvent(GameEvent::Unposted56);
    EXPECT_EQ(blocked->state, Map::PersonState::WalkingHome);
    EXPECT_TRUE(blocked->mayBeRedirected);
    EXPECT_EQ(going->state, Map::PersonState::Walking);
    EXPECT_EQ(going->target, near->id);
    EXPECT_EQ(strolling->state, Map::PersonState::Walking);
    // The person is sent home before the missing path is announced. The second event names both
    // sides, the person in objectId and the target it could not reach in objectId2.
    ASSERT_EQ(recorder.Types(),
              (std::vector<int>{GameEvent::PersonSentHome, GameEvent::PersonNoPath}));
    EXPECT_EQ(recorder.events[1].objectId, blocked->id);
    EXPECT_EQ(recorder.events[1].objectId2, far->id);
}

TEST_F(WorkersLevel, EventSixtyNineSendsThePersonHomeForGood)
{
    Map::cPerson* person = Person(10, 100, 380);
    NotingSubject* subject = AddSubject(20, 600, 370, 100);
    person->state = Map::PersonState::EnteringBarn;
    // The lambda fills in the person's id, since this event concerns one person, while event 56 is
    // posted without naming anyone.
    gamePostEvent(GameEvent::BarnEntranceOver, [person](Game::cEvent& e) { e.objectId = person->id; });
    EXPECT_EQ(person->state, Map::PersonState::WalkingHome);
    // Event 56 and Update send persons home with this flag true. Here it is false, so the only
    // Worker cannot be called back on its way.
    EXPECT_FALSE(person->mayBeRedirected);
    EXPECT_EQ(controller.FindWorker(subject, 0, 2, false, -1), -1) << "not redirectable";
}

TEST_F(WorkersLevel, UpdateSendsIdleWorkersHomeOnceTheirAfterWorkTimeRanOut)
{
    Map::cPerson* person = Person(10, 400, 390);
    Map::cPerson* home = Person(11, 100, 340, true);
    person->arrivalTimer.SetPeriod(100);
    person->arrivalTimer.Start(0);
    controller.Update();
    EXPECT_EQ(person->state, Map::PersonState::Free) << "its 100 ms still run";
    int ms = 0;
    // Steps of 25 use up the 100 of the timer, and the limit of 1000 ends the loop even if the
    // timer never stops.
    while (!person->arrivalTimer.IsStopped() && ms < 1000) {
        person->arrivalTimer.Update(25);
        ms += 25;
    }
    // The switched-off case has to come first: once the person walks home, it can no longer show
    // that autoReturn held it back.
    controller.autoReturn = false;
    controller.Update();
    EXPECT_EQ(person->state, Map::PersonState::Free) << "auto-return off";
    controller.autoReturn = true;
    controller.Update();
    EXPECT_EQ(person->state, Map::PersonState::WalkingHome);
    EXPECT_TRUE(person->mayBeRedirected);
    EXPECT_EQ(home->state, Map::PersonState::Free) << "at home already";
}

TEST_F(WorkersLevel, AfterTheReleaseUpdateMakesIdleWorkersWithAnActionWait)
{
    struct Case {
        int state;
        int action;
        const char* kind;
        bool waits;
    };
    // Waiting needs three things together: a state of Free or Released, an action other than 0 and
    // the kind Worker. Each row that expects false breaks one of them.
    const Case cases[] = {
        {Map::PersonState::Free, 1, "Worker", true},
        {Map::PersonState::Released, 1, "Worker", true},
        {Map::PersonState::Free, 0, "Worker", false},
        {Map::PersonState::Walking, 2, "Worker", false},
        {Map::PersonState::Working, 8, "Worker", false},
        {Map::PersonState::Free, 1, "Warrior", false},
    };
    // Off, so that the same Update does not send the idle Workers home before their waiting can be
    // checked.
    controller.autoReturn = false;
    controller.levelOver = true;
    // Persons of earlier cases stay on the map and in the roster, so each case needs an id of its
    // own.
    int id = 10;
    for (const Case& c : cases) {
        Map::cPerson* person = Person(id++, 400, 390, false, c.kind);
        person->state = c.state;
        person->action = c.action;
        controller.Update();
        EXPECT_EQ(person->state == Map::PersonState::Idle, c.waits)
            << c.state << " " << c.action << " " << c.kind;
    }
}

TEST_F(WorkersLevel, RemovingAnIdleWorkerAtHome)
{
    store.amounts = Game::cResources{{3, 0, 0, 0}};
    // This Worker is idle but not at home, and the next is at home but working. Each misses one
    // condition, so the first call must change nothing.
    Map::cPerson* outside = Person(10, 400, 390);
    Map::cPerson* busy = Person(11, 100, 340, true);
    busy->state = Map::PersonState::Working;
    recorder.events.clear();
    controller.RemoveIdleWorker();
    EXPECT_TRUE(recorder.events.empty()) << "every Worker outside or busy";
    EXPECT_EQ(store.amounts[ResourceKind::Worker], 3);

    // Added before the idle Worker, so a search that ignored the kind would come upon the Warrior
    // first.
    Map::cPerson* warrior = Person(12, 100, 340, true, "Warrior");
    Map::cPerson* idle = Person(13, 100, 340, true);
    recorder.events.clear();
    controller.RemoveIdleWorker();
    EXPECT_TRUE(idle->IsRemoved());
    EXPECT_FALSE(warrior->IsRemoved());
    EXPECT_FALSE(outside->IsRemoved());
    EXPECT_EQ(store.amounts[ResourceKind::Worker], 2);
    const std::vector<Game::cEvent> resources = ResourceEvents();
    ASSERT_EQ(resources.size(), 2u);
    EXPECT_EQ(resources[0].type, GameEvent::ResourcesChanged);
    EXPECT_EQ(resources[1].type, GameEvent::ResourcesSpent);
    EXPECT_EQ(resources[1].resourceKind, ResourceKind::Worker);
    EXPECT_EQ(resources[1].amount, 1);
    EXPECT_EQ(resources[1].param0, 1);
    // Kind 0 counts Workers, here the one outside and the busy one. The roster also holds the
    // Warrior, which makes 3.
    EXPECT_EQ(controller.CountWorkers(0), 2);
    EXPECT_EQ(controller.roster.Count(), 3);

    // The switch affects the store's side only: the Worker still leaves the map and the roster,
    // but the amount stays at 2 and no resource event is posted.
    SetSwitches("Game_Many_Resources=1\n");
    Map::cPerson* another = Person(14, 100, 340, true);
    recorder.events.clear();
    controller.RemoveIdleWorker();
    EXPECT_TRUE(another->IsRemoved());
    EXPECT_EQ(store.amounts[ResourceKind::Worker], 2);
    EXPECT_TRUE(ResourceEvents().empty());
    EXPECT_EQ(controller.roster.Count(), 3);
}

TEST_F(WorkersLevel, TheReleaseSendsIdleWorkersOutOfTheBarnAndStopsTheRest)
{
    Map::cPerson* home = Person(10, 100, 340, true);
    // Taken before the other persons are made, so the forecast relies on Person drawing nothing
    // from the game stream.
    const std::vector<int32_t> draws = NextDraws(2);
    Map::cPerson* working = Person(11, 400, 390);
    working->state = Map::PersonState::Working;
    Map::cPerson* walking = Person(12, 400, 450);
    walking->state = Map::PersonState::Walking;
    Map::cPerson* warrior = Person(13, 100, 340, true, "Warrior");
    const uint32_t before = Random::gGameState;
    controller.ReleaseWorkers();
    EXPECT_TRUE(controller.levelOver);
    EXPECT_EQ(controller.CountFreeWorkers(0, false), 0);
    // The Warrior keeps its Free state, as checked below, and still does not count: once levelOver
    // is set, nobody is free whatever the state.
    EXPECT_EQ(controller.CountFreeWorkers(Map::mapNameId("Warrior"), false), 0);

    // y first: 80 + 0..29 below the barn; then x: 100 to either side.
    const int32_t y = 300 + 80 + 30 * draws[0] / 32768;
    // The two draws are scaled differently. For y, whole-number division keeps the offset below
    // 30: a draw of 16384 gives 15, so y is 395. For x, the division by 32767 is done in floating
    // point and rounded, so both ends, 0 and 200, can be reached.
    const int32_t x = 100 - 100 + static_cast<int32_t>(std::lrint(200.0f * (draws[1] / 32767.0f)));
    EXPECT_EQ(home->state, Map::PersonState::Walking);
    EXPECT_EQ(home->target, -1);
    EXPECT_EQ(home->action, 2);
    EXPECT_FALSE(home->IsHidden());
    // An assertion rather than an expectation, because the index of the last point is Count() - 1
    // and would wrap around on an empty path.
    ASSERT_GT(home->follower.points.Count(), 0);
    const sPathPoint end = home->follower.points.At(static_cast<unsigned>(home->follower.points.Count() - 1));
    // The walk ends at the centre of a grid cell, so the drawn spot is moved to its cell centre
    // before the two are compared.
    const sPathPoint spot = cPathFinder::CellCentre(cPathFinder::ColumnOf(x), cPathFinder::RowOf(y), 0);
    EXPECT_EQ(end.x, spot.x);
    EXPECT_EQ(end.y, spot.y);
    // Only the Worker sent out of the barn is listed; those stopped or still working outside are
    // not.
    EXPECT_EQ(controller.walkOut.Count(), 1);
    EXPECT_EQ(controller.walkOut.At(0), home->id);

    EXPECT_EQ(working->state, Map::PersonState::Working);
    EXPECT_EQ(walking->state, Map::PersonState::Idle);
    EXPECT_EQ(warrior->state, Map::PersonState::Free) << "Workers only";
    EXPECT_EQ(DrawsSince(before), 4) << "two for the spot, two for the waiting pose (action, phase)";

    // At the end of its walk the Worker waits.
    home->ResetAction();
    EXPECT_EQ(home->state, Map::PersonState::Idle);
}

TEST_F(WorkersLevel, WithoutAReachableSpotTheWorkerWalksToTheBarnDoorAfterTenAttempts)
{
    barn->y = 700; // every spot lies below the map
    Map::cPerson* home = Person(10, 100, 740, true);
    const uint32_t before = Random::gGameState;
    controller.ReleaseWorkers();
    // Ten attempts with two draws each, one for y and one for x, make 20. In the test above the
    // first spot was reachable and two draws were enough.
    EXPECT_EQ(DrawsSince(before), 20);
    // The Worker already stands at the door, (100, 740), so two endings are accepted: a walk to
    // the centre of that cell, or waiting at once.
    if (home->state == Map::PersonState::Walking) {
        const sPathPoint end = home->follower.points.At(static_cast<unsigned>(home->follower.points.Count() - 1));
        EXPECT_EQ(end, cPathFinder::CellCentre(cPathFinder::ColumnOf(100), cPathFinder::RowOf(740), 0));
    } else {
        EXPECT_EQ(home->state, Map::PersonState::Idle);
    }
}

TEST_F(WorkersLevel, SendWorkersToWalksEveryoneButThreeKindsToTheObject)
{
    Map::cObject* exit = AddSubject(40, 1000, 370, 100);
    Map::cPerson* first = Person(10, 100, 340, true);
    Person(11, 400, 390, false, "Aquaman");
    Map::cPerson* warrior = Person(12, 400, 450, false, "Warrior");
    Person(13, 400, 500, false, "Dragon");
    Person(14, 400, 550, false, "DaughtersSpell");
    // An entry that belongs to no person here, which shows that the list is emptied before
    // everyone is sent to the exit.
    controller.walkOut.PushBack(99);
    const std::vector<int32_t> draws = NextDraws(4);
    cPath plain;
    // Searched before the sending, while the person still stands at its start, to give the
    // unshifted path that the moved first point is measured against.
    ASSERT_TRUE(gPathFinder->FindPathToSubject(&plain, first, exit, PATH_MODE_ALL, -1));
    recorder.events.clear();
    controller.SendWorkersTo(exit->id);
    EXPECT_EQ(controller.walkOut.Count(), 0);
    ASSERT_EQ(recorder.Types(),
              (std::vector<int>{GameEvent::PersonSentToObject, GameEvent::PersonSentToObject}));
    EXPECT_EQ(recorder.events[0].objectId, first->id);
    EXPECT_EQ(recorder.events[1].objectId, warrior->id);
    // One starts hidden in the barn and the other stands outside, and both must end up visible and
    // walking to the same target.
    for (Map::cPerson* person : {first, warrior}) {
        EXPECT_EQ(person->state, Map::PersonState::Walking);
        EXPECT_EQ(person->target, exit->id);
        EXPECT_EQ(person->action, 2);
        EXPECT_FALSE(person->IsHidden());
    }
    // The first point moved right, then down.
    EXPECT_EQ(first->follower.points.At(0).x, plain.At(0).x + 20 * draws[0] / 32768);
    // Each shift lies between 0 and 19: a draw of 16384 moves the point by 10. The first draw goes
    // to x and the second to y, so swapping them in the code would fail here.
    EXPECT_EQ(first->follower.points.At(0).y, plain.At(0).y + 20 * draws[1] / 32768);
    for (int32_t id : {11, 13, 14})
        EXPECT_EQ(controller.GetPerson(id)->state, Map::PersonState::Free) << id;
}

} // namespace
