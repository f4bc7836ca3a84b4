// The ice house: the fire brother's thaw and the workers' repair stage by stage, with their
// events in order; the orders it turns away while frozen; the hint without a fire brother; the
// fade that stops at alpha 0.
#include "game/objects/economyTestKit.h"

#include "core/fx/cSimplePyro.h"
#include "game/model/cOperationsQueue.h"
#include "game/objects/creatures/errands/cFireBrother.h"
#include "game/objects/buildings/cIceHouse.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// Returns the settings text that LoadHouse feeds to the loader; the tests' expected times, costs,
// layer and look periods go back to these values and to the animations registered in SetUp.
std::string iceHouseKeys()
{
    // The key names run across the stages: the Person_Repair pair (700 ms, 2 ore) sets the fire
    // brother's thaw, while the Person_Get_Resource pair (1400 ms, 5 food) sets the workers'
    // repair. Changing one of them moves the fade step periods, the dust lifetime or the costs
    // checked below.
    return "x=600\ny=400\nlayer=10\nisObstacle=1\nobstacleXS=30\nobstacleYS=20\nboundXS=40\n"
           "boundYS=40\nsupportX=-80\nanim0=Ice_Frozen\nanim1=Ice_Thawed\nanim2=Ice_Done\n"
           "Person_Repair_Time=700\nPerson_Repair_Time_Ore=2\n"
           "Person_Get_Resource_Time=1400\nPerson_Get_Resource_Time_Food=5\n";
}

// Fixture that puts an operations queue, the house's sounds and its three looks on top of the
// economy kit. The house and the fire brother are added by each test, after it has cleared the
// level.
class IceHouseTest : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        gOperationsQueue = &queue;
        // EventsSince can pick these two types out only if the recorder hears them, so they are
        // subscribed before any test acts.
        for (int type : {GameEvent::IndirectStarted, GameEvent::IndirectCompleted})
            registry.Subscribe(type, &recorder);
        work.Write("data/obstacles/sounds.ini",
                   "[CantDoOperation]\nsound0=Refuse\n[icehouse]\nsound0=IceCrack\n"
                   "sound1=IceRepair\n");
        AddAnimations({{"Ice_Frozen", 1000}, {"Ice_Thawed", 600}, {"Ice_Done", 800}});
    }
    void TearDown() override
    {
        // The map goes first, while gOperationsQueue still points to a live queue; the pointer is
        // cleared afterwards because the queue dies with the fixture.
        cMap::Destroy();
        gOperationsQueue = nullptr;
        EconomyTest::TearDown();
    }
    Map::cIceHouse* LoadHouse()
    {
        Map::cIceHouse* house =
            Load<Map::cIceHouse>("IceHouse1", "icehouse", "icehouse", iceHouseKeys(), 5);
        gMap->Sort(); // its obstacle marked
        return house;
    }
    // Builds the brother by hand instead of from keys, so the caller can choose his state
    // directly. His id is fixed at 30, so a level can hold one of him; clear the level before
    // adding another.
    Map::cFireBrother* AddFireBrother(Map::FireBrotherState state)
    {
        auto* brother = new Map::cFireBrother();
        brother->id = 30;
        brother->x = 900;
        brother->y = 400;
        brother->type.Set("firebrother");
        brother->typeId = Map::mapNameId("firebrother");
        brother->SetSubType("firebrother");
        brother->state = state;
        gMap->AddObject(brother);
        brother->RegisterInLists(&registry); // hears his Worker arrive
        return brother;
    }
    // Takes map coordinates, turns them into a path cell and tests the obstacle bit alone, so
    // other walk bits on the cell don't affect the answer.
    bool Blocked(int x, int y) const
    {
        return (gPathFinder->Record(cPathFinder::ColumnOf(x), cPathFinder::RowOf(y), 0).walkClass &
                PATH_WALK_OBSTACLE) != 0;
    }
    // The house's own events since the mark, in order.
    std::vector<int> EventsSince(size_t mark) const
    {
        // The mark is an index into recorder.events, so it is void once that list is cleared.
        // Events are picked by type alone, without comparing the object id; other types are
        // dropped and the order of arrival is kept.
        std::vector<int> types;
        for (size_t i = mark; i < recorder.events.size(); ++i)
            for (int type : {GameEvent::ObjectCompleted, GameEvent::TimedWorkStarted,
                             GameEvent::IndirectStarted, GameEvent::IndirectCompleted})
                if (recorder.events[i].type == type)
                    types.push_back(type);
        return types;
    }

    Game::cOperationsQueue queue;
};

