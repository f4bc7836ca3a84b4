// The fountain: the repair that fades its broken look into the working one (never below alpha
// 0), the water effect and fog area at its end, and the orders and hovers it refuses.
#include "game/objects/economyTestKit.h"

#include "core/fx/cSimplePyro.h"
#include "game/objects/buildings/cFountain.h"

#include <algorithm>

namespace {

// Repairs a broken fountain from the order to the running water and checks what it refuses before,
// during and after. An order takes 4 Gold, the first worker's arrival starts stage 1, in which
// alpha falls step by step, and the end of the work starts stage 2 with the water effect, the
// completion event and the fog event. These keys give each test its own repair time, which also
// sets the length of a fade step. The store is reached through a global, so a test that removes it
// must put it back.
std::string fountainKeys(int repairMs)
{
    return "x=600\ny=400\nlayer=10\nPerson_Repair_Time=" + std::to_string(repairMs) +
           "\nPerson_Repair_Time_Gold=4\nisFogArea=1\nfogAreaRadius=300\nfogAreaRadius2=200\n";
}

class FountainTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        // Written before any fountain is loaded, since the loaded fountain is expected to hold the
        // sound listed under its subtype, fountain1.
        work.Write("data/obstacles/sounds.ini",
                   "[CantDoOperation]\nsound0=Refuse\n[fountain1]\nsound0=FountainRepair\n");
    }
    // The id also forms the object's name, so id 5 gives "Fountain5".
    Map::cFountain* LoadFountain(int repairMs, int id = 5)
    {
        return Load<Map::cFountain>("Fountain" + std::to_string(id), "fountain", "fountain1",
                                    fountainKeys(repairMs), id);
    }
};

TEST_F(FountainTest, RepairFadesInSevenStepsThenTheWaterRuns)
{
    ClearLevelAndWorker("Worker", 500, 400);
    Map::cFountain* fountain = LoadFountain(700);
    ASSERT_NE(fountain->effects[0], nullptr);
    EXPECT_STREQ(fountain->effects[0]->GetName(), "Fountain");
    EXPECT_EQ(fountain->effects[0]->GetState(), FxManager::PyroState::Stopped) << "made stopped";
    EXPECT_EQ(fountain->soundSet.Entry(0).name.c_str(), std::string("FountainRepair"));
    // Exactly the price, so a balance of 0 proves that the order was paid in full.
    store.amounts[ResourceKind::Gold] = 4;

    OrderAndArrive(fountain, worker);
    EXPECT_EQ(store.amounts[ResourceKind::Gold], 0) << "paid";
    EXPECT_EQ(fountain->operation.kind, OperationKind::Repair);
    EXPECT_EQ(fountain->operation.walkAction, 2);
    EXPECT_EQ(fountain->operation.workAction, 7);
    EXPECT_EQ(fountain->operation.releaseMode, 2);
    EXPECT_EQ(fountain->stage, 1);
    const Game::cEvent* started = Last(GameEvent::TimedWorkStarted);
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->objectId, fountain->id);
    EXPECT_EQ(started->objectId2, fountain->id);
    EXPECT_EQ(started->param0, 700);
    const std::vector<Map::cEffect*> dust = Effects("RepairDust_big");
    ASSERT_EQ(dust.size(), 1u);
    // The dust lasts as long as the repair and lies one layer above the fountain's own layer 10.
    EXPECT_EQ(dust[0]->lifetime, 700);
    EXPECT_EQ(dust[0]->layer, 11);
    // The repair is cut into seven steps: 700 / 7 = 100 ms each, and 255 / 7 gives 36 in whole
    // numbers.
    EXPECT_EQ(fountain->stepTimer.period, 100);
    EXPECT_EQ(fountain->step, 36);
    EXPECT_EQ(fountain->soundSet.entries[0].actionTimer.period, 700);
    EXPECT_FALSE(fountain->OnMouseOver(gPoint{600, 400})) << "the work began";

    // Alpha after every 100 ms.
    std::vector<int> alphas;
    // Alpha is read after every fourth update. Seven steps take off 7 * 36 = 252 of 255, so the
    // last value is 3 and not 0.
    for (int ms = 25; ms <= 700; ms += 25) {
        gMap->Update(25);
        if (ms % 100 == 0)
            alphas.push_back(fountain->alpha);
    }
    EXPECT_EQ(alphas, (std::vector<int>{219, 183, 147, 111, 75, 39, 3}));

    // The last fade step and the stage change need not fall in the same update, so up to 100 ms
    // more are allowed.
    Play([&] { return fountain->stage == 2; }, 100);
    EXPECT_EQ(fountain->stage, 2);
    EXPECT_EQ(fountain->effects[0]->GetState(), FxManager::PyroState::Playing) << "the water plays";
    EXPECT_EQ(Posted({GameEvent::ObjectCompleted, GameEvent::FogAreaOpens}),
              (std::vector<int>{27, 35}));
    const Game::cEvent* done = Last(GameEvent::ObjectCompleted);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->objectId, fountain->id);
    EXPECT_EQ(done->subTypeId, Map::mapNameId("fountain1"));
    EXPECT_EQ(done->x, 600);
    const Game::cEvent* fog = Last(GameEvent::FogAreaOpens);
    ASSERT_NE(fog, nullptr);
    // The fog event carries the fogAreaRadius of the keys.
    EXPECT_EQ(fog->param0, 300);
    EXPECT_EQ(fog->param2, 2000);
    EXPECT_EQ(fog->param3, 50);
    EXPECT_FALSE(fountain->IsOperable());
    EXPECT_FALSE(fountain->OnMouseOver(gPoint{600, 400}));
    Game::cResources cost;
    // The store is empty here, yet the answer is true, because a repaired fountain asks for
    // nothing.
    EXPECT_TRUE(fountain->GetOperationCost(nullptr, &cost, nullptr)) << "repaired: can pay";

    // Repaired once: a further order is refused and nothing is paid.
    gMap->Update(25);
    ASSERT_EQ(fountain->operation.state, Game::OperationState::Idle) << "the record is free again";
    // More than the price of 4, so the refusal is not about money.
    store.amounts[ResourceKind::Gold] = 10;
    EXPECT_EQ(fountain->TryStartOperation(true), Map::StartAnswer::Refused);
    EXPECT_EQ(store.amounts[ResourceKind::Gold], 10);
    EXPECT_EQ(fountain->operation.state, Game::OperationState::Idle);
}

