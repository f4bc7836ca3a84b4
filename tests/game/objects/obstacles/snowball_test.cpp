// The snowball: the stage's order and cost, two workers placed beside the target, the roll to it
// (ended by the rolling animation's length), GameEvent::SnowballRollEnded per roll, and the burst
// after the last.
#include "game/objects/economyTestKit.h"

#include "core/util/gameScreen.h"
#include "game/objects/fakeParticlesKit.h"
#include "game/objects/obstacles/cSnowball.h"

#include <cmath>
#include <string>

namespace {

// Ball builds the object from level keys, OrderAndBothArrive takes it from a paid order to
// SNOWBALL_ROLLING, and the tests then run the clock until the roll ends. Two workers must exist
// before an order is given, and a test that rolls twice must free them in between.
class SnowballTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        // The tests count these events and read their param0, so the recorder has to be subscribed
        // before a ball rolls.
        registry.Subscribe(GameEvent::SnowballRollEnded, &recorder);
        work.Write("data/obstacles/sounds.ini",
                   "[CantDoOperation]\nsound0=Refuse\n[snowball]\nsound0=Roll\nsound1=Burst\n");
    }
    Map::cSnowball* Ball(const std::string& extra, int id = 3)
    {
        // The extra keys follow the fixed ones, so a test can add stagesMax. The id goes into the
        // name too: id 4 gives Snow4. The two default targets lie 100 and 200 pixels right of the
        // start at x=300.
        return Load<Map::cSnowball>("Snow" + std::to_string(id), "Snowball", "snowball",
                                    "x=300\ny=300\nboundXS=20\nboundYS=20\nisObstacle=1\n"
                                    "obstacleXS=10\nobstacleYS=10\ntarget1X=400\ntarget1Y=300\n"
                                    "target2X=500\ntarget2Y=300\nunderlayX=200\nunderlayY=320\n"
                                    "Person_Get_Resource_Time_Food=3\nPerson_Repair_Time_Food=7\n" +
                                        extra,
                                    id);
    }
    bool Blocked(int x, int y) const
    {
        // Tests the obstacle bit alone, so other bits in walkClass do not affect the answer.
        return (gPathFinder->Record(cPathFinder::ColumnOf(x), cPathFinder::RowOf(y), 0)
                    .walkClass &
                PATH_WALK_OBSTACLE) != 0;
    }
    // The player's order and both workers' arrival: the roll starts at the second.
    void OrderAndBothArrive(Map::cSnowball* ball, Map::cPerson* a, Map::cPerson* b)
    {
        // Set on each call, so a later roll does not depend on what the earlier one left over. The
        // 20 covers the first stage's 3 food as well as the second's 7.
        store.amounts = Game::cResources{{0, 20, 0, 0}};
        ASSERT_TRUE(ball->OnClick(true));
        ball->RequestWorkers(); // one worker per call
        ball->RequestWorkers();
        ASSERT_EQ(a->target, ball->id);
        ASSERT_EQ(b->target, ball->id);
        // ResetAction stands for a worker's arrival, so no walking has to be played. The checks
        // between the two calls prove that one arrival alone starts nothing.
        a->ResetAction();
        EXPECT_EQ(ball->rollState, Map::SNOWBALL_WAITING) << "one worker: no roll yet";
        EXPECT_EQ(ball->currentAnim, 1);
        b->ResetAction();
        ASSERT_EQ(ball->rollState, Map::SNOWBALL_ROLLING);
    }

    FakeParticles particles;
};

