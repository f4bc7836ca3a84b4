// The creation table's building rows make the building classes, from the level arena.
#include "game/map/factoryTestKit.h"

#include "core/util/cAllocator.h"
#include "game/objects/buildings/cBarn.h"
#include "game/objects/buildings/cBuildingMine.h"
#include "game/objects/buildings/cDaughtersTent.h"
#include "game/objects/buildings/cFoodGenerator.h"
#include "game/objects/buildings/cGoldGenerator.h"
#include "game/objects/buildings/cOreGenerator.h"
#include "game/objects/buildings/cTavern.h"
#include "game/objects/buildings/cWarehouse.h"

#include <typeinfo>

namespace {

class BuildingRows : public FactoryTest {
protected:
    cObjectFactory factory;
};

TEST_F(BuildingRows, BuildingSubTypesMakeTheirClasses)
{
    struct Case {
        const char* subType;
        // A type_info cannot be copied, so the table holds a reference; the object behind a typeid
        // lives as long as the program.
        const std::type_info& made;
    };
    // Six hut names share cHunterBuilding, so for them the class alone does not tell which
    // sub-type was asked for.
    const std::vector<Case> cases = {
        {"barn", typeid(Map::cBarn)},
        {"DaughtersTent", typeid(Map::cDaughtersTent)},
        {"WarriorHut", typeid(Map::cHunterBuilding)},
        {"ExorcistHut", typeid(Map::cHunterBuilding)},
        {"CracksmanHut", typeid(Map::cHunterBuilding)},
        {"RagnarHut", typeid(Map::cHunterBuilding)},
        {"AquamanHut", typeid(Map::cHunterBuilding)},
        {"DragonHut", typeid(Map::cHunterBuilding)},
        {"warehouse", typeid(Map::cWarehouse)},
        {"tavern", typeid(Map::cTavern)},
        {"FoodGenerator", typeid(Map::cFoodGenerator)},
        {"GoldGenerator", typeid(Map::cGoldGenerator)},
        {"OreGenerator", typeid(Map::cOreGenerator)},
        {"cBuildingMine", typeid(Map::cBuildingMine)},
    };
    // The arena is local to the test and provides the objects' memory, so each object is deleted
    // inside the loop, before the arena goes.
    cArenaAllocator arena;
    factory.allocator = &arena;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subType);
        Map::cObject* object = factory.Create("building", c.subType);
        ASSERT_NE(object, nullptr);
        // Comparing typeid demands the exact class. The dynamic_cast below would also accept a
        // plain cBuilding or another class derived from it.
        EXPECT_EQ(typeid(*object), c.made);
        EXPECT_FALSE(object->HasFlag(Map::OBJECT_HEAP_OWNED)) << "from the arena";
        auto* building = dynamic_cast<Map::cBuilding*>(object);
        ASSERT_NE(building, nullptr);
        // Nothing has been loaded yet, so the state is still Unset, while the clickable flag is
        // there from creation.
        EXPECT_EQ(building->state, Map::BuildingState::Unset);
        EXPECT_TRUE(building->HasFlag(Map::OBJECT_CLICKABLE));
        Map::mapDeleteObject(object);
    }
}

TEST_F(BuildingRows, DemoBarnLoadsItsScriptsAndSounds)
{
    // The files are linked before anything reads them. The expected names and counts below come
    // from this demo data, so a change to it changes them too.
    LinkDemoFile("buildings/buildings.ini");
    LinkDemoFile("buildings/barn_script.ini");
    LinkDemoFile("buildings/sounds.ini");
    Map::cObject* object = Keep(factory.Create("building", "barn"));
    auto* barn = dynamic_cast<Map::cBarn*>(object);
    ASSERT_NE(barn, nullptr);
    barn->LoadAnimScript(false);
    EXPECT_EQ(barn->scripts[Map::kScriptWorkerJoy].StateCount(), 1);
    EXPECT_EQ(barn->scripts[Map::kScriptWorkerJoy].PartCount(), 1);
    EXPECT_EQ(barn->scripts[Map::kScriptIdle].PartCount(), 0);
    barn->buildingSounds.Load("data/buildings/sounds.ini", "barn");
    // The entry number carries the meaning: a building plays entry 0 while work goes on, entry 1
    // when there is nothing to do, and a barn plays entry 2 when a worker comes home.
    EXPECT_STREQ(barn->buildingSounds.Entry(0).name.c_str(), "Hammer");
    EXPECT_STREQ(barn->buildingSounds.Entry(1).name.c_str(), "Refuse");
    EXPECT_STREQ(barn->buildingSounds.Entry(2).name.c_str(), "DoorClose");
}

} // namespace
