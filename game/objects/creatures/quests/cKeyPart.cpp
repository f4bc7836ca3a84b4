// The key part: its pick-up, the report, the carry to the key door and the fade.
#include "game/objects/creatures/quests/cKeyPart.h"

#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/map/cObjectQuery.h"
#include "game/objects/buildings/economyOneShot.h"
#include "game/objects/buildings/economySources.h"
#include "game/objects/creatures/quests/cKeyDoor.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"

namespace Map {

namespace {
// Lets a worker pick up a key part and passes that worker on to the key door. OnWorkerArrived sets
// the record to keep its worker and notes who it is. When the record reaches FinishedKept, Update
// calls ReportPick once, which turns carrying on. From the next frame Update tries HandToDoor
// until a door accepts, and only then does the part begin to disappear.
constexpr int kKeyPartWalkAction = 2;
constexpr int kKeyPartWorkAction = 8;
constexpr int kKeyPartReleaseMode = 3;
} // namespace

bool cKeyPart::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    // The section name is kept beside the loaded sounds so that SaveToIni can write it back.
    soundKey.Set(iniGetString(file, section, "soundKey", ""));
    soundSet.Load(kSoundsFile, soundKey.c_str());
    return true;
}

void cKeyPart::SaveToIni(const char* file)
{
    cSubjectObject::SaveToIni(file);
    if (!file || !*file || name.Length() == 0)
        return;
    iniSetString(file, name.c_str(), "soundKey", soundKey.c_str(), false);
    iniSetString(file, name.c_str(), "childScript", kSourceChildScript, false);
}

void cKeyPart::GetChildScriptIni(char* out, int size)
{
    economySourceChildScript(out, size);
}

void cKeyPart::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    SetAnimation(0, true);
}

StartAnswer cKeyPart::TryStartOperation(bool byPlayer)
{
    return creatureTryStartOrder(*this, byPlayer, OperationKind::GetResource, kKeyPartWalkAction,
                                 kKeyPartWorkAction, kKeyPartReleaseMode);
}

bool cKeyPart::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return GetMissingResources(OperationKind::GetResource, cost, true);
}

void cKeyPart::GetHintKeys(const char** title, const char** spend, const char** get)
{
    economyOneShotHintKeys(*this, title, spend, get);
}

bool cKeyPart::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    operation.NotifyWorkers(subTypeId);
    operation.deliver = false;
    // Keeping the worker is what ends the record as FinishedKept, the state Update waits for;
    // deliver is cleared so that the worker does not take the part home instead.
    operation.workersStay = true;
    if (gMap)
        gMap->SpawnEffect("ResourceCollecting", layer + 1, -1,
                          gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
    PlaySound("KeyFound");
    carrierId = personId;
    return true;
}

bool cKeyPart::Update(int dt)
{
    cSubjectObject::Update(dt);
    soundSet.Update(dt);
    // Tested before the report below, so a pick reported in this frame is handed over in the next
    // one at the earliest.
    if (carrying)
        HandToDoor();
    // The record stays FinishedKept while the part waits for a door; the carrying test stops the
    // pick from being reported again on each frame.
    if (operation.state == Game::OperationState::FinishedKept && !carrying)
        ReportPick();
    return IsRemoved();
}

void cKeyPart::HandToDoor()
{
    cObjectQuery query("keydoor", "keydoor");
    auto* door = dynamic_cast<cKeyDoor*>(query.Next());
    // Nothing has changed yet at this point, so a missing or busy door only means another try on
    // the next Update.
    if (!door || door->IsBusy())
        return;
    // The part lets go of its worker before the door gives the same worker a new order.
    operation.DispatchWorkers(0, 0);
    // Needed because carrying is cleared below: a record left at FinishedKept would make the next
    // Update report the pick a second time.
    operation.state = Game::OperationState::Idle;
    door->TakeKeyPart(carrierId);
    carrying = false;
    obstacleRunTimer(disappearTimer, kKeyPartFadeMs);
}

void cKeyPart::ReportPick()
{
    creaturePostPicked(*this, carrierId);
    Close();
    SetObstacle(false);
    carrying = true;
}

} // namespace Map
