// The dark road crack: inactive until its target was driven away.
#include "game/objects/obstacles/cDarkRoadcrack.h"

#include "engine/base/logMessage.h"
#include "engine/config/iniApi.h"
#include "engine/files/filePath.h"
#include "game/map/cMap.h"
#include "game/rules/cEventRegistry.h"

namespace Map {

// Keeps a broken path patch locked until its named target has been driven away. Loading reads the
// target's name, RegisterInLists subscribes to the event, and OnEvent compares name ids and sets
// active, which no method here clears again. While it is false the status is Impossible and orders
// are refused; afterwards both questions go to the patch.
void cDarkRoadcrack::OnEvent(const Game::cEvent& event)
{
    cBrokenPathPatch::OnEvent(event);
    // A crack without a target (name id 0) never matches a nameless event.
    if (event.type == GameEvent::DrivenAway && event.nameId != 0 &&
        event.nameId == mapNameId(targetTag.c_str()))
        active = true;
}

bool cDarkRoadcrack::LoadFromIni(const char* file, const char* section)
{
    if (!cBrokenPathPatch::LoadFromIni(file, section))
        return false;
    // A missing key reads as an empty string, so both cases get the message below, and the load
    // still succeeds.
    targetTag.Set(iniGetString(file, section, "targetTag", ""));
    if (targetTag.Length() == 0)
        logMessage(0, "dark road crack [%s] of %s has no targetTag: it never becomes active\n",
                   section, fsPathForMessage(file).c_str());
    return true;
}

OperationStatus cDarkRoadcrack::GetOperationStatus()
{
    return active ? cBrokenPathPatch::GetOperationStatus() : OperationStatus::Impossible;
}

void cDarkRoadcrack::OnLevelLoaded()
{
    cBrokenPathPatch::OnLevelLoaded();
}

void cDarkRoadcrack::RegisterInLists(Game::cEventRegistry* registry)
{
    cBrokenPathPatch::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::DrivenAway, this);
}

StartAnswer cDarkRoadcrack::TryStartOperation(bool byPlayer)
{
    if (active)
        return cBrokenPathPatch::TryStartOperation(byPlayer);
    // The patch is not asked, so no work begins. The target is looked up on each attempt, and if
    // it is not found the order is simply refused without a highlight.
    if (targetTag.Length() > 0 && gMap)
        if (cObject* target = gMap->FindByName(targetTag.c_str()))
            target->SetHighlight(true);
    return StartAnswer::Refused;
}

bool cDarkRoadcrack::IsActive()
{
    return active;
}

} // namespace Map
