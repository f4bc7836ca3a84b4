// The mushroom: one pick, three subjects sent away, a short fade.
#include "game/objects/buildings/cMushroom.h"

#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/buildings/economyOneShot.h"
#include "game/objects/buildings/economySources.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {
// Lets a mushroom be gathered once and then fade away. Orders, hints and worker requests go
// through the one-shot helpers; OnWorkerArrived remembers the worker and turns the work into a
// delivery, and Update reports that worker when the operation is Finished. The closed flag makes
// this ending run a single time.
constexpr const char* kMushroomSoundsFile = "data/obstacles/sounds.ini";
constexpr int kMushroomWalkAction = 2;
constexpr int kMushroomWorkAction = 12;
constexpr int kMushroomReleaseMode = 3;
} // namespace

cMushroom::cMushroom()
{
    SetFlag(OBJECT_CLICKABLE, true);
}

bool cMushroom::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    soundSet.Load(kMushroomSoundsFile, iniGetString(file, section, "soundKey", ""));
    return true;
}

void cMushroom::GetChildScriptIni(char* out, int size)
{
    economySourceChildScript(out, size);
}

StartAnswer cMushroom::TryStartOperation(bool byPlayer)
{
    return economyOneShotTryStart(*this, byPlayer, kMushroomWalkAction, kMushroomWorkAction,
                                  kMushroomReleaseMode);
}

void cMushroom::GetHintKeys(const char** title, const char** spend, const char** stock)
{
    economyOneShotHintKeys(*this, title, spend, stock);
}

bool cMushroom::GetOperationCost(Game::cResources*, Game::cResources* spend, Game::cResources*)
{
    return GetMissingResources(OperationKind::GetResource, spend, true);
}

bool cMushroom::IsOperable()
{
    return true;
}

void cMushroom::RequestWorkers()
{
    economyOneShotRequestWorkers(*this);
}

// Only the order is undone: lastWorker keeps its value until the next accepted arrival replaces
// it.
void cMushroom::CancelOperation()
{
    operation.Cancel();
    SetUnreachableSign(false);
}

bool cMushroom::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    // Stored after the base call accepts the arrival, so a refused person is never reported as the
    // picker. Until then it is -1.
    lastWorker = personId;
    // The token is the mushroom's own sub-type, so each sub-type is carried as itself, unlike the
    // roses' fixed name.
    operation.NotifyWorkers(subTypeId);
    operation.deliver = true;
    soundSet.Play(0, static_cast<int32_t>(x), 0, 1.0f);
    if (gMap)
        gMap->SpawnEffect("ResourceCollecting", layer + 1, -1,
                          gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
    return true;
}

bool cMushroom::Update(int dt)
{
    soundSet.Update(dt);
    // Without an event registry the ending waits, since the pick could not be reported; the
    // mushroom stays open and the test is made again on the next update.
    if (operation.state == Game::OperationState::Finished && gEventRegistry && !closed) {
        creaturePostPicked(*this, lastWorker);
        mapPostObjectEvent(GameEvent::ObjectGathered, *this);
        disappearTimer.SetPeriod(kMushroomFadeMs);
        disappearTimer.Start(0);
        HideChildren();
        // Set by this block to shut its own condition: while the state remains Finished, later
        // updates neither post the events again nor restart the 200 ms fade.
        closed = true;
        SetObstacle(false);
    }
    return cSubjectObject::Update(dt);
}

} // namespace Map
