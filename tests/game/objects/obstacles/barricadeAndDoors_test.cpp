// Barricades and doors: the bomb, its fuse and the freed path; the doors' opening and event 201.
#include "game/objects/barrierTestKit.h"

#include "game/objects/obstacles/cBarrikade.h"
#include "game/objects/obstacles/cDoors.h"

namespace {

using Map::cBarrikade;
using Map::cDoors;

// Fixture for a barricade that is blown up rather than repaired. A paid order brings a Worker who
// sets a bomb; the end of the work lights the fuse, the fuse's end frees the path and posts the
// completion, and a short fade removes the object. The tests follow this chain through the timers,
// the path grid, the sounds and the recorded events.
class BarricadeTest : public BarrierTest {
protected:
    // A barricade at (500, 390) blocking 460..540 × 370..410, whatever repair time the level
    // gives.
    cBarrikade* Barricade(int repairMs = 5000, int id = 30, const std::string& extra = "")
    {
        cBarrikade* barricade = Load<cBarrikade>(
            "Barricade" + std::to_string(id), "brokenPath", "barrikada1",
            "x=500\ny=390\nlayer=10\nisObstacle=1\nobstacleXS=40\nobstacleYS=20\nboundXS=40\n"
            "boundYS=30\nsupportX=-70\nsoundKey=barricade\nPerson_Repair_Time=" +
                std::to_string(repairMs) + "\nPerson_Repair_Time_Food=2\n" + extra,
            id);
        gMap->Sort(); // the map marks the obstacles it holds
        return barricade;
    }
};

TEST_F(BarricadeTest, TheBombTheFuseAndTheOpenedPath)
{
    struct Case {
        const char* name;
        int repairMs;
        float speed;
        int workMs;
    };
    // The work takes 1000 ms divided by the speed factor, whatever the level says: 5000 and 300
    // both give 1000, and factor 2 gives 500.
    const Case cases[] = {
        {"the level's 5000 ms do not count", 5000, 1.0f, 1000},
        {"a short level time too", 300, 1.0f, 1000},
        {"twice as fast", 5000, 2.0f, 500},
    };
    int id = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case's objects are cleared and the records emptied, as the checks below compare
        // whole lists of sounds and expect single effects.
        ClearLevelAndWorker("Worker", 400, 390);
        recorder.events.clear();
        mapPlayedSounds().clear();
        cBarrikade* barricade = Barricade(c.repairMs, ++id);
        barricade->operationTable.speedFactor = c.speed;
        EXPECT_TRUE(barricade->HasFlag(Map::OBJECT_CLICKABLE));
        EXPECT_TRUE(barricade->IsOperable());
        EXPECT_EQ(barricade->barricadeSounds.Entry(0).name.c_str(), std::string("BarricadeWork"));
        EXPECT_TRUE(Blocked(500, 390));
        // Exactly the cost of 2 Food, so a store at 0 after the arrival shows that it was paid
        // once and in full.
        store.amounts = Game::cResources{{0, 2, 0, 0}};

        OrderAndArrive(barricade, worker);
        EXPECT_EQ(store.amounts[ResourceKind::Food], 0) << "paid";
        // The accepted order has written 1000 over the level's time in the table; the speed factor
        // is not in this value but is applied when the work runs.
        EXPECT_EQ(barricade->operationTable.Time(OperationKind::Repair), 1000);
        EXPECT_TRUE(barricade->operation.deliver);
        EXPECT_EQ(barricade->operation.walkAction, 3);
        EXPECT_EQ(barricade->operation.workAction, 28);
        EXPECT_EQ(barricade->operation.releaseMode, 2);
        EXPECT_EQ(barricade->bomber, worker->id);
        EXPECT_TRUE(barricade->closed) << "closed by the bomb";
        EXPECT_EQ(mapPlayedSounds(), std::vector<std::string>{"SetupBomb"});
        const std::vector<Map::cEffect*> smoke = Effects("Explosion_Smoke");
        ASSERT_EQ(smoke.size(), 1u);
        // The barricade lies on layer 10 and its effects on 12, so they are drawn above it. The
        // smoke's lifetime equals the fuse's 2000 ms.
        EXPECT_EQ(smoke[0]->layer, 12);
        EXPECT_EQ(smoke[0]->lifetime, 2000);
        EXPECT_EQ(static_cast<int>(smoke[0]->x), 500);

        const int workMs = Play([&] { return !barricade->fuseTimer.IsStopped(); });
        EXPECT_EQ(workMs, c.workMs) << "the fuse is lit when the work ends";
        EXPECT_TRUE(Blocked(500, 390)) << "still standing during the fuse";
        // The fuse does not follow the speed factor: it burns 2000 ms in the case with factor 2 as
        // well.
        const int fuseMs = Play([&] { return !All(27).empty(); });
        EXPECT_EQ(fuseMs, 2000);
        // The cells are freed while the barricade is still on the map, so Workers can pass during
        // the fade.
        EXPECT_FALSE(Blocked(500, 390)) << "the gap's cells free at the explosion";
        EXPECT_FALSE(barricade->HasFlag(Map::OBJECT_OBSTACLE));
        const Game::cEvent* done = Last(GameEvent::ObjectCompleted);
        EXPECT_EQ(done->objectId, barricade->id);
        EXPECT_EQ(done->nameId, barricade->nameId);
        EXPECT_EQ(done->subTypeId, Map::mapNameId("barrikada1"));
        EXPECT_EQ(done->x, 500);
        EXPECT_EQ(done->y, 390);
        EXPECT_EQ(mapPlayedSounds(), (std::vector<std::string>{"SetupBomb", "BombExplosion"}));
        const std::vector<Map::cEffect*> boom = Effects("Explosion_Boom");
        ASSERT_EQ(boom.size(), 1u);
        EXPECT_EQ(boom[0]->layer, 12);
        EXPECT_EQ(boom[0]->lifetime, -1);
        EXPECT_EQ(barricade->disappearTimer.period, 200);

        // The fade's 200 ms can end one step of 25 ms late, hence the range from 200 to 225.
        const int fadeMs = Play([&] { return gMap->FindById(id) == nullptr; });
        EXPECT_LE(fadeMs, 225) << "a 200 ms fade";
        EXPECT_GE(fadeMs, 200);
        // The completion, 27, comes before the removal, 25, so a listener to the completion can
        // still find the barricade by its id.
        EXPECT_EQ(PostedAbout(id, {25, 27}), (std::vector<int>{27, 25}));
    }
}

