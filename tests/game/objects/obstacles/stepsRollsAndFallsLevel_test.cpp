// Test level 106 played through: the gap opens after Multi1's two orders; a posted 226 launches
// Ship1; a posted 159 collapses Mega1, which Workers rebuild in three orders; two Workers roll
// Snow1 twice and it bursts; taking each gold bag drops its obstacle (Fall1 with
// GameEvent::ObstacleFell, repaired; Fall2's squid gone when its Worker arrives; Stal1 with two
// shakes), and Fall1 never falls once Rock1 has gone first.
#include "game/scenario/levelScenario.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/gameScreen.h"
#include "game/map/cPathFinder.h"
#include "game/objects/obstacles/cFallingObstacle.h"
#include "game/objects/obstacles/cFallingStalactite.h"
#include "game/objects/obstacles/cMegaBridge.h"
#include "game/objects/obstacles/cMegaBridgeHandrail.h"
#include "game/objects/obstacles/cMultiStep.h"
#include "game/objects/obstacles/cShip.h"
#include "game/objects/obstacles/cSnowball.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"
#include "support/rdDrawCapture.h"

#include <cmath>

namespace {

// Each test starts from a freshly loaded and running level 106, gives orders by clicking named
// objects and plays the game until a state is reached, with a time limit on each wait. The checks
// then compare states, posted events, food and blocked cells, so a change to the level's data can
// fail them as well as a change to the code.
class StepsRollsAndFallsLevel : public LevelScenario {
protected:
    void SetUp() override
    {
        LevelScenario::SetUp();
        UseFixtureLevel(106);
        ASSERT_TRUE(LoadLevel(106));
        ASSERT_TRUE(StartPlay());
    }
    static int Food() { return gResourceStore->amounts[ResourceKind::Food]; }
    // The named subject free for an order, then clicked.
    void Order(const char* name)
    {
        auto* subject = Get<Map::cSubjectObject>(name);
        ASSERT_NE(subject, nullptr);
        // The last order's operation can outlast the state a test waited for, and a click made
        // before it is idle could be turned down. Waiting here lets tests give orders back to
        // back.
        ASSERT_TRUE(
            RunUntil([subject] { return subject->operation.state == Game::OperationState::Idle; },
                     10000, std::string(name) + " free for an order"));
        ASSERT_TRUE(Click(name)) << name;
    }
};

TEST_F(StepsRollsAndFallsLevel, TwoOrdersOnMulti1OpenTheGap)
{
    auto* multi = Get<Map::cMultiStep>("Multi1");
    ASSERT_NE(multi, nullptr);
    EXPECT_TRUE(Blocked(510, 390));
    // PathLength answers -1 when there is no way. The same two points are measured again after the
    // second order and must then give a positive length.
    EXPECT_EQ(gPathFinder->PathLength(gPoint{180, 390}, gPoint{700, 390}, PATH_MODE_ALL), -1)
        << "no way across the river";
    EXPECT_EQ(multi->maxState, 4);
    // The first order brings the step to 2 and leaves the river blocked. The second reaches
    // maxState, 4, and frees both checked points. Its cost is the difference in food: 35 - 31 = 4.
    const struct {
        int stepAfter;
        int workMs;
        int foodAfter;
        bool blockedAfter;
    } orders[] = {{2, 1000, 35, true}, {4, 1400, 31, false}};
    for (const auto& order : orders) {
        SCOPED_TRACE(order.stepAfter);
        Order("Multi1");
        ASSERT_TRUE(RunUntil([&] { return multi->step == order.stepAfter; }, 20000,
                             "Multi1's order done"));
        // Both orders post this event about Multi1, so the newest entry is the one for the order
        // just done.
        EXPECT_EQ(PostedAbout("Multi1", GameEvent::TimedWorkStarted).back().event.param0,
                  order.workMs);
        EXPECT_EQ(Food(), order.foodAfter) << "the order's cost";
        EXPECT_EQ(Blocked(510, 390), order.blockedAfter);
        EXPECT_EQ(Blocked(540, 410), order.blockedAfter);
    }
    // ObjectCompleted comes once, after the second start: finishing the first order does not
    // complete the object.
    EXPECT_EQ(TypesAbout("Multi1", {GameEvent::TimedWorkStarted, GameEvent::ObjectCompleted}),
              (std::vector<int>{GameEvent::TimedWorkStarted, GameEvent::TimedWorkStarted,
                                GameEvent::ObjectCompleted}));
    EXPECT_EQ(multi->currentAnim, 3) << "the finished look";
    EXPECT_FALSE(multi->IsOperable());
    EXPECT_FALSE(Click("Multi1"));
    EXPECT_GT(gPathFinder->PathLength(gPoint{180, 390}, gPoint{700, 390}, PATH_MODE_ALL), 0)
        << "the way across the gap";
}

TEST_F(StepsRollsAndFallsLevel, APosted226LaunchesShip1)
{
    auto* ship = Get<Map::cShip>("Ship1");
    ASSERT_NE(ship, nullptr);
    for (int i = 0; i < Map::kShipNodeAnimations; ++i)
        EXPECT_NE(ship->nodeAnims[i], nullptr) << i;
    // The seid's 100 x 60 panel, centred on the draw point, 135 pixels right of the ship.
    const float panelX = ship->x + 135.0f + static_cast<float>(gameSideOffset());
    // Draws one frame and counts the textured quads that are 100 pixels wide and centred on
    // panelX. Vertices 0 and 3 are opposite corners, so their difference gives the width and their
    // mean the centre. The old captures are cleared first, or earlier frames would be counted too.
    const auto panelsDrawn = [this, panelX] {
        rdCapturedDraws().clear();
        EXPECT_TRUE(DrawFrame());
        int panels = 0;
        for (const sCapturedDraw& d : rdCapturedDraws())
            if (d.textured && d.vertices.size() == 4 &&
                std::fabs(d.vertices[3].x - d.vertices[0].x - 100.0f) < 1.0f &&
                std::fabs((d.vertices[0].x + d.vertices[3].x) / 2.0f - panelX) < 1.0f)
                ++panels;
        return panels;
    };
    // Half a second passes while the ship is hidden, and its time must stay at 0: the animation's
    // clock does not run before the launch.
    Run(500);
    EXPECT_TRUE(ship->hidden);
    EXPECT_EQ(ship->time, 0.0f);
    EXPECT_EQ(panelsDrawn(), 0) << "the multi-step look while hidden";

    gamePostEvent(GameEvent::ShipDown, [](Game::cEvent& e) { e.param1 = 1; });
    EXPECT_FALSE(ship->hidden);
    Run(500);
    // The ship's time is in seconds, so Run(500) brings it to about 0.5.
    EXPECT_NEAR(ship->time, 0.5f, 0.03f) << "its node animation plays from the launch";
    EXPECT_EQ(panelsDrawn(), 1) << "node animation 0 only";
}

TEST_F(StepsRollsAndFallsLevel, APosted159CollapsesMega1WhichWorkersRebuildInThreeOrders)
{
    auto* bridge = Get<Map::cMegaBridge>("Mega1");
    ASSERT_NE(bridge, nullptr);
    ASSERT_NE(bridge->nodeAnim, nullptr);
    // The handrail is an object of its own with its own node animation, reached through the bridge
    // and standing at the same point.
    Map::cMegaBridgeHandrail* rail = bridge->GetHandrail();
    ASSERT_NE(rail, nullptr);
    ASSERT_NE(rail->nodeAnim, nullptr) << "the demo handrail";
    EXPECT_EQ(rail->x, bridge->x);
    EXPECT_EQ(rail->y, bridge->y);
    EXPECT_EQ(bridge->state, Map::MegaBridgeState::Intact);
    EXPECT_TRUE(Blocked(-30, 150));
    EXPECT_FALSE(Click("Mega1")) << "no orders while intact";

    gamePostEvent(GameEvent::GiantHitBridge, [](Game::cEvent&) {});
    EXPECT_EQ(gMap->shakeAmplitude, 15) << "a strong shake";
    // The shake is already there when the post returns, so the time taken here is the moment of
    // the blow.
    const int hit = Now();
    ASSERT_TRUE(RunUntil([&] { return bridge->state == Map::MegaBridgeState::Collapsed; }, 3000,
                         "Mega1 collapsed"));
    // 1800 ms in all, give or take one step of the clock.
    EXPECT_NEAR(Now() - hit, 1000 + 800, kStepMs) << "the blow's 1000 ms, then the collapse track";

    // An order passes through two states: done when the Workers finish, then rebuilt when the
    // track has played. The second is the state from which the next order is given, except after
    // the last row, which ends in Rebuilt.
    const struct {
        int kind;
        int workPointX; // map x of the Workers' point
        Map::MegaBridgeState done;    // the state reached when the order is done
        Map::MegaBridgeState rebuilt; // the state reached after the order's track
    } orders[] = {
        {2, -120, Map::MegaBridgeState::Rebuilding1, Map::MegaBridgeState::WaitingUpgrade},
        {4, 50, Map::MegaBridgeState::Rebuilding2, Map::MegaBridgeState::WaitingUpgrade2},
        {5, -30, Map::MegaBridgeState::Rebuilding3, Map::MegaBridgeState::Rebuilt},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(order.kind);
        EXPECT_TRUE(bridge->IsOperable());
        // The bridge must offer the next kind and the next work point before it is clicked: kind 2
        // at x -120, then kind 4 at 50, then kind 5 at -30.
        EXPECT_EQ(bridge->operationKind, order.kind);
        EXPECT_EQ(bridge->GetSupportPoint(0).x, order.workPointX);
        // Food is read anew for each order, so the check is on that order's own cost of 2.
        const int food = Food();
        Order("Mega1");
        ASSERT_TRUE(
            RunUntil([&] { return bridge->state == order.done; }, 20000, "Mega1's order done"));
        EXPECT_EQ(Food(), food - 2) << "the order's cost";
        EXPECT_EQ(PostedAbout("Mega1", GameEvent::TimedWorkStarted).back().event.param0, 600);
        // The work is over but the track still plays, and the bridge refuses clicks until the
        // waiting state is reached.
        EXPECT_FALSE(Click("Mega1")) << "no orders while its track plays";
        ASSERT_TRUE(RunUntil([&] { return bridge->state == order.rebuilt; }, 2000,
                             "Mega1's rebuilding track"));
    }
    // Three starts and a single completion: the first two orders do not count as completing the
    // bridge.
    EXPECT_EQ(TypesAbout("Mega1", {GameEvent::TimedWorkStarted, GameEvent::ObjectCompleted}),
              (std::vector<int>{GameEvent::TimedWorkStarted, GameEvent::TimedWorkStarted,
                                GameEvent::TimedWorkStarted, GameEvent::ObjectCompleted}));
    EXPECT_FALSE(Blocked(-30, 150)) << "the path freed";
    EXPECT_FALSE(bridge->IsOperable());
    EXPECT_FALSE(Click("Mega1"));
    // The intact track's 100 x 60 panel, centred on the bridge (the demo animation's root takes
    // back the draw's rise of 50).
    rdCapturedDraws().clear();
    EXPECT_TRUE(DrawFrame());
    const float panelX = bridge->x + static_cast<float>(gameSideOffset());
    // The map's shake moves what is drawn up or down, so the expected centre takes in the offset
    // of the moment. The side offset does the same for x.
    const float panelY = bridge->y + static_cast<float>(gMap->GetShakeOffset());
    int panels = 0;
    for (const sCapturedDraw& d : rdCapturedDraws())
        if (d.textured && d.vertices.size() == 4 &&
            std::fabs(d.vertices[3].x - d.vertices[0].x - 100.0f) < 1.0f &&
            std::fabs((d.vertices[0].x + d.vertices[3].x) / 2.0f - panelX) < 1.0f &&
            std::fabs((d.vertices[0].y + d.vertices[3].y) / 2.0f - panelY) < 1.0f)
            ++panels;
    EXPECT_EQ(panels, 1) << "the rebuilt bridge's track";
}

TEST_F(StepsRollsAndFallsLevel, TwoWorkersRollSnow1TwiceAndItBursts)
{
    auto* ball = Get<Map::cSnowball>("Snow1");
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->stagesMax, 2);
    EXPECT_TRUE(Blocked(20, 620));
    // The second roll starts where the first ended, 80 pixels further on each time. The second
    // stage costs 38 - 35 = 3 food.
    const struct {
        int fromX;
        int toX;
        int foodAfter;
    } rolls[] = {{20, 100, 38}, {100, 180, 35}};
    for (size_t roll = 0; roll < 2; ++roll) {
        SCOPED_TRACE(roll);
        const auto& r = rolls[roll];
        Order("Snow1");
        ASSERT_TRUE(RunUntil([&] { return ball->rollState == Map::SNOWBALL_ROLLING; }, 20000,
                             "Snow1 rolling"));
        const int started = Now();
        EXPECT_EQ(Food(), r.foodAfter) << "the stage's cost";
        EXPECT_TRUE(Blocked(r.toX, 620)) << "the destination marked from the start";
        // The obstacle moves to the destination when the roll begins, not when the ball gets
        // there, so the start is free while the ball is still near it.
        EXPECT_FALSE(Blocked(r.fromX, 620)) << "the start freed";
        int beside = 0;
        // Counts only persons whose target is this ball and who stand 30 pixels left of the
        // destination: x 70 for the first roll, 150 for the second.
        for (Map::cPerson* person : Persons())
            if (person->target == ball->id && static_cast<int>(person->x) == r.toX - 30)
                ++beside;
        EXPECT_EQ(beside, 2) << "both Workers placed beside the target";
        ASSERT_TRUE(RunUntil([&] { return Posted(GameEvent::SnowballRollEnded).size() == roll + 1; },
                             5000, "the roll's end"));
        EXPECT_EQ(Now() - started, 2000) << "Snow_Roll's length";
        // Both rolls post 0, the last one included, since the level gives this ball a stagesMax.
        EXPECT_EQ(Posted(GameEvent::SnowballRollEnded).back().event.param0, 0);
        EXPECT_NEAR(ball->x, static_cast<float>(r.toX), 6.0f);
        EXPECT_EQ(ball->stage, static_cast<int>(roll) + 1);
    }
    EXPECT_EQ(ball->rollState, Map::SNOWBALL_BURSTING);
    EXPECT_FALSE(Click("Snow1")) << "no orders once bursting";
    const int burst = Now();
    ASSERT_TRUE(RunUntil([&] { return ball->rollState == Map::SNOWBALL_BURST; }, 2000,
                         "Snow1 burst"));
    // The burst takes exactly 1000 ms from the end of the second roll, after which the ball keeps
    // animation 9.
    EXPECT_EQ(Now() - burst, 1000);
    EXPECT_EQ(ball->currentAnim, 9);
    EXPECT_TRUE(Blocked(180, 620)) << "the heap stays where the last roll ended";
    EXPECT_TRUE(DrawFrame());
}

