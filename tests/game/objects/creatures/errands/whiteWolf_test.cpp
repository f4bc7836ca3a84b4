// The white wolf: its directional sets, the unpaid click, each stage's order, run and arrival,
// the idle howls, GameEvent::TaskCompleted of its task (also in the middle of a run), no path and
// the early rest.
#include "game/objects/creatures/creatureTestKit.h"

#include "core/fx/cSimplePyro.h"
#include "game/map/cFog.h"
#include "game/map/cPathFinder.h"
#include "game/objects/creatures/errands/cWhiteWolf.h"
#include "game/rules/gameEvents.h"

namespace {

using Map::cWhiteWolf;

// A fixture for a wolf that is paid, runs to its stage's target and waits there for the next
// payment. The helpers carry one stage through: PayAndComplete goes from the order to start_move,
// RunToArrival from there until the stage number rises.
class WhiteWolfTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        // All seven lengths differ, so a timer's period tells which animation it was taken from.
        AddAnimations({{"WW_Stay", 400},
                       {"WW_Start", 300},
                       {"WW_Move", 200},
                       {"WW_Howl", 500},
                       {"WW_Down", 600},
                       {"WW_Rest", 700},
                       {"WW_MoveRight", 800}});
        // The run to the right has twice the frames of the other runs, which lets a test see how a
        // frame is carried from one set to another.
        Core::gAnimationManager.Get("WW_Move")->frames = 4;
        Core::gAnimationManager.Get("WW_MoveRight")->frames = 8;
        std::string anims = "[animations]\n";
        const char* names[] = {"stay", "start_move", "move", "howl", "lie_down", "rest"};
        const char* records[] = {"WW_Stay", "WW_Start", "WW_Move", "WW_Howl", "WW_Down", "WW_Rest"};
        // This writes 48 keys, six actions in eight directions. Only move_anim2 names another
        // record, so a mix-up of directions can be noticed.
        for (int a = 0; a < 6; ++a)
            for (int d = 0; d < 8; ++d)
                anims += std::string(names[a]) + "_anim" + std::to_string(d) + "=" +
                         (a == 2 && d == 2 ? "WW_MoveRight" : records[a]) + "\n";
        // Empty, "null" and unknown names leave those players empty.
        anims += "stay_anim5=\nstay_anim6=NULL\nstay_anim7=NoSuchRecord\n";
        // stay_anim5 to stay_anim7 now stand twice in the section, and the tests rely on the later
        // lines winning: those three players must come out empty.
        work.Write(Map::kWhiteWolfFile, anims + "[sounds]\nsound0=WolfHowl\n");
        store.amounts = Game::cResources{{0, 30, 0, 0}};
    }
    // At (300, 300), paid 3 Food first; run 0 goes right to (400, 300), run 1 down to (400, 400)
    // (its flip set), run 2 left to (300, 400).
    static std::string Stages()
    {
        // The plain price of 3 pays for run 0. A numbered price takes effect after the run of that
        // number, so Food0 of 4 pays for run 1 and Food1 of 5 for run 2. Each obstacle delta
        // counts from the run's target: 300 - 60 puts the first rectangle at y 240.
        return "targetX0=400\ntargetY0=300\nwolfSupportX0=10\nwolfSupportY0=20\n"
               "obstacleSizeX0=10\nobstacleSizeY0=10\nobstacleDeltaY0=-60\n"
               "Person_Repair_Time_Food0=4\n"
               "targetX1=400\ntargetY1=400\nwolfSupportX1=-30\nflipX1=1\n"
               "obstacleSizeX1=10\nobstacleSizeY1=10\nobstacleDeltaX1=60\n"
               "Person_Repair_Time_Food1=5\n"
               "targetX2=300\ntargetY2=400\nflipX2=1\nPerson_Repair_Time_Food2=6\n"
               "obstacleSizeX2=10\nobstacleSizeY2=10\nobstacleDeltaY2=60\n";
    }
    cWhiteWolf* Wolf(const std::string& keys)
    {
        // Every call starts from a cleared level with one worker, so a wolf from an earlier call
        // should no longer be used.
        ClearLevelAndWorker("Worker", 300, 360);
        cWhiteWolf* wolf = Load<cWhiteWolf>(
            "WhiteWolf1", "WhiteWolf", "WhiteWolf",
            "x=300\ny=300\nsupportY=40\nPerson_Repair_Time=500\nPerson_Repair_Time_Food=3\n"
            "isFogArea=1\nfogAreaRadius=50\n" +
                keys,
            30);
        return wolf;
    }
    // The paid order carried out; played until the wolf runs (start_move).
    void PayAndComplete(cWhiteWolf* wolf)
    {
        // The worker is made available again each time, since a test may pay for several stages
        // with the same one.
        ClearWorkers();
        worker->atHome = true; // the order takes a worker as the wolf asks
        OrderAndArrive(wolf, worker);
        // The wolf sets off only after the work is done, so the play goes on past the worker's
        // arrival.
        Play([&] { return wolf->action == Map::WhiteWolfAction::StartMove; });
        ASSERT_EQ(wolf->action, Map::WhiteWolfAction::StartMove);
    }
    void RunToArrival(cWhiteWolf* wolf)
    {
        // The stage is noted before the play, because the arrival is recognised by its change; it
        // must have risen by exactly one.
        const int stage = wolf->stage;
        Play([&] { return wolf->stage != stage; });
        ASSERT_EQ(wolf->stage, stage + 1);
    }
    static bool Blocked(int x, int y)
    {
        // Map points become cells of 10 units by integer division: 400, 240 gives column 571 / 10
        // = 57 and row 24. The mask leaves the other bits of the walk class out of the answer.
        return (gPathFinder->Record((x + 171) / 10, y / 10, 0).walkClass & PATH_WALK_OBSTACLE) !=
               0;
    }
};