// Walks one house through stages 0 to 4. Each row starts from what the row before left behind, so
// rows can't be reordered, dropped or run alone.
TEST_F(IceHouseTest, ThawedByTheFireBrothersPersonThenRepairedByWorkers)
{
    ClearLevelAndWorker("Worker", 450, 400);
    Map::cFireBrother* brother = AddFireBrother(Map::FireBrotherState::Ready);
    Map::cIceHouse* house = LoadHouse();
    // Thaw: 700 / 2 = 350 ms, and 350 / 7 = 50 ms a step. Repair: 1400 / 2 = 700 ms, and 700 / 7 =
    // 100 ms a step. These are the fadeStepMs values of the rows.
    house->operationTable.speedFactor = 2.0f; // the times are halved
    // Food 5 and ore 2 are exactly one repair and one thaw, so a payment made twice or too early
    // would show.
    store.amounts = Game::cResources{{0, 5, 2, 0}};
    EXPECT_EQ(house->currentAnim, 0);
    EXPECT_TRUE(house->CurrentPlayer().timer.flags & Core::TIMER_STOPPED) << "frozen";
    EXPECT_TRUE(Blocked(600, 400));
    EXPECT_TRUE(house->IsOperable());
    EXPECT_EQ(house->GetHint(), nullptr);

    struct Row {
        const char* name;
        std::function<std::optional<Map::StartAnswer>()> act; // the answer, if it asks for one
        std::optional<Map::StartAnswer> answer;
        int stage;
        // Raw event type numbers, compared as a whole list: a missing, extra or swapped event
        // fails the row.
        std::vector<int> events;
        int slot;
        bool closed;
        bool clickable;
        int fadeStepMs; // the step timer's period from this row on; -1 not checked
    };
    const Row rows[] = {
        {"a click while frozen asks the fire brother", [&] { return house->TryStartOperation(true); },
         Map::StartAnswer::Allowed, 0, {209}, 0, true, true, -1},
        {"he calls his Worker, lets it take fire and hands it over: its thaw walked to",
         [&] {
             // No walking time is played here: ResetAction ends the walk at once, and the map and
             // queue updates around it carry the Worker from the brother's operation into the
             // house's.
             gMap->Update(25);
             queue.Update();
             worker->ResetAction(); // at the brother
             brother->operation.Finish(0, 0); // the fire taken, the Worker kept
             gMap->Update(25);                // his record holds the Worker
             gMap->Update(25);                // the hand-over
             queue.Update();
             return std::nullopt;
         },
         std::nullopt, 0, {}, 0, true, true, -1},
        {"his person arrives: the thaw fades in steps of 350 / 7",
         [&] {
             // Ending the walk counts as arriving at the house, which takes it from stage 0 to
             // stage 1.
             worker->ResetAction();
             return std::nullopt;
         },
         std::nullopt, 1, {}, 0, true, true, 50},
        {"the thaw ends", [&] {
             Play([&] { return house->stage != 1; });
             return std::nullopt;
         },
         std::nullopt, 2, {210}, 1, false, true, -1},
        {"a click while thawed sends workers", [&] {
             ClearWorkers();
             // The answer is kept before the workers are requested and arrive, since the row
             // checks what the click itself returned.
             const Map::StartAnswer answer = house->TryStartOperation(true);
             house->RequestWorkers();
             worker->ResetAction();
             return answer;
         },
         Map::StartAnswer::Started, 3, {}, 1, true, true, 100},
        {"the repair ends", [&] {
             Play([&] { return house->stage != 3; });
             return std::nullopt;
         },
         std::nullopt, 4, {27}, 2, true, false, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Taken before the row acts, so its event list leaves out those of earlier rows.
        const size_t mark = recorder.events.size();
        EXPECT_EQ(row.act(), row.answer);
        EXPECT_EQ(house->stage, row.stage);
        EXPECT_EQ(EventsSince(mark), row.events);
        EXPECT_EQ(house->currentAnim, row.slot);
        EXPECT_EQ(house->closed, row.closed);
        EXPECT_EQ(house->HasFlag(Map::OBJECT_CLICKABLE), row.clickable);
        if (row.fadeStepMs >= 0) {
            EXPECT_EQ(house->stepTimer.period, row.fadeStepMs);
            EXPECT_EQ(house->step, 36);
        }

        // Two rows stay in stage 0; the answer tells the click, which leaves the house idle, from
        // the hand-over, which gives it a Worker.
        if (row.stage == 0 && row.answer == Map::StartAnswer::Allowed) {
            EXPECT_EQ(house->operation.state, Game::OperationState::Idle)
                << "nothing started by the house";
            ASSERT_EQ(brother->waitingTargets.Count(), 1);
            EXPECT_EQ(brother->waitingTargets.At(0), house->id);
            EXPECT_TRUE(house->signShown) << "the yes sign";
            EXPECT_EQ(store.amounts[ResourceKind::Ore], 2) << "nothing paid";
        } else if (row.stage == 0) {
            EXPECT_EQ(brother->waitingTargets.Count(), 0);
            EXPECT_EQ(house->operation.state, Game::OperationState::Walking);
            EXPECT_EQ(house->operation.givenPerson, worker->id);
            EXPECT_EQ(house->operation.walkAction, 26);
            EXPECT_EQ(house->operation.workAction, 27);
            EXPECT_EQ(house->operation.releaseMode, 2);
            EXPECT_EQ(worker->target, house->id);
        } else if (row.stage == 1) {
            EXPECT_EQ(house->alpha, 255);
            EXPECT_EQ(house->operation.state, Game::OperationState::Arrived);
        } else if (row.stage == 2) {
            EXPECT_FALSE(Blocked(600, 400)) << "the cells freed";
            EXPECT_FALSE(house->HasFlag(Map::OBJECT_OBSTACLE));
            // 255 - 7 * 36 = 3, so the full fade ends just short of 0.
            EXPECT_EQ(house->alpha, 3) << "seven steps";
            const std::vector<Map::cEffect*> unice = Effects("Unice_Big");
            ASSERT_EQ(unice.size(), 1u);
            // One above the house's own layer of 10.
            EXPECT_EQ(unice[0]->layer, 11);
            EXPECT_EQ(unice[0]->lifetime, 0);
            EXPECT_FALSE(house->soundSet.entries[0].actionTimer.IsStopped()) << "sound 0";
            EXPECT_EQ(house->unfreezeTimer.period, 600) << "the thawed look's period";
            EXPECT_FALSE(house->CurrentPlayer().timer.flags & Core::TIMER_STOPPED);
        } else if (row.stage == 3) {
            EXPECT_EQ(store.amounts[ResourceKind::Food], 0) << "the repair paid";
            EXPECT_EQ(house->operation.kind, OperationKind::GetResource);
            EXPECT_EQ(house->operation.walkAction, 2);
            EXPECT_EQ(house->operation.workAction, 7);
            EXPECT_EQ(house->operation.releaseMode, 2);
            const std::vector<Map::cEffect*> dust = Effects("RepairDust_big");
            ASSERT_EQ(dust.size(), 1u);
            // The repair's whole time, 1400 / 2, which sound 1's timer shares.
            EXPECT_EQ(dust[0]->lifetime, 700);
            EXPECT_EQ(house->soundSet.entries[1].actionTimer.period, 700) << "sound 1";
            // The thaw left alpha at 3; the repair starts its own fade from opaque again.
            EXPECT_EQ(house->alpha, 255);
        } else {
            EXPECT_FALSE(house->IsOperable());
            Game::cResources cost;
            EXPECT_FALSE(house->GetOperationCost(nullptr, &cost, nullptr));
        }
    }
}

TEST_F(IceHouseTest, AFrozenHouseTurnsOrdersAwayUnlessTheThawIsPaidAndTheFireBrotherAble)
{
    struct Case {
        const char* name;
        int ore;
        std::optional<Map::FireBrotherState> brotherState; // none: no fire brother
        bool operable;
        const char* hint;
    };
    // One obstacle per case: 1 ore is short of the cost of 2 with the brother ready, and the other
    // two can pay but lack an able brother. Lack of ore changes neither IsOperable nor the hint.
    const Case cases[] = {
        {"the thaw not payable", 1, Map::FireBrotherState::Ready, true, nullptr},
        {"the fire brother unable", 2, Map::FireBrotherState::WaitingForDialog, false,
         "#NO_PATH_TO_FIRE_BROTHER"},
        {"no fire brother", 2, std::nullopt, false, "#NO_PATH_TO_FIRE_BROTHER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLevelAndWorker("Worker", 450, 400);
        // Lets EventsSince(0) cover this case alone, its loading included.
        recorder.events.clear();
        Map::cFireBrother* brother = c.brotherState ? AddFireBrother(*c.brotherState) : nullptr;
        Map::cIceHouse* house = LoadHouse();
        store.amounts = Game::cResources{{0, 0, c.ore, 0}};
        // A frozen house answers Allowed even when it turns the order away, so the answer proves
        // nothing by itself; the unclosed house, the missing sign and the idle operation do.
        EXPECT_EQ(house->TryStartOperation(true), Map::StartAnswer::Allowed);
        EXPECT_FALSE(house->closed);
        EXPECT_FALSE(house->signShown);
        EXPECT_EQ(house->operation.state, Game::OperationState::Idle);
        EXPECT_TRUE(EventsSince(0).empty());
        if (brother) {
            EXPECT_EQ(brother->waitingTargets.Count(), 0);
        }
        // The search ignores his state: a brother waiting for a dialog is still found, and null
        // comes back when there is none.
        EXPECT_EQ(house->FindFireBrother(), brother);
        EXPECT_EQ(house->IsOperable(), c.operable);
        // A null hint is turned into an empty string first, as std::string can't be built from
        // null.
        EXPECT_EQ(house->GetHint() ? std::string(house->GetHint()) : "",
                  c.hint ? std::string(c.hint) : "");
        Game::cResources cost;
        // The result says whether the store can pay, whatever the brother's state; the cost is
        // filled in either way.
        EXPECT_EQ(house->GetOperationCost(nullptr, &cost, nullptr), c.ore >= 2);
        EXPECT_EQ(cost[ResourceKind::Ore], 2) << "the thaw's cost";
    }
}

TEST_F(IceHouseTest, KeysHintsAndTheEmptyEffect)
{
    ClearLevelAndWorker();
    AddFireBrother(Map::FireBrotherState::Ready);
    Map::cIceHouse* house = LoadHouse();
    EXPECT_STREQ(house->GetEffectName(), "");
    EXPECT_EQ(house->soundSet.Entry(1).name.c_str(), std::string("IceRepair"));
    const char* title = nullptr;
    const char* spend = nullptr;
    // Starts non-null so that the null checked below must have been written by GetHintKeys.
    const char* get = "x";
    house->GetHintKeys(&title, &spend, &get);
    EXPECT_STREQ(title, "#OBJECT_HINT_GET");
    EXPECT_STREQ(spend, "#OBJECT_HINT_SPEND");
    EXPECT_EQ(get, nullptr);
    // The stage is set directly, skipping the thaw, because the cost and the answer to a click
    // depend on it.
    house->stage = 2;
    // One food short of the repair's 5. Unlike the frozen house, a thawed one answers Refused when
    // it can't be paid.
    store.amounts = Game::cResources{{0, 4, 0, 0}};
    Game::cResources cost;
    EXPECT_FALSE(house->GetOperationCost(nullptr, &cost, nullptr));
    EXPECT_EQ(cost[ResourceKind::Food], 5) << "thawed: the repair's cost";
    EXPECT_EQ(house->TryStartOperation(true), Map::StartAnswer::Refused)
        << "the repair not payable";
    house->stage = 1;
    EXPECT_EQ(house->TryStartOperation(true), Map::StartAnswer::Allowed)
        << "thawing: nothing to order";
}

// The fade steps run while the stage lasts: with more than seven of them (several workers, or a
// time below 7 ms that steps at every update) alpha stops at 0.
TEST_F(IceHouseTest, AlphaStopsAtZeroWhileAStageOutlastsItsSteps)
{
    struct Case {
        const char* name;
        int stage;
        int stepMs;
    };
    const Case cases[] = {
        {"thawing, steps of 100 ms for 2 s", 1, 100},
        {"repairing, a step every update", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearLevelAndWorker();
        Map::cIceHouse* house = LoadHouse();
        // The stage is forced without any operation behind it, so nothing ends it during the 2 s
        // and the steps run past seven.
        house->stage = c.stage;
        house->alpha = 255;
        house->step = 36;
        house->stepTimer.SetPeriod(c.stepMs);
        house->stepTimer.Start(0);
        // Tracks the minimum too, since a dip below 0 that later recovered would be missed by the
        // final check.
        int lowest = 255;
        // 80 updates of 25 ms. With 100 ms steps the seventh leaves 3, and the eighth would give 3
        // - 36 = -33 if alpha weren't held at 0.
        for (int ms = 0; ms < 2000; ms += 25) {
            house->Update(25);
            lowest = std::min(lowest, house->alpha);
        }
        EXPECT_EQ(lowest, 0);
        EXPECT_EQ(house->alpha, 0);
        EXPECT_EQ(house->stage, c.stage);
    }
}

} // namespace
