// Indirect subjects: the click that asks the actor, the repair queued with the actor's person,
// its completion, the hints, the effect and the sound set.
#include "workTestKit.h"

#include "core/fx/cSimplePyro.h"
#include "game/map/cIndirectSubjectObject.h"
#include "game/model/cOperationsQueue.h"

namespace {

// An indirect subject whose actor the test makes ready; it counts the actor's calls and the
// completions.
class ActedSubject : public Map::cIndirectSubjectObject {
public:
    // Answers from a flag, so a test can switch the actor's readiness on and off between two calls
    // on the same subject.
    bool CanActNow() override { return actorReady; }
    void ActOnTarget() override { ++actorCalls; }
    void OnIndirectOperationDone() override
    {
        // Counted before the base class runs its own completion, so a test sees both the number of
        // completions and their real effects on the subject.
        ++done;
        cIndirectSubjectObject::OnIndirectOperationDone();
    }

    bool actorReady = false;
    int actorCalls = 0;
    int done = 0;
};

// Fixture for the tests below: the recorder keeps the posted events for Posted(), and AddActed()
// builds a subject loaded from a level file and registered like a map object. The queue is a
// member reached through a global pointer, so SetUp and TearDown have to keep the two in step.
class IndirectSubject : public WorkTest {
protected:
    void SetUp() override
    {
        WorkTest::SetUp();
        // Posted() reads what the recorder has received, so a type that a test wants to find must
        // be subscribed first.
        for (int type : {GameEvent::ObjectCompleted, GameEvent::SubjectClicked,
                         GameEvent::OrderUnpaid, GameEvent::WorkerKindMissing,
                         GameEvent::IndirectStarted, GameEvent::IndirectCompleted})
            registry.Subscribe(type, &recorder);
        gOperationsQueue = &queue;
    }
    void TearDown() override
    {
        // Cleared before the base teardown, because the queue belongs to this fixture and the
        // global must not outlive it.
        gOperationsQueue = nullptr;
        WorkTest::TearDown();
    }
    // At (400, 400) with a 20 x 20 obstacle, the work point below it, repaired in 3000 ms for
    // 2 food; loaded from section [Torch] (sub-type torch) of a level file.
    ActedSubject* AddActed(int id = 20, const std::string& lines = "")
    {
        // The extra lines follow the last key directly, so plain keys passed in still belong to
        // [Torch].
        work.Write("data/maps/9/map.ini",
                   "[Torch]\nx=400\ny=400\nisObstacle=1\n"
                   "obstacleXS=20\nobstacleYS=20\nsupportY=40\nPerson_Repair_Time=3000\n"
                   "Person_Repair_Time_Food=2\n" +
                       lines);
        // Each call writes the same path again, so ini data held from an earlier call is dropped
        // before the section is loaded.
        iniFreeAll();
        auto* subject = new ActedSubject();
        subject->typeId = Map::mapNameId("torch"); // type and sub-type as the factory sets them
        subject->SetSubType("torch");
        EXPECT_TRUE(subject->LoadFromIni("data/maps/9/map.ini", "Torch"));
        // The id is set before the subject enters the map and the lists; children made by
        // AddChild() copy it as their parentId.
        subject->id = id;
        gMap->AddObject(subject);
        subject->RegisterInLists(&registry);
        // This call creates the effect in effects[0], which the completion and effect tests rely
        // on.
        subject->OnLevelLoaded();
        return subject;
    }
    // A visible child of the subject.
    Map::cObject* AddChild(Map::cObject* parent, int id, const char* subType)
    {
        auto* child = new Map::cObject();
        child->id = id;
        child->parentId = parent->id;
        child->SetSubType(subType);
        gMap->AddObject(child);
        return child;
    }
    // Keeps the recorded order and any repeats, so comparing the result with a list checks order
    // and count together. Events of other types are skipped.
    std::vector<int> Posted(std::initializer_list<int> types) const
    {
        std::vector<int> out;
        for (const Game::cEvent& e : recorder.events)
            for (int type : types)
                if (e.type == type)
                    out.push_back(e.type);
        return out;
    }

