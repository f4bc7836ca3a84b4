// The barn (workers made by its upgrades, stored levels, costs and gains, the icons offset) and
// the warehouse (its level as the store's extra capacity and GameEvent::WarehouseLevel).
#include "game/objects/buildingTestKit.h"

#include "game/model/cOperationsQueue.h"
#include "game/objects/buildings/cBarn.h"
#include "game/objects/buildings/cWarehouse.h"

namespace {

using Map::cBarn;
using Map::cWarehouse;
namespace BS = Map::BuildingState;

// The demo level's barn: at (180, 330), support point (0, 60), an upgrade for 10 Food in 3000 ms.
constexpr const char* kDemoBarnKeys = "supportX=0\nsupportY=60\nworkerX=0\nworkerY=60\n"
                                      "Person_Uprade_Time=3000\nPerson_Uprade_Time_Food=10\n";

class Barn : public BuildingTest {
protected:
    // The demo barn with the extra keys, the only barn of the level, home of one free Worker.
    cBarn* LoadDemoBarn(const std::string& keys)
    {
        // The fixture's own barn goes first and is purged from the map, because the barn loaded
        // next takes the same id 1 and has to be the only place a worker can belong to.
        gMap->DeleteWithChildren(barn->id);
        gMap->PurgeRemoved();
        cBarn* demo = Load<cBarn>(std::string(kDemoBarnKeys) + keys, "barn", 1, 180, 330);
        // The fixture's pointer still names the deleted barn until this line. A second call in the
        // same test deletes through barn->id, so the pointer must follow the barn that stands now.
        barn = demo;
        AddWorker(50, 100, 340, true);
        return demo;
    }
    // Upgrades the building through its order, the workers' arrival and the work.
    void Upgrade(Map::cBuilding* building)
    {
        // A fatal assertion in a helper returns from the helper alone; the calling test goes on to
        // its own checks.
        ASSERT_EQ(building->TryStartOperation(true), Map::StartAnswer::Started);
        ArriveAll(building);
        ASSERT_EQ(building->state, BS::Upgrading);
        // The wait ends as soon as the state leaves Upgrading, so the new level and its worker can
        // be checked at once, with no wait for whatever state follows.
        StepUntil(building, [&] { return building->state != BS::Upgrading; });
    }
    // The types among 78, 79, 72 and 30 posted since the mark, in order.
    std::vector<int> WorkerEventsSince(size_t mark) const
    {
        std::vector<int> types;
        // The outer loop walks the events in posting order, and the four types differ, so an event
        // adds at most one entry and other events drop out.
        for (size_t i = mark; i < recorder.events.size(); ++i)
            for (int type : {GameEvent::ResourcesChanged, GameEvent::ResourcesAdded,
                             GameEvent::WorkerCreated, GameEvent::BuildingUpgraded})
                if (recorder.events[i].type == type)
                    types.push_back(type);
        return types;
    }
};

TEST_F(Barn, UpgradeCreatesOneWorkerAtTheBarnsSupportPoint)
{
    // The stock matches the demo price of 10 Food exactly, so the order can be paid once.
    store.amounts[ResourceKind::Food] = 10;
    cBarn* demo = LoadDemoBarn("upgradeLevelMax=1\n");
    // A new worker is appended to the roster, so the old count is also the index of the newcomer,
    // used below to fetch it.
    const int rosterBefore = controller.roster.Count();
    ASSERT_EQ(demo->TryStartOperation(true), Map::StartAnswer::Started);
    ArriveAll(demo);
    // Taking the mark after the arrival keeps the events of the order and of the start of work out
    // of the list, which leaves those posted while the work runs and ends.
    const size_t mark = Mark();
    StepUntil(demo, [&] { return demo->state != BS::Upgrading; });
    EXPECT_EQ(demo->upgradeLevel, 1);
    ASSERT_EQ(controller.roster.Count(), rosterBefore + 1);
    Map::cPerson* made = controller.GetPerson(controller.roster.At(rosterBefore));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->x, 180.0f);
    // The barn's y of 330 plus supportY of 60 gives 390; x is 180 plus 0.
    EXPECT_EQ(made->y, 390.0f);
    EXPECT_EQ(made->kind, Map::mapNameId("Worker"));
    EXPECT_EQ(made->homeId, demo->id);
    // The order counts as well as the set: the resource events come before the worker's creation,
    // and BuildingUpgraded comes last.
    EXPECT_EQ(WorkerEventsSince(mark),
              (std::vector<int>{GameEvent::ResourcesChanged, GameEvent::ResourcesAdded,
                                GameEvent::WorkerCreated, GameEvent::BuildingUpgraded}));
    // The roster now holds two workers, but the store shows 1: its amount comes from the upgrade's
    // gain, and the Worker added by the test is not in it.
    EXPECT_EQ(store.amounts[ResourceKind::Worker], 1);
}