// The rolling effect shows where the ball rolls, on both screens and in the map's shake.
TEST_F(SnowballTest, TheRollingEffectFollowsTheBallOnTheScreen)
{
    particles.Use(work, {"SnowBallRolling", "SnowBallExplode"});
    int id = 3;
    // The side offset is half the extra width: (1366 - 1024) / 2 = 171. The effect must be shifted
    // by it, while the ball's own x stays in map pixels.
    for (const auto& [width, side] : {std::pair<int, int>{1024, 0}, {1366, 171}}) {
        SCOPED_TRACE(width);
        ClearLevel();
        gameSetScreenValues(width, 768, side);
        Map::cPerson* a = AddWorker(10, 250, 300);
        Map::cPerson* b = AddWorker(11, 250, 320);
        Map::cSnowball* ball = Ball("", ++id);
        OrderAndBothArrive(ball, a, b);
        Map::sDrawContext context;
        context.y = 4; // the shake
        for (int step = 0; step < 20; ++step) {
            // The condition never holds, so each Play is ended by its limit of 25 and the effect
            // is compared with the ball at twenty moments of the roll.
            Play([] { return false; }, 25);
            ball->Draw(&context);
            float x = 0, y = 0;
            ASSERT_TRUE(FakeParticles::DrawnAt(ball->effects[0], x, y));
            EXPECT_NEAR(x, std::floor(ball->x) + float(side), 6.0f) << "step " << step;
            EXPECT_NEAR(y, std::floor(ball->y) + 4.0f, 6.0f) << "step " << step;
        }
    }
    // The screen values are global: left at 1366, they would shift what later tests draw by 171
    // pixels.
    gameSetScreenValues(1024, 768, 0);
}

TEST_F(SnowballTest, TheBallRollsOnceOrStagesMaxTimesThenBursts)
{
    struct Case {
        const char* name;
        std::string keys;
        std::vector<int> lastFlags; // param0 of each GameEvent::SnowballRollEnded
    };
    // The number of flags is also the number of rolls played. The flag does not mark the last of
    // several rolls: with stagesMax=2 both post 0, and the 1 comes from the ball without
    // stagesMax.
    const Case cases[] = {
        {"no stagesMax: one roll", "", {1}},
        {"stagesMax 2: two rolls", "stagesMax=2\n", {0, 0}},
    };
    int id = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLevel();
        // The count below is roll + 1 for this case alone, so the events of the case before must
        // go.
        recorder.events.clear();
        Map::cPerson* a = AddWorker(10, 250, 300);
        Map::cPerson* b = AddWorker(11, 250, 320);
        Map::cSnowball* ball = Ball(c.keys, ++id);
        EXPECT_EQ(ball->requiredWorkers, 2);
        EXPECT_TRUE(ball->needsFreeWorkers);
        // The work time is far longer than a roll, so it is the rolling animation and not the work
        // timer that ends the stage.
        EXPECT_EQ(ball->operationTable.times[OperationKind::GetResource], 10000000);
        for (size_t roll = 0; roll < c.lastFlags.size(); ++roll) {
            SCOPED_TRACE(roll);
            const gPoint target = ball->targets[roll];
            OrderAndBothArrive(ball, a, b);
            EXPECT_EQ(ball->operation.kind, OperationKind::GetResource);
            // For the first target (400, 300) the workers stand at (380, 300) and (380, 316). The
            // second one's place is also kept in supports[1] as the offset (-20, 16) from the
            // target.
            EXPECT_EQ(static_cast<int>(a->x), target.x - 20) << "placed beside the target";
            EXPECT_EQ(static_cast<int>(a->y), target.y);
            EXPECT_EQ(static_cast<int>(b->y), target.y + 16) << "the second a row lower";
            EXPECT_EQ(ball->supports[1].x, -20);
            EXPECT_EQ(ball->supports[1].y, 16);
            EXPECT_TRUE(ball->closed);
            EXPECT_EQ(ball->currentAnim, 2);
            EXPECT_TRUE(Blocked(target.x, target.y)) << "the destination marked from the start";
            EXPECT_FALSE(ball->follower.ended);
            const int ms = RunUntil([&] { return ball->rollState != Map::SNOWBALL_ROLLING; });
            EXPECT_EQ(ms, ball->anims[2].timer.period) << "ended by the rolling animation";
            EXPECT_GT(ball->x, static_cast<float>(ball->startPoint.x)) << "rolled on its path";
            EXPECT_EQ(Posted({GameEvent::SnowballRollEnded}).size(), roll + 1);
            EXPECT_EQ(Last(GameEvent::SnowballRollEnded)->param0, c.lastFlags[roll]);
            EXPECT_EQ(ball->stage, static_cast<int>(roll) + 1);
            // The operation may go idle later than rollState changes, and the next pass needs it
            // idle before it can order again.
            RunUntil([&] { return ball->operation.state == Game::OperationState::Idle; }, 1000);
            // Frees both workers by hand, so that RequestWorkers can send the same two on the next
            // roll.
            a->state = b->state = Map::PersonState::Free;
            a->target = b->target = -1;
        }
        EXPECT_EQ(ball->rollState, Map::SNOWBALL_BURSTING);
        EXPECT_EQ(ball->currentAnim, 9);
        EXPECT_TRUE(ball->closed);
        EXPECT_FALSE(ball->OnClick(true)) << "no orders once bursting";
        RunUntil([&] { return ball->rollState == Map::SNOWBALL_BURST; }, 2000);
        EXPECT_EQ(ball->rollState, Map::SNOWBALL_BURST);
        EXPECT_EQ(ball->currentAnim, 9);
    }
}

