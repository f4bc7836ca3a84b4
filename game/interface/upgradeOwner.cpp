// The upgrade icons' building.
#include "game/interface/upgradeOwner.h"

#include "game/map/cMap.h"
#include "game/model/cWorkersController.h"
#include "game/objects/buildings/cBuilding.h"

namespace Icon {

// Resolves an icon to its parent building and tests whether that building can be upgraded and
// reached, looking it up afresh on each call.
Map::cBuilding* upgradeOwner(const Map::cObject& icon)
{
    if (!gMap)
        return nullptr;
    return dynamic_cast<Map::cBuilding*>(gMap->FindById(icon.parentId));
}

bool upgradePossibleNow(const Map::cObject& icon)
{
    Map::cBuilding* building = upgradeOwner(icon);
    if (!building || !gWorkersController)
        return false;
    // The path is asked for only once the building accepts the order.
    return building->RequestUpgrade(false) &&
           gWorkersController->CanReach(building->id, true, 0, false);
}

} // namespace Icon
