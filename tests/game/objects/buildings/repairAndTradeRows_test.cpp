// The creation table's rows of the well, the fountain, the ice house and the money changer make
// their classes from the level arena, clickable, in their first stage.
#include "game/map/factoryTestKit.h"

#include "core/util/cAllocator.h"
#include "game/objects/buildings/cFountain.h"
#include "game/objects/buildings/cIceHouse.h"
#include "game/objects/buildings/cMoneyChanger.h"
#include "game/objects/buildings/cWell.h"

#include <typeinfo>

namespace {

class RepairAndTradeRows : public FactoryTest {
protected:
    cObjectFactory factory;
};

TEST_F(RepairAndTradeRows, TypesMakeTheirClasses)
{
    struct Case {
        const char* type;
        // A reference is enough here, because the objects that typeid yields live until the
        // program ends.
        const std::type_info& made;
    };
    const std::vector<Case> cases = {
        {"well", typeid(Map::cWell)},
        {"fountain", typeid(Map::cFountain)},
        {"icehouse", typeid(Map::cIceHouse)},
        {"moneyChanger", typeid(Map::cMoneyChanger)},
    };
    cArenaAllocator arena;
    // The factory needs the arena before its first Create, or the heap flag checked below would
    // not tell where the objects came from.
    factory.allocator = &arena;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Map::cObject* object = factory.Create(c.type, "any");
        ASSERT_NE(object, nullptr);
        // On a dereferenced pointer typeid gives the exact class made, so a row making a derived
        // class would fail here, where a dynamic_cast would let it pass.
        EXPECT_EQ(typeid(*object), c.made);
        EXPECT_FALSE(object->HasFlag(Map::OBJECT_HEAP_OWNED)) << "from the arena";
        EXPECT_TRUE(object->HasFlag(Map::OBJECT_CLICKABLE));
        // The four casts sort the object to the check of its own first stage; for the other
        // classes the cast gives null and the check is skipped.
        if (auto* well = dynamic_cast<Map::cWell*>(object)) {
            EXPECT_FALSE(well->IsRepaired());
        }
        if (auto* fountain = dynamic_cast<Map::cFountain*>(object)) {
            EXPECT_EQ(fountain->alpha, 255);
        }
        if (auto* house = dynamic_cast<Map::cIceHouse*>(object)) {
            EXPECT_EQ(house->stage, 0);
        }
        if (auto* changer = dynamic_cast<Map::cMoneyChanger*>(object)) {
            EXPECT_EQ(changer->resourceKind, ResourceKind::None);
        }
        // Each object is deleted within its own round, while the arena it came from still exists.
        Map::mapDeleteObject(object);
    }
}

} // namespace
