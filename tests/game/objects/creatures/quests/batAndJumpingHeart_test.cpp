// The bat heart (flights to its targets, then carried home) and the jumping heart (out of the
// fog, a leap, collected).
#include "game/objects/creatures/creatureTestKit.h"

#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "game/map/cFog.h"
#include "game/objects/creatures/quests/cBatHeart.h"
#include "game/objects/creatures/quests/cJumpingHeart.h"

namespace {

// Drives the bat heart and the jumping heart through simulated time and checks their states,
// positions, events and what the worker carries. A heart is loaded from ini text, OrderAndArrive
// orders it and brings the worker in, and Play advances time until its condition holds or the
// limit is reached, returning the milliseconds played. The jumping heart's fixture builds on the
// bat heart's and adds a fog grid whose cover the tests control. The globals gOperationsQueue and
// gFog point at members of the fixture, so they are set after the base set-up and reset before the
// base tear-down.
class BatHeartTest : public CreatureTest {
protected:
    void SetUp() override
    {
        CreatureTest::SetUp();
        registry.Subscribe(GameEvent::HeartPicked, &recorder);
        gOperationsQueue = &queue;
        ClearLevelAndWorker();
    }
    void TearDown() override
    {
        // The queue is a member of this fixture, so the global must not outlive it.
        gOperationsQueue = nullptr;
        CreatureTest::TearDown();
    }
    // Only the first two targets are given, enough for two flights. The 400 ms work time is longer
    // than the 300 ms the heart needs to vanish on its last trip, which the first test relies on.
    Map::cBatHeart* Heart(int stagesMax)
    {
        return Load<Map::cBatHeart>(
            "BatHeart1", "heart", "BatHeart",
            "x=400\ny=300\nsupportY=20\nlayer=5\nstagesMax=" + std::to_string(stagesMax) +
                "\ntarget1X=600\ntarget1Y=300\ntarget2X=500\n"
                "target2Y=500\nobstacleXS=5\nobstacleYS=5\n"
                "Person_Get_Resource_Time=400\n",
            30);
    }
    // Turns map coordinates into a path cell and tests only its obstacle bit, so other walk
    // classes do not count as blocked.
    static bool Blocked(int x, int y)
    {
        return (gPathFinder->Record(cPathFinder::ColumnOf(x), cPathFinder::RowOf(y), 0).walkClass &
                PATH_WALK_OBSTACLE) != 0;
    }
    // One trip: ordered, the worker in; the worker free again once the work is done.
    void Trip(Map::cBatHeart* heart) { OrderAndArrive(heart, worker); }
    // Waits for the operation to return to Idle, then frees the worker. Without this the next Trip
    // would order a heart whose last work is still running.
    void WorkDone(Map::cBatHeart* heart)
    {
        Play([&] { return heart->operation.state == Game::OperationState::Idle; }, 2000);
        ClearWorkers();
    }

