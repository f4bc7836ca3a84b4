// The ice stone: thawed by the fire brother's person, broken by its own workers.
#include "game/objects/obstacles/cIceStone.h"

#include "core/fx/cSimplePyro.h"
#include "game/map/cMap.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/model/cOperationsQueue.h"
#include "game/objects/creatures/errands/cFireBrother.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// Removes an ice stone in two jobs: a thaw requested from the fire brother, then a break by
// workers. TryStartOperation hands the stone to the brother, QueueIndirectOperation starts the
// thaw as a Repair operation, and Update starts the break as a GetResource operation. Both jobs
// reuse the one operation object, and Update moves stoneState from frozen through thawed and
// breaking to broken by watching operation.state and stateTimer. The thaw and break timers only
// change the pictures.
constexpr int kIceThawWalkAction = 26;
constexpr int kIceThawWorkAction = 27;
constexpr int kIceBreakWalkAction = 2;
constexpr int kIceBreakWorkAction = 9;
constexpr int kIceReleaseMode = 2;

} // namespace

void cIceStone::OnLevelLoaded()
{
    cIndirectSubjectObject::OnLevelLoaded();
    SetAnimation(0, false);
    anims[0].Stop(); // held on its first frame
    anims[0].timer.value = 0;
    if (gMap && gMap->FindByType("dome", "dome")) {
        if (effects[0])
            effects[0]->Delete();
        effects[0] = new FxManager::cSimplePyro("IceStoneLight");
        StartEffect(0);
    }
}

cObject* cIceStone::FindFireBrother()
{
    return gMap ? gMap->FindByType("firebrother", "firebrother") : nullptr;
}

bool cIceStone::CanActNow()
{
    // No map, no such object and an object of another class all give null here, and the stone then
    // counts as unable to act.
    auto* brother = dynamic_cast<cFireBrother*>(FindFireBrother());
    return brother && brother->CanAct();
}

void cIceStone::ActOnTarget()
{
    if (auto* brother = dynamic_cast<cFireBrother*>(FindFireBrother()))
        brother->AddTarget(this);
}

void cIceStone::SetWorkActions()
{
    operation.walkAction = kIceThawWalkAction;
    operation.workAction = kIceThawWorkAction;
    operation.releaseMode = kIceReleaseMode;
}

const char* cIceStone::GetEffectName()
{
    return "";
}

void cIceStone::OnIndirectOperationDone() {}

bool cIceStone::IsOperable()
{
    return CanActNow() && stoneState != ICE_BROKEN;
}

bool cIceStone::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    // A thawed stone is between its jobs and a broken one is past them, so neither has a cost to
    // report.
    if (stoneState != ICE_FROZEN && stoneState != ICE_BREAKING)
        return false;
    return GetMissingResources(OperationKind::Repair, cost, true);
}

const char* cIceStone::GetHint()
{
    return CanActNow() ? nullptr : "#NO_PATH_TO_FIRE_BROTHER";
}

StartAnswer cIceStone::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    // The brother is called only for a player's order on a frozen stone that can be paid for. In
    // other cases the subject's answer goes back unchanged.
    if (!byPlayer || answer != StartAnswer::Allowed || stoneState != ICE_FROZEN ||
        !CanAfford(OperationKind::Repair))
        return answer;
    // Allowed is returned although nothing is started; GetHint tests the same condition and
    // supplies the text for it.
    if (!CanActNow())
        return StartAnswer::Allowed;
    Close();
    // This registers the stone as a target and starts no operation; QueueIndirectOperation does
    // that.
    ActOnTarget();
    ShowSign(true);
    operation.workersStay = true;
    return StartAnswer::Allowed;
}

void cIceStone::Queue()
{
    // An id of -1 is not queued, and the IsQueued test keeps the stone from being added twice.
    if (id != -1 && gOperationsQueue && !gOperationsQueue->IsQueued(id))
        gOperationsQueue->Add(id, true, false);
}

bool cIceStone::QueueIndirectOperation(int32_t personId)
{
    // Written first because ScaledTime reads this entry a few lines down.
    operationTable.times[OperationKind::Repair] = kIceStoneWorkMs;
    operation.workersStay = true;
    SetWorkActions();
    const bool started =
        operation.Start(personId, OperationKind::Repair,
                        operationTable.ScaledTime(OperationKind::Repair), Game::cResources{});
    // Read before Queue(), which may add the stone and so hide whether it was queued already.
    const bool queued = id != -1 && gOperationsQueue && gOperationsQueue->IsQueued(id);
    Queue();
    return queued || started;
}

