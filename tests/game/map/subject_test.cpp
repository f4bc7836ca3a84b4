// Subject objects: level keys, event subscriptions and handling, disappearing, costs and the
// operation side.
#include "workTestKit.h"

namespace {

// Fixture for subjects on a map. Load goes through the ini reader and is for tests about level
// keys; tests about operations and workers mostly use AddSubject, which takes position, time and
// cost directly.
class Subject : public WorkTest {
protected:
    // A subject loaded from section [Road] of a level file with the given extra lines.
    NotingSubject* Load(const std::string& lines, int id = 20)
    {
        // The extra lines are appended straight after y, so they fall inside the [Road] section.
        work.Write("data/maps/9/map.ini", "[Road]\ntype=brokenPath\nsubType=roadcrack\nx=400\n"
                                          "y=400\n" +
                                              lines);
        // Every call rewrites the same path, so parsed ini data is dropped first; otherwise a
        // second Load in one test could see the keys of the first.
        iniFreeAll();
        auto* subject = new NotingSubject();
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and cannot
        // be used in a function that returns a pointer.
        EXPECT_TRUE(subject->LoadFromIni("data/maps/9/map.ini", "Road"));
        subject->id = id;
        gMap->AddObject(subject);
        // Registering subscribes the subject to its events, and OnLevelLoaded then resolves the
        // worker kind id, so the returned subject is ready to receive posted events.
        subject->RegisterInLists(&registry);
        subject->OnLevelLoaded();
        return subject;
    }
    // A visible child of the parent with the sub-type.
    Map::cObject* AddChild(Map::cObject* parent, int id, const char* subType)
    {
        auto* child = new Map::cObject();
        child->id = id;
        child->parentId = parent->id;
        child->SetSubType(subType);
        gMap->AddObject(child);
        return child;
    }
};

TEST_F(Subject, ConstructionGivesTheDefaultTableAndAClickableObject)
{
    NotingSubject subject;
    for (int kind = 0; kind < OperationKind::Count; ++kind) {
        EXPECT_EQ(subject.operationTable.Time(kind), 5000);
        EXPECT_TRUE(subject.operationTable.Cost(kind).IsZero());
    }
    // Kind 8 lies past the end of the table, where the time is 0 instead of the default 5000.
    EXPECT_EQ(subject.operationTable.Time(8), 0);
    EXPECT_EQ(subject.operationTable.speedFactor, 1.0f);
    EXPECT_TRUE(subject.HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_EQ(subject.workAction, 8);
    EXPECT_EQ(subject.requiredWorkers, 1);
    EXPECT_EQ(subject.operation.subjectInterface, &subject);
    EXPECT_EQ(subject.operation.releaseTime, 3000);
    EXPECT_EQ(subject.operation.workDirection, 8);
    EXPECT_FALSE(subject.operation.HasWorkPoint());
}

TEST_F(Subject, LevelKeysAreReadFromTheSubjectsSection)
{
    // The same key stands both before any section and under [Other]; the display name must come
    // from the first.
    work.Write("data/translation.ini", "#NAME_ROAD=Broken road\n[Other]\n#NAME_ROAD=Wrong\n");
    work.Write("data/obstacles/sounds.ini", "[cantdooperation]\nsound0=Refuse\n");
    NotingSubject* subject = Load("workerType=Warrior\nPerson_Repair_Time=3000\n"
                                  "Person_Repair_Time_Food=5\nPerson_Repair_Time_Gold=2\n"
                                  "Person_Uprade_Time=700\nPerson_Upgrade_Time=900\n"
                                  "Person_Uprade_Time_Ore=4\nname=#NAME_ROAD\n"
                                  "deleteOnGamePlayFinished=1\ncursor=3\n");
    const Game::cOperationTable& table = subject->operationTable;
    EXPECT_EQ(table.Time(OperationKind::Repair), 3000);
    EXPECT_EQ(table.Time(OperationKind::Upgrade), 700) << "the key spelled without the g";
    // Construction gave 5000 for every kind, so loading overwrites the default even where the
    // section has no key.
    EXPECT_EQ(table.Time(OperationKind::Build), 0) << "a missing key gives 0";
    EXPECT_EQ(table.Cost(OperationKind::Repair)[ResourceKind::Food], 5);
    EXPECT_EQ(table.Cost(OperationKind::Repair)[ResourceKind::Gold], 2);
    EXPECT_EQ(table.Cost(OperationKind::Upgrade)[ResourceKind::Ore], 4);
    EXPECT_EQ(subject->workerType.c_str(), std::string("Warrior"));
    EXPECT_EQ(subject->workerKindId, Map::mapNameId("Warrior"));
    EXPECT_EQ(std::u16string(subject->GetDisplayName()), u"Broken road");
    EXPECT_EQ(subject->GetNameKey(), std::string("#NAME_ROAD"));
    EXPECT_TRUE(subject->deleteWhenPlayEnds);
    EXPECT_EQ(subject->GetCursor(), 3);
    // A closed subject answers cursor 0 whatever its cursor key says.
    subject->closed = true;
    EXPECT_EQ(subject->GetCursor(), 0);
    EXPECT_EQ(subject->sounds.Entry(0).name.c_str(), std::string("Refuse"));
    EXPECT_EQ(subject->x, 400.0f) << "the object's keys first";
}

// Calls LoadFromIni directly because Load also calls OnLevelLoaded, which would hide the stage
// where the name is read but the id is still 0.
TEST_F(Subject, TheKindIdComesWhenTheLevelHasLoaded)
{
    work.Write("data/maps/9/map.ini", "[Road]\nworkerType=Aquaman\n");
    NotingSubject subject;
    subject.LoadFromIni("data/maps/9/map.ini", "Road");
    EXPECT_EQ(subject.workerKindId, 0);
    subject.OnLevelLoaded();
    EXPECT_EQ(subject.workerKindId, Map::mapNameId("Aquaman"));
}

// A positive key is stored less one, so 5 gives action 4 and 1 gives 0. A missing, zero or
// negative key leaves the constructor's 8.
TEST_F(Subject, PersonVisibleStateHoldsTheWorkActionPlusOne)
{
    struct Case {
        const char* line;
        int action;
    };
    for (const Case c :
         {Case{"", 8}, Case{"personVisibleState=0\n", 8}, Case{"personVisibleState=-3\n", 8},
          Case{"personVisibleState=5\n", 4}, Case{"personVisibleState=1\n", 0}}) {
        EXPECT_EQ(Load(c.line, 30 + c.action)->workAction, c.action) << c.line;
        // Three of the cases share id 38 (30 + 8), so the map is emptied before the next subject
        // is added.
        gMap->DeleteAll();
    }
}

// The eighth event, ObjectCompleted, depends on a remove-block name, which this subject does not
// have.
TEST_F(Subject, ItSubscribesToItsSevenEventsInOrder)
{
    NotingSubject* subject = AddSubject(20, 400, 400, 100);
    for (int type : {GameEvent::PlayStopped, GameEvent::PersonArrived, GameEvent::PersonNoPath,
                     GameEvent::PersonSentToObject, GameEvent::QuestAddressesSubjects,
                     GameEvent::BonusFastOperationsOn, GameEvent::BonusFastOperationsOver})
        EXPECT_TRUE(Subscribed(type, subject)) << type;
    EXPECT_FALSE(Subscribed(GameEvent::ObjectCompleted, subject)) << "no remove-block name";
}

// The person being sent elsewhere does two things: it cancels the operation that person was
// assigned to, with a refund, and it closes the subject, hiding its children.
TEST_F(Subject, EventSixtySixCancelsAnAssignedPersonAndClosesOnce)
{
    Map::cPerson* person = AddWorker(10, 300, 300);
    NotingSubject* subject = AddSubject(20, 400, 400, 1000, Game::cResources{{0, 1, 0, 0}});
    // Exactly the cost is in the store, so starting takes it to 0 and the 1 seen after the event
    // can only be the refund.
    store.amounts = Game::cResources{{0, 1, 0, 0}};
    Map::cObject* hint = AddChild(subject, 21, "hint");
    ASSERT_TRUE(subject->StartOperation(OperationKind::Repair));
    subject->RequestWorkers();
    ASSERT_EQ(person->state, Map::PersonState::Walking);

    gamePostEvent(GameEvent::PersonSentToObject, [&](Game::cEvent& e) { e.objectId = person->id; });
    EXPECT_EQ(subject->operation.state, Game::OperationState::Idle);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 1) << "refunded";
    EXPECT_EQ(person->state, Map::PersonState::Released);
    EXPECT_TRUE(hint->IsHidden());
    EXPECT_TRUE(subject->closed);

    // The hint is shown again by hand. The subject is already closed, so a second event must leave
    // it visible.
    hint->SetHidden(false);
    gamePostEvent(GameEvent::PersonSentToObject, [&](Game::cEvent& e) { e.objectId = 99; });
    EXPECT_FALSE(hint->IsHidden()) << "children are hidden once";
}

// Id 77 belongs to nobody assigned, so the operation stays Walking; the assigned person's id
// returns it to Idle. Unlike PersonSentToObject, this event does not close the subject, so it can
// still be worked on.
TEST_F(Subject, EventSeventyThreeCancelsOnlyWhenThePersonIsAssigned)
{
    Map::cPerson* person = AddWorker(10, 300, 300);
    NotingSubject* subject = AddSubject(20, 400, 400, 1000);
    ASSERT_TRUE(subject->StartOperation(OperationKind::Repair));
    subject->RequestWorkers();
    gamePostEvent(GameEvent::PersonNoPath, [&](Game::cEvent& e) { e.objectId = 77; });
    EXPECT_EQ(subject->operation.state, Game::OperationState::Walking);
    gamePostEvent(GameEvent::PersonNoPath, [&](Game::cEvent& e) { e.objectId = person->id; });
    EXPECT_EQ(subject->operation.state, Game::OperationState::Idle);
    EXPECT_FALSE(subject->closed);
}

// Removal has two stages: the event clears the obstacle flag and the path finder's cells
// immediately, while the object itself stays until its disappear timer has run.
TEST_F(Subject, EventTwentySixNamingTheSubjectFreesItsCellsAtOnceAndRemovesItLater)
{
    NotingSubject* subject = Load("isObstacle=1\nobstacleXS=20\nobstacleYS=20\n");
    NotingSubject* unnamed = AddSubject(30, 700, 400, 100);
    gMap->Sort(); // marks the obstacles
    const int column = cPathFinder::ColumnOf(400);
    const int row = cPathFinder::RowOf(400);
    ASSERT_EQ(gPathFinder->Record(column, row, 0).obstacleId, subject->id);

    // Name id 0 stands for no name, so it must not match a subject that was never given one.
    gamePostEvent(GameEvent::QuestAddressesSubjects, [](Game::cEvent& e) { e.nameId = 0; });
    EXPECT_TRUE(unnamed->disappearTimer.IsStopped()) << "name id 0 addresses nobody";

    gamePostEvent(GameEvent::QuestAddressesSubjects,
                  [&](Game::cEvent& e) { e.nameId = subject->nameId; });
    EXPECT_FALSE(subject->HasFlag(Map::OBJECT_OBSTACLE));
    EXPECT_EQ(gPathFinder->Record(column, row, 0).obstacleId, -1);
    int ms = 0;
    // Steps of 25 ms reach the expected 500 after 20 rounds. The 2000 limit makes a subject that
    // never goes fail the check instead of looping forever.
    while (!subject->IsRemoved() && ms < 2000) {
        gMap->UpdateAnimations(25);
        ms += 25;
    }
    EXPECT_EQ(ms, 500);
    EXPECT_FALSE(unnamed->IsRemoved());
}

// The second Load rewrites the level file, but the first subject has already read its keys and is
// not affected. A running disappear timer is the sign that deletion has begun.
TEST_F(Subject, PlayOverDeletesOnlyWhenTheKeySaysSo)
{
    NotingSubject* kept = Load("");
    NotingSubject* going = Load("deleteOnGamePlayFinished=1\n", 21);
    gamePostEvent(GameEvent::PlayStopped);
    EXPECT_TRUE(kept->disappearTimer.IsStopped());
    EXPECT_FALSE(going->disappearTimer.IsStopped());
}

// The cost is 5 food and 2 ore against a store of 3 and 5. The shortfall is 5 - 3 = 2 food, and
// ore stops at 0 instead of going to -3. With the last argument true, a subject that is not
// clicked reports its full cost instead.
TEST_F(Subject, MissingResourcesAreTheShortfallOrTheCostWhileNotClicked)
{
    NotingSubject* subject = AddSubject(20, 400, 400, 100, Game::cResources{{0, 5, 2, 0}});
    store.amounts = Game::cResources{{0, 3, 5, 0}};
    Game::cResources out;
    EXPECT_FALSE(subject->GetMissingResources(OperationKind::Repair, &out, false));
    EXPECT_EQ(out[ResourceKind::Food], 2);
    EXPECT_EQ(out[ResourceKind::Ore], 0);
    EXPECT_FALSE(subject->GetMissingResources(OperationKind::Repair, &out, true));
    EXPECT_EQ(out[ResourceKind::Food], 5) << "not clicked: the cost itself";
    EXPECT_EQ(out[ResourceKind::Ore], 2);
    // SetOrdered marks the subject as clicked, so even with the last argument true the shortfall
    // is reported again.
    subject->SetOrdered(true);
    subject->GetMissingResources(OperationKind::Repair, &out, true);
    EXPECT_EQ(out[ResourceKind::Food], 2);
    // Having exactly the cost is enough, and the 2 food left in out from the previous call is
    // overwritten with zeros.
    store.amounts = Game::cResources{{0, 5, 2, 0}};
    EXPECT_TRUE(subject->GetMissingResources(OperationKind::Repair, &out, false));
    EXPECT_TRUE(out.IsZero());
}

TEST_F(Subject, StartOperationPaysAtTheScaledTime)
{
    NotingSubject* subject = AddSubject(20, 400, 400, 3000, Game::cResources{{0, 5, 0, 0}});
    subject->SetOrdered(true);
    // One food short: the start is refused and the operation stays Idle.
    store.amounts = Game::cResources{{0, 4, 0, 0}};
    EXPECT_FALSE(subject->StartOperation(OperationKind::Repair)) << "cannot pay";
    EXPECT_EQ(subject->operation.state, Game::OperationState::Idle);
    store.amounts = Game::cResources{{0, 5, 0, 0}};
    gamePostEvent(GameEvent::BonusFastOperationsOn);
    EXPECT_TRUE(subject->StartOperation(OperationKind::Repair));
    // The bonus halves the 3000 ms. The scaled time is taken at the start, so the bonus has to be
    // on before StartOperation.
    EXPECT_EQ(subject->operation.duration, 1500);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 0);
    // Starting clears the click set by SetOrdered above and shows the sign.
    EXPECT_FALSE(subject->clicked);
    EXPECT_TRUE(subject->signShown);
    gamePostEvent(GameEvent::BonusFastOperationsOver);
    EXPECT_EQ(subject->operationTable.speedFactor, 1.0f);
    gResourceStore = nullptr;
    // Set back to Idle by hand, so the refusal comes from the missing store and not from the
    // operation started above.
    subject->operation.state = Game::OperationState::Idle;
    EXPECT_FALSE(subject->StartOperation(OperationKind::Repair)) << "no store";
}

