// Level 1 of the demo data: its road crack and its gold bag are made as the real classes by the
// factory and behave by the level's keys.
#include "economyTestKit.h"

#include "game/map/cObjectFactory.h"
#include "game/objects/economy/cBonus.h"
#include "game/objects/economy/cBrokenPathPatch.h"

#include <filesystem>

namespace {

// Runs the demo data's first level through the real object factory and plays two of its objects to
// their end. The fixture links the shipped ini files into the test's work folder, so the numbers
// checked below come from the data itself and change with it. Make builds a section's objects and
// joins them to the map and registry, then each test reads the loaded fields, sends a worker and
// looks at the events the recorder kept. A test that clears the level has to do so before the Make
// whose object it goes on using.
class LevelOneData : public EconomyTest {
protected:
    void SetUp() override
    {
        EconomyTest::SetUp();
        for (const char* file : {"maps/1/map.ini", "obstacles/sounds.ini"}) {
            const std::filesystem::path target = work.Path() / "data" / file;
            std::filesystem::create_directories(target.parent_path());
            // create_symlink fails when the target exists, so a file already written there has to
            // go first.
            std::filesystem::remove(target);
            std::filesystem::create_symlink(std::filesystem::path(BRASK_DATA_DIR) / file, target);
        }
        // Drops ini files read earlier, so that the linked ones are read.
        iniFreeAll();
        gObjectFactory = new cObjectFactory();
        // Keeps factory ids clear of the barn's 1 and the worker's 10.
        gObjectFactory->nextId = 100;
    }
    void TearDown() override
    {
        cMap::Destroy();
        delete gObjectFactory;
        gObjectFactory = nullptr;
        EconomyTest::TearDown();
    }
    // The section's object from the factory, joined to the level and told the level loaded.
    Map::cObject* Make(const char* section)
    {
        gArray<Map::cObject*> made;
        Map::cObject* object =
            gObjectFactory->CreateFromSection("data/maps/1/map.ini", section, &made, gPoint{});
        // Two passes: every object made is on the map and registered before the first is told the
        // level loaded, so none of them starts with a sibling absent.
        for (int i = 0; i < made.Count(); ++i) {
            gMap->AddObject(made[i]);
            made[i]->RegisterInLists(&registry);
        }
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

    // One short of the price: 4 in the second slot is refused here, 5 is accepted below.
    store.amounts = Game::cResources{{0, 4, 0, 0}};
    EXPECT_EQ(crack->TryStartOperation(true), 1) << "an unpaid order";
    ClearLevelAndWorker("Worker", 400, 390);
    // Clearing the level deleted the first crack, so the pointer must be renewed before use.
    crack = dynamic_cast<Map::cBrokenPathPatch*>(Make("RoadCrack1"));
    store.amounts = Game::cResources{{0, 5, 0, 0}};
    OrderAndArrive(crack, worker);
    ASSERT_NE(Last(51), nullptr);
    EXPECT_EQ(Last(51)->param0, 3000);
    RunUntil([&] { return !crack->isBroken; });
    // PostedAbout counts 25 only when it names this crack, so the list also shows that the
    // repaired crack was not removed.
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
    OrderAndArrive(bag, worker);
    EXPECT_EQ(worker->GetCargo().kind, ResourceKind::Gold);
    EXPECT_EQ(worker->GetCargo().amount, 10);
    RunUntil([&] { return bag->operation.state == 6; }, 3000);
    // The bonus event is looked for only after one more map step past state 6.
    gMap->Update(25);
    ASSERT_NE(Last(83), nullptr);
    EXPECT_EQ(Last(83)->amount, 10);
    EXPECT_EQ(Last(83)->nameId, Map::mapNameId("GoldBag1"));
}

} // namespace