TEST_F(BarricadeTest, HintsCostAndCancel)
{
    ClearLevelAndWorker("Worker", 400, 390);
    cBarrikade* barricade = Barricade();
    // One Food short of the cost of 2, so the order is refused aloud, unlike a missing path or
    // Worker; without a store nothing can be paid and the answer is the same.
    store.amounts = Game::cResources{{0, 1, 0, 0}};
    EXPECT_EQ(barricade->TryStartOperation(true), Map::StartAnswer::Refused)
        << "2 Food cannot be paid";
    gResourceStore = nullptr;
    EXPECT_EQ(barricade->TryStartOperation(true), Map::StartAnswer::Refused) << "no store";
    gResourceStore = &store;
    // The table's time becomes 1000 only when an order is accepted, so here it still holds what
    // the level gave.
    EXPECT_EQ(barricade->operationTable.Time(OperationKind::Repair), 5000)
        << "a refused order keeps the level's time";
    Game::cResources cost;
    // False means that the cost cannot be paid; the cost is filled in all the same, for the hint
    // to show.
    EXPECT_FALSE(barricade->GetOperationCost(nullptr, &cost, nullptr));
    EXPECT_EQ(cost[ResourceKind::Food], 2);

    struct Case {
        const char* name;
        int food;
        const char* spend;
    };
    const Case cases[] = {{"costs food", 2, "#OBJECT_HINT_SPEND"}, {"free", 0, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cost is changed in the table itself, which GetHintKeys reads at each call. With no
        // cost the second slot must be set to null and not left at "x".
        barricade->operationTable.costs[OperationKind::Repair][ResourceKind::Food] = c.food;
        const char* keys[3] = {"x", "x", "x"};
        barricade->GetHintKeys(&keys[0], &keys[1], &keys[2]);
        EXPECT_STREQ(keys[0], "#OBJECT_HINT_GET");
        if (c.spend)
            EXPECT_STREQ(keys[1], c.spend);
        else
            EXPECT_EQ(keys[1], nullptr);
        EXPECT_EQ(keys[2], nullptr);
    }

    barricade->operationTable.costs[OperationKind::Repair][ResourceKind::Food] = 2;
    store.amounts = Game::cResources{{0, 2, 0, 0}};
    // The click takes the 2 Food and the cancel gives them back. No Worker has arrived yet, so no
    // bomb is set: the barricade stays open to orders and its fuse is not lit.
    ASSERT_TRUE(barricade->OnClick(true));
    barricade->SetUnreachableSign(true);
    barricade->CancelOperation();
    EXPECT_EQ(barricade->operation.state, Game::OperationState::Idle);
    EXPECT_FALSE(barricade->unreachable);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 2) << "refunded by the record";
    EXPECT_FALSE(barricade->closed) << "a cancel only cancels";
    EXPECT_TRUE(barricade->fuseTimer.IsStopped());
}

