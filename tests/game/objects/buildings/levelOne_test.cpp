// Level 1 of the demo data: its road crack and its gold bag are made as the real classes by the
// factory and behave by the level's keys.
#include "game/objects/economyTestKit.h"

#include "game/map/cObjectFactory.h"
#include "game/objects/bonuses/cBonus.h"
#include "game/objects/obstacles/cBrokenPathPatch.h"
#include "game/objects/buildings/cBuildingMine.h"
#include "game/objects/buildings/cFoodBush.h"
#include "game/objects/buildings/cFoodGenerator.h"

#include <filesystem>

namespace {

// Checks shipped level data and the object classes together by building one section at a time and
// working it like a small level. SetUp puts the real ini files at the paths the game code reads,
// Make turns a section into live objects on the map, and each test then orders work, lets the
// worker arrive and runs time forward. Results are read from the recorded events, the store and
// the object's own fields. The map, the store, the registry and the factory are shared globals, so
// setup and teardown order matters.
class LevelOneData : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        for (const char* file : {"maps/1/map.ini", "obstacles/sounds.ini", "buildings/sounds.ini",
                                 "buildings/buildings.ini"}) {
            const std::filesystem::path target = work.Path() / "data" / file;
            std::filesystem::create_directories(target.parent_path());
            // Removing comes first because create_symlink fails when something already stands at
            // the target; removing a path that does not exist is no error.
            std::filesystem::remove(target);
            std::filesystem::create_symlink(std::filesystem::path(BRASK_DATA_DIR) / file, target);
        }
        // Done after the files are swapped, so that ini data read earlier cannot stand in for the
        // linked files.
        iniFreeAll();
        gObjectFactory = new cObjectFactory();
        gObjectFactory->nextId = 100;
    }
    void TearDown() override
    {
        // The map and its objects go first, while the factory and the base fixture's globals still
        // exist.
        cMap::Destroy();
        delete gObjectFactory;
        gObjectFactory = nullptr;
        EconomyTest::TearDown();
    }
    // The section's object from the factory (which subscribes it to its events), joined to the
    // level and told the level loaded.
    Map::cObject* Make(const char* section)
    {
        // One section may yield several objects, so the factory lists them all here, while only
        // the main one is returned.
        gArray<Map::cObject*> made;
        Map::cObject* object =
            gObjectFactory->CreateFromSection("data/maps/1/map.ini", section, &made, gPoint{});
        // Two passes on purpose: every made object is on the map before the first OnLevelLoaded
        // runs, so a handler can find the others.
        for (int i = 0; i < made.Count(); ++i)
            gMap->AddObject(made[i]);
        for (int i = 0; i < made.Count(); ++i)
            made[i]->OnLevelLoaded();
        return object;
    }
};

TEST_F(LevelOneData, TheRoadCrackIsABrokenPatchThatBlocksTheGap)
{
    auto* crack = dynamic_cast<Map::cBrokenPathPatch*>(Make("RoadCrack1"));
    ASSERT_NE(crack, nullptr);
    EXPECT_TRUE(crack->isBroken);
    EXPECT_TRUE(crack->isDrawAfterRepair);
    EXPECT_TRUE(crack->HasFlag(Map::OBJECT_OBSTACLE)) << "blocked without isObstacle";
    EXPECT_EQ(crack->operationTable.Time(OperationKind::Repair), 3000);
    EXPECT_EQ(crack->workAction, 6);
    EXPECT_GT(crack->soundSet.Entry(0).name.Length(), 0) << "the road's sound set";

    // The order costs 5 Food, so 4 is refused and the 5 given below is just enough.
    store.amounts = Game::cResources{{0, 4, 0, 0}};
    EXPECT_EQ(crack->TryStartOperation(true), Map::StartAnswer::Refused) << "an unpaid order";
    ClearLevelAndWorker("Worker", 400, 390);
    crack = dynamic_cast<Map::cBrokenPathPatch*>(Make("RoadCrack1"));
    store.amounts = Game::cResources{{0, 5, 0, 0}};
    OrderAndArrive(crack, worker);
    ASSERT_NE(Last(GameEvent::TimedWorkStarted), nullptr);
    EXPECT_EQ(Last(GameEvent::TimedWorkStarted)->param0, 3000);
    RunUntil([&] { return !crack->isBroken; });
    // 25 is in the filter but not in the expected list, so the check also fails if that event is
    // posted for the crack.
    EXPECT_EQ(PostedAbout(crack->id, {25, 27, 35}), (std::vector<int>{27, 35}));
}

TEST_F(LevelOneData, TheGoldBagIsABonus)
{
    ClearLevelAndWorker("Worker", 900, 440);
    auto* bag = dynamic_cast<Map::cBonus*>(Make("GoldBag1"));
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->core.resourceKind, ResourceKind::Gold);
    EXPECT_EQ(bag->core.resourceValue, 10);
    EXPECT_EQ(bag->operationTable.Time(OperationKind::GetResource), 1500);
    EXPECT_GT(bag->core.soundSet.Entry(0).name.Length(), 0) << "the bag's sound set";
    // The cargo is filled at the arrival, before the gathering time has run out, which is why it
    // is checked before RunUntil.
    OrderAndArrive(bag, worker);
    EXPECT_EQ(worker->GetCargo().kind, ResourceKind::Gold);
    EXPECT_EQ(worker->GetCargo().amount, 10);
    RunUntil([&] { return bag->operation.state == Game::OperationState::Finished; }, 3000);
    // RunUntil stops as soon as the state reads Finished; one more map step lets the bag act on it
    // before the events are read.
    gMap->Update(25);
    ASSERT_NE(Last(GameEvent::ObjectGathered), nullptr);
    EXPECT_EQ(Last(GameEvent::ObjectGathered)->amount, 10);
    EXPECT_EQ(Last(GameEvent::ObjectGathered)->nameId, Map::mapNameId("GoldBag1"));
}

