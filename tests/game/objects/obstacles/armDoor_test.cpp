// The crossing watch, the arm and the arm door: the lists and their two watches, the door's
// timeline from the arm's repair to closing again, the pull, the passers, the level's end and
// the click on the door.
#include "game/objects/obstacleTestKit.h"

#include "core/util/gameScreen.h"
#include "game/interface/cObjectHintMarker.h"
#include "game/objects/fakeParticlesKit.h"
#include "game/objects/obstacles/cArm.h"
#include "game/objects/obstacles/cArmDoor.h"
#include "game/objects/obstacles/cCrossingWatch.h"

#include <vector>
#include "game/hintArrowTargets.h"

namespace {

using Map::cArm;
using Map::cArmDoor;
using Map::cCrossingWatch;

// Reads one list of the watch front to back through Count and At, so that a test can compare its
// order as well as its members with a plain vector. An empty list gives an empty vector.
std::vector<int32_t> listOf(const cCrossingWatch& watch, int list)
{
    std::vector<int32_t> out;
    for (int i = 0; i < watch.Count(list); ++i)
        out.push_back(watch.At(list, i));
    return out;
}

// Fixture for a door in a gap and the arm that works it. The tests that use both load the door
// first and then the arm, whose doortag names it; from then on each holds the other's id. Tests
// either run the level with Play, which lets a Worker walk and work, or step the door alone with
// Advance for exact times. Persons made by Person do not walk: a test moves them by writing their
// x.
class ArmDoorTest : public ObstacleTest {
protected:
    void SetUp() override
    {
        ObstacleTest::SetUp();
        // The names given here are the ones the tests count with mapSoundCount: ArmRepair for the
        // arm's repair, DoorOpen and DoorClose as sounds 0 and 1 of the door.
        work.Write("data/obstacles/sounds.ini",
                   "[CantDoOperation]\nsound0=Refuse\n[ArmFix]\nsound0=ArmRepair\n"
                   "[ArmDoor]\nsound0=DoorOpen\nsound1=DoorClose\n");
        iniFreeAll();
    }
    // The door in a gap at (400, 300), its rectangle 380..420 × 280..320, its opening 1000 ms.
    cArmDoor* Door(const std::string& keys = "closeTimeout=4000\n", int id = 30)
    {
        cArmDoor* door = Load<cArmDoor>("Door1", "brokenPath", "armdoor",
                                        "x=400\ny=300\nobstacleXS=20\nobstacleYS=20\n"
                                        "isObstacle=1\n" + keys,
                                        id);
        // The length of slot 0 is the length of the opening and of the closing. It is set after
        // the load, so that the exact times below hold: 1000 ms are 40 updates of 25 ms.
        door->anims[0].SetPeriod(1000);
        door->anims[0].SetFrames(5);
        return door;
    }
    // Without a state key the arm starts broken and its first order is a repair of 2000 ms. With
    // state=1 it starts ready, and an order is a pull, which uses the 1000 ms of
    // Person_Get_Resource_Time.
    cArm* Arm(const std::string& keys = "doortag=Door1\n", int id = 31)
    {
        return Load<cArm>("Arm1", "arm", "arm",
                          "x=200\ny=300\nsupportY=30\nPerson_Repair_Time=2000\n"
                          "Person_Get_Resource_Time=1000\n" + keys,
                          id);
    }
    FakeParticles particles;

