// Key parts picked up and carried to the key door, the door lit step by step and opened once,
// and the chest through its four stages.
#include "game/objects/creatures/creatureTestKit.h"

#include "game/model/cOperationsQueue.h"
#include "game/objects/creatures/quests/cChestGorn.h"
#include "game/objects/creatures/quests/cKeyDoor.h"
#include "game/objects/creatures/quests/cKeyPart.h"

namespace {

// Section lines shared by the key parts. The x line is left out because the caller puts its own in
// front. The pick-up's work takes 300 ms, well inside the 2000 ms limit that PickUp gives it.
constexpr const char* kKeyPartLines = "y=400\nsupportY=25\nanim0=Key_Glint\n"
                                      "Person_Get_Resource_Time=300\n";
// Slots 0 to 3 are the door's look with that many parts brought, and slot 4 is the opened look.
// One part's work takes 400 ms, which ends before the door's own 580 ms opening delay; the opening
// test relies on that gap.
constexpr const char* kKeyDoorLines = "x=800\ny=300\nsupportY=30\nanim0=Door_0\nanim1=Door_1\n"
                                      "anim2=Door_2\nanim3=Door_3\nanim4=Door_Open\n"
                                      "Person_Repair_Time=400\n";

// Fixture for the door, and through ChestTest for the chest. A test either plays the whole chain,
// with PickUp on a real part and then the hand-over in a map update, or calls Bring, which skips
// the part and hands the worker to the door directly. In both cases the walk is not played:
// RequestWorkers sends the person off and ResetAction stands for the arrival.
class KeyDoorTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        for (int type : {GameEvent::QuestAddressesSubjects, GameEvent::KeyDoorOpened,
                         GameEvent::HeartPicked, GameEvent::KeyPartTaken})
            registry.Subscribe(type, &recorder);
        // The global points at a member of the fixture, so a test can read through queue what the
        // objects have queued. TearDown must clear it again, or it would outlive the queue it
        // points at.
        gOperationsQueue = &queue;
        // The names match the anim lines of the sections, and the numbers are lengths in ms that
        // tests count on: Door_Open at 600 is why the opened door is later found held at 599. The
        // chest's four are loaded here because ChestTest uses this same SetUp.
        AddAnimations({{"Key_Glint", 800},
                       {"Door_0", 1000},
                       {"Door_1", 1000},
                       {"Door_2", 1000},
                       {"Door_3", 1000},
                       {"Door_Open", 600},
                       {"Chest_0", 1000},
                       {"Chest_1", 1000},
                       {"Chest_2", 1000},
                       {"Chest_3", 1000}});
        ClearLevelAndWorker("Worker", 400, 420);
    }
    void TearDown() override
    {
        gOperationsQueue = nullptr;
        CreatureTest::TearDown();
    }
    // The number gives both the name and the id, so Part(1, ...) is Key1 with id 41 and Part(2,
    // ...) is Key2 with id 42. The x is cut to a whole number before it is written into the
    // section.
    Map::cKeyPart* Part(int n, float x)
    {
        return Load<Map::cKeyPart>(
            "Key" + std::to_string(n), "keypart", "keypart",
            "x=" + std::to_string(static_cast<int>(x)) + "\n" + kKeyPartLines, 40 + n);
    }
    Map::cKeyDoor* Door()
    {
        return Load<Map::cKeyDoor>("Door1", "keydoor", "keydoor", kKeyDoorLines, 60);
    }
    // The part picked up by the worker; its pick-up played to the report.
    void PickUp(Map::cKeyPart* part)
    {
        ClearWorkers();
        OrderAndArrive(part, worker);
        // Play runs until the condition holds or the limit is reached, so a pick-up that never
        // ends shows up as the failed assertion below and not as a hang.
        Play([&] { return part->carrying; }, 2000);
        // A fatal assertion needs a void function and leaves only this helper. The calling test
        // goes on, so the tests check the state they need again afterwards.
        ASSERT_TRUE(part->carrying);
    }
    // The door's handed-over work carried through: the carrier arrives and the work ends; the
    // ms run after the arrival.
    int DoorWork(Map::cKeyDoor* door)
    {
        // The door must already have been given a carrier, by TakeKeyPart or by a carried part's
        // update; this call then turns the started order into a walk.
        door->RequestWorkers();
        EXPECT_EQ(door->operation.state, Game::OperationState::Walking);
        worker->ResetAction();
        // Read right at the arrival, before any time is played, so the list shows what the arrival
        // itself spawned and not what is left when the work ends.
        glows = Effects("GateGlow");
        // The time is returned and not checked here, because the opening test adds it to the wait
        // that follows the third part.
        const int ms = Play([&] { return !door->busy; }, 2000);
        EXPECT_FALSE(door->busy);
        return ms;
    }
    // One carried part brought to the door by the worker; the ms run after its arrival.
    int Bring(Map::cKeyDoor* door)
    {
        ClearWorkers();
        // The carrier is passed by id and no key part object is needed, so a test can bring as
        // many parts as it likes with the same worker.
        door->TakeKeyPart(worker->id);
        return DoorWork(door);
    }

    Game::cOperationsQueue queue;
    std::vector<Map::cEffect*> glows; // at the last arrival at the door
};

