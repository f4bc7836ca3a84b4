// The ice (or stone) rose bush: break, thaw, pick.
#include "game/objects/buildings/cIceRoses.h"

#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/model/cOperationsQueue.h"
#include "game/objects/buildings/economySources.h"

#include <cstring>

namespace Map {

namespace {
// Runs two operations of the same kind on one bush, told apart by frozen. The first breaks the
// shell and keeps its workers; when it is Finished, Update clears frozen and starts the thaw
// timer, whose end calls OrderPicking for the second. Several overrides call cSubjectObject
// directly, passing over the simple bush, whose steps would treat the break as the pick.
constexpr const char* kIceRosesSoundsFile = "data/obstacles/sounds.ini";
constexpr int kIceRosesWalkAction = 2;
constexpr int kIceRosesBreakAction = 10;
constexpr int kIceRosesBreakRelease = 1;
constexpr int kIceRosesPickAction = 8;
constexpr int kIceRosesPickRelease = 3;
} // namespace

cIceRoses::cIceRoses()
{
    thawTimer.Stop();
    breakTimer.Stop();
}

bool cIceRoses::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    soundKey.Set(iniGetString(file, section, "soundKey", ""));
    soundSet.Load(kIceRosesSoundsFile, "Roses");
    economyLoadRoseEffects(*this);
    return true;
}

StartAnswer cIceRoses::TryStartOperation(bool byPlayer)
{
    const StartAnswer result = cSubjectObject::TryStartOperation(byPlayer);
    if (!byPlayer || result != StartAnswer::Allowed)
        return result;
    if (!economyStoreCoversGather(*this))
        return StartAnswer::Refused;
    operation.walkAction = kIceRosesWalkAction;
    // The shell's break keeps the workers at the bush for the picking to come; only the picking
    // sends something home.
    if (frozen) {
        operation.workAction = kIceRosesBreakAction;
        operation.releaseMode = kIceRosesBreakRelease;
        operation.workersStay = true;
    } else {
        operation.workAction = kIceRosesPickAction;
        operation.releaseMode = kIceRosesPickRelease;
        operation.deliver = true;
    }
    return StartOperation(OperationKind::GetResource) ? StartAnswer::Started : StartAnswer::Refused;
}

bool cIceRoses::IsOperable()
{
    return frozen;
}

bool cIceRoses::OnWorkerArrived(int32_t personId)
{
    // The simple bush's version would hand out the roses' token at once, even to workers who have
    // come to break the shell.
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    if (frozen) {
        breakTimer.SetPeriod(kIceRosesBreakMs);
        breakTimer.Start(0);
        StartEffect(1);
        soundSet.Play(0, static_cast<int32_t>(x), 0, 1.0f);
    } else {
        if (gMap)
            gMap->SpawnEffect("ResourceCollecting", layer + 1, -1,
                              gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
        operation.NotifyWorkers(mapNameId("roses_bush"));
    }
    return true;
}

void cIceRoses::BreakShell()
{
    SetAnimation(1, false);
    SetObstacle(false);
    StopEffect(0);
    soundSet.Play(1, static_cast<int32_t>(x), 0, 1.0f);
    // Any sub-type other than the stone one gets the ice effect.
    const char* blow = std::strcmp(subType.c_str(), "stone_roses_bush") == 0 ? "StoneBlow"
                                                                              : "IceHeart_blow";
    if (gMap)
        gMap->SpawnEffect(blow, layer + 1, -1,
                          gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
}

void cIceRoses::OrderPicking()
{
    // The record is cleared before the new order: workers released, state Idle, no staying. The
    // time is overwritten because break and pick share OperationKind::GetResource.
    operation.DispatchWorkers(0, 0); // let go: they carry nothing yet
    operation.state = Game::OperationState::Idle;
    operation.workersStay = false;
    operationTable.times[OperationKind::GetResource] = kIceRosesPickMs;
    StartDelivery(kIceRosesWalkAction, kIceRosesPickAction, kIceRosesPickRelease);
    // The check keeps the bush from being queued twice.
    if (gOperationsQueue && !gOperationsQueue->Contains(id))
        gOperationsQueue->Add(id, true, false);
}

bool cIceRoses::Update(int dt)
{
    soundSet.Update(dt);
    // The timer is the left operand so that it advances on every update. This test also stands
    // before the Finished block, which clears frozen: if both fall due in one update, the shell
    // still breaks.
    if (breakTimer.Update(dt) && frozen)
        BreakShell();
    if (thawTimer.Update(dt) && operation.state == Game::OperationState::FinishedKept)
        OrderPicking();
    // The first Finished ends the break, a later one the pick. The state has to leave Finished in
    // between, or the next update would count the bush as picked before it has thawed.
    if (operation.state == Game::OperationState::Finished) {
        if (frozen) {
            frozen = false;
            thawTimer.SetPeriod(kIceRosesThawMs);
            thawTimer.Start(0);
        } else if (!picked) {
            SetAnimation(2, false);
            ReportPicked();
        }
    }
    return cSubjectObject::Update(dt);
}

} // namespace Map