TEST_F(Barn, AHiredWorkerStepsOutAtTheBarnsWorkerPoint)
{
    cBarn* demo = LoadDemoBarn("");
    // The worker point is moved away from the support point (0, 60) so the two can be told apart:
    // 180 - 30 = 150 and 330 + 25 = 355, against 180 and 390.
    demo->workerX = -30;
    demo->workerY = 25;
    Map::cPerson* hired = controller.AddWorker(true);
    ASSERT_NE(hired, nullptr);
    EXPECT_EQ(hired->x, 150.0f) << "the barn's x plus workerX, not its support point";
    EXPECT_EQ(hired->y, 355.0f);
    EXPECT_EQ(hired->homeId, demo->id);
}

TEST_F(Barn, StoredLevelsMakeNoWorkersButTheNextUpgradeDoes)
{
    store.amounts[ResourceKind::Food] = 10;
    // One level is left between the stored 2 and the maximum 3. Both upgrade prices are 10 Food,
    // so the stock covers the order whichever of them applies.
    cBarn* demo = LoadDemoBarn("upgradeLevel=2\nupgradeLevelMax=3\n"
                               "Person_Uprade2_Time=3000\nPerson_Uprade2_Time_Food=10\n");
    EXPECT_EQ(demo->upgradeLevel, 2);
    EXPECT_EQ(controller.roster.Count(), 1) << "only the Worker added by the test";
    Upgrade(demo);
    EXPECT_EQ(demo->upgradeLevel, 3);
    EXPECT_EQ(controller.roster.Count(), 2);
}

TEST_F(Barn, ReplayMakesNoWorkerAtABarnLoadedEarlier)
{
    // The level's first barn (the fixture's) stands on the map already.
    cBarn* second = Load<cBarn>("upgradeLevel=2\nupgradeLevelMax=3\n", "barn", 20);
    EXPECT_EQ(second->upgradeLevel, 2);
    // A barn is already there to house a worker, so the empty roster cannot be put down to a
    // missing home: replaying the stored levels 1 and 2 creates nobody.
    EXPECT_EQ(controller.roster.Count(), 0);
    EXPECT_EQ(Events(GameEvent::WorkerCreated).size(), 0u);
}

TEST_F(Barn, CostsCountTheWorkersAndTheNextGain)
{
    store.amounts[ResourceKind::Food] = 4;
    cBarn* demo = LoadDemoBarn("upgradeLevelMax=1\n");
    // Together with worker 50 from LoadDemoBarn this makes two, the gain expected in each case
    // below.
    AddWorker(51, 100, 340, true);
    struct Case {
        int food;
        int level;
        bool answer;
        int next; // -1: left alone
    };
    // With 4 Food the price of 10 is not met, and with 10 it is. In both, the next amount is the 2
    // workers plus the 1 that level 1 brings. At level 1 of 1 nothing is left to buy, so even 0
    // Food answers true and the next amount is not written.
    for (const Case& c : std::vector<Case>{{4, 0, false, 3}, {10, 0, true, 3}, {0, 1, true, -1}}) {
        SCOPED_TRACE(testing::Message() << c.food << " food, level " << c.level);
        store.amounts[ResourceKind::Food] = c.food;
        demo->upgradeLevel = c.level;
        Game::cResources gain, spend, next;
        // The -1 is a marker no real count can equal, so an output left alone shows up as -1 and
        // not as a plausible 0.
        next[ResourceKind::Worker] = -1;
        EXPECT_EQ(demo->GetOperationCost(&gain, &spend, &next), c.answer);
        EXPECT_EQ(gain[ResourceKind::Worker], 2);
        EXPECT_EQ(next[ResourceKind::Worker], c.next);
    }
    EXPECT_EQ(demo->GetLevelGain(1), 1);
    EXPECT_EQ(demo->GetGainKind(), ResourceKind::Worker);
    EXPECT_EQ(demo->GetInfoKind(), Map::InfoKind::Dwelling);
    // The last case answered true at this same level and stock. Without a controller, and with no
    // outputs to fill, the answer turns to false. The pointer is global, so it is put back at
    // once, and the non-fatal check makes sure that line is reached.
    gWorkersController = nullptr;
    EXPECT_FALSE(demo->GetOperationCost(nullptr, nullptr, nullptr));
    gWorkersController = &controller;
}

