// The super bonus stand-in: asking the tavern and taking the worker it hands over.
#include "game/objects/creatures/cSuperBonus.h"

#include "game/map/cMap.h"
#include "game/objects/buildings/cTavern.h"

namespace Map {

bool cSuperBonus::QueueWarriorOperation(int32_t personId)
{
    warriorId = personId;
    return true;
}

cTavern* cSuperBonus::FindTavern()
{
    return gMap ? dynamic_cast<cTavern*>(gMap->FindByType("building", "tavern")) : nullptr;
}

bool cSuperBonus::AskTavern()
{
    cTavern* tavern = FindTavern();
    if (!tavern || !tavern->IsBuilt())
        return false;
    tavern->AddRequest(this, workerKindId);
    return true;
}

} // namespace Map