    // Puts a bare person on the map, where the door can look it up by id. At y 300, the height of
    // the door's centre, x alone decides whether it is inside the rectangle.
    Map::cPerson* Person(int id, float x, float y)
    {
        auto* person = new Map::cPerson();
        person->id = id;
        person->x = x;
        person->y = y;
        gMap->AddObject(person);
        return person;
    }
    // The door updated in 25 ms steps for ms.
    static void Advance(cArmDoor* door, int ms)
    {
        // Only the door moves on; the map, the arm and the persons stand still. The time is
        // rounded up to whole steps: 975 gives 39 updates, 980 would give 40.
        for (int t = 0; t < ms; t += 25)
            door->Update(25);
    }
};

TEST(CrossingWatch, ListsKeepOrderAndHoldNoDuplicates)
{
    cCrossingWatch watch;
    // The second 5 is dropped as a duplicate and -1 as no id, which leaves 5, 7, 9 in the order of
    // adding.
    for (int32_t id : {5, 7, 5, 9, -1})
        watch.Add(id, Map::CROSSING_WAY_OUT);
    EXPECT_EQ(listOf(watch, Map::CROSSING_WAY_OUT), (std::vector<int32_t>{5, 7, 9}));
    // Add would refuse this 7, so it goes in behind its back: 5, 7, 9, 7. Removing 7 then takes
    // the one at index 1, and the rest move up in order to 5, 9, 7.
    watch.lists[Map::CROSSING_WAY_OUT].PushBack(7); // a second 7 put there directly
    watch.Remove(7, Map::CROSSING_WAY_OUT);
    EXPECT_EQ(listOf(watch, Map::CROSSING_WAY_OUT), (std::vector<int32_t>{5, 9, 7}))
        << "only the first occurrence goes";
    EXPECT_TRUE(watch.Contains(9, Map::CROSSING_WAY_OUT));
    EXPECT_FALSE(watch.Contains(9, Map::CROSSING_WAY_HOME));
    // A list number out of range is harmless: Contains answers false and Remove changes nothing,
    // so WaysEmpty still sees the ids on the way out.
    EXPECT_FALSE(watch.Contains(9, 4)) << "no such list";
    watch.Remove(9, 7); // ignored
    EXPECT_FALSE(watch.WaysEmpty());
    // With 5 on both ways, RemoveEverywhere has to clean both lists: 9, 7 stay on the way out and
    // the way home is empty.
    watch.Add(5, Map::CROSSING_WAY_HOME);
    watch.RemoveEverywhere(5);
    EXPECT_EQ(listOf(watch, Map::CROSSING_WAY_OUT), (std::vector<int32_t>{9, 7}));
    EXPECT_TRUE(watch.Empty(Map::CROSSING_WAY_HOME));
}

TEST(CrossingWatch, InsideIsStrictAroundTheRoundedCentre)
{
    struct Case {
        const char* name;
        float areaX;
        float px, py;
        bool inside;
    };
    // Centre (400 + 10, 300 - 5) rounded; half sizes 20 × 10: 390 < x < 430, 285 < y < 305.
    const Case cases[] = {
        {"centre", 400.0f, 410.0f, 295.0f, true},
        {"left edge", 400.0f, 390.0f, 295.0f, false},
        {"just inside the left edge", 400.0f, 391.0f, 295.0f, true},
        {"truncated onto the left edge", 400.0f, 390.9f, 295.0f, false},
        {"right edge", 400.0f, 430.0f, 295.0f, false},
        {"truncated inside the right edge", 400.0f, 429.9f, 295.0f, true},
        {"top edge", 400.0f, 410.0f, 285.0f, false},
        {"bottom edge", 400.0f, 410.0f, 305.0f, false},
        {"centre rounded up moves the left edge", 400.6f, 391.0f, 295.0f, false},
    };
    // The person's position is cut to whole pixels before the strict comparison: 390.9 becomes
    // 390, which is not greater than 390, while 429.9 becomes 429 and is still inside. The centre
    // is rounded instead: 400.6 + 10 gives 411, so the left edge moves to 391 and a person at 391
    // is out.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Map::cObject area;
        area.x = c.areaX;
        area.y = 300.0f;
        area.obstacleX = 10;
        area.obstacleY = -5;
        area.obstacleXS = 20;
        area.obstacleYS = 10;
        EXPECT_EQ(cCrossingWatch::Inside(area, c.px, c.py), c.inside);
    }
}

