// The well: its repair, then the water runs that serve the fires.
#include "game/objects/buildings/cWell.h"

#include "game/map/cIndirectSubjectObject.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/bonuses/cFire.h"
#include "game/map/cMap.h"
#include "game/model/cOperationsQueue.h"
#include "game/objects/economyShared.h"
#include "game/rules/cResourceStore.h"

#include <cstring>

namespace Map {

namespace {

// Runs a well through two stages. While stage is 0 a player's order starts the repair, the
// worker's arrival starts repairTimer, and the timer's end in Update sets stage to 1. From then on
// Update takes fires from waitingFires, sends a worker for water and passes the carrier to the
// fire. servedFires and carriers hold the run in progress, and busy keeps a second run from
// starting before HandOverWater has ended the first.
constexpr const char* kWellSoundsFile = "data/obstacles/sounds.ini";
constexpr const char* kWellSoundsSection = "Well";
constexpr const char* kWellChildScript = "data/bonus/icons.ini";
constexpr int kWellRepairWalkAction = 2;
constexpr int kWellRepairWorkAction = 6;
constexpr int kWellRepairReleaseMode = 2;
constexpr int kWellWaterWalkAction = 2;
constexpr int kWellWaterWorkAction = 24;
constexpr int kWellWaterReleaseMode = 23;
constexpr int32_t kWellWaterMs = 1000;

// Gives null without a map, for an id no longer on it and for an object that is not a subject; the
// callers treat all three as a fire that is gone.
cSubjectObject* wellFindFire(int32_t fireId)
{
    return gMap ? dynamic_cast<cSubjectObject*>(gMap->FindById(fireId)) : nullptr;
}

// The fire takes the carrier for its put-out operation.
void wellHandCarrier(cSubjectObject* fire, int32_t personId)
{
    // cFire is tried first and the general indirect subject second; an object that is neither
    // takes no carrier.
    if (auto* burning = dynamic_cast<cFire*>(fire))
        burning->QueueIndirectOperation(personId);
    else if (auto* indirect = dynamic_cast<cIndirectSubjectObject*>(fire))
        indirect->QueueIndirectOperation(personId);
}

} // namespace

void cWell::GetChildScriptIni(char* out, int size)
{
    if (!out || size <= 0)
        return;
    // strncpy adds no terminator when the path fills the buffer, so the last byte is set by hand;
    // a short buffer gets a cut path.
    std::strncpy(out, kWellChildScript, static_cast<size_t>(size) - 1);
    out[size - 1] = 0;
}

bool cWell::UpdateAnimation(int dt)
{
    return cSubjectObject::UpdateAnimation(dt);
}

bool cWell::Update(int dt)
{
    cSubjectObject::Update(dt);
    soundSet.Update(dt);
    if (repairTimer.Update(dt)) {
        // From here the stage 1 branch below is open, even in this same update. The worker kind
        // changes from the one loaded for the repair to "Worker", which the water runs use.
        stage = 1;
        SetAnimation(1, false);
        SetFlag(OBJECT_CLICKABLE, false);
        workerKindId = mapNameId("Worker");
    }
    if (stage == 1) {
        // Handover goes before the new run: it clears busy and sets the record idle, and
        // StartWaterRun needs both.
        if (operation.state == Game::OperationState::FinishedKept && servedFires.Count() > 0)
            HandOverWater();
        if (waitingFires.Count() > 0 && !busy)
            StartWaterRun();
    }
    return IsRemoved();
}

void cWell::HandOverWater()
{
    operation.DispatchWorkers(0, 0);
    // StartWaterRun refuses to start unless the record is Idle, and a record left in FinishedKept
    // would bring Update back here for the next served fire.
    operation.state = Game::OperationState::Idle;
    cSubjectObject* fire = wellFindFire(servedFires.At(0));
    // The carrier is popped even when the fire has gone, so it cannot be given to the next fire by
    // mistake.
    if (carriers.Count() > 0) {
        if (fire)
            wellHandCarrier(fire, carriers.At(0));
        carriers.PopFront();
    }
    servedFires.PopFront();
    busy = false;
}

void cWell::StartWaterRun()
{
    // The record turns idle one update after the repair's end.
    if (operation.state != Game::OperationState::Idle)
        return;
    // Skips fires that have left the map and stops at the first one found. With ids 7, 8, 9
    // waiting and 7 gone, 7 is dropped, 8 gets the run and 9 waits for a later update.
    while (waitingFires.Count() > 0) {
        const int32_t fireId = waitingFires.At(0);
        waitingFires.PopFront();
        cSubjectObject* fire = wellFindFire(fireId);
        if (!fire)
            continue;
        // The worker has to be kept at the end of the work, because HandOverWater waits for
        // FinishedKept before it passes the carrier on.
        operation.workersStay = true;
        operation.deliver = false;
        operation.walkAction = kWellWaterWalkAction;
        operation.workAction = kWellWaterWorkAction;
        operation.releaseMode = kWellWaterReleaseMode;
        // The time is the well's own, but the price is the repair cost in the fire's table.
        operation.Start(-1, OperationKind::GetResource, kWellWaterMs,
                        fire->operationTable.Cost(OperationKind::Repair));
        if (gOperationsQueue)
            gOperationsQueue->Add(id, false, true);
        servedFires.PushBack(fireId);
        busy = true;
        return;
    }
}

void cWell::OnLevelLoaded()
{
    soundSet.Load(kWellSoundsFile, kWellSoundsSection);
    cObject::OnLevelLoaded();
    // The repair uses the worker type set for this object; Update replaces it when the repair
    // ends.
    workerKindId = mapNameId(workerType.c_str());
    SetAnimation(0, false);
}

bool cWell::IsOperable()
{
    return stage == 0;
}

bool cWell::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    // Once repaired, the test on stage ends the expression early and cost is not written.
    return stage == 0 && GetMissingResources(OperationKind::Repair, cost, true);
}