TEST_F(Barn, IconsMoveByTheIconsOffsetAndTheBarnNeverBreaks)
{
    cBarn* demo = LoadDemoBarn("iconsX=15\niconsY=-20\nisBreak=1\n");
    // The offset lands on the tablet child, while the worker point checked below keeps the demo's
    // (0, 60).
    Map::cObject* tablet = Child(demo, "upgradeLevel");
    EXPECT_EQ(tablet->x, 15.0f);
    EXPECT_EQ(tablet->y, -20.0f);
    EXPECT_EQ(demo->WorkerPoint().x, 0);
    EXPECT_EQ(demo->WorkerPoint().y, 60);
    // A barn built without keys shows the default, false. The demo barn shows that isBreak=1
    // overrides it, so the default is a starting value and not a fixed rule.
    cBarn fresh;
    EXPECT_FALSE(fresh.isBreak);
    EXPECT_TRUE(demo->isBreak) << "the key still counts";
}

// The icons and worker offsets are held in the window range where they are read: a hired Worker
// stands at the barn's place plus the held offset, a place that converts back to an integer.
TEST_F(Barn, OffsetsAtTheIntegerLimitsAreHeldInTheWindowRange)
{
    // The rows take both integer limits, the first value beyond each end of the range, the upper
    // end itself, and -30, which passes unchanged: -32769 is held at -32768 and 32768 at 32767.
    const struct {
        const char* value;
        int32_t read;
    } rows[] = {{"-2147483648", -32768}, {"-32769", -32768}, {"-30", -30},
                {"32767", 32767},        {"32768", 32767},   {"2147483647", 32767}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        const std::string value = row.value;
        // The demo keys already carry workerX=0 and workerY=60, so the expectations also rest on
        // the later, appended value being the one that counts. Each round replaces the barn, so a
        // hired Worker finds the current one.
        cBarn* demo = LoadDemoBarn("iconsX=" + value + "\niconsY=" + value + "\nworkerX=" + value +
                                   "\nworkerY=" + value + "\n");
        EXPECT_EQ(demo->iconsX, row.read);
        EXPECT_EQ(demo->iconsY, row.read);
        EXPECT_EQ(demo->WorkerPoint().x, row.read);
        EXPECT_EQ(demo->WorkerPoint().y, row.read);
        Map::cPerson* hired = controller.AddWorker(true);
        ASSERT_NE(hired, nullptr);
        // For the lowest row this is 180 - 32768 = -32588, and for the highest 180 + 32767 =
        // 32947. A float holds integers of this size exactly, so plain equality is enough.
        EXPECT_EQ(hired->x, static_cast<float>(180 + row.read));
        EXPECT_EQ(hired->y, static_cast<float>(330 + row.read));
    }
}

TEST_F(Barn, AWorkerComingHomePlaysTheDoorSoundWhileNothingIsQueued)
{
    // The sound entry has to be written, and the held ini data dropped, before the barn is loaded,
    // so that the barn reads sound2 from this text.
    work.Write("data/buildings/sounds.ini", "[barn]\nsound2=DoorClose\n");
    iniFreeAll();
    Game::cOperationsQueue queue;
    gOperationsQueue = &queue;
    cBarn* demo = LoadDemoBarn("");
    Map::cPerson* home = controller.GetPerson(50);
    // The worker is put on its way home by hand: its target is the barn it belongs to, and it is
    // marked as out.
    home->target = demo->id;
    home->atHome = false;
    EXPECT_FALSE(demo->OnWorkerArrived(50));
    EXPECT_FALSE(demo->buildingSounds.Entry(2).actionTimer.IsStopped());
    EXPECT_TRUE(home->atHome) << "inside its home again";
    ASSERT_EQ(Events(GameEvent::PersonCameOut).size(), 1u);
    EXPECT_EQ(Events(GameEvent::PersonCameOut)[0].objectId, Map::mapNameId("Worker"))
        << "the kind, not the id";

    // The first arrival left this timer running. It is stopped by hand so that the second arrival,
    // with the barn now in the queue, can be seen not to start it again.
    demo->buildingSounds.Entry(2).actionTimer.Stop();
    queue.Add(demo->id, false, false);
    EXPECT_FALSE(demo->OnWorkerArrived(50));
    EXPECT_TRUE(demo->buildingSounds.Entry(2).actionTimer.IsStopped()) << "a subject waits";
    // The queue is a local of this test, so the global pointer is cleared before the queue goes
    // out of scope.
    gOperationsQueue = nullptr;
}