    Game::cOperationsQueue queue;
};

// Walks one click through three cases. Only a ready actor together with enough food closes the
// subject, hides its child, calls the actor and posts the start event.
TEST_F(IndirectSubject, AClickAsksTheActorOnlyWhenItCanActAndTheRepairIsPaidFor)
{
    AddWorker(10, 300, 300);
    struct Case {
        const char* name;
        bool actorReady;
        int foodHeld;
        std::vector<int> events;
        bool asked; // closed, actor called, yes sign, 209
    };
    // The repair costs 2 food. With 1 held the click adds 113 after 111; with 2 held and a ready
    // actor it adds 209 instead. An actor that is not ready leaves 111 alone, even though the food
    // would suffice.
    const Case cases[] = {
        {"actor not ready", false, 2, {111}, false},
        {"cannot pay", true, 1, {111, 113}, false},
        {"actor ready", true, 2, {111, 209}, true},
    };
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.events.clear();
        // The ids become 21, 22 and 23, and the children 121, 122 and 123, so the objects left on
        // the map by earlier cases never share an id with the current one.
        ActedSubject* subject = AddActed(++id);
        Map::cObject* child = AddChild(subject, 100 + id, "hint");
        subject->actorReady = c.actorReady;
        store.amounts = Game::cResources{{0, c.foodHeld, 0, 0}};

        EXPECT_FALSE(subject->OnClick(true)) << "the click starts nothing itself";
        EXPECT_EQ(Posted({GameEvent::SubjectClicked, GameEvent::OrderUnpaid,
                          GameEvent::WorkerKindMissing, GameEvent::IndirectStarted}),
                  c.events);
        EXPECT_EQ(subject->closed, c.asked);
        EXPECT_EQ(child->IsHidden(), c.asked);
        EXPECT_EQ(subject->actorCalls, c.asked ? 1 : 0);
        EXPECT_EQ(subject->signShown, c.asked);
        // Idle even when the actor was asked: the click only makes the request, and the operation
        // starts later through QueueIndirectOperation().
        EXPECT_EQ(subject->operation.state, Game::OperationState::Idle);
        EXPECT_EQ(store.amounts[ResourceKind::Food], c.foodHeld) << "nothing paid";
        if (c.asked) {
            // Nothing recorded may follow the start event, since it is read as the last one.
            const Game::cEvent& started = recorder.events.back();
            EXPECT_EQ(started.objectId, subject->id);
            EXPECT_EQ(started.nameId, Map::mapNameId("Torch"));
            EXPECT_EQ(started.typeId, Map::mapNameId("torch"));
            EXPECT_EQ(started.subTypeId, Map::mapNameId("torch"));
            EXPECT_EQ(started.x, 400);
            EXPECT_EQ(started.y, 400);
        }
    }
}

// Changes one condition at a time. The return value alone does not tell whether the actor was
// asked, because Allowed is also the answer when nothing happens; closed and actorCalls show that.
TEST_F(IndirectSubject, TheAnswersOfTryStartOperation)
{
    AddWorker(10, 300, 300);
    ActedSubject* subject = AddActed();
    // Enough food for the cost of 2, so the actor is the only thing holding the request back.
    store.amounts = Game::cResources{{0, 2, 0, 0}};
    EXPECT_EQ(subject->TryStartOperation(true), Map::StartAnswer::Allowed) << "actor not ready";
    EXPECT_TRUE(Posted({GameEvent::IndirectStarted}).empty());
    EXPECT_STREQ(subject->GetHint(), "#REPAIR_THE_WELL");
    EXPECT_FALSE(subject->IsOperable());

    subject->actorReady = true;
    EXPECT_EQ(subject->GetHint(), nullptr);
    EXPECT_TRUE(subject->IsOperable());
    store.amounts = Game::cResources{{0, 1, 0, 0}};
    EXPECT_EQ(subject->TryStartOperation(true), Map::StartAnswer::Allowed)
        << "the subject's answer";
    EXPECT_FALSE(subject->closed);
    // Without a store the price cannot be met, so the actor is not asked even though it is ready.
    // The store is put back before the next step.
    gResourceStore = nullptr;
    EXPECT_EQ(subject->TryStartOperation(true), Map::StartAnswer::Allowed);
    EXPECT_FALSE(subject->closed);
    gResourceStore = &store;
    store.amounts = Game::cResources{{0, 2, 0, 0}};
    // Actor and food are both in order here, so only the false argument keeps the subject open.
    EXPECT_EQ(subject->TryStartOperation(false), Map::StartAnswer::Allowed) << "not the player's";
    EXPECT_FALSE(subject->closed);
    subject->operation.state = Game::OperationState::Started;
    EXPECT_EQ(subject->TryStartOperation(true), Map::StartAnswer::Refused)
        << "busy: the subject's refusal";
    EXPECT_FALSE(subject->closed);
    EXPECT_EQ(subject->actorCalls, 0);
}