    Game::cOperationsQueue queue;
};

TEST_F(BatHeartTest, TwoFlightsOnTheirArcsThenTheThirdTripTakesItHome)
{
    Map::cBatHeart* heart = Heart(2);
    EXPECT_TRUE(heart->IsOperable());
    const gPoint targets[2] = {{600, 300}, {500, 500}};
    // The second pass starts where the first flight ended, so the start point is read from the
    // heart and not written down as a constant.
    for (int flight = 0; flight < 2; ++flight) {
        SCOPED_TRACE(flight);
        // Cleared on each pass so that the sound counts below belong to this flight alone.
        mapPlayedSounds().clear();
        // Taken before the order, because the heart has left this place by the time the arc and
        // the old cells are checked.
        const gPoint from{static_cast<int32_t>(heart->x), static_cast<int32_t>(heart->y)};
        Trip(heart);
        EXPECT_EQ(heart->operation.kind, OperationKind::GetResource);
        EXPECT_EQ(heart->operation.walkAction, 2);
        EXPECT_EQ(heart->operation.workAction, 8);
        EXPECT_EQ(heart->operation.releaseMode, 1);
        EXPECT_FALSE(heart->operation.deliver);
        EXPECT_EQ(heart->state, Map::BAT_HEART_BATS_COME);
        EXPECT_EQ(heart->layer, 7);
        EXPECT_TRUE(heart->closed);
        EXPECT_EQ(mapSoundCount("BatsFly"), 1);
        EXPECT_EQ(mapSoundCount("WitchLaugh"), 1);
        EXPECT_EQ(worker->bagKind, 0) << "nothing taken yet";

        // The bats need 500 ms to come. The heart is still at its start when the state changes,
        // while the target's cells are already obstacles.
        EXPECT_EQ(Play([&] { return heart->state == Map::BAT_HEART_FLYING; }, 2000), 500);
        EXPECT_EQ(heart->flightStart.x, from.x);
        EXPECT_EQ(heart->flightStart.y, from.y);
        EXPECT_TRUE(Blocked(targets[flight].x, targets[flight].y)) << "blocked before it flies";
        EXPECT_FLOAT_EQ(heart->x, static_cast<float>(from.x)) << "it starts where it was";

        // The arc: control at the integer halves, 100 up.
        const gPoint control{(targets[flight].x + from.x) / 2,
                             (targets[flight].y + from.y) / 2 - 100};
        // First flight: from (400,300) to (600,300) gives control (500,200). At t = 0.5 that is x
        // = 100 + 250 + 150 = 500 and y = 75 + 100 + 75 = 250, so the heart is 50 above the
        // straight line.
        const struct {
            int value; // the flight timer before the step
            float t;
        } points[] = {{0, 0.0f}, {1500, 0.5f}};
        for (const auto& p : points) {
            Play([&] { return heart->flightTimer.value >= p.value; }, 4000);
            // One 25 ms update. The move uses the timer's value from before the step: at 1500 of
            // 3000 ms t is exactly 0.5. Using 1525 would put the first flight's x near 501.7, far
            // outside the 0.01 tolerance.
            Play([] { return false; }, 25);
            const float u = 1.0f - p.t;
            EXPECT_NEAR(heart->x,
                        u * u * from.x + 2 * p.t * u * control.x + p.t * p.t * targets[flight].x,
                        0.01f);
            EXPECT_NEAR(heart->y,
                        u * u * from.y + 2 * p.t * u * control.y + p.t * p.t * targets[flight].y,
                        0.01f);
        }
        // Fails only if the heart is an obstacle again while the cell it left is still blocked.
        EXPECT_FALSE(heart->HasFlag(Map::OBJECT_OBSTACLE) && Blocked(from.x, from.y))
            << "its old cells are free";

        // The stage counts up when the flight ends, before the heart rests: it is clickable from
        // here on, but its state and layer are checked only after the bats have gone.
        Play([&] { return heart->stage == flight + 1; }, 4000);
        EXPECT_TRUE(heart->HasFlag(Map::OBJECT_CLICKABLE));
        // The bats' effect is missing in the test data: it counts as stopped.
        Play([&] { return heart->state == Map::BAT_HEART_RESTING; }, 100);
        EXPECT_EQ(heart->state, Map::BAT_HEART_RESTING);
        EXPECT_EQ(heart->layer, 5);
        EXPECT_FALSE(heart->closed);
        // The last step of the flight moves it at 2975 of 3000 ms.
        EXPECT_NEAR(heart->x, targets[flight].x, 5.0f);
        // On the second flight y changes by about 400 per unit of t near the end, and 25 of 3000
        // ms are left, so the heart stops about 3.3 short. The tolerance of 5 covers that.
        EXPECT_NEAR(heart->y, targets[flight].y, 5.0f);
        WorkDone(heart);
    }

    // Both stages are used up, so this arrival fills the bag at once and starts no flight. Release
    // mode 3 with deliver set replaces mode 1 without it.
    Trip(heart);
    EXPECT_EQ(heart->operation.releaseMode, 3);
    EXPECT_TRUE(heart->operation.deliver);
    EXPECT_EQ(worker->bagKind, Map::mapNameId("heart"));
    EXPECT_EQ(heart->state, Map::BAT_HEART_RESTING);
    EXPECT_EQ(Play([&] { return heart->IsRemoved(); }, 1000), 300);
    // Its 400 ms work had not ended: the worker goes home with the heart all the same.
    EXPECT_EQ(heart->operation.state, Game::OperationState::Finished);
    EXPECT_FALSE(heart->operation.HasWorker(worker->id));
    EXPECT_NE(worker->state, Map::PersonState::Working);
    EXPECT_EQ(worker->bagKind, Map::mapNameId("heart"));
}

TEST_F(BatHeartTest, StagesMaxZeroIsTakenAtOnceAndFiveReadsFour)
{
    // With no stages to fly, the first arrival already takes the heart.
    Map::cBatHeart* heart = Heart(0);
    Trip(heart);
    EXPECT_EQ(heart->state, Map::BAT_HEART_RESTING);
    EXPECT_EQ(worker->bagKind, Map::mapNameId("heart"));
    EXPECT_TRUE(heart->operation.deliver);

    // The second heart has the same name as the first, so the level is emptied before it is
    // loaded.
    ClearLevelAndWorker();
    Map::cBatHeart* capped = Heart(5);
    EXPECT_EQ(capped->stagesMax, 4);
    // Saving writes the capped 4, not the 5 that was loaded.
    capped->SaveToIni("data/maps/2/map.ini");
    EXPECT_EQ(iniGetInt("data/maps/2/map.ini", "BatHeart1", "stagesMax", 0), 4);
    EXPECT_EQ(iniGetInt("data/maps/2/map.ini", "BatHeart1", "target2Y", 0), 500);
    EXPECT_STREQ(iniGetString("data/maps/2/map.ini", "BatHeart1", "childScript", ""),
                 "data/bonus/icons.ini");

    // The editor's keys '1' to '4' set the targets; others change nothing.
    capped->EditSupportPoint('4', gPoint{10, 20});
    // There are four targets, so '5' has none to set. The checks afterwards show that target 4
    // keeps (10,20) and target 1 its loaded x.
    capped->EditSupportPoint('5', gPoint{30, 40});
    EXPECT_EQ(capped->targets[3].x, 10);
    EXPECT_EQ(capped->targets[3].y, 20);
    EXPECT_EQ(capped->targets[0].x, 600);
}

// ---- The jumping heart ------------------------------------------------------------------------

class JumpingHeartTest : public BatHeartTest {
protected:
    void SetUp() override
    {
        BatHeartTest::SetUp();
        // The previous fog is kept so that TearDown can put it back, even after a test has set
        // gFog to null.
        savedFog = gFog;
        fog.Grid().Init(1366, 768);
        Cover(255);
        gFog = &fog;
    }
    void TearDown() override
    {
        gFog = savedFog;
        BatHeartTest::TearDown();
    }
    // Each grid cell holds two alpha values, picked by the lower flag. Both are set, so no half of
    // a cell is left with its old cover.
    void Cover(int alpha)
    {
        for (int row = 0; row < fog.Grid().Rows(); ++row)
            for (int column = 0; column < fog.Grid().Columns(); ++column)
                for (bool lower : {false, true})
                    fog.Grid().SetAlpha(column, row, lower, alpha);
    }
    // Hides the base fixture's Heart(int). The jump goes from (600,400) to (700,450), and the work
    // time of 600 ms is also the lifetime expected of the collecting effect.
    Map::cJumpingHeart* Heart()
    {
        return Load<Map::cJumpingHeart>(
            "JumpHeart1", "heart", "JumpingHeart",
            "x=600\ny=400\nlayer=5\nsupportY=20\nboundXS=20\nboundYS=20\n"
            "targetPosX=700\n"
            "targetPosY=450\nPerson_Get_Resource_Time=600\n",
            31);
    }