// The door's effect shows at the door's screen point plus its offset in every frame, on both
// screens and in the map's shake.
TEST_F(ArmDoorTest, TheEffectIsDrawnAtTheDoor)
{
    particles.Use(work, {"DoorDust"});
    int id = 40;
    // The wider screen shows the map 171 pixels further right, (1366 - 1024) / 2, and the effect
    // has to move with it.
    for (const auto& [width, side] : {std::pair<int, int>{1024, 0}, {1366, 171}}) {
        SCOPED_TRACE(width);
        gameSetScreenValues(width, 768, side);
        cArmDoor* door =
            Door("closeTimeout=4000\neffectName=DoorDust\neffectOffsetX=5\neffectOffsetY=-6\n", id++);
        door->OnLevelLoaded();
        door->Open(nullptr);
        // The context carries the map's shake. On the wide screen the effect belongs at x 400 +
        // 171 + 5 + 3 = 579 and y 300 - 6 + 2 = 296.
        Map::sDrawContext context;
        context.x = 3;
        context.y = 2;
        // Several frames are drawn because the offsets must be applied afresh each time; if they
        // added up, the first frame would be right and the second wrong.
        for (int frame = 0; frame < 3; ++frame) {
            door->UpdateAnimation(25);
            door->Draw(&context);
            float x = 0, y = 0;
            ASSERT_TRUE(FakeParticles::DrawnAt(door->effects[0], x, y));
            EXPECT_EQ(x, float(400 + side + 5 + 3)) << "frame " << frame;
            EXPECT_EQ(y, float(300 - 6 + 2)) << "frame " << frame;
        }
    }
    // The screen values are global, so the narrow screen is put back for the tests that follow.
    gameSetScreenValues(1024, 768, 0);
}

// Follows two Workers through the door's four lists. An id stays on the way out during its whole
// trip, joins the way home after the first crossing, and leaves both after the second. The
// crossing lists hold it only while it is in the rectangle or waits to be moved on.
TEST_F(ArmDoorTest, AWorkerLeavesTheListsAfterItsSecondCrossing)
{
    cArmDoor* door = Door();
    Map::cPerson* out = Person(40, 300, 300);
    Map::cPerson* twin = Person(41, 300, 300);
    door->AddPersonOnWayOut(out);
    door->AddPersonOnWayOut(out);
    door->AddPersonOnWayOut(twin);
    EXPECT_EQ(listOf(door->watch, Map::CROSSING_WAY_OUT), (std::vector<int32_t>{40, 41}));

    struct Step {
        float x40, x41;
        std::vector<int32_t> wayOut, wayHome, crossingOut, crossingHome;
    };
    // Each row gives both x positions and the four lists after one update. In the third row both
    // have left the rectangle, yet only 40 moves from the crossing to the way home; 41 follows one
    // update later, although nobody has moved in between. A count of who is left can therefore lag
    // behind the positions by an update.
    const Step steps[] = {
        {300, 300, {40, 41}, {}, {}, {}},          // both before the door
        {400, 400, {40, 41}, {}, {40, 41}, {}},    // both in it
        {500, 500, {40, 41}, {40}, {41}, {}},      // both out: one moved per update
        {500, 500, {40, 41}, {40, 41}, {}, {}},    // the second next update
        {400, 500, {40, 41}, {40, 41}, {}, {40}},  // 40 back in, on its way home
        {300, 500, {41}, {41}, {}, {}},            // 40 through again: gone
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE("step " + std::to_string(n++));
        out->x = s.x40;
        twin->x = s.x41;
        door->Update(25);
        EXPECT_EQ(listOf(door->watch, Map::CROSSING_WAY_OUT), s.wayOut);
        EXPECT_EQ(listOf(door->watch, Map::CROSSING_WAY_HOME), s.wayHome);
        EXPECT_EQ(listOf(door->watch, Map::CROSSING_OUT), s.crossingOut);
        EXPECT_EQ(listOf(door->watch, Map::CROSSING_HOME), s.crossingHome);
    }
    EXPECT_TRUE(door->ContainsPerson(41, Map::CROSSING_WAY_HOME));
    // Takes 41 off the way home by hand; its deletion below has to clear what is left of it on the
    // way out.
    door->RemovePerson(41, Map::CROSSING_WAY_HOME);
    EXPECT_FALSE(door->ContainsPerson(41, Map::CROSSING_WAY_HOME));

    // A person deleted while listed leaves every list at the next update.
    twin->Remove();
    // The door is not updated by hand here: the map's update both deletes the person and lets the
    // door notice that the id no longer leads to anyone. Without this a deleted Worker would keep
    // the door open for good.
    gMap->Update(25);
    ASSERT_EQ(gMap->FindById(41), nullptr);
    EXPECT_TRUE(door->watch.WaysEmpty());
}

