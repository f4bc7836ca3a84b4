// The creation table's rows of the repairable barriers make their classes, clickable, from the
// arena or the heap as their rows say.
#include "game/map/factoryTestKit.h"

#include "core/util/cAllocator.h"
#include "game/objects/obstacles/cBarrikade.h"
#include "game/objects/obstacles/cCaveBlock.h"
#include "game/objects/obstacles/cCaveCover.h"
#include "game/objects/obstacles/cDoors.h"
#include "game/objects/obstacles/cGatewall.h"
#include "game/objects/obstacles/cGiantCover.h"
#include "game/objects/obstacles/cStoneWall.h"

#include <typeinfo>

namespace {

// Asks the factory for each type and subtype pair in a table and checks the object that comes
// back. Each pass creates one object, compares its dynamic class with the row, expects the heap
// flag to be the opposite of fromArena, expects it to be clickable, and deletes it before the next
// pass.
class BarrierRows : public FactoryTest {
protected:
    cObjectFactory factory;
};

TEST_F(BarrierRows, TypesMakeTheirClasses)
{
    struct Case {
        const char* type;
        const char* subType;
        const std::type_info& made;
        bool fromArena;
    };
    const std::vector<Case> cases = {
        {"brokenPath", "barrikada1", typeid(Map::cBarrikade), true},
        {"brokenPath", "barrikada2", typeid(Map::cBarrikade), true},
        {"brokenPath", "barrikada3", typeid(Map::cBarrikade), true},
        {"brokenPath", "barrikada4", typeid(Map::cBarrikade), true},
        {"brokenPath", "doors", typeid(Map::cDoors), false},
        {"gatewall", "gatewall", typeid(Map::cGatewall), false},
        {"caveblock", "caveblock", typeid(Map::cCaveBlock), true},
        {"stonewall", "stonewall", typeid(Map::cStoneWall), true},
        {"cavecover", "cavecover", typeid(Map::cCaveCover), true},
        {"giantcover", "giantcover", typeid(Map::cGiantCover), true},
    };
    cArenaAllocator arena;
    // The arena must be set before the first Create and must outlive the objects placed in it, so
    // it is declared outside the loop.
    factory.allocator = &arena;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + "/" + c.subType);
        Map::cObject* object = factory.Create(c.type, c.subType);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(typeid(*object), c.made);
        EXPECT_EQ(object->HasFlag(Map::OBJECT_HEAP_OWNED), !c.fromArena);
        EXPECT_TRUE(object->HasFlag(Map::OBJECT_CLICKABLE));
        // Deletion goes through mapDeleteObject because the rows mix both origins: the doors and
        // the gate wall are heap-owned, the others lie in the arena.
        Map::mapDeleteObject(object);
    }
}

} // namespace