TEST_F(StepsRollsAndFallsLevel, TakingGold1DropsFall1WhichWorkersRepair)
{
    auto* fall = Get<Map::cFallingObstacle>("Fall1");
    ASSERT_NE(fall, nullptr);
    // Hidden and blocking are separate: the obstacle cannot be seen or picked yet, but its cells
    // are already closed to walkers.
    EXPECT_TRUE(fall->HasFlag(Map::OBJECT_HIDDEN));
    EXPECT_TRUE(Blocked(330, 520)) << "broken in the level: blocks from the load";
    EXPECT_EQ(gMap->PickObject(gPoint{330, 520}), nullptr) << "not clickable while waiting";

    Order("Gold1");
    ASSERT_TRUE(RunUntil([&] { return fall->fallState == Map::FALL_LYING; }, 20000,
                         "Fall1 lying"));
    const sScenarioEvent taken = First("Gold1", GameEvent::ObjectGathered);
    // The event is about Rock1, the object named by Fall1's targetTag, and not about Fall1. It is
    // posted in the same step as the gathering, well before the obstacle lies on the ground.
    const sScenarioEvent fell = First("Rock1", GameEvent::ObstacleFell);
    EXPECT_EQ(fell.ms, taken.ms) << "231 names Fall1's targetTag";
    // The wait, then Rock_Fall's length; the fall timer may take its first step in the step of
    // the bonus.
    EXPECT_NEAR(Now() - taken.ms, 1000 + 600, LevelScenario::kStepMs);
    EXPECT_EQ(Posted(GameEvent::ObstacleFell).size(), 1u);
    EXPECT_FALSE(fall->HasFlag(Map::OBJECT_HIDDEN));
    EXPECT_EQ(gMap->PickObject(gPoint{330, 520}), fall) << "clickable once lying";
    EXPECT_TRUE(Blocked(330, 520));

    const int food = Food();
    Order("Fall1");
    // The repaired obstacle is removed from the level, so the wait looks it up by name and the
    // pointer fall is not used after this.
    ASSERT_TRUE(RunUntil([] { return Gone("Fall1"); }, 20000, "Fall1 repaired"));
    EXPECT_EQ(Food(), food - 2);
    EXPECT_EQ(TypesAbout("Fall1", {GameEvent::TimedWorkStarted, GameEvent::ObjectCompleted,
                                   GameEvent::ObjectRemoved}),
              (std::vector<int>{GameEvent::TimedWorkStarted, GameEvent::ObjectCompleted,
                                GameEvent::ObjectRemoved}));
    EXPECT_FALSE(Blocked(330, 520));
}