TEST_F(WhiteWolfTest, ItReadsItsSetsAndStagesAndIdlesOnALoggedPeriod)
{
    std::vector<std::string> draws;
    cWhiteWolf* wolf = nullptr;
    // The load is logged whole, so the single entry also proves that reading the sets and stages
    // draws nothing at random.
    draws = LoggedDraws([&] { wolf = Wolf(Stages()); });
    EXPECT_EQ(draws, std::vector<std::string>{"getPeriod"}) << "the idle period";
    EXPECT_EQ(wolf->Player(Map::WhiteWolfAction::Howl, 3).id, Map::mapNameId("WW_Howl"));
    EXPECT_TRUE(wolf->Player(Map::WhiteWolfAction::Howl, 3).HoldsReference());
    EXPECT_EQ(wolf->Player(Map::WhiteWolfAction::Move, 2).id, Map::mapNameId("WW_MoveRight"));
    // An empty value, NULL and an unknown record must all end the same way, as a player with id 0
    // and not as a failed load.
    for (int d : {5, 6, 7}) {
        SCOPED_TRACE(d);
        EXPECT_EQ(wolf->Player(Map::WhiteWolfAction::Stay, d).id, 0u);
    }
    EXPECT_EQ(wolf->targets[1].y, 400);
    EXPECT_EQ(wolf->wolfSupports[0].x, 10);
    EXPECT_TRUE(wolf->flips[1]);
    EXPECT_EQ(wolf->prices[2], 6);
    EXPECT_EQ(wolf->obstacleDeltas[0].y, -60);
    EXPECT_EQ(wolf->action, Map::WhiteWolfAction::Stay);
    EXPECT_EQ(wolf->direction, 4);
    EXPECT_FALSE(wolf->closed);
    // The period is random, so only its bounds can be checked; the upper one, 91000, is also what
    // the save writes as idlePeriodMax.
    EXPECT_GE(wolf->idleTimer.period, 26000);
    EXPECT_LE(wolf->idleTimer.period, 91000);
    EXPECT_TRUE(wolf->startMoveTimer.IsStopped());
    EXPECT_STREQ(wolf->effects[0]->GetName(), "WhiteWolfRun");
    EXPECT_TRUE(wolf->WantsWorkerFromHome());
    EXPECT_TRUE(Subscribed(GameEvent::TaskCompleted, wolf));

    // Without any target there is nothing to pay for, so the wolf is closed from the start, but
    // closing does not stop the idle howls.
    cWhiteWolf* lonely = Wolf("");
    EXPECT_TRUE(lonely->closed) << "no target 0";
    EXPECT_FALSE(lonely->idleTimer.IsStopped()) << "it still idles";
}