// Runs the whole cycle: repair, opening, open, waiting at the timeout, closing, closed. The
// Worker's repair is played by the map; from the opening on only the door is stepped, so that each
// change can be pinned to one update.
TEST_F(ArmDoorTest, TheRepairOpensTheDoorWhichClosesOnceNobodyHasToPass)
{
    cArmDoor* door = Door();
    cArm* arm = Arm();
    // Loading the arm links both sides: it finds the door by its tag and leaves its own id there,
    // which the door needs to make the arm ready again.
    ASSERT_EQ(arm->doorId, door->id);
    ASSERT_EQ(door->armId, arm->id);
    EXPECT_EQ(arm->soundSet.Entry(0).name.c_str(), std::string("ArmRepair"));
    Map::cPerson* worker = AddWorker(10, 200, 330);
    OrderAndArrive(arm, worker);
    EXPECT_EQ(arm->operation.workAction, 6);
    EXPECT_EQ(Effects("RepairDust_small").size(), 1u);
    EXPECT_EQ(door->doorState, Map::DOOR_CLOSED) << "the repair opens it, not the arrival";
    Play([&] { return door->doorState != Map::DOOR_CLOSED; });
    EXPECT_EQ(arm->armState, Map::ARM_PULLED);
    EXPECT_TRUE(arm->closed);
    const Game::cEvent* done = Last(GameEvent::ObjectCompleted);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->nameId, arm->nameId);
    EXPECT_EQ(done->param0, 1);
    EXPECT_EQ(door->doorState, Map::DOOR_OPENING);
    EXPECT_FALSE(door->HasFlag(Map::OBJECT_OBSTACLE));
    EXPECT_EQ(mapSoundCount("ArmRepair"), 1);

    // A worker on its way out through the door keeps it open past the timeout.
    Map::cPerson* walker = Person(50, 300, 300);
    // Added right after the opening began, before the door can time out; with empty lists the door
    // would close at 4000 ms.
    door->AddPersonOnWayOut(walker);
    Advance(door, 975);
    EXPECT_EQ(door->doorState, Map::DOOR_OPENING);
    Advance(door, 25);
    EXPECT_EQ(door->doorState, Map::DOOR_OPEN) << "open 1000 ms after the repair";
    EXPECT_EQ(mapSoundCount("DoorOpen"), 1);
    // The timeout counts from the start of the opening, not from the open door: 1000 + 2975 ms
    // leave it open, and the next 25 ms make up 4000.
    Advance(door, 2975);
    EXPECT_EQ(door->doorState, Map::DOOR_OPEN);
    Advance(door, 25);
    EXPECT_TRUE(door->IsWaitingToClose()) << "at the timeout";
    Advance(door, 2000);
    EXPECT_TRUE(door->IsWaitingToClose()) << "the walker has not passed";
    // The walker is in the rectangle at 400, past it at 500, in it again at 400 and home at 300.
    // The second 500 is an update without movement, which changes nothing. The door waits before
    // each of the five updates, and the fifth both empties the lists and starts the closing.
    for (float x : {400.0f, 500.0f, 500.0f, 400.0f, 300.0f}) { // out and back home
        walker->x = x;
        EXPECT_EQ(door->doorState, Map::DOOR_WAITING);
        door->Update(25);
    }
    EXPECT_EQ(door->doorState, Map::DOOR_CLOSING) << "the first update with nobody left";
    EXPECT_TRUE(door->HasFlag(Map::OBJECT_OBSTACLE)) << "blocking from the start of the closing";
    EXPECT_EQ(arm->armState, Map::ARM_READY);
    EXPECT_FALSE(arm->closed) << "open to orders";
    // The closing plays the opening slot backwards, so it takes the same 1000 ms.
    EXPECT_TRUE(door->anims[0].flags & Core::ANIM_REVERSE);
    Advance(door, 975);
    EXPECT_EQ(mapSoundCount("DoorClose"), 1);
    EXPECT_EQ(door->doorState, Map::DOOR_CLOSING);
    Advance(door, 25);
    EXPECT_EQ(door->doorState, Map::DOOR_CLOSED);
}