// Fixture for doors that open under a Worker's hands and stay on the map. They are loaded without
// the isObstacle key, and Cells lets a test show that the path grid is the same before and after.
class DoorsTest : public BarrierTest {
protected:
    cDoors* Doors(int id = 40)
    {
        // The slots need their lengths before the doors are loaded: the 1000 ms of Doors_Open
        // become the period of the opening timer.
        AddAnimations({{"Doors_Closed", 500}, {"Doors_Open", 1000}});
        return Load<cDoors>("Doors" + std::to_string(id), "brokenPath", "doors",
                            "x=500\ny=390\nlayer=10\nboundXS=40\nboundYS=30\nsupportX=-70\n"
                            "anim0=Doors_Closed\nanim1=Doors_Open\nPerson_Repair_Time=3000\n"
                            "Person_Repair_Time_Food=1\n",
                            id);
    }
    // The path grid's walk classes over the doors' surroundings.
    std::vector<int> Cells() const
    {
        // Samples 11 rows of 13 cells, from (440, 340) to (560, 440), row by row, so two snapshots
        // can be compared as vectors.
        std::vector<int> cells;
        for (int y = 340; y <= 440; y += 10)
            for (int x = 440; x <= 560; x += 10)
                cells.push_back(
                    gPathFinder->Record(cPathFinder::ColumnOf(x), cPathFinder::RowOf(y), 0)
                        .walkClass);
        return cells;
    }
};