TEST_F(WhiteWolfTest, TheIdleHowlIsShortAndItStandsAgain)
{
    cWhiteWolf* wolf = Wolf(Stages());
    // The period is copied now because the howl puts its own length into the same timer.
    const int32_t idle = wolf->idleTimer.period;
    const int ms = Play([&] { return wolf->action == Map::WhiteWolfAction::Howl; }, 100000);
    // The howl begins on a 25 ms step, so it may differ from the drawn period by up to one step.
    EXPECT_NEAR(ms, idle, 25);
    EXPECT_EQ(wolf->idleTimer.period, 500) << "one howl length";
    // The sound is counted only after one more step, as it does not play in the moment the action
    // changes.
    Play([] { return false; }, 25);
    EXPECT_EQ(mapSoundCount("WolfHowl"), 1);
    Play([&] { return wolf->action == Map::WhiteWolfAction::Stay; }, 1000);
    EXPECT_EQ(wolf->action, Map::WhiteWolfAction::Stay);
    // Standing again sets the timer back from the howl's 500 ms to a new long wait.
    EXPECT_GE(wolf->idleTimer.period, 26000);
}

TEST_F(WhiteWolfTest, AnUnpaidClickIsRefused)
{
    cWhiteWolf* wolf = Wolf(Stages());
    // Two Food are one short of the first price of 3.
    store.amounts = Game::cResources{{0, 2, 0, 0}};
    EXPECT_FALSE(wolf->OnClick(true));
    EXPECT_EQ(wolf->refusalCount, 1);
    EXPECT_EQ(wolf->operation.state, Game::OperationState::Idle);
    // Here the answer is Refused, and both this call and the click leave the operation Idle.
    EXPECT_EQ(wolf->TryStartOperation(true), Map::StartAnswer::Refused);
    const char* title = "x";
    const char* spend = nullptr;
    const char* get = "x";
    wolf->GetHintKeys(&title, &spend, &get);
    EXPECT_STREQ(spend, "#OBJECT_HINT_SPEND");
}

// Each stage: the price paid, the run's start and its arrival.
TEST_F(WhiteWolfTest, ThreePaidStagesRunHowlAndEndLyingDown)
{
    cWhiteWolf* wolf = Wolf(Stages());
    // The marker is a child of the wolf standing 20 to its right, so its offset after each arrival
    // shows both the carrying and the mirroring.
    Map::cObject* marker = new Map::cObject();
    marker->id = 40;
    marker->parentId = wolf->id;
    marker->x = 320;
    marker->y = 260;
    marker->SetSubType("focusMarker");
    gMap->AddObject(marker);

    struct StageCase {
        int food;        // store after the payment
        gPoint goal;     // the run's end
        float markerDx;  // the marker's x from the wolf's after the arrival
        int nextPrice;   // the Food price after the arrival
        bool liesDown;
    };
    // The Food goes 30 - 3 = 27, 27 - 4 = 23, 23 - 5 = 18. The flips are 0, 1, 1, so the marker
    // changes sides at the second arrival only: +20, then -20, and -20 again because the flip
    // stays the same.
    const StageCase cases[] = {{27, {400, 300}, 20.0f, 4, false},
                               {23, {400, 400}, -20.0f, 5, false},
                               {18, {300, 400}, -20.0f, 6, true}};
    for (int stage = 0; stage < 3; ++stage) {
        SCOPED_TRACE(stage);
        const StageCase& c = cases[stage];
        PayAndComplete(wolf);
        EXPECT_EQ(store.amounts[ResourceKind::Food], c.food);
        EXPECT_EQ(wolf->operation.walkAction, 3);
        EXPECT_EQ(wolf->operation.workAction, 8);
        EXPECT_EQ(wolf->operation.releaseMode, 2);
        EXPECT_EQ(wolf->operation.kind, 2);
        EXPECT_TRUE(wolf->closed);
        EXPECT_TRUE(wolf->idleTimer.IsStopped());
        EXPECT_EQ(wolf->startMoveTimer.period, 300) << "start_move's length";
        // The heard events are never cleared in this loop, so the list grows by one with each
        // stage.
        ASSERT_EQ(Heard(GameEvent::DrivenAway).size(), static_cast<size_t>(stage + 1));
        EXPECT_EQ(Heard(GameEvent::DrivenAway).back().param0, 1);
        EXPECT_EQ(Heard(GameEvent::DrivenAway).back().nameId, wolf->nameId);
        if (stage == 0) {
            // The obstacle is already at the goal while the wolf is still in start_move, 60 above
            // the target: 300 - 60 = 240. The same place above the wolf's present position is
            // free.
            EXPECT_TRUE(Blocked(400, 240)) << "the obstacle waits at the goal";
            EXPECT_FALSE(Blocked(300, 240));
        }
        Play([&] { return wolf->action == Map::WhiteWolfAction::Move; }, 1000);
        // The run is never mirrored, not even the third, which starts from a mirrored stand; the
        // stage's flip is applied on arrival.
        EXPECT_FALSE(wolf->isFlipX);
        RunToArrival(wolf);
        EXPECT_NEAR(wolf->x, c.goal.x, 10);
        EXPECT_NEAR(wolf->y, c.goal.y, 10);
        // The arrival puts the stage's numbered price into the operation table, ready for the next
        // order.
        EXPECT_EQ(wolf->operationTable.Cost(OperationKind::Repair)[ResourceKind::Food],
                  c.nextPrice);
        EXPECT_FLOAT_EQ(marker->x - wolf->x, c.markerDx) << "carried, mirrored at a flip change";
        // After the third run no further target is given, so the wolf lies down, stays closed and
        // only now opens its fog area.
        if (c.liesDown) {
            EXPECT_EQ(wolf->action, Map::WhiteWolfAction::LieDown);
            EXPECT_TRUE(wolf->closed);
            EXPECT_EQ(Heard(GameEvent::FogAreaOpens).size(), 1u) << "its fog area opened";
            Play([&] { return wolf->action == Map::WhiteWolfAction::Rest; }, 1000);
            EXPECT_EQ(wolf->action, Map::WhiteWolfAction::Rest);
            EXPECT_TRUE(wolf->idleTimer.IsStopped());
        } else {
            EXPECT_EQ(wolf->action, Map::WhiteWolfAction::Howl);
            // Two lengths of the 500 ms howl, where the idle howl lasts one.
            EXPECT_EQ(wolf->idleTimer.period, 1000) << "the long howl";
            EXPECT_FALSE(wolf->closed);
            EXPECT_TRUE(Heard(GameEvent::FogAreaOpens).empty());
        }
    }
    // Stage 2 names no support point, so the offset falls to 0 and does not keep the -30 of stage
    // 1.
    EXPECT_EQ(wolf->GetSupportOffset(0).x, 0) << "wolf support 2";
    EXPECT_TRUE(wolf->isFlipX);
    Play([] { return false; }, 5000);
    EXPECT_EQ(wolf->action, Map::WhiteWolfAction::Rest) << "for good";
}