// A timeout closes the door only if it runs out when the opening has ended. One of 500 ms passes
// while the door is still opening and is not made up for later, so the door stays open just as
// with zero or a negative value.
TEST_F(ArmDoorTest, ShortOrNoTimeoutsNeverClose)
{
    struct Case {
        const char* name;
        int32_t timeout;
        bool closes;
    };
    const Case cases[] = {
        {"no timeout", 0, false},
        {"negative", -100, false},
        {"shorter than the opening", 500, false},
        {"as long as the opening: open and timed out in one update", 1000, true},
        {"after the opening", 1025, true},
    };
    int id = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The doors of the earlier cases stay on the map, so each new one needs an id of its own.
        cArmDoor* door = Door("closeTimeout=" + std::to_string(c.timeout) + "\n", id++);
        EXPECT_EQ(door->GetCloseTimeout(), c.timeout);
        door->Open(nullptr);
        // Far longer than needed: the slowest closing case is shut after 1025 + 1000 ms, so a door
        // still open here stays open.
        Advance(door, 10000);
        EXPECT_EQ(door->doorState, c.closes ? Map::DOOR_CLOSED : Map::DOOR_OPEN);
    }
}

// A ready arm differs from a broken one in when it acts: the door opens as the Worker arrives,
// while the pull's work goes on. No ObjectCompleted is posted and no repair sound is played.
TEST_F(ArmDoorTest, APullOpensTheDoorAtTheWorkersArrival)
{
    cArmDoor* door = Door();
    cArm* arm = Arm("doortag=Door1\nstate=1\n");
    EXPECT_EQ(arm->armState, Map::ARM_READY);
    EXPECT_FALSE(arm->IsBroken());
    Map::cPerson* worker = AddWorker(10, 200, 330);
    OrderAndArrive(arm, worker);
    EXPECT_EQ(arm->operation.workAction, 0);
    EXPECT_EQ(arm->operation.kind, OperationKind::GetResource);
    EXPECT_EQ(door->doorState, Map::DOOR_OPENING) << "at the arrival";
    EXPECT_EQ(arm->armState, Map::ARM_PULLED);
    EXPECT_EQ(arm->currentAnim, 3);
    Play([&] { return arm->operation.state == Game::OperationState::Idle; });
    // Allowed does not mean that an order began: a pulled arm gives this answer and stays idle
    // until the door makes it ready.
    EXPECT_EQ(arm->TryStartOperation(true), Map::StartAnswer::Allowed)
        << "pulled: nothing to start";
    EXPECT_EQ(arm->currentAnim, 1);
    EXPECT_EQ(Last(GameEvent::ObjectCompleted), nullptr) << "a pull is no repair";
    EXPECT_EQ(mapSoundCount("ArmRepair"), 0);
}