void cWell::GetHintKeys(const char** title, const char** spend, const char** get)
{
    mapSetHintKeys(title, spend, get, "#OBJECT_HINT_GET", "#OBJECT_HINT_SPEND", nullptr);
}

const char* cWell::GetHint()
{
    return nullptr;
}

bool cWell::OnWorkerArrived(int32_t personId)
{
    // Arrivals the subject turns down start no repair and are not listed as carriers.
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    if (stage == 0) {
        // One scaled time drives the dust, the timer and the sound, so all three are given the
        // same length as the repair.
        const int32_t workMs = operationTable.ScaledTime(OperationKind::Repair);
        if (gMap)
            gMap->SpawnEffect("RepairDust_small", economyEffectLayer(*this), workMs,
                              gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
        repairTimer.SetPeriod(workMs);
        repairTimer.Start(0);
        soundSet.Play(0, static_cast<int32_t>(x), workMs, operationTable.speedFactor);
    } else {
        carriers.PushBack(personId);
        soundSet.Play(1, static_cast<int32_t>(x), 0, operationTable.speedFactor);
    }
    return true;
}

StartAnswer cWell::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    // An order not given by the player, or one on a repaired well, gets the subject's answer
    // unchanged.
    if (answer != StartAnswer::Allowed || !byPlayer || stage != 0)
        return answer;
    if (!gResourceStore || !CanAfford(OperationKind::Repair))
        return StartAnswer::Refused;
    // These fields are shared with the water runs, which set other values, so they are filled in
    // before the repair starts.
    operation.deliver = true;
    operation.walkAction = kWellRepairWalkAction;
    operation.workAction = kWellRepairWorkAction;
    operation.releaseMode = kWellRepairReleaseMode;
    StartOperation(OperationKind::Repair);
    return StartAnswer::Started;
}

void cWell::AddFire(cObject* fire)
{
    // Keeps the id, not the pointer, so a fire deleted while waiting leaves nothing dangling.
    if (fire)
        waitingFires.PushBack(fire->id);
}

} // namespace Map