TEST_F(IndirectSubject, CostAndHintKeys)
{
    ActedSubject* subject = AddActed();
    store.amounts = Game::cResources{{0, 1, 0, 0}};
    Game::cResources cost;
    EXPECT_FALSE(subject->GetOperationCost(nullptr, &cost, nullptr));
    EXPECT_EQ(cost[ResourceKind::Food], 2) << "not clicked: the cost";
    subject->SetOrdered(true);
    // The same call now gives what is missing: cost 2 less 1 held is 1.
    EXPECT_FALSE(subject->GetOperationCost(nullptr, &cost, nullptr));
    EXPECT_EQ(cost[ResourceKind::Food], 1) << "clicked: the shortfall";
    EXPECT_TRUE(subject->LacksResources());

    // Preset to a non-null text, so the null expected in the third one proves that the call wrote
    // it.
    const char* title = "x";
    const char* spend = "x";
    const char* get = "x";
    subject->GetHintKeys(&title, &spend, &get);
    EXPECT_STREQ(title, "#OBJECT_HINT_GET");
    EXPECT_STREQ(spend, "#OBJECT_HINT_SPEND");
    EXPECT_EQ(get, nullptr);
}

TEST_F(IndirectSubject, QueueingStartsTheRepairWithThePersonAtTheFrontOnce)
{
    Map::cPerson* person = AddWorker(10, 300, 300);
    ActedSubject* subject = AddActed();
    store.amounts = Game::cResources{{0, 5, 0, 0}};
    // Two entries already wait, so a subject placed at the front can be told from one added at the
    // end.
    queue.Add(50, false, false);
    queue.Add(51, false, false);
    // Set beforehand to show that queueing resets it.
    subject->operation.workersStay = true;
    gamePostEvent(GameEvent::BonusFastOperationsOn); // fast operations: half the time

    EXPECT_TRUE(subject->QueueIndirectOperation(person->id));
    EXPECT_EQ(subject->operation.state, Game::OperationState::Started);
    EXPECT_EQ(subject->operation.givenPerson, person->id);
    EXPECT_EQ(subject->operation.kind, OperationKind::Repair);
    // The 3000 ms from the level file, halved by the bonus.
    EXPECT_EQ(subject->operation.duration, 1500);
    EXPECT_TRUE(subject->operation.cost.IsZero());
    EXPECT_EQ(store.amounts[ResourceKind::Food], 5) << "nothing paid";
    EXPECT_FALSE(subject->operation.workersStay);
    EXPECT_EQ(subject->operation.walkAction, 23);
    EXPECT_EQ(subject->operation.workAction, 25);
    EXPECT_EQ(subject->operation.releaseMode, 2);
    ASSERT_EQ(queue.Count(), 3);
    EXPECT_EQ(queue.At(0).objectId, subject->id);
    EXPECT_FALSE(queue.At(0).calledHome);

    // Again while the record runs: Start refuses, the queue already holds the object.
    EXPECT_TRUE(subject->QueueIndirectOperation(person->id));
    EXPECT_EQ(queue.Count(), 3);

    // Without an id the answer is Start's and the queue is left alone.
    ActedSubject unnamed;
    EXPECT_TRUE(unnamed.QueueIndirectOperation(person->id));
    // The subject with an id answered true on its second call because the queue held it; here
    // there is no queue entry to fall back on, so the refusal comes through.
    EXPECT_FALSE(unnamed.QueueIndirectOperation(person->id)) << "the record runs";
    EXPECT_EQ(queue.Count(), 3);
}