TEST_F(WhiteWolfTest, TheArrivalTakesTheStagesSupportAndMirrorsTheMarkerOnlyAtAFlipChange)
{
    cWhiteWolf* wolf = Wolf(Stages());
    Map::cObject* marker = new Map::cObject();
    marker->id = 40;
    marker->parentId = wolf->id;
    // The marker starts at the wolf's own x, so after the first run it must again share the wolf's
    // x.
    marker->x = 300;
    marker->y = 260;
    marker->SetSubType("focusMarker");
    gMap->AddObject(marker);
    PayAndComplete(wolf);
    RunToArrival(wolf);
    EXPECT_EQ(wolf->GetSupportOffset(0).x, 10);
    EXPECT_EQ(wolf->GetSupportOffset(0).y, 20);
    EXPECT_FLOAT_EQ(marker->x, wolf->x) << "carried along, not mirrored";
    // Moved 10 to the left, the marker now has an offset that mirroring can change: -10 becomes
    // +10 when flip 0 gives way to flip 1.
    marker->x = wolf->x - 10;
    PayAndComplete(wolf);
    RunToArrival(wolf);
    EXPECT_EQ(wolf->GetSupportOffset(0).x, -30);
    EXPECT_FLOAT_EQ(marker->x, wolf->x + 10) << "the flip changed: mirrored about the wolf";
    EXPECT_TRUE(wolf->isFlipX);
}

TEST_F(WhiteWolfTest, TheRunTurnsWithTheMovePhaseAndOpensTheFogAlongIt)
{
    cWhiteWolf* wolf = Wolf("targetX0=400\ntargetY0=400\nobstacleSizeX0=10\nobstacleSizeY0=10\n"
                            "obstacleDeltaX0=60\n");
    Map::cFog fog;
    CoverWithFog(fog);
    Map::cFog* const saved = gFog;
    // The run must open a fog the test can question, so a local one takes the global's place; the
    // old pointer is put back before the local fog goes out of scope.
    gFog = &fog;
    PayAndComplete(wolf);
    Play([&] { return wolf->action == Map::WhiteWolfAction::Move; }, 1000);
    const int firstDirection = wolf->direction;
    RunToArrival(wolf);
    gFog = saved;
    EXPECT_NE(firstDirection, -1);
    // The run goes diagonally from 300, 300 to 400, 400, so 350, 350 is its middle and must be
    // open, while a point far from the route stays covered.
    EXPECT_FALSE(fog.IsFogged(gPoint{350 + gameSideOffset(), 350}));
    EXPECT_TRUE(fog.IsFogged(gPoint{100 + gameSideOffset(), 700}));
    EXPECT_EQ(wolf->action, Map::WhiteWolfAction::LieDown) << "no target 1";
}