// Follows one pick-up from the order to the report on a map without a key door. With nobody to
// hand the carrier to, the part has to stop in its carrying state, which lets the test look at the
// kept worker, the posted events and the freed cells at leisure.
TEST_F(KeyDoorTest, ThePickUpKeepsItsWorkerThenReportsAndFreesItsCells)
{
    // One of the three subjects that the first pick-up addresses by name. Its id 20 is what the
    // test later looks up to see that it has gone.
    Load<Map::cSubjectObject>("Food17", "FoodBush", "bush", "x=300\ny=560\n", 20);
    // Built by hand and not with Part(), because this part also needs obstacle lines and a sound
    // key. The id 41 is the one Part(1, ...) would give.
    auto* part = Load<Map::cKeyPart>("Key1", "keypart", "keypart",
                                     std::string("x=400\nisObstacle=1\nobstacleXS=10\n"
                                                 "obstacleYS=10\nsoundKey=eagle\n") +
                                         kKeyPartLines,
                                     41);
    gMap->Sort(); // the level's obstacles marked
    EXPECT_STREQ(part->soundKey.c_str(), "eagle");
    // The argument false stands for a start that is not the player's click. Allowed is just the
    // answer to the question; no order is begun by it, and the real order comes from
    // OrderAndArrive below.
    EXPECT_EQ(part->TryStartOperation(false), Map::StartAnswer::Allowed)
        << "only the player's click starts it";
    OrderAndArrive(part, worker);
    EXPECT_EQ(part->operation.walkAction, 2);
    EXPECT_EQ(part->operation.workAction, 8);
    EXPECT_EQ(part->operation.releaseMode, 3);
    EXPECT_EQ(part->carrierId, worker->id);
    EXPECT_EQ(worker->bagKind, Map::mapNameId("keypart"));
    EXPECT_TRUE(part->operation.workersStay);
    EXPECT_FALSE(part->operation.deliver);
    EXPECT_EQ(mapSoundCount("KeyFound"), 1);
    EXPECT_EQ(Effects("ResourceCollecting").size(), 1u);
    // Looks at the path grid's cell under the part's own point, 400 by 400, so the same question
    // can be asked before and after the pick-up.
    auto blocked = [] {
        return (gPathFinder->Record(cPathFinder::ColumnOf(400), cPathFinder::RowOf(400), 0)
                    .walkClass &
                PATH_WALK_OBSTACLE) != 0;
    };
    // The obstacle has to be there first, otherwise finding the cell free after the pick-up would
    // prove nothing.
    EXPECT_TRUE(blocked());

    Play([&] { return part->carrying; }, 2000);
    EXPECT_EQ(part->operation.state, Game::OperationState::FinishedKept) << "the worker is kept";
    EXPECT_TRUE(part->operation.HasWorker(worker->id));
    // The order matters as well as the count: three addresses with type 26, one for each subject,
    // and the report with type 96 after them.
    EXPECT_EQ(Posted({GameEvent::QuestAddressesSubjects, GameEvent::KeyPartTaken}),
              (std::vector<int>{26, 26, 26, 96}));
    // Collected in the order of posting and compared as a whole, so a missing, repeated or swapped
    // name fails. The names are sent even though this test loads just Food17 of the three.
    std::vector<int32_t> names;
    for (const Game::cEvent& e : recorder.events)
        if (e.type == GameEvent::QuestAddressesSubjects)
            names.push_back(e.nameId);
    EXPECT_EQ(names, (std::vector<int32_t>{Map::mapNameId("WoodStone61"), Map::mapNameId("Food17"),
                                           Map::mapNameId("Ore1")}));
    const Game::cEvent* picked = Last(GameEvent::KeyPartTaken);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->objectId, part->id);
    EXPECT_EQ(picked->objectId2, worker->id) << "the carrier";
    EXPECT_EQ(picked->typeId, Map::mapNameId("keypart"));
    EXPECT_EQ(picked->subTypeId, Map::mapNameId("keypart"));
    EXPECT_EQ(picked->x, 400);
    EXPECT_TRUE(part->closed);
    EXPECT_FALSE(blocked()) << "its cells freed";
    Play([] { return gMap->FindById(20) == nullptr; }, 1000);
    EXPECT_EQ(gMap->FindById(20), nullptr) << "Food17 sent away by the first pick-up";

    // No key door on the map: the part waits in its carrying state.
    Play([] { return false; }, 3000);
    EXPECT_TRUE(part->carrying);
    EXPECT_FALSE(part->IsRemoved());
    EXPECT_EQ(Posted({GameEvent::KeyPartTaken}).size(), 1u) << "reported once";
}