bool cIceStone::OnWorkerArrived(int32_t personId)
{
    // The answer is true even when the subject refuses; a refusal only skips the sound and the
    // timers.
    if (!cSubjectObject::OnWorkerArrived(personId))
        return true;
    StopEffect(0);
    if (stoneState == ICE_FROZEN) {
        obstacleRunTimer(thawTimer, kIceStoneStepMs);
        soundSet.Play(0, static_cast<int32_t>(x), 0, operationTable.speedFactor);
    } else if (stoneState == ICE_BREAKING) {
        soundSet.Play(1, static_cast<int32_t>(x),
                      operationTable.ScaledTime(OperationKind::GetResource),
                      operationTable.speedFactor);
        // Armed here but not yet running: Update advances stateTimer only in the thawed and broken
        // states. It therefore measures one step after the break has finished, while breakTimer
        // counts from the worker's arrival.
        obstacleRunTimer(stateTimer, kIceStoneStepMs);
        obstacleRunTimer(breakTimer, kIceStoneStepMs);
    }
    return true;
}

bool cIceStone::Update(int dt)
{
    soundSet.Update(dt);
    if (overlayTimer.Update(dt))
        overlaySlot = -1;
    if (thawTimer.Update(dt)) {
        if (gMap)
            gMap->SpawnEffect("Unice", layer + 1, -1,
                              gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
        // Slot 1 becomes the current picture while slot 0 stays on as an overlay that Draw fades
        // out, so the ice melts into the new picture without a jump. The break below does the same
        // with slots 2 and 1.
        SetAnimation(1, false);
        obstacleRunTimer(overlayTimer, kIceStoneStepMs);
        overlaySlot = 0;
    }
    if (breakTimer.Update(dt)) {
        if (gMap)
            gMap->SpawnEffect("TotemExplosionSnow", layer + 2, -1, obstacleRoundedPoint(*this));
        SetAnimation(2, false);
        obstacleRunTimer(overlayTimer, kIceStoneStepMs);
        overlaySlot = 1;
    }
    if (stoneState == ICE_BROKEN && stateTimer.Update(dt)) {
        // Its own steps free no cells otherwise: an obstacle stone clears them here.
        if (HasFlag(OBJECT_OBSTACLE))
            SetObstacle(false);
        mapPostObjectEvent(GameEvent::ObjectCompleted, *this);
        mapPostObjectEvent(GameEvent::IceStoneBroken, *this);
        // The job began with workersStay set, so its workers are sent off explicitly before the
        // operation goes back to Idle.
        operation.DispatchWorkers(0, 0);
        operation.state = Game::OperationState::Idle;
    }
    // This comes after the test for ICE_BROKEN, so the closing steps above run in a later call at
    // the earliest.
    if (stoneState == ICE_BREAKING && operation.state == Game::OperationState::Finished)
        stoneState = ICE_BROKEN;
    if (stoneState == ICE_FROZEN && operation.state == Game::OperationState::FinishedKept) {
        obstacleRunTimer(stateTimer, kIceStoneStepMs);
        // The test below sees this state in the same call, so stateTimer already counts the
        // current dt.
        stoneState = ICE_THAWED;
    }
    if (stoneState == ICE_THAWED && stateTimer.Update(dt)) {
        SetAnimation(1, false);
        // Set before the new operation starts, because OnWorkerArrived chooses between thaw and
        // break by this state.
        stoneState = ICE_BREAKING;
        operation.DispatchWorkers(0, 0);
        operation.state = Game::OperationState::Idle;
        // The thaw has been closed above, so its fields can be rewritten for the break. Time and
        // actions have to be in place before StartOperation uses the operation.
        operationTable.times[OperationKind::GetResource] = kIceStoneWorkMs;
        operation.workersStay = true;
        operation.walkAction = kIceBreakWalkAction;
        operation.workAction = kIceBreakWorkAction;
        operation.releaseMode = kIceReleaseMode;
        StartOperation(OperationKind::GetResource);
        Queue();
        StopEffect(0);
    }
    return cSubjectObject::Update(dt);
}

void cIceStone::Draw(const sDrawContext* context)
{
    cIndirectSubjectObject::Draw(context);
    // An overlaySlot of -1 means no overlay; the upper bound keeps the index inside anims.
    if (overlaySlot < 0 || overlaySlot >= kObjectAnimSlots || !mapContextUsable(context))
        return;
    sDrawContext faded = *context;
    // Opacity is changed on a copy, leaving the caller's context as it was. It falls as the timer
    // advances: a progress of 0.25 gives 0.75 * 255, cut to 191.
    faded.alpha = static_cast<int32_t>((1.0f - overlayTimer.GetProgress()) * 255.0f);
    DrawFrame(&faded, &anims[overlaySlot], 0, 0);
}

} // namespace Map