TEST_F(LevelOneData, TheBushIsGatheredAndRegrows)
{
    ClearLevelAndWorker("Worker", 300, 590);
    auto* bush = dynamic_cast<Map::cFoodBush*>(Make("Food1"));
    ASSERT_NE(bush, nullptr);
    OrderAndArrive(bush, worker);
    EXPECT_EQ(worker->GetCargo().kind, ResourceKind::Food);
    EXPECT_EQ(worker->GetCargo().amount, 5);
    RunUntil([&] { return bush->stage == Map::SourceStage::Regrowing; }, 3000);
    ASSERT_NE(Last(GameEvent::ObjectGathered), nullptr);
    EXPECT_EQ(Last(GameEvent::ObjectGathered)->resourceKind, ResourceKind::Food);
    EXPECT_EQ(Last(GameEvent::ObjectGathered)->amount, 5);
    // RunUntil returns the milliseconds it ran. Counting starts where the previous wait ended, at
    // the change to Regrowing, so the gathering time is not included.
    const int regrowMs =
        RunUntil([&] { return bush->stage == Map::SourceStage::Ripe; }, 10000);
    EXPECT_EQ(regrowMs, 8000 + 200);
}

TEST_F(LevelOneData, TheOreMineGivesFourDigsOfFive)
{
    registry.Subscribe(GameEvent::BuildingBroke, &recorder);
    ClearLevelAndWorker("Worker", 760, 330);
    auto* mine = dynamic_cast<Map::cBuildingMine*>(Make("OreMine1"));
    ASSERT_NE(mine, nullptr);
    EXPECT_STREQ(mine->buildingSounds.Entry(2).name.c_str(), "Dig");
    int32_t carried = 0;
    for (int dig = 1; dig <= 4; ++dig) {
        SCOPED_TRACE(dig);
        OrderAndArrive(mine, worker);
        EXPECT_EQ(worker->GetCargo().kind, ResourceKind::Ore);
        carried += worker->GetCargo().amount;
        // The total grows by 5 a dig: 5, 10, 15, 20. Only the step to 20 may post BuildingBroke.
        RunUntil([&] { return mine->taken == 5 * dig; }, 3000);
        gMap->Update(25);
        EXPECT_EQ(Posted({GameEvent::BuildingBroke}).size(), dig == 4 ? 1u : 0u);
        // The worker does not walk home here, so its load is dropped and it is freed by hand
        // before the next order.
        worker->cargo = Game::cResourcePair{};
        ClearWorkers();
    }
    EXPECT_EQ(carried, 20);
    EXPECT_EQ(mine->currentAnim, 1) << "Mine_Empty";
    EXPECT_TRUE(mine->closed);
    EXPECT_FALSE(mine->OnClick(true));
}

TEST_F(LevelOneData, TheFoodGeneratorIsBuiltThenProduces)
{
    for (int type : {GameEvent::ProductionDelivered, GameEvent::ProductionChanged})
        registry.Subscribe(type, &recorder);
    ClearLevelAndWorker("Worker", 730, 590);
    auto* generator = dynamic_cast<Map::cFoodGenerator*>(Make("FoodGen1"));
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->state, Map::BuildingState::NotBuilt);
    // A minute passes while the generator is still NotBuilt, which must deliver nothing.
    gamePostEvent(GameEvent::GameMinute);
    EXPECT_TRUE(Posted({GameEvent::ProductionDelivered}).empty()) << "nothing before it stands";
    const struct {
        const char* what;
        int32_t counter;
        int32_t delivered;
    } steps[] = {{"built", 2, 2}, {"upgraded", 4, 4}};
    // Both passes give the same order to the same generator: the first builds it, the second finds
    // it Built and upgrades it.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // The refill also sets Food back to 0, so the last check of a pass sees exactly one
        // delivery: 4 after the upgrade, not 2 + 4 = 6.
        store.amounts = Game::cResources{{0, 0, 5, 5}};
        ClearWorkers();
        OrderAndArrive(generator, worker);
        RunUntil([&] { return generator->state == Map::BuildingState::Built; }, 10000);
        EXPECT_EQ(store.production[ResourceKind::Food], step.counter);
        ASSERT_NE(Last(GameEvent::ProductionChanged), nullptr);
        EXPECT_EQ(Last(GameEvent::ProductionChanged)->resourceKind, ResourceKind::Food);
        gamePostEvent(GameEvent::GameMinute);
        ASSERT_NE(Last(GameEvent::ProductionDelivered), nullptr);
        EXPECT_EQ(Last(GameEvent::ProductionDelivered)->resourceKind, ResourceKind::Food);
        EXPECT_EQ(Last(GameEvent::ProductionDelivered)->amount, step.delivered);
        EXPECT_EQ(store.amounts[ResourceKind::Food], step.delivered);
    }
    EXPECT_EQ(generator->upgradeLevel, 1);
}

} // namespace