TEST_F(KeyDoorTest, TheCarrierIsHandedToTheDoorAndFurtherPartsWaitWhileItIsBusy)
{
    // With a door on the map the carrying state is short: the part gives its carrier away at a
    // following update, provided the door is not busy.
    Map::cKeyDoor* door = Door();
    Map::cKeyPart* first = Part(1, 400);
    Map::cKeyPart* second = Part(2, 460);
    PickUp(first);
    // The next update hands the carrier over: released, the record idle, the door busy.
    Play([&] { return door->busy; }, 100);
    ASSERT_TRUE(door->busy);
    EXPECT_FALSE(first->carrying);
    EXPECT_EQ(first->operation.state, Game::OperationState::Idle);
    EXPECT_EQ(first->operation.workers.Count(), 0);
    EXPECT_EQ(door->operation.state, Game::OperationState::Started);
    EXPECT_EQ(door->operation.givenPerson, worker->id);
    EXPECT_EQ(door->operation.kind, OperationKind::Repair);
    EXPECT_EQ(door->operation.walkAction, 3);
    EXPECT_EQ(door->operation.workAction, 8);
    EXPECT_EQ(door->operation.releaseMode, 2);
    ASSERT_GE(queue.Count(), 1);
    EXPECT_EQ(queue.At(0).objectId, door->id) << "at the front of the queue";
    // The id is copied while the part still exists. Once the fade ends the map no longer has it,
    // so the wait below asks by id and does not touch the pointer.
    const int32_t firstId = first->id;
    const int fade = Play([&] { return gMap->FindById(firstId) == nullptr; }, 1000);
    EXPECT_EQ(fade, 200) << "the fade";

    // A second carried part waits while the door's work runs.
    Map::cPerson* carrier = worker;
    // The helpers order whatever worker points at, so the member is switched to a second person
    // standing by the second part. The first carrier is kept in a local and put back when it is
    // time for it to arrive.
    worker = AddWorker(11, 460, 420);
    PickUp(second);
    // The first carrier has been given to the door but has not even set out, and that already
    // counts as busy. Half a second of updates must therefore leave the second part as it is.
    Play([] { return false; }, 500);
    EXPECT_TRUE(second->carrying) << "the door is busy";
    Map::cPerson* secondCarrier = worker;
    worker = carrier;
    ClearWorkers();
    door->RequestWorkers();
    worker->ResetAction();
    // The part is counted at the arrival: no time has been played since ResetAction, and the work
    // is still to run.
    EXPECT_EQ(door->partCount, 1);
    // The update that ends the door's work hands the second carrier over.
    Play([&] { return !second->carrying; }, 2000);
    EXPECT_FALSE(second->carrying);
    EXPECT_TRUE(door->busy);
    EXPECT_EQ(door->operation.state, Game::OperationState::Started);
    // The door now names the second carrier, so the hand-over replaced the person of the first
    // order and did not start the same one again.
    EXPECT_EQ(door->operation.givenPerson, secondCarrier->id);
}