// The arm pulled, or the level's tasks all done, while the door is closing: the door closes,
// then opens again, and the arm takes orders once more when it next closes.
TEST_F(ArmDoorTest, APullOrTheLevelsEndDuringTheClosingOpensTheDoorOnceShut)
{
    for (const bool byPull : {true, false}) {
        SCOPED_TRACE(byPull ? "pulled while closing" : "the level's end while closing");
        // Both rounds use the same names and ids, so the first door and arm have to be gone before
        // the second pair is loaded.
        ClearLevel();
        cArmDoor* door = Door("closeTimeout=1500\n");
        cArm* arm = Arm("doortag=Door1\nstate=1\n");
        door->Open(arm);
        // Open is called without a Worker, so the arm's state is set by hand to what a pull would
        // leave. The check for ARM_READY below then shows that the closing door reset it.
        arm->armState = Map::ARM_PULLED;
        Play([&] { return door->doorState == Map::DOOR_CLOSING; });
        ASSERT_EQ(door->doorState, Map::DOOR_CLOSING);
        ASSERT_EQ(arm->armState, Map::ARM_READY);
        if (byPull) {
            Map::cPerson* worker = AddWorker(10, 200, 330);
            OrderAndArrive(arm, worker);
            EXPECT_EQ(arm->armState, Map::ARM_PULLED);
        } else {
            door->OnEvent(Game::cEvent(6));
        }
        EXPECT_EQ(door->doorState, Map::DOOR_CLOSING) << "the closing runs to its end";
        Play([&] { return door->doorState != Map::DOOR_CLOSING; });
        EXPECT_EQ(door->doorState, Map::DOOR_OPENING);
        EXPECT_FALSE(door->HasFlag(Map::OBJECT_OBSTACLE));
        // After the level's end the door does not close again, so only the pulled door is followed
        // through a second cycle.
        if (!byPull)
            continue;
        Play([&] { return door->doorState == Map::DOOR_CLOSING; });
        ASSERT_EQ(door->doorState, Map::DOOR_CLOSING) << "closes after its timeout again";
        EXPECT_EQ(arm->armState, Map::ARM_READY);
    }
}

TEST_F(ArmDoorTest, PassersAndTheLevelsEndKeepTheDoorOpen)
{
    cArmDoor* door = Door("closeTimeout=1500\n");
    EXPECT_TRUE(Subscribed(GameEvent::AllTasksCompleted, door));
    for (int type : {GameEvent::IndirectStarted, GameEvent::MermanUnderwaterStep,
                     GameEvent::IndirectCompleted, GameEvent::SuperBonusTaken})
        EXPECT_TRUE(Subscribed(type, door)) << type;
    // Passers are counted by events, apart from the watch's lists, and also while the door is
    // closed. These three events come to one passer, and event 243 takes that one away.
    door->OnEvent(Game::cEvent(209));
    door->OnEvent(Game::cEvent(242));
    door->OnEvent(Game::cEvent(210));
    EXPECT_EQ(door->passers, 1);
    door->Open(nullptr);
    // Twice the timeout of 1500 ms has passed and the lists are empty, so the passer alone keeps
    // the door waiting.
    Advance(door, 3000);
    EXPECT_TRUE(door->IsWaitingToClose()) << "a passer";
    door->OnEvent(Game::cEvent(243));
    door->Update(25);
    EXPECT_EQ(door->doorState, Map::DOOR_CLOSING);
    Advance(door, 1000);
    ASSERT_EQ(door->doorState, Map::DOOR_CLOSED);

    // The first cycle has already played DoorClose; without clearing, the count of 0 below would
    // fail.
    mapPlayedSounds().clear();
    // The level's end opens a closed door by itself and sets its timeout to -1, which never runs
    // out.
    door->OnEvent(Game::cEvent(6));
    EXPECT_TRUE(door->finished);
    EXPECT_EQ(door->doorState, Map::DOOR_OPENING);
    EXPECT_EQ(door->GetCloseTimeout(), -1);
    EXPECT_FALSE(door->HasFlag(Map::OBJECT_OBSTACLE));
    Advance(door, 10000);
    EXPECT_EQ(door->doorState, Map::DOOR_OPEN);
    EXPECT_EQ(mapSoundCount("DoorClose"), 0);

    // The second door gets the event while it is already waiting past its timeout. Once its person
    // is deleted nothing is left to wait for, so only the end of the level can hold it in
    // DOOR_WAITING.
    cArmDoor* waiting = Door("closeTimeout=1500\n", 32);
    waiting->Open(nullptr);
    waiting->AddPersonOnWayOut(Person(60, 300, 300));
    Advance(waiting, 2000);
    ASSERT_TRUE(waiting->IsWaitingToClose());
    waiting->OnEvent(Game::cEvent(6));
    gMap->FindById(60)->Remove();
    gMap->Update(25);
    Advance(waiting, 3000);
    EXPECT_EQ(waiting->doorState, Map::DOOR_WAITING) << "finished while open: never closes";
}