TEST_F(SnowballTest, TheSecondStageCostsKindTwosCostAndTheRollEndsShortOfAFarTarget)
{
    Map::cPerson* a = AddWorker(10, 250, 300);
    Map::cPerson* b = AddWorker(11, 250, 320);
    Map::cSnowball* ball = Ball("stagesMax=3\n");
    // The target is 600 pixels away. At the 0.045 pixels per millisecond used below, that would
    // take over 13000 ms, so the roll's time decides where the ball stops.
    ball->targets[0] = gPoint{900, 300};
    EXPECT_EQ(ball->operationTable.costs[OperationKind::GetResource][ResourceKind::Food], 3);
    Game::cResources cost;
    store.amounts = Game::cResources{{0, 0, 0, 0}};
    // The answer is false because the store is empty, yet the cost is still filled in for display.
    EXPECT_FALSE(ball->GetOperationCost(nullptr, &cost, nullptr));
    EXPECT_EQ(cost[ResourceKind::Worker], 2) << "the two workers shown";
    EXPECT_EQ(cost[ResourceKind::Food], 3);
    EXPECT_EQ(ball->TryStartOperation(true), Map::StartAnswer::Refused) << "cannot be paid";

    OrderAndBothArrive(ball, a, b);
    RunUntil([&] { return ball->rollState != Map::SNOWBALL_ROLLING; });
    EXPECT_FALSE(ball->follower.ended) << "short of the path's end";
    // The distance is speed times the animation's period. With a period of 2000 ms the ball would
    // be due at 390, and anything between 380 and 395 would pass.
    EXPECT_LT(ball->x, 300.0f + 0.045f * ball->anims[2].timer.period + 5.0f);
    EXPECT_GT(ball->x, 300.0f + 0.045f * ball->anims[2].timer.period - 10.0f);
    EXPECT_EQ(ball->rollState, Map::SNOWBALL_WAITING);
    EXPECT_FALSE(ball->closed) << "takes orders again";
    EXPECT_EQ(ball->operationTable.costs[OperationKind::GetResource][ResourceKind::Food], 7)
        << "stage 1 costs kind 2's cost";
    EXPECT_EQ(ball->operationTable.times[OperationKind::GetResource], 10000000);

    // No way to a target off the map: the ball stays and blocks where it stands.
    RunUntil([&] { return ball->operation.state == Game::OperationState::Idle; }, 1000);
    a->state = b->state = Map::PersonState::Free;
    a->target = b->target = -1;
    // With no path the follower has ended as soon as the roll starts, but the ball still goes
    // through the rolling state for its full time and posts its event.
    ball->targets[1] = gPoint{-500, -500};
    const gPoint before{static_cast<int>(ball->x), static_cast<int>(ball->y)};
    OrderAndBothArrive(ball, a, b);
    EXPECT_TRUE(ball->follower.ended);
    const int ms = RunUntil([&] { return ball->rollState != Map::SNOWBALL_ROLLING; });
    EXPECT_EQ(ms, ball->anims[2].timer.period) << "the roll's time runs all the same";
    EXPECT_EQ(static_cast<int>(ball->x), before.x);
    EXPECT_EQ(static_cast<int>(ball->y), before.y);
    EXPECT_TRUE(Blocked(before.x, before.y));
    EXPECT_EQ(Posted({GameEvent::SnowballRollEnded}).size(), 2u);
}

} // namespace