class Warehouse : public BuildingTest {};

TEST_F(Warehouse, LevelSetsTheExtraCapacityAndTheMinuteReduction)
{
    struct Case {
        int level;
        int capacity;
        int reduce;
    };
    int id = 20;
    // The capacity is 5 for each level counted from one, 5 * (level + 1), so level 2 gives 15. The
    // reduction comes from the minuteReduce key numbered by the level; level 3 has no such key
    // here and gives 0.
    for (const Case& c : std::vector<Case>{{0, 5, 100}, {1, 10, 200}, {2, 15, 300}, {3, 20, 0}}) {
        SCOPED_TRACE(c.level);
        Load<cWarehouse>("upgradeLevel=" + std::to_string(c.level) +
                             "\nupgradeLevelMax=3\nminuteReduce0=100\nminuteReduce1=200\n"
                             "minuteReduce2=300\n",
                         "warehouse", id);
        id += 10;
        // The earlier warehouses stay loaded, yet the second case expects 10 and not 5 + 10:
        // applying a level sets the extra capacity and does not add to it.
        EXPECT_EQ(store.extraCapacity, c.capacity);
        const Game::cEvent last = Events(GameEvent::WarehouseLevel).back();
        EXPECT_EQ(last.param0, c.reduce);
        EXPECT_EQ(last.param1, c.level);
    }
}

TEST_F(Warehouse, EveryResultAppliesTheLevel)
{
    AddWorker(5, 100, 340, true);
    auto* warehouse = Load<cWarehouse>("state=4\nupgradeLevelMax=1\nminuteReduce0=7\n"
                                       "minuteReduce1=9\nPerson_Repair_Time=1000\n"
                                       "Person_Uprade_Time=1000\n",
                                       "warehouse");
    EXPECT_EQ(Events(GameEvent::WarehouseLevel).size(), 0u) << "broken at load";
    ASSERT_EQ(warehouse->TryStartOperation(true), Map::StartAnswer::Started);
    ArriveAll(warehouse);
    // Being Built is not enough for the next step: the operation must be Idle too, or the upgrade
    // ordered below would meet a repair that has not ended.
    StepUntil(warehouse, [&] {
        return warehouse->state == BS::Built &&
               warehouse->operation.state == Game::OperationState::Idle;
    });
    ASSERT_EQ(Events(GameEvent::WarehouseLevel).size(), 1u) << "repaired";
    EXPECT_EQ(Events(GameEvent::WarehouseLevel)[0].param0, 7);
    EXPECT_EQ(store.extraCapacity, 5);

    ASSERT_EQ(warehouse->TryStartOperation(true), Map::StartAnswer::Started);
    ArriveAll(warehouse);
    // Level 1 takes effect with the upgrade's result: minuteReduce1 gives 9, and the capacity goes
    // from 5 to 5 * 2 = 10.
    StepUntil(warehouse, [&] { return warehouse->state == BS::Upgraded; });
    EXPECT_EQ(Events(GameEvent::WarehouseLevel).back().param0, 9);
    EXPECT_EQ(Events(GameEvent::WarehouseLevel).back().param1, 1);
    EXPECT_EQ(store.extraCapacity, 10);
}

TEST_F(Warehouse, BuiltWithAnUpgradeLeftCostsTheUpgrade)
{
    store.amounts[ResourceKind::Ore] = 1;
    auto* warehouse =
        Load<cWarehouse>("upgradeLevelMax=1\nPerson_Uprade_Time_Ore=3\n", "warehouse");
    Game::cResources gain, spend, third;
    // The clicked flag turns the spend output from the full price into what is missing: 3 Ore
    // needed less 1 in store leaves 2.
    warehouse->clicked = true;
    EXPECT_FALSE(warehouse->GetOperationCost(&gain, &spend, &third));
    EXPECT_EQ(spend[ResourceKind::Ore], 2) << "the shortfall once ordered";
    // At level 1 of 1 no upgrade is left to pay for, so the same single Ore now gives true.
    warehouse->upgradeLevel = 1;
    EXPECT_TRUE(warehouse->GetOperationCost(&gain, &spend, &third));
}

} // namespace