TEST_F(ArmDoorTest, AClickOnTheDoorPointsAtTheArm)
{
    // The hint marker is built by hand with the type and subtype of an icon and put on the map
    // before the door is clicked, so that its last target can be read.
    auto* marker = new Icon::cObjectHintMarker();
    marker->id = 90;
    marker->type.Set("icon");
    marker->typeId = Map::mapNameId("icon");
    marker->SetSubType("objectHintMarker");
    gMap->AddObject(marker);
    cArmDoor* door = Door();
    EXPECT_EQ(door->TryStartOperation(true), Map::StartAnswer::Allowed) << "no arm yet";
    EXPECT_EQ(hintLastTarget(*marker), -1);
    cArm* arm = Arm();
    // The answer is the same as without an arm; the difference is the side effect, the marker
    // aimed at the arm and the arm highlighted.
    EXPECT_EQ(door->TryStartOperation(true), Map::StartAnswer::Allowed);
    EXPECT_EQ(hintLastTarget(*marker), arm->id);
    EXPECT_TRUE(hintShown(*marker, arm->id)) << "forced";
    EXPECT_TRUE(arm->HasFlag(Map::OBJECT_HIGHLIGHTED));

    // The highlight works from the arm's side too: the mouse over the arm marks the door it opens,
    // and leaving the arm clears it.
    arm->OnMouseOver(gPoint{200, 300});
    EXPECT_TRUE(door->HasFlag(Map::OBJECT_HIGHLIGHTED));
    arm->OnMouseOut(gPoint{0, 0});
    EXPECT_FALSE(door->HasFlag(Map::OBJECT_HIGHLIGHTED));

    // A tag that matches no object leaves doorId at -1, and the arm can still be operated.
    cArm* lone = Load<cArm>("Arm2", "arm", "arm", "x=600\ny=300\ndoortag=Nowhere\n", 33);
    EXPECT_EQ(lone->doorId, -1);
    EXPECT_TRUE(lone->IsOperable());
    // The slots start as "x" to show that GetHintKeys writes all three, setting those without a
    // hint to null.
    const char* keys[3] = {"x", "x", "x"};
    lone->GetHintKeys(&keys[0], &keys[1], &keys[2]);
    EXPECT_EQ(keys[0], nullptr);
    EXPECT_STREQ(keys[1], "#OBJECT_HINT_SPEND");
    EXPECT_EQ(keys[2], nullptr);
    lone->SetDoorTag("Door1");
    EXPECT_STREQ(lone->GetDoorTag(), "Door1");
    lone->SetBroken(false);
    EXPECT_EQ(lone->armState, Map::ARM_READY);
    lone->SetBroken(true);
    EXPECT_TRUE(lone->IsBroken());
}

} // namespace
