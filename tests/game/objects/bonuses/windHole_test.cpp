// Wind holes: the wind area, a walker slowed inside it, the closing operation with its events
// and a closed hole that slows nobody.
#include "game/objects/obstacleTestKit.h"

#include "core/fx/cSimplePyro.h"
#include "game/objects/bonuses/cWindHole.h"

namespace {

using Map::cWindHole;

class WindHoleTest : public ObstacleTest {
protected:
    // A hole at (400, 300) blowing over 300..500 × 280..320 unless the keys say otherwise.
    cWindHole* Hole(const std::string& keys = "aboundXS=100\naboundYS=20\naboundX=0\n", int id = 20)
    {
        // The keys are appended to the fixed lines. Closing costs 4 Food and takes 2000 ms of
        // work, the numbers WorkersCloseTheHole relies on.
        return Load<cWindHole>("Wind" + std::to_string(id), "windhole", "windhole",
                               "x=400\ny=300\nboundXS=30\nboundYS=30\nsupportY=30\n"
                               "effectName=Wind\nPerson_Repair_Time=2000\n"
                               "Person_Repair_Time_Food=4\n" +
                                   keys,
                               id);
    }
};

TEST_F(WindHoleTest, TheWindArea)
{
    struct Case {
        const char* name;
        std::string keys;
        gPoint point;
        bool inside;
    };
    const std::string area = "aboundXS=100\naboundYS=20\naboundX=10\naboundY=-5\n";
    // The area is centred on the hole's position plus the offset, with aboundXS and aboundYS as
    // half sizes: 400 + 10 and 300 - 5 give 310 < x < 510 and 275 < y < 315. The edges themselves
    // are outside, which is why a half size of 0 contains nothing, not even the centre.
    const Case cases[] = {
        {"centre shifted", area, {410, 295}, true},
        {"left edge is out", area, {310, 295}, false},
        {"just inside the left edge", area, {311, 295}, true},
        {"right edge is out", area, {510, 295}, false},
        {"top edge is out", area, {410, 275}, false},
        {"bottom edge is out", area, {410, 315}, false},
        {"just inside the bottom", area, {410, 314}, true},
        {"no width contains nothing", "aboundXS=0\naboundYS=20\n", {400, 300}, false},
        {"no height contains nothing", "aboundXS=100\naboundYS=0\n", {400, 300}, false},
    };
    int id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cWindHole* hole = Hole(c.keys, id++);
        EXPECT_EQ(hole->ContainsPoint(c.point), c.inside);
        // The state is set by hand to test the area without running the closing operation.
        hole->holeState = 1;
        EXPECT_FALSE(hole->ContainsPoint(c.point)) << "a closed hole";
    }
    cWindHole* rounded = Hole(area, id++);
    rounded->x = 400.5f; // the centre rounds to 410 (ties to even), 0.6 rounds up
    EXPECT_TRUE(rounded->ContainsPoint(gPoint{311, 295}));
    // The centre is now 411 and the left edge 311, so the same point lies on the edge and is out.
    rounded->x = 400.6f;
    EXPECT_FALSE(rounded->ContainsPoint(gPoint{311, 295}));
}

TEST_F(WindHoleTest, KeysEffectAndEvents)
{
    cWindHole* hole = Hole("aboundXS=100\naboundYS=20\naboundX=7\naboundY=-3\n");
    EXPECT_EQ(hole->aboundXS, 100);
    EXPECT_EQ(hole->aboundYS, 20);
    EXPECT_EQ(hole->aboundX, 7);
    EXPECT_EQ(hole->aboundY, -3);
    EXPECT_STREQ(hole->effectName.c_str(), "Wind");
    ASSERT_NE(hole->effects[0], nullptr);
    EXPECT_STREQ(hole->effects[0]->GetName(), "Wind");
    EXPECT_EQ(hole->effects[0]->GetState(), FxManager::PyroState::Playing)
        << "blowing from the load";
    EXPECT_EQ(hole->currentAnim, 0);
    EXPECT_TRUE(Subscribed(GameEvent::WitchCasts, hole));
    EXPECT_TRUE(Subscribed(GameEvent::PersonArrived, hole));
    EXPECT_TRUE(hole->IsOperable());
    EXPECT_EQ(hole->GetHint(), nullptr);
    // Filled with a dummy text, so that a null afterwards proves that GetHintKeys wrote it.
    const char* keys[3] = {"x", "x", "x"};
    hole->GetHintKeys(&keys[0], &keys[1], &keys[2]);
    EXPECT_EQ(keys[0], nullptr);
    EXPECT_STREQ(keys[1], "#OBJECT_HINT_SPEND");
    EXPECT_EQ(keys[2], nullptr);

    // A value other than 0 shows that SetAnimation does not rewind the timer, even with true as
    // its second argument.
    hole->anims[1].timer.value = 300;
    hole->SetAnimation(1, true);
    EXPECT_EQ(hole->currentAnim, 1);
    EXPECT_EQ(hole->anims[1].timer.value, 300) << "only the slot is stored";

    // The event carries the hole's own name, so it is not ignored for being meant for another
    // object.
    gamePostEvent(GameEvent::WitchCasts, [&](Game::cEvent& e) { e.nameId = hole->nameId; });
    EXPECT_EQ(hole->holeState, 0) << "the witch's cast changes nothing";
}