TEST_F(DoorsTest, TheFirstWorkerOpensTheDoorsAndCompletionPostsTheirEvent)
{
    ClearLevelAndWorker("Worker", 400, 390);
    cDoors* doors = Doors();
    // Taken with the doors loaded but closed, so the comparison at the end covers only what the
    // opening does.
    const std::vector<int> grid = Cells();
    EXPECT_EQ(doors->currentAnim, 0);
    EXPECT_EQ(doors->doorState, Map::DOORS_CLOSED);
    EXPECT_TRUE(doors->IsOperable());
    EXPECT_TRUE(doors->CanBeRepaired());
    EXPECT_EQ(doors->doorSounds.Entry(0).name.c_str(), std::string("DoorsCreak"));
    store.amounts = Game::cResources{{0, 1, 0, 0}};

    OrderAndArrive(doors, worker);
    EXPECT_EQ(doors->operation.walkAction, 2);
    EXPECT_EQ(doors->operation.workAction, 8);
    EXPECT_EQ(doors->operation.releaseMode, 2);
    const Game::cEvent* started = Last(GameEvent::TimedWorkStarted);
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->objectId, doors->id);
    EXPECT_EQ(started->objectId2, doors->id);
    EXPECT_EQ(started->param0, 3000);
    EXPECT_EQ(doors->currentAnim, 1);
    EXPECT_EQ(doors->doorState, Map::DOORS_OPENING);
    EXPECT_EQ(doors->openingTimer.period, 1000) << "the opening slot's length";
    EXPECT_FALSE(doors->doorSounds.entries[0].actionTimer.IsStopped()) << "sound 0 started";
    EXPECT_EQ(doors->doorSounds.panX, 500);
    // From the arrival on the doors take no more orders, though the work has 3000 ms to run; a
    // second Worker cannot be sent to them.
    EXPECT_FALSE(doors->IsOperable());
    EXPECT_FALSE(doors->CanBeRepaired());
    Game::cResources cost;
    EXPECT_TRUE(doors->GetOperationCost(nullptr, &cost, nullptr)) << "nothing left to pay";
    EXPECT_FALSE(doors->OnMouseOver(gPoint{500, 390}));

    // Two clocks start at the arrival. The opening timer ends after 1000 ms and only changes the
    // state; the work ends after 3000 and posts event 201, so the doors look open for 2000 ms
    // before anyone is told.
    const int openMs = Play([&] { return doors->doorState == Map::DOORS_OPEN; });
    EXPECT_EQ(openMs, 1000);
    EXPECT_TRUE(All(201).empty());
    const int doneMs = Play([&] { return !All(201).empty(); });
    EXPECT_EQ(openMs + doneMs, 3000);
    const Game::cEvent* opened = Last(GameEvent::DoorOpened);
    EXPECT_EQ(opened->objectId, doors->id);
    EXPECT_EQ(opened->nameId, doors->nameId);
    EXPECT_EQ(opened->typeId, doors->typeId);
    EXPECT_EQ(opened->subTypeId, Map::mapNameId("doors"));
    EXPECT_EQ(opened->x, 500);
    EXPECT_EQ(opened->y, 390);
    EXPECT_TRUE(All(27).empty()) << "only event 201";
    Play([] { return false; }, 500);
    EXPECT_EQ(gMap->FindById(doors->id), doors) << "the doors stay";
    EXPECT_EQ(Cells(), grid) << "no cell of the grid changed";
}

TEST_F(DoorsTest, RefusalsAndHints)
{
    ClearLevelAndWorker("Worker", 400, 390);
    cDoors* doors = Doors();
    // An empty store cannot pay the 1 Food. Only an order by the player, the true argument, is
    // refused for it.
    store.amounts = Game::cResources{};
    EXPECT_EQ(doors->TryStartOperation(true), Map::StartAnswer::Refused);
    EXPECT_EQ(doors->TryStartOperation(false), Map::StartAnswer::Allowed)
        << "not the player's: the subject's answer";
    Game::cResources cost;
    EXPECT_FALSE(doors->GetOperationCost(nullptr, &cost, nullptr));
    EXPECT_EQ(cost[ResourceKind::Food], 1);
    // The middle slot starts as null and the others as "x", so a call that wrote nothing would
    // fail on all three.
    const char* keys[3] = {"x", nullptr, "x"};
    doors->GetHintKeys(&keys[0], &keys[1], &keys[2]);
    EXPECT_EQ(keys[0], nullptr);
    EXPECT_STREQ(keys[1], "#OBJECT_HINT_SPEND");
    EXPECT_EQ(keys[2], nullptr);
    EXPECT_EQ(doors->GetHint(), nullptr);
    // The state is set by hand, as GetBlockedHint is asked about doors being worked on, and put
    // back to Idle because no operation really runs.
    doors->operation.state = Game::OperationState::Working;
    EXPECT_STREQ(doors->GetBlockedHint(), "#OBJECT_HINT_REPAIR");
    doors->operation.state = Game::OperationState::Idle;
}

} // namespace
