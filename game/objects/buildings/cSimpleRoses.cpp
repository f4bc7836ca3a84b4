// The simple rose bush.
#include "game/objects/buildings/cSimpleRoses.h"

#include "core/fx/cSimplePyro.h"
#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/buildings/economyOneShot.h"
#include "game/objects/buildings/economySources.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {
// Handles a rose bush that is picked once and supplies shared parts to the ice roses. The one-shot
// helpers start the order, OnWorkerArrived gives the workers their token, and Update ends the pick
// when the operation is Finished. ReportPicked then sets picked, which keeps that ending from
// running again.
constexpr const char* kRosesSoundsFile = "data/obstacles/sounds.ini";
constexpr int kRosesWalkAction = 2;
constexpr int kRosesWorkAction = 8;
constexpr int kRosesReleaseMode = 3;
} // namespace

void economyLoadRoseEffects(cSubjectObject& roses)
{
    const char* names[2] = {"SnowSparkles", "RoseBush"};
    for (int i = 0; i < 2; ++i) {
        // An effect left from an earlier load is deleted before its slot is overwritten, otherwise
        // its pointer would be lost.
        if (roses.effects[i])
            roses.effects[i]->Delete();
        roses.effects[i] = new FxManager::cSimplePyro(names[i]);
    }
}

cSimpleRoses::cSimpleRoses()
{
    SetFlag(OBJECT_CLICKABLE, true);
}

bool cSimpleRoses::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    soundKey.Set(iniGetString(file, section, "soundKey", ""));
    // The section is the sub-type, so each sub-type can have its own sounds; soundKey is stored
    // but does not choose them.
    soundSet.Load(kRosesSoundsFile, subType.c_str());
    economyLoadRoseEffects(*this);
    return true;
}

void cSimpleRoses::GetChildScriptIni(char* out, int size)
{
    economySourceChildScript(out, size);
}

void cSimpleRoses::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    SetAnimation(0, false);
    // Uses the effect put in slot 0 by economyLoadRoseEffects, so loading must have run first.
    StartEffect(0);
}

StartAnswer cSimpleRoses::TryStartOperation(bool byPlayer)
{
    return economyOneShotTryStart(*this, byPlayer, kRosesWalkAction, kRosesWorkAction,
                                  kRosesReleaseMode);
}

void cSimpleRoses::GetHintKeys(const char** title, const char** spend, const char** stock)
{
    economyOneShotHintKeys(*this, title, spend, stock);
}

bool cSimpleRoses::GetOperationCost(Game::cResources*, Game::cResources* spend,
                                    Game::cResources*)
{
    return GetMissingResources(OperationKind::GetResource, spend, true);
}

bool cSimpleRoses::IsOperable()
{
    return true;
}

void cSimpleRoses::RequestWorkers()
{
    economyOneShotRequestWorkers(*this);
}

void cSimpleRoses::CancelOperation()
{
    operation.Cancel();
    SetUnreachableSign(false);
}

bool cSimpleRoses::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    operation.NotifyWorkers(mapNameId("roses_bush"));
    // Set on arrival, once the workers hold the token, so that they take it home when the work
    // ends.
    operation.deliver = true;
    return true;
}

// Stops effect 1 only. Effect 0 is left to the callers' side: the simple bush stops it just before
// this call, the ice roses when their shell breaks.
void cSimpleRoses::ReportPicked()
{
    picked = true;
    mapPostItemEvent(GameEvent::HeartPicked, *this);
    Close();
    SetFlag(OBJECT_CLICKABLE, false);
    StopEffect(1);
}

bool cSimpleRoses::Update(int dt)
{
    soundSet.Update(dt);
    // Finished may be seen in more than one update; picked limits the sound, the effect and the
    // event to the first.
    if (operation.state == Game::OperationState::Finished && !picked) {
        SetAnimation(1, false);
        SetObstacle(false);
        StopEffect(0);
        soundSet.Play(1, static_cast<int32_t>(x), 0, 1.0f);
        if (gMap)
            gMap->SpawnEffect("ResourceCollecting", layer + 1,
                              operationTable.ScaledTime(OperationKind::GetResource),
                              gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
        ReportPicked();
    }
    return cSubjectObject::Update(dt);
}

} // namespace Map