TEST_F(KeyDoorTest, ThreePartsLightTheDoorAndOpenItOnce)
{
    Map::cKeyDoor* door = Door();
    EXPECT_FALSE(door->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_EQ(door->currentAnim, 0);
    // Overwritten on each pass, so after the loop it holds the time since the third arrival alone.
    int sinceThird = 0;
    for (int part = 1; part <= 3; ++part) {
        SCOPED_TRACE(part);
        sinceThird = Bring(door);
        EXPECT_EQ(door->currentAnim, part);
        EXPECT_EQ(mapSoundCount("KeyDoorPart"), part);
        ASSERT_EQ(glows.size(), 1u) << "spawned at the arrival";
        EXPECT_EQ(glows[0]->layer, door->layer + 2);
    }
    // The third part's work has ended but the door has not opened yet. Opening waits for its own
    // delay, counted from the arrival and not from the end of the work.
    EXPECT_TRUE(Posted({GameEvent::ObjectCompleted, GameEvent::KeyDoorOpened}).empty());
    // The wait is added to the time the work took. The steps are 25 ms, so 575 is still short of
    // 580 and the door opens at 600.
    sinceThird += Play([&] { return door->stage == 1; }, 2000);
    EXPECT_EQ(sinceThird, 600) << "the first 25 ms step at or past 580 ms after the third";
    // The completion, type 27, comes before the opening, type 61; a listener may count on the door
    // being reported complete first.
    EXPECT_EQ(Posted({GameEvent::ObjectCompleted, GameEvent::KeyDoorOpened}),
              (std::vector<int>{27, 61}));
    const Game::cEvent* done = Last(GameEvent::ObjectCompleted);
    EXPECT_EQ(done->nameId, door->nameId);
    EXPECT_EQ(done->typeId, Map::mapNameId("keydoor"));
    EXPECT_EQ(done->param0, 1);
    EXPECT_EQ(Last(GameEvent::KeyDoorOpened)->x, 800);
    EXPECT_EQ(mapSoundCount("KeyDoorOpen"), 1);
    EXPECT_TRUE(door->closed);
    EXPECT_EQ(door->currentAnim, 4);
    // The run is longer than the 600 ms animation. A looping one would have started over by now,
    // while this one stays on its last millisecond.
    Play([] { return false; }, 700);
    EXPECT_EQ(door->anims[4].GetTime(), 599) << "played once and held";

    // A fourth part steps the look on but opens nothing.
    Bring(door);
    Play([] { return false; }, 1000);
    EXPECT_EQ(door->partCount, 4);
    EXPECT_EQ(door->currentAnim, 5);
    // Posted covers the whole test, so finding the same two events as before shows that the fourth
    // part added none.
    EXPECT_EQ(Posted({GameEvent::ObjectCompleted, GameEvent::KeyDoorOpened}),
              (std::vector<int>{27, 61}))
        << "opened once";
}

// The door gets its work from carriers, so a click merely gets an answer. The test walks through
// the cases of that answer and checks that the record stays idle.
TEST_F(KeyDoorTest, TheDoorsClickCheckStartsNothing)
{
    Map::cKeyDoor* door = Door();
    EXPECT_EQ(door->TryStartOperation(true), Map::StartAnswer::Allowed) << "idle";
    EXPECT_EQ(door->operation.state, Game::OperationState::Idle);
    // The state is set by hand, so the refusal comes from the record alone, with no person
    // assigned.
    door->operation.state = Game::OperationState::Working;
    EXPECT_EQ(door->TryStartOperation(true), Map::StartAnswer::Refused) << "busy";
    door->operation.state = Game::OperationState::Idle;
    worker->state = Map::PersonState::Working;
    EXPECT_EQ(door->TryStartOperation(true), Map::StartAnswer::Allowed)
        << "its only Worker busy elsewhere still counts";
    worker->state = Map::PersonState::Free;
    // The person is taken off the map and the roster is emptied too, so no Worker is left to be
    // counted.
    worker->Remove();
    controller.roster.Clear();
    EXPECT_EQ(door->TryStartOperation(true), Map::StartAnswer::Refused)
        << "no Worker on the level in the Normal mode";
    EXPECT_EQ(door->operation.state, Game::OperationState::Idle);
    // The starting values are the opposite of what is expected: the two set to a text must come
    // back null and the null one must be filled. A call that left any of them untouched would
    // fail.
    const char* title = "x";
    const char* spend = nullptr;
    const char* get = "x";
    door->GetHintKeys(&title, &spend, &get);
    EXPECT_EQ(title, nullptr);
    EXPECT_STREQ(spend, "#OBJECT_HINT_SPEND");
    EXPECT_EQ(get, nullptr);
    EXPECT_EQ(door->GetHint(), nullptr);
}

// ---- The chest --------------------------------------------------------------------------------

class ChestTest : public KeyDoorTest {
protected:
    // The opening work's length is the one thing the tests vary. The chest's first stage comes 500
    // ms after the arrival, so 1500 lets it happen and 300 ends the work before it.
    Map::cChestGorn* Chest(int openMs)
    {
        return Load<Map::cChestGorn>(
            "Chest1", "chestgorn", "chestgorn",
            "x=600\ny=400\nsupportY=30\nisObstacle=1\nobstacleXS=20\nobstacleYS=10\n"
            "anim0=Chest_0\nanim1=Chest_1\nanim2=Chest_2\nanim3=Chest_3\n"
            "Person_Get_Resource_Time=" +
                std::to_string(openMs) + "\n",
            70);
    }
    static bool Blocked()
    {
        return (gPathFinder->Record(cPathFinder::ColumnOf(600), cPathFinder::RowOf(400), 0)
                    .walkClass &
                PATH_WALK_OBSTACLE) != 0;
    }
};

// Two orders in a row: the player's order opens the chest and keeps its worker, then the chest
// starts a second, short one itself, which empties it. The test compares the settings of both
// orders and the time of every stage.
TEST_F(ChestTest, OpenedByOneKeptWorkThenEmptiedByAShortOneAtTheFront)
{
    Map::cChestGorn* chest = Chest(1500);
    gMap->Sort();
    EXPECT_TRUE(chest->IsOperable());
    EXPECT_TRUE(Blocked());
    OrderAndArrive(chest, worker);
    EXPECT_TRUE(chest->operation.workersStay);
    EXPECT_EQ(chest->operation.workAction, 10);
    EXPECT_EQ(chest->operation.releaseMode, 1);
    // The same effect is looked for again at the second arrival, where it must be present. Seeing
    // it here would mean the closed chest already gives something.
    EXPECT_EQ(Effects("ResourceCollecting").size(), 0u) << "none while closed";

    struct Stage {
        int stage;
        int slot;
        int at; // ms after the arrival
    };
    // Stage 1 500 ms after the arrival; stage 2 when the 1500 ms work ends.
    const Stage opening[] = {{1, 1, 500}, {2, 2, 1500}};
    // Play returns the time since its own start, so the sum is needed to compare with times
    // counted from the arrival: 500 for the first stage, then 1000 more for the second at 1500.
    int ms = 0;
    for (const Stage& s : opening) {
        SCOPED_TRACE(s.stage);
        ms += Play([&] { return chest->stage == s.stage; }, 3000);
        EXPECT_EQ(ms, s.at);
        EXPECT_EQ(chest->currentAnim, s.slot);
        if (s.stage == 1) {
            EXPECT_EQ(mapSoundCount("ChestOpening"), 1);
            EXPECT_FALSE(Blocked()) << "its cells freed";
            EXPECT_FALSE(chest->IsOperable());
        }
    }
    EXPECT_TRUE(chest->operation.HasWorker(worker->id)) << "kept";
    // Kind and state are both checked, because the wait has to end at the start of the new order
    // and not at some state of the old one.
    const int waited = Play(
        [&] {
            return chest->operation.kind == OperationKind::GetResource &&
                   chest->operation.state == Game::OperationState::Started;
        },
        3000);
    EXPECT_EQ(waited, 1975) << "2000 ms; the update that started the timer counted 25 ms";
    EXPECT_EQ(worker->state, Map::PersonState::Released);
    // The chest has replaced the 1500 ms of its section with 200 for the second work.
    EXPECT_EQ(chest->operationTable.Time(OperationKind::GetResource), 200);
    // The rest of the second order also differs from the first: it delivers, no longer keeps its
    // worker, and uses work action 8 and release mode 3 where the first had 10 and 1.
    EXPECT_TRUE(chest->operation.deliver);
    EXPECT_FALSE(chest->operation.workersStay);
    EXPECT_EQ(chest->operation.workAction, 8);
    EXPECT_EQ(chest->operation.releaseMode, 3);
    ASSERT_GE(queue.Count(), 1);
    EXPECT_EQ(queue.At(0).objectId, chest->id);

    // The second order is carried out by hand like the door's work, with the person that was
    // released a moment ago.
    ClearWorkers();
    chest->RequestWorkers();
    worker->ResetAction();
    EXPECT_EQ(worker->bagKind, Map::mapNameId("chestgorn"));
    ASSERT_EQ(Effects("ResourceCollecting").size(), 1u);
    // Arriving is not enough; the event belongs to the end of the second work, together with stage
    // 3.
    EXPECT_TRUE(Posted({GameEvent::HeartPicked}).empty());
    Play([&] { return chest->stage == 3; }, 1000);
    EXPECT_EQ(chest->stage, 3);
    EXPECT_EQ(chest->currentAnim, 3);
    ASSERT_EQ(Posted({GameEvent::HeartPicked}).size(), 1u);
    EXPECT_EQ(Last(GameEvent::HeartPicked)->objectId, chest->id);
    EXPECT_EQ(Last(GameEvent::HeartPicked)->subTypeId, Map::mapNameId("chestgorn"));
    EXPECT_FALSE(chest->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_TRUE(chest->closed);
}

// At 300 ms the work is over before the 500 ms delay, so the chest goes straight to its emptied
// stage. The cells still have to be freed and the worker let go, although the opening stage that
// normally frees the cells is skipped.
TEST_F(ChestTest, AnOpeningWorkShorterThanTheDelayEndsItAndLetsItsWorkersGo)
{
    Map::cChestGorn* chest = Chest(300);
    gMap->Sort();
    ASSERT_TRUE(Blocked());
    OrderAndArrive(chest, worker);
    Play([&] { return chest->stage == 3; }, 1000);
    EXPECT_EQ(chest->stage, 3);
    EXPECT_EQ(Posted({GameEvent::HeartPicked}).size(), 1u);
    EXPECT_EQ(chest->operation.state, Game::OperationState::Idle) << "the record idle";
    EXPECT_EQ(chest->operation.workers.Count(), 0);
    EXPECT_EQ(worker->state, Map::PersonState::Released);
    EXPECT_FALSE(Blocked()) << "its cells freed";
    // Runs well past the 500 ms mark, where a delay still pending would play the opening sound and
    // set the look back to slot 1.
    Play([] { return false; }, 1000);
    EXPECT_EQ(mapSoundCount("ChestOpening"), 0) << "the opening never comes";
    EXPECT_EQ(chest->currentAnim, 3);
}

TEST_F(ChestTest, ACharacterArrivingRemovesTheChestOthersOnlyAnswer)
{
    Map::cChestGorn* chest = Chest(1500);
    EXPECT_TRUE(chest->OnCharacterArrived());
    EXPECT_TRUE(chest->IsRemoved());
    EXPECT_EQ(Posted({GameEvent::ObjectRemoved}), std::vector<int>{25});
    // A plain subject gives the same answer but stays on the map, so the removal is the chest's
    // own doing and cannot be read from the returned value.
    auto* plain = Load<Map::cSubjectObject>("Plain1", "building", "any", "x=300\ny=300\n", 71);
    EXPECT_TRUE(plain->OnCharacterArrived());
    EXPECT_FALSE(plain->IsRemoved());
}

} // namespace