    Map::cFog fog;
    Map::cFog* savedFog = nullptr;
};

TEST_F(JumpingHeartTest, HiddenUnderTheFogThenAJumpThenCollectedAndFaded)
{
    Map::cJumpingHeart* heart = Heart();
    EXPECT_FALSE(heart->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_FALSE(heart->IsOperable());
    Play([] { return false; }, 1000);
    EXPECT_EQ(heart->state, Map::JUMPING_HEART_HIDDEN) << "still covered";

    Cover(0);
    // Playing up to the waiting state first makes the next measurement cover the 2000 ms wait
    // alone.
    Play([&] { return heart->state == Map::JUMPING_HEART_WAITING; }, 100);
    EXPECT_EQ(Play([&] { return heart->state == Map::JUMPING_HEART_JUMPING; }, 3000), 2000);
    EXPECT_EQ(heart->jumpStart.x, 600);
    EXPECT_EQ(heart->jumpStart.y, 400);
    EXPECT_FALSE(heart->HasFlag(Map::OBJECT_CLICKABLE));

    // Half-way: control (T.x, 0); the timer steps before the move.
    Play([&] { return heart->jumpTimer.value >= 475; }, 2000);
    // This update takes the timer from 475 to 500 before the heart moves, so t is 0.5. The bat
    // heart does it the other way round and moves by the value from before the step.
    Play([] { return false; }, 25);
    // With control (700,0) this is x = 150 + 350 + 175 = 675 and y = 100 + 0 + 112.5 = 212.5.
    EXPECT_NEAR(heart->x, 0.25f * 600 + 0.5f * 700 + 0.25f * 700, 0.01f);
    EXPECT_NEAR(heart->y, 0.25f * 400 + 0.5f * 0 + 0.25f * 450, 0.01f);

    Play([&] { return heart->state == Map::JUMPING_HEART_LANDED; }, 2000);
    EXPECT_TRUE(heart->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_EQ(heart->layer, 4);
    EXPECT_TRUE(heart->IsOperable());
    const char* title = nullptr;
    // Starts non-null so that the check below proves GetHintKeys writes a null here and does not
    // merely leave the argument alone.
    const char* spend = "x";
    heart->GetHintKeys(&title, &spend, nullptr);
    EXPECT_STREQ(title, "#OBJECT_HINT_GET");
    EXPECT_EQ(spend, nullptr);

    OrderAndArrive(heart, worker);
    EXPECT_EQ(heart->operation.kind, OperationKind::GetResource);
    EXPECT_EQ(heart->operation.walkAction, 2);
    EXPECT_EQ(heart->operation.workAction, 8);
    EXPECT_EQ(heart->operation.releaseMode, 3);
    EXPECT_TRUE(heart->operation.deliver);
    EXPECT_EQ(worker->bagKind, Map::mapNameId("heart"));
    ASSERT_EQ(Effects("ResourceCollecting").size(), 1u);
    EXPECT_EQ(Effects("ResourceCollecting")[0]->lifetime, 600);

    Play([&] { return !Posted({GameEvent::HeartPicked}).empty(); }, 2000);
    // The wait above ends at the first such event; the exact count rules out a second one posted
    // in the same update.
    ASSERT_EQ(Posted({GameEvent::HeartPicked}).size(), 1u);
    EXPECT_EQ(Last(GameEvent::HeartPicked)->objectId, heart->id);
    EXPECT_EQ(Last(GameEvent::HeartPicked)->subTypeId, Map::mapNameId("JumpingHeart"));
    EXPECT_TRUE(heart->fading);
    EXPECT_TRUE(heart->closed);
    EXPECT_FALSE(heart->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_EQ(Play([&] { return heart->IsRemoved(); }, 2000), 975)
        << "1000 ms; the update that started the fade counted 25 ms";
}

TEST_F(JumpingHeartTest, WithoutFogItNeverJumpsAndCannotBeOrderedWhileHidden)
{
    Map::cJumpingHeart* heart = Heart();
    // A hidden fog does not count as an opened one: the heart stays hidden although each cell's
    // alpha is 0.
    fog.SetHidden(true); // a level without fog
    Cover(0);
    Play([] { return false; }, 4000);
    EXPECT_EQ(heart->state, Map::JUMPING_HEART_HIDDEN);
    // The same must hold with no fog object at all, so the heart's update has to cope with a null
    // gFog.
    gFog = nullptr;
    Play([] { return false; }, 1000);
    EXPECT_EQ(heart->state, Map::JUMPING_HEART_HIDDEN);
    EXPECT_FALSE(heart->HasFlag(Map::OBJECT_CLICKABLE));
    EXPECT_FALSE(heart->IsOperable());
}

} // namespace