// The fade starts at the first worker's arrival and the work at the last one's, so the stage
// can outlast seven steps; a time below 7 ms steps at every update. Alpha stops at 0.
TEST_F(FountainTest, AlphaStopsAtZeroWhenTheRepairOutlastsItsSteps)
{
    struct Case {
        const char* name;
        int repairMs;
        int gapMs; // between the two arrivals
    };
    // In the first case steps of 100 ms go on through a gap of 1000 ms, and an eighth step would
    // take alpha from 3 to -33. In the second, 5 / 7 is 0 in whole numbers, so no update has to
    // wait for its step.
    const Case cases[] = {
        {"second worker a second later", 700, 1000},
        {"a time of 5 ms: a step every update", 5, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLevelAndWorker("Worker", 500, 400);
        Map::cPerson* second = AddWorker(11, 520, 400);
        Map::cFountain* fountain = LoadFountain(c.repairMs);
        // Raised before the order, so that one arrival starts the fade but not the work.
        fountain->requiredWorkers = 2;
        store.amounts[ResourceKind::Gold] = 4;
        ASSERT_TRUE(fountain->OnClick(true));
        // Each call brings one worker, so two calls fill both places.
        fountain->RequestWorkers();
        fountain->RequestWorkers();
        ASSERT_EQ(fountain->operation.workers.Count(), 2);
        // Ending the first worker's walk counts as its arrival.
        worker->ResetAction();
        EXPECT_EQ(fountain->stage, 1) << "the fade begins";
        int lowest = 255;
        // The condition never holds, so Play runs for the whole gap while it records the lowest
        // alpha.
        Play([&] {
            lowest = std::min(lowest, fountain->alpha);
            return false;
        },
             c.gapMs);
        second->ResetAction();
        ASSERT_EQ(fountain->operation.state, Game::OperationState::Arrived) << "the work begins";
        Play([&] {
            lowest = std::min(lowest, fountain->alpha);
            return fountain->stage == 2;
        });
        EXPECT_EQ(fountain->stage, 2);
        // The minimum over the whole repair is exactly 0, so alpha reached the floor and at no
        // sampled moment went below it.
        EXPECT_EQ(lowest, 0);
        EXPECT_EQ(fountain->alpha, 0);
    }
}

TEST_F(FountainTest, OrdersAndHoversItRefuses)
{
    ClearLevelAndWorker("Worker", 500, 400);
    Map::cFountain* fountain = LoadFountain(700);
    // One Gold short of the price; the cost reported below is still the whole 4, not the missing
    // 1.
    store.amounts[ResourceKind::Gold] = 3;
    EXPECT_EQ(fountain->TryStartOperation(true), Map::StartAnswer::Refused) << "cannot pay";
    Game::cResources cost;
    EXPECT_FALSE(fountain->GetOperationCost(nullptr, &cost, nullptr));
    EXPECT_EQ(cost[ResourceKind::Gold], 4);
    // Without a store neither way of ordering may start the repair or touch the operation.
    gResourceStore = nullptr;
    EXPECT_EQ(fountain->TryStartOperation(true), Map::StartAnswer::Refused) << "no store";
    EXPECT_FALSE(fountain->OnClick(true));
    gResourceStore = &store;
    EXPECT_EQ(fountain->operation.state, Game::OperationState::Idle);
    // The stock is still short, so this answer does not depend on being able to pay.
    EXPECT_EQ(fountain->TryStartOperation(false), Map::StartAnswer::Allowed)
        << "not the player's: the subject's answer";

    EXPECT_TRUE(fountain->IsOperable());
    EXPECT_TRUE(fountain->OnMouseOver(gPoint{600, 400})) << "broken: hovered";
    // Each variable starts as the opposite of its expected result, which proves that all three are
    // written.
    const char* title = "x";
    const char* spend = nullptr;
    const char* get = "x";
    fountain->GetHintKeys(&title, &spend, &get);
    EXPECT_EQ(title, nullptr);
    EXPECT_STREQ(spend, "#OBJECT_HINT_SPEND");
    EXPECT_EQ(get, nullptr);
    EXPECT_EQ(fountain->GetHint(), nullptr);
    // The state is set by hand just to read the hint of a busy fountain, then put back.
    fountain->operation.state = Game::OperationState::Working;
    EXPECT_STREQ(fountain->GetBlockedHint(), "#OBJECT_HINT_REPAIR");
    fountain->operation.state = Game::OperationState::Idle;
    char script[64] = "x";
    fountain->GetChildScriptIni(script, sizeof(script));
    EXPECT_STREQ(script, "data/obstacles/icons.ini");
}

} // namespace