TEST_F(StepsRollsAndFallsLevel, Fall1NeverFallsOnceRock1HasGoneFirst)
{
    auto* fall = Get<Map::cFallingObstacle>("Fall1");
    ASSERT_NE(fall, nullptr);
    Order("Rock1");
    ASSERT_TRUE(RunUntil([] { return Gone("Rock1"); }, 20000, "Rock1 taken and gone"));
    // Rock1's going releases Fall1 for good: its cells open although it has neither fallen nor
    // been repaired.
    EXPECT_FALSE(Blocked(330, 520)) << "released";
    EXPECT_TRUE(fall->released);

    Order("Gold1");
    ASSERT_TRUE(RunUntil([] { return Gone("Gold1"); }, 20000, "Gold1 taken and gone"));
    // In the test above the fall took 1600 ms from the taking of the gold. These 2000 ms outlast
    // that, so a fall that was merely late would show.
    Run(2000);
    EXPECT_TRUE(Posted(GameEvent::ObstacleFell).empty());
    EXPECT_EQ(fall->fallState, Map::FALL_WAITING);
    EXPECT_TRUE(fall->HasFlag(Map::OBJECT_HIDDEN));
    EXPECT_FALSE(Blocked(330, 520));
}

TEST_F(StepsRollsAndFallsLevel, Gold2DropsFall2WhoseSquidGoesWhenItsWorkerArrives)
{
    auto* squid = Get<Map::cFallingObstacle>("Fall2");
    ASSERT_NE(squid, nullptr);
    ASSERT_NE(squid->effects[0], nullptr);
    // Without the particle module an effect would end at its first step: this one loops until
    // stopped.
    squid->effects[0]->SetPlayOnce(false);
    // The effect exists from the load but is stopped. It has to run once the obstacle lies, and
    // stop again when the Worker arrives, before the repair is finished.
    EXPECT_TRUE(squid->effects[0]->IsStopped(false)) << "no squid before the fall";
    Order("Gold2");
    ASSERT_TRUE(RunUntil([&] { return squid->fallState == Map::FALL_LYING; }, 20000,
                         "Fall2 lying"));
    EXPECT_FALSE(squid->effects[0]->IsStopped(false)) << "the squid sits on it";
    EXPECT_TRUE(Blocked(130, 480));

    Order("Fall2");
    ASSERT_TRUE(RunUntil([&] { return squid->fallState == Map::FALL_WORKED; }, 20000,
                         "Fall2's Worker arrived"));
    EXPECT_TRUE(squid->effects[0]->IsStopped(false)) << "the squid goes";
    EXPECT_EQ(squid->operation.workAction, 9);
    // The running operation keeps the 1500 ms it started with, while the table already holds 1000
    // for the next repair. Reading the duration from the table here would give the wrong one.
    EXPECT_EQ(squid->operation.duration, 1500) << "the first repair takes the level's time";
    EXPECT_EQ(squid->operationTable.times[OperationKind::Repair], 1000) << "later ones are quick";
    ASSERT_TRUE(RunUntil([] { return Gone("Fall2"); }, 20000, "Fall2 repaired"));
    EXPECT_EQ(TypesAbout("Fall2", {GameEvent::ObjectCompleted, GameEvent::ObjectRemoved}),
              (std::vector<int>{GameEvent::ObjectCompleted, GameEvent::ObjectRemoved}));
    EXPECT_FALSE(Blocked(130, 480));
}

