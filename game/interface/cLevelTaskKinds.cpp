// The five task kinds: collect a resource, build, repair, remove, and the story tasks.
#include "engine/base/logMessage.h"
#include "engine/config/iniApi.h"
#include "engine/files/filePath.h"
#include "game/interface/cLevelTask.h"
#include "game/map/cObject.h"
#include "game/map/cObjectQuery.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/cResources.h"

namespace Task {

// ---- Collect a resource -------------------------------------------------------------------------

void cCollectResource::LoadFromIni(const char* file, const char* section)
{
    cLevelTask::LoadFromIni(file, section);
    // The base loader returns nothing, so an empty sectionName is the sign that it refused the
    // file or section.
    if (sectionName.Length() == 0)
        return;
    const Game::cResourcePair pair = gameReadResourceKey(file, section);
    resourceKind = pair.kind;
    amount = pair.amount;
}

void cCollectResource::SaveToIni(const char* file)
{
    cLevelTask::SaveToIni(file);
    if (!file || !file[0] || sectionName.Length() == 0)
        return;
    Game::cResourcePair pair;
    pair.kind = resourceKind;
    pair.amount = amount;
    gameWriteResourceKey(file, sectionName.c_str(), pair);
}

// The defaults, kind 4 and amount 0, both fail, so a task whose section was never read is not
// valid.
bool cCollectResource::IsValid()
{
    return resourceKind >= 0 && resourceKind < kResourceKinds && amount > 0;
}

int32_t cCollectResource::GetRemaining() const
{
    if (!gResourceStore)
        return 0;
    const int32_t held = gResourceStore->amounts[resourceKind];
    return held < amount ? amount - held : 0;
}

// Looks at the store's present amount rather than at anything in the event. With amount 50, a
// store at 60 completes the task, a fall to 40 reopens it, and a later rise to 50 completes it
// again. Without a store the amount counts as not reached.
void cCollectResource::OnEvent(const Game::cEvent& event)
{
    cLevelTask::OnEvent(event);
    if (event.type != GameEvent::ResourcesChanged)
        return;
    const bool reached = gResourceStore && gResourceStore->amounts[resourceKind] >= amount;
    if (!done && reached) {
        // Done where the goods arrive: at the barn.
        cObjectQuery query("building", "barn");
        const Map::cObject* barn = query.Next();
        // Without a barn the task still completes, with its point at (0, 0).
        const int x = barn ? static_cast<int>(barn->x) : 0;
        const int y = barn ? static_cast<int>(barn->y) : 0;
        SetCompleted(x, y);
        return;
    }
    if (done && !reached)
        PostUndone();
}

// ---- Build ------------------------------------------------------------------------------------

void cBuildBuilding::LoadFromIni(const char* file, const char* section)
{
    // The building key is only kept for saving; matching goes through objectType or objectTag in
    // CountObject.
    cLevelTask::LoadFromIni(file, section);
    if (sectionName.Length() > 0)
        building.Set(iniGetString(file, section, "building", ""));
}

void cBuildBuilding::SaveToIni(const char* file)
{
    cLevelTask::SaveToIni(file);
    if (file && file[0] && sectionName.Length() > 0)
        iniSetString(file, sectionName.c_str(), "building", building.c_str(), false);
}

void cBuildBuilding::OnEvent(const Game::cEvent& event)
{
    // The base goes first so that the events that make a task appear are handled for this kind
    // too.
    cLevelTask::OnEvent(event);
    // Testing done here stops the counter at completion; later buildings post no further progress.
    if (event.type == GameEvent::BuildingBuilt && !done)
        CountObject(event.typeId, event.subTypeId, event.nameId, event.x, event.y);
}

// ---- Repair -----------------------------------------------------------------------------------

void cRepairObject::OnEvent(const Game::cEvent& event)
{
    cLevelTask::OnEvent(event);
    // ObjectCompleted can also make this task appear through the base call above, so a single
    // event may both reveal the task and count towards it.
    if (event.type == GameEvent::ObjectCompleted && !done)
        CountObject(event.typeId, event.subTypeId, event.nameId, event.x, event.y);
}

// ---- Remove -----------------------------------------------------------------------------------

void cRemoveObstacle::LoadFromIni(const char* file, const char* section)
{
    cLevelTask::LoadFromIni(file, section);
    if (sectionName.Length() == 0)
        return;
    // pick is the inverse of the key: isRemove 1 gives false, while 0 or a missing key gives true.
    // SaveToIni inverts it again, so the value survives loading and saving.
    pick = iniGetInt(file, section, "isRemove", 0) == 0;
    any = iniGetInt(file, section, "isAny", 0) != 0;
    if (any)
        logMessage(0, "task [%s] of %s has isAny set: it counts nothing and never completes\n",
                   section, fsPathForMessage(file).c_str());
}

void cRemoveObstacle::SaveToIni(const char* file)
{
    cLevelTask::SaveToIni(file);
    if (!file || !file[0] || sectionName.Length() == 0)
        return;
    iniSetInt(file, sectionName.c_str(), "isRemove", pick ? 0 : 1, false);
    iniSetInt(file, sectionName.c_str(), "isAny", any ? 1 : 0, false);
}

void cRemoveObstacle::OnEvent(const Game::cEvent& event)
{
    cLevelTask::OnEvent(event);
    // Stops only the counting; the base call above has already dealt with appearing.
    if (any)
        return;
    // There is no done test here. For a single named object, a repeated event ends in
    // SetCompleted, which ignores a task already done.
    if (event.type == GameEvent::DrivenAway || event.type == GameEvent::ObjectGathered)
        CountObject(event.typeId, event.subTypeId, event.nameId, event.x, event.y);
}

// ---- Story tasks --------------------------------------------------------------------------------

void cEventTask::OnEvent(const Game::cEvent& event)
{
    cLevelTask::OnEvent(event);
    if (event.type != eventId)
        return;
    if (!isCounted) {
        SetCompleted(event.x, event.y);
        return;
    }
    ++counted;
    // With objectsMax 3, events one and two post progress and the third completes. An objectsMax
    // of 0 or 1 completes on the first event, and events after completion change only counted.
    if (counted >= objectsMax)
        SetCompleted(event.x, event.y);
    else
        PostProgress(event.x, event.y);
}

void cEventTask::RegisterForEvent(Game::cEventRegistry* registry)
{
    // Event numbers must lie from 0 to GameEvent::Count - 1; a task with a number outside that
    // range gets no subscription of its own.
    if (registry && eventId >= 0 && eventId < GameEvent::Count)
        registry->Subscribe(eventId, this);
}

} // namespace Task