// With true, busy workers count as well; with false, only free ones. Once one of the two is
// Working, the totals are 2 and 1 against the 2 required. Without a workers controller both
// questions answer false.
TEST_F(Subject, WorkersAreCountedForTheSubjectsKind)
{
    NotingSubject* subject = AddSubject(20, 400, 400, 100);
    subject->requiredWorkers = 2;
    Map::cPerson* a = AddWorker(10, 300, 300);
    AddWorker(11, 300, 320);
    EXPECT_TRUE(subject->HasEnoughWorkers(true));
    EXPECT_TRUE(subject->HasEnoughWorkers(false));
    a->state = Map::PersonState::Working;
    EXPECT_TRUE(subject->HasEnoughWorkers(true));
    EXPECT_FALSE(subject->HasEnoughWorkers(false));
    EXPECT_TRUE(subject->IsReachable(true, false));
    gWorkersController = nullptr;
    EXPECT_FALSE(subject->HasEnoughWorkers(true));
    EXPECT_FALSE(subject->IsReachable(false, false));
}

// Each RequestWorkers call sends one worker, so with two required the subject is waiting only
// after the second call.
TEST_F(Subject, ItWaitsForWorkersOnceAllRequiredAreSent)
{
    AddWorker(10, 300, 300);
    AddWorker(11, 300, 320);
    NotingSubject* subject = AddSubject(20, 400, 400, 100);
    subject->requiredWorkers = 2;
    ASSERT_TRUE(subject->StartOperation(OperationKind::Repair));
    subject->RequestWorkers();
    EXPECT_FALSE(subject->IsWaitingForWorkers());
    subject->RequestWorkers();
    EXPECT_TRUE(subject->IsWaitingForWorkers());
}

TEST_F(Subject, AnArrivalHidesTheHintChild)
{
    Map::cPerson* person = AddWorker(10, 300, 300);
    NotingSubject* subject = AddSubject(20, 400, 400, 100);
    Map::cObject* hint = AddChild(subject, 21, "hint");
    ASSERT_TRUE(subject->StartOperation(OperationKind::Repair));
    subject->RequestWorkers();
    // Neither -1 nor 55 is the assigned worker, so both are refused and the hint stays visible.
    EXPECT_FALSE(subject->OnWorkerArrived(-1));
    EXPECT_FALSE(subject->OnWorkerArrived(55));
    EXPECT_FALSE(hint->IsHidden());
    // The arrival comes here through the person's own action ending, not from a direct
    // OnWorkerArrived call. It hides the hint and takes down the sign that StartOperation put up.
    person->ResetAction();
    EXPECT_TRUE(hint->IsHidden());
    EXPECT_FALSE(subject->signShown);
}

} // namespace