// Follows one repair through its states: Started when queued, Walking after the queue update,
// Arrived when the person's action ends, then completed by map updates.
TEST_F(IndirectSubject, CompletionFreesThePathAndPostsTwentySevenThenTwoHundredTen)
{
    Map::cPerson* person = AddWorker(10, 300, 300);
    ActedSubject* subject = AddActed();
    Map::cObject* child = AddChild(subject, 30, "hint");
    gMap->Sort(); // marks the obstacle
    const int column = cPathFinder::ColumnOf(400);
    const int row = cPathFinder::RowOf(400);
    // The cell under the subject's centre carries its id while blocked; -1 further down means no
    // obstacle.
    ASSERT_EQ(gPathFinder->Record(column, row, 0).obstacleId, subject->id);
    ASSERT_NE(subject->effects[0], nullptr);
    EXPECT_EQ(subject->effects[0]->GetState(), FxManager::PyroState::Playing)
        << "playing since the level loaded";

    ASSERT_TRUE(subject->QueueIndirectOperation(person->id));
    queue.Update(); // the given person is sent to the subject
    ASSERT_EQ(subject->operation.state, Game::OperationState::Walking);
    EXPECT_EQ(subject->operation.workers.At(0), person->id);
    EXPECT_EQ(queue.Count(), 0);
    // Ends the walk at once, so the test need not move the person across the map.
    person->ResetAction(); // arrived
    EXPECT_NE(subject->effects[0]->GetState(), FxManager::PyroState::Playing)
        << "the effect stops when the worker arrives";
    ASSERT_EQ(subject->operation.state, Game::OperationState::Arrived);

    // Until the update that completes: the cells stay blocked and nothing is posted; in it,
    // the cells are freed and 27 comes before 210.
    int ms = 0;
    // The checks run before each update, so they cover every step up to the completing one. The
    // repair takes 3000 ms, 120 steps of 25 ms; the limit of 10000 ms ends the loop if completion
    // never comes.
    while (Posted({GameEvent::ObjectCompleted, GameEvent::IndirectCompleted}).empty() &&
           ms < 10000) {
        EXPECT_EQ(gPathFinder->Record(column, row, 0).obstacleId, subject->id);
        EXPECT_FALSE(subject->closed);
        gMap->Update(25);
        ms += 25;
    }
    EXPECT_EQ(Posted({GameEvent::ObjectCompleted, GameEvent::IndirectCompleted}),
              (std::vector<int>{27, 210}));
    EXPECT_EQ(gPathFinder->Record(column, row, 0).obstacleId, -1);
    EXPECT_FALSE(subject->HasFlag(Map::OBJECT_OBSTACLE));
    EXPECT_TRUE(subject->closed);
    EXPECT_TRUE(child->IsHidden());
    // The animation was 0 after loading, as the effect test checks, and moves to 1 on completion.
    EXPECT_EQ(subject->currentAnim, 1);
    EXPECT_EQ(subject->done, 1);
    for (const Game::cEvent& e : recorder.events)
        if (e.type == GameEvent::ObjectCompleted || e.type == GameEvent::IndirectCompleted) {
            EXPECT_EQ(e.objectId, subject->id);
            EXPECT_EQ(e.nameId, Map::mapNameId("Torch"));
            EXPECT_EQ(e.subTypeId, Map::mapNameId("torch"));
            EXPECT_EQ(e.x, 400);
            EXPECT_EQ(e.y, 400);
        }

    // A further 250 ms, in which a second completion would show up in the events and in the
    // counter.
    for (int i = 0; i < 10; ++i)
        gMap->Update(25);
    EXPECT_EQ(Posted({GameEvent::ObjectCompleted, GameEvent::IndirectCompleted}).size(), 2u)
        << "once";
    EXPECT_EQ(subject->done, 1);
    EXPECT_FALSE(subject->IsRemoved()) << "the class decides what follows";
}

TEST_F(IndirectSubject, TheFadeRemovesTheObjectAtItsEnd)
{
    ActedSubject* subject = AddActed();
    subject->fadingOut = true;
    subject->fadeOutTimer.SetPeriod(300);
    subject->fadeOutTimer.Start(0);
    int ms = 0;
    // Update() returns true in the step that ends the fade, and that step is not added to ms.
    // Eleven false answers give 275, and the twelfth call ends it, hence 275 + 25 = 300.
    while (!subject->Update(25) && ms < 5000)
        ms += 25;
    EXPECT_EQ(ms + 25, 300);
}

TEST_F(IndirectSubject, TheEffectAndTheSoundSetComeFromTheClassAndTheSubType)
{
    // Written before AddActed(), whose load and level start must find it. The section named after
    // the sub-type fills soundSet, and [CantDoOperation] fills sounds.
    work.Write("data/obstacles/sounds.ini", "[CantDoOperation]\nsound0=Refuse\n[torch]\n"
                                            "sound0=TurnTorch\n");
    ActedSubject* subject = AddActed();
    EXPECT_EQ(subject->soundSet.Entry(0).name.c_str(), std::string("TurnTorch"));
    EXPECT_EQ(subject->sounds.Entry(0).name.c_str(), std::string("Refuse"));
    ASSERT_NE(subject->effects[0], nullptr);
    EXPECT_STREQ(subject->effects[0]->GetName(), "MapFire");
    EXPECT_EQ(subject->effects[1], nullptr);
    EXPECT_EQ(subject->currentAnim, 0);

    class Lamp : public ActedSubject {
    public:
        const char* GetEffectName() override { return "LampFire"; }
    };
    // Neither loaded from a level file nor added to the map: OnLevelLoaded() alone is enough to
    // make the effect from the overridden name.
    Lamp lamp;
    lamp.OnLevelLoaded();
    ASSERT_NE(lamp.effects[0], nullptr);
    EXPECT_STREQ(lamp.effects[0]->GetName(), "LampFire");
    lamp.OnLevelLoaded(); // a second effect replaces the first
    EXPECT_STREQ(lamp.effects[0]->GetName(), "LampFire");
}

} // namespace
