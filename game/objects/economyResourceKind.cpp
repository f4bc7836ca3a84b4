// The resource kind of a bonus, a production building or a mine.
#include "game/objects/economyResourceKind.h"

#include "game/objects/bonuses/cBonus.h"
#include "game/objects/buildings/cBuildingGenerator.h"
#include "game/objects/buildings/cBuildingMine.h"

int economySourceResourceKind(const Map::cObject* object)
{
    auto* self = const_cast<Map::cObject*>(object); // the classes' kind queries are not const
    if (auto* generator = dynamic_cast<Map::cBuildingGenerator*>(self))
        return generator->GetResourceKind();
    if (auto* mine = dynamic_cast<Map::cBuildingMine*>(self))
        return mine->GetResourceKind();
    if (auto* bonus = dynamic_cast<Map::cBonus*>(self))
        return bonus->core.resourceKind;
    return ResourceKind::None;
}