TEST_F(StepsRollsAndFallsLevel, Gold3DropsStal1WithTwoShakes)
{
    auto* stal = Get<Map::cFallingStalactite>("Stal1");
    ASSERT_NE(stal, nullptr);
    EXPECT_TRUE(Blocked(330, 620));
    Order("Gold3");
    int shakes = 0;
    // Starts from the present amplitude, so a shake already under way would not be counted as a
    // new one.
    int32_t before = gMap->shakeAmplitude;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Counts the change to 15 and not the time spent there: an amplitude that stays at 15
            // over several checks is one shake. The old value must be stored after this
            // comparison, or no change would ever be seen.
            if (gMap->shakeAmplitude == 15 && before != 15)
                ++shakes;
            before = gMap->shakeAmplitude;
            return stal->fallState == Map::FALL_LYING;
        },
        20000, "Stal1 lying"));
    EXPECT_EQ(shakes, 2) << "as it starts to fall and as it lands";
    EXPECT_TRUE(stal->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_TRUE(Blocked(330, 620));
    // Unlike Fall1, the stalactite falls without telling others, so nothing may wait for
    // ObstacleFell from it.
    EXPECT_TRUE(Posted(GameEvent::ObstacleFell).empty()) << "a stalactite posts nothing";
}

} // namespace