TEST_F(WhiteWolfTest, ADirectionChangeCarriesTheFrameReached)
{
    cWhiteWolf* wolf = Wolf(Stages());
    Core::cAnimationPlayer& down = wolf->Player(Map::WhiteWolfAction::Move, 4);
    // 120 of 200 ms over 4 frames is 2.4, so frame 2 is showing. Half of the cycle's frames are
    // done, which is frame 4 of 8 in the right-hand run, and at 100 ms a frame its timer starts at
    // 400. Copying the share of time instead would give 480.
    down.timer.period = 200;
    down.timer.value = 120; // frame 2 of 4
    wolf->walker.direction = 4;
    cPath path;
    // The path goes 10 units down and then 100 to the right, so the direction changes from 4 to 2
    // at the middle point.
    path.PushBack(sPathPoint{300, 300, 0});
    path.PushBack(sPathPoint{300, 310, 0});
    path.PushBack(sPathPoint{400, 310, 0});
    wolf->walker.follower.Start(Map::kWhiteWolfRunSpeed, path);
    // The action is forced to Move and the follower started by hand, so one update is tested
    // without the order and the start.
    wolf->action = Map::WhiteWolfAction::Move;
    wolf->Update(50); // past the first waypoint: turning right
    EXPECT_EQ(wolf->direction, 2);
    EXPECT_EQ(wolf->Player(Map::WhiteWolfAction::Move, 2).timer.value, 400) << "frame 4 of 8";
}

TEST_F(WhiteWolfTest, OnlyItsOwnTaskMakesItHowlLong)
{
    cWhiteWolf* wolf = Wolf(Stages());
    // The event carries the task's name id in param1; a task of another name must leave the wolf
    // standing.
    gamePostEvent(GameEvent::TaskCompleted,
                  [](Game::cEvent& e) { e.param1 = Map::mapNameId("OtherTask"); });
    EXPECT_EQ(wolf->action, Map::WhiteWolfAction::Stay);
    gamePostEvent(GameEvent::TaskCompleted,
                  [](Game::cEvent& e) { e.param1 = Map::mapNameId("SaveWolf"); });
    EXPECT_EQ(wolf->action, Map::WhiteWolfAction::Howl);
    // The task's howl is the long one, two lengths of 500 ms, though the wolf was idling.
    EXPECT_EQ(wolf->idleTimer.period, 1000);
    Play([] { return false; }, 25);
    EXPECT_EQ(mapSoundCount("WolfHowl"), 1);
}

TEST_F(WhiteWolfTest, InStartMoveTheTaskHowlLetsTheRunGoOn)
{
    cWhiteWolf* wolf = Wolf(Stages());
    PayAndComplete(wolf);
    // The task completes while the wolf is still in start_move, before it has left its place.
    gamePostEvent(GameEvent::TaskCompleted,
                  [](Game::cEvent& e) { e.param1 = Map::mapNameId("SaveWolf"); });
    EXPECT_EQ(wolf->action, Map::WhiteWolfAction::Howl);
    Play([&] { return wolf->action == Map::WhiteWolfAction::Move; }, 1000);
    EXPECT_EQ(wolf->action, Map::WhiteWolfAction::Move);
    // The howl must not lose the paid run: the stage still rises by one, and the wolf is open for
    // the next payment.
    RunToArrival(wolf);
    EXPECT_FALSE(wolf->closed);
}