TEST_F(WindHoleTest, WorkersCloseTheHole)
{
    ClearLevelAndWorker("Worker", 400, 380);
    cWindHole* hole = Hole();
    // Food is the second amount; 3 is one short of the price, and the refused click must leave the
    // operation idle.
    store.amounts = Game::cResources{{0, 3, 0, 0}};
    EXPECT_FALSE(hole->OnClick(true)) << "4 Food cannot be paid";
    EXPECT_EQ(hole->operation.state, Game::OperationState::Idle);
    EXPECT_EQ(hole->GetOperationStatus(), Map::OperationStatus::Impossible);

    // Exactly the price: it is enough, and nothing is left after the order.
    store.amounts = Game::cResources{{0, 4, 0, 0}};
    OrderAndArrive(hole, worker);
    EXPECT_EQ(store.amounts[ResourceKind::Food], 0);
    EXPECT_EQ(hole->operation.kind, 2);
    EXPECT_EQ(hole->operation.walkAction, 2);
    EXPECT_EQ(hole->operation.workAction, 8);
    EXPECT_EQ(hole->operation.releaseMode, 2);
    // Drops what the order and the arrival posted, so that only the events of the closing are
    // compared.
    recorder.events.clear();
    const int ms = Play([&] { return hole->holeState == 1; });
    EXPECT_EQ(ms, 2000) << "closed in the update that ends the work";
    EXPECT_TRUE(hole->closed);
    EXPECT_EQ(hole->currentAnim, 1);
    EXPECT_TRUE(hole->effects[0]->IsStopped(false));
    EXPECT_EQ(Posted({GameEvent::ObjectRemoved, GameEvent::ObjectCompleted}),
              (std::vector<int>{25, 27}));
    for (int type : {GameEvent::ObjectRemoved, GameEvent::ObjectCompleted}) {
        const Game::cEvent* e = Last(type);
        ASSERT_NE(e, nullptr);
        // The events carry no object id; a receiver has to recognise the hole by its name and
        // types.
        EXPECT_EQ(e->objectId, -1) << type;
        EXPECT_EQ(e->nameId, hole->nameId);
        EXPECT_EQ(e->typeId, hole->typeId);
        EXPECT_EQ(e->subTypeId, hole->subTypeId);
        EXPECT_EQ(e->x, 400);
        EXPECT_EQ(e->y, 300);
        EXPECT_EQ(e->param0, 1);
    }
    EXPECT_FALSE(hole->IsRemoved()) << "the hole stays";
    // Food is there again and the old workers are gone, so the refused click below cannot be put
    // down to the price or to an operation still running.
    store.amounts = Game::cResources{{0, 4, 0, 0}};
    ClearWorkers();
    gMap->Update(25); // the record back to idle
    ASSERT_EQ(hole->operation.state, Game::OperationState::Idle);
    EXPECT_FALSE(hole->OnClick(true)) << "closed for good";
    // The start check still allows a closed hole, so the refusal of the click does not come from
    // there.
    EXPECT_EQ(hole->TryStartOperation(true), Map::StartAnswer::Allowed);
}

TEST_F(WindHoleTest, AWalkerCrossesAtThreeTenthsOfItsSpeedUntilTheHoleCloses)
{
    // The closed hole serves as the comparison: same path, same speed, no slowing.
    for (bool closedFirst : {false, true}) {
        SCOPED_TRACE(closedFirst ? "closed" : "open");
        ClearLevelAndWorker("Worker", 200, 300);
        cWindHole* hole = Hole();
        if (closedFirst)
            hole->holeState = 1;
        worker->WalkTo(Line({{200, 300, 0}, {600, 300, 0}}), -1, false, 0.1f);
        // Read right after WalkTo, before the wind can act, as the measure for both runs.
        const float full = worker->follower.rate;
        float slowest = full;
        Play([&] {
            // The area is 300 < x < 500; 10 px are left out at either end, so the samples are
            // taken well inside it. As slowest starts at full speed, it stays there if nothing
            // slows the walker.
            if (worker->x > 310 && worker->x < 490)
                slowest = std::min(slowest, worker->follower.rate);
            return worker->x >= 520;
        });
        EXPECT_NEAR(slowest, closedFirst ? full : full * 0.3f, 1e-9);
        EXPECT_NEAR(worker->follower.rate, full, 1e-9) << "full speed out of the wind";
        // The scale has to be back at 1, or the next walk of this worker would start slowed.
        EXPECT_FLOAT_EQ(worker->speedScale, 1.0f);
    }
}

} // namespace