// A howl in the middle of the run no longer strands the wolf: the run resumes where it stood.
TEST_F(WhiteWolfTest, TheTaskHowlDuringTheRunIsFollowedByTheRestOfTheRun)
{
    cWhiteWolf* wolf = Wolf(Stages());
    PayAndComplete(wolf);
    Play([&] { return wolf->action == Map::WhiteWolfAction::Move; }, 1000);
    // Past 340 the wolf is surely between its start at 300 and the goal at 400, so the howl
    // interrupts a run in progress.
    Play([&] { return wolf->x > 340; }, 2000);
    gamePostEvent(GameEvent::TaskCompleted,
                  [](Game::cEvent& e) { e.param1 = Map::mapNameId("SaveWolf"); });
    EXPECT_EQ(wolf->action, Map::WhiteWolfAction::Howl);
    const float stoodAt = wolf->x;
    // 500 ms is half of the long howl, so the wolf is still howling when its place is compared.
    Play([] { return false; }, 500);
    EXPECT_FLOAT_EQ(wolf->x, stoodAt) << "it stands while it howls";
    Play([&] { return wolf->action == Map::WhiteWolfAction::Move; }, 1000);
    EXPECT_EQ(wolf->action, Map::WhiteWolfAction::Move);
    // The rest of the run still goes to the right, as before the howl.
    EXPECT_EQ(wolf->direction, 2);
    RunToArrival(wolf);
    EXPECT_NEAR(wolf->x, 400, 10);
    EXPECT_FALSE(wolf->closed) << "open for the next payment";
    // The price of 4 belongs to the arrival of run 0, so the interrupted run ended as a normal one
    // would.
    EXPECT_EQ(wolf->operationTable.Cost(OperationKind::Repair)[ResourceKind::Food], 4);
}

TEST_F(WhiteWolfTest, WithoutAPathTheObstacleMovesButTheWolfStaysClosed)
{
    cWhiteWolf* wolf = Wolf("targetX0=-5000\ntargetY0=300\nobstacleSizeX0=10\nobstacleSizeY0=10\n"
                            "obstacleDeltaY0=-60\n");
    // The order is made by hand because PayAndComplete requires start_move, which this wolf never
    // reaches.
    ClearWorkers();
    worker->atHome = true;
    OrderAndArrive(wolf, worker);
    Play([&] { return wolf->closed; }, 5000);
    // The extra half second gives a late start the chance to show before the wolf is checked for
    // not having moved.
    Play([] { return false; }, 500);
    EXPECT_TRUE(wolf->closed);
    EXPECT_TRUE(Heard(GameEvent::DrivenAway).empty());
    EXPECT_EQ(wolf->action, Map::WhiteWolfAction::Stay);
    EXPECT_EQ(wolf->x, 300.0f);
    EXPECT_TRUE(wolf->HasFlag(Map::OBJECT_OBSTACLE));
    // The obstacle is placed before the path is known, so it takes the goal's delta of -60
    // although the wolf still stands at 300.
    EXPECT_EQ(wolf->obstacleY, -60) << "the goal's rectangle";
    EXPECT_TRUE(wolf->idleTimer.IsStopped());
}

TEST_F(WhiteWolfTest, WithTargetOneAtZeroItLiesDownAfterTheFirstRun)
{
    // Only target 0 is given; the absent target 1 reads as zero, which ends the stages.
    cWhiteWolf* wolf = Wolf("targetX0=400\ntargetY0=300\nobstacleSizeX0=10\nobstacleSizeY0=10\n"
                            "obstacleDeltaY0=-60\n");
    PayAndComplete(wolf);
    RunToArrival(wolf);
    EXPECT_EQ(wolf->action, Map::WhiteWolfAction::LieDown);
    EXPECT_TRUE(wolf->closed);
}

} // namespace

namespace {

TEST_F(WhiteWolfTest, TheSaveFormWritesWhatTheLoadReadsAndTheIdleBounds)
{
    cWhiteWolf* wolf = Wolf(Stages());
    wolf->SaveToIni("data/maps/3/saved.ini");
    // Each value is read back with a default of 0 and none is expected to be 0, so a key missing
    // from the saved file fails the check.
    EXPECT_EQ(iniGetInt("data/maps/3/saved.ini", "WhiteWolf1", "targetY1", 0), 400);
    EXPECT_EQ(iniGetInt("data/maps/3/saved.ini", "WhiteWolf1", "flipX1", 0), 1);
    EXPECT_EQ(iniGetInt("data/maps/3/saved.ini", "WhiteWolf1", "obstacleDeltaY0", 0), -60);
    EXPECT_EQ(iniGetInt("data/maps/3/saved.ini", "WhiteWolf1", "Person_Repair_Time_Food2", 0), 6);
    // This key was not in the wolf's own settings, so the save writes the bound in force and not
    // just the keys it was given.
    EXPECT_EQ(iniGetInt("data/maps/3/saved.ini", "WhiteWolf1", "idlePeriodMax", 0), 91000);
}

} // namespace
