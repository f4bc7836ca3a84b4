// The ice house: the fire brother's thaw, the workers' repair and the cross-fades of its looks.
#include "game/objects/buildings/cIceHouse.h"

#include "core/fx/cSimplePyro.h"
#include "game/map/cMap.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/creatures/errands/cFireBrother.h"
#include "game/objects/economyShared.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"

#include <algorithm>

namespace Map {

namespace {

// Takes a house from frozen to repaired through a stage counter. At stage 0 TryStartOperation only
// calls the fire brother, and the accepted arrival of his person moves the stage to 1 in
// OnWorkerArrived; at stage 2 it starts the repair itself, and the workers' arrival moves the
// stage to 3. Update lowers alpha during both works and, once the operation record is Finished,
// ends them through FinishThaw (stage 2) or FinishRepair (stage 4). Draw mixes two looks from that
// alpha and the current animation slot.
constexpr int kIceHouseFadeSteps = 7;
constexpr int kIceHouseFadeStep = 36;
constexpr int kIceHouseThawWalkAction = 26;
constexpr int kIceHouseThawWorkAction = 27;
constexpr int kIceHouseThawReleaseMode = 2;
constexpr int kIceHouseRepairWalkAction = 2;
constexpr int kIceHouseRepairWorkAction = 7;
constexpr int kIceHouseRepairReleaseMode = 2;

gPoint iceHousePoint(const cObject& object)
{
    return gPoint{static_cast<int32_t>(object.x), static_cast<int32_t>(object.y)};
}

} // namespace

bool cIceHouse::Update(int dt)
{
    soundSet.Update(dt);
    // The timer advances only during a fade and is started again after each step. The clamp
    // matters when an eighth tick comes before the work is Finished: alpha is then 3, and 3 - 36
    // would be negative.
    if ((stage == 1 || stage == 3) && stepTimer.Update(dt)) {
        alpha = std::max(0, alpha - step);
        stepTimer.Start(0);
    }
    if (unfreezeTimer.Update(dt))
        SetAnimation(1, false);
    // The stage tells which work has ended. FinishThaw leaves stage 2, and the else keeps the same
    // Finished state from being taken for a finished repair in this pass.
    if (operation.state == Game::OperationState::Finished) {
        if (stage == 1)
            FinishThaw();
        else if (stage == 3)
            FinishRepair();
    }
    return cSubjectObject::Update(dt);
}

// Close must come before OnIndirectOperationDone, which sets closed back to false so that the
// repair can be ordered.
void cIceHouse::FinishThaw()
{
    SetAnimation(1, false);
    SetObstacle(false);
    Close();
    mapPostObjectEvent(GameEvent::IndirectCompleted, *this);
    OnIndirectOperationDone();
}

void cIceHouse::FinishRepair()
{
    SetAnimation(2, false);
    stage = 4;
    Close();
    mapPostObjectEvent(GameEvent::ObjectCompleted, *this);
    SetFlag(OBJECT_CLICKABLE, false);
}

void cIceHouse::OnIndirectOperationDone()
{
    CurrentPlayer().Resume();
    SetAnimation(1, false);
    // Read after slot 1 is chosen, so the timer lasts one period of the thawed animation; Update
    // then sets slot 1 again.
    unfreezeTimer.SetPeriod(CurrentPlayer().timer.period);
    unfreezeTimer.Start(0);
    if (gMap)
        gMap->SpawnEffect("Unice_Big", economyEffectLayer(*this), 0, iceHousePoint(*this));
    stage = 2;
    closed = false;
    soundSet.Play(0, static_cast<int32_t>(x), 0, operationTable.speedFactor);
}

void cIceHouse::Draw(const sDrawContext* context)
{
    if (stage != 1 && stage != 3) {
        cIndirectSubjectObject::Draw(context);
        return;
    }
    if (mapContextUsable(context)) {
        // A copy, so the caller's context keeps its own alpha for whatever is drawn next.
        sDrawContext faded = *context;
        faded.alpha = alpha;
        const int slot = currentAnim;
        DrawFrame(&faded, &CurrentPlayer(), animDeltas[slot].x, animDeltas[slot].y);
        // The two alphas add up to 255: after two steps the current slot is drawn at 183 and the
        // next at 72. The current slot must stay 0 while thawing and 1 while repairing, or the
        // wrong pair is mixed.
        const int next = slot + 1;
        if (next >= 0 && next < kObjectAnimSlots) {
            faded.alpha = 255 - alpha;
            DrawFrame(&faded, &anims[next], animDeltas[next].x, animDeltas[next].y);
        }
    }
    // This branch does not reach the base Draw, so the effects are rendered here; empty slots are
    // skipped.
    for (FxManager::cSimplePyro* effect : effects)
        if (effect)
            effect->Render();
}

void cIceHouse::OnLevelLoaded()
{
    cIndirectSubjectObject::OnLevelLoaded();
    SetAnimation(0, false);
    CurrentPlayer().Stop();
}

// Stages 1 and 3 pass as well; TryStartOperation is what limits new work to stages 0 and 2.
bool cIceHouse::IsOperable()
{
    return CanActNow() && stage != 4;
}

bool cIceHouse::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    if (stage == 0)
        return GetMissingResources(OperationKind::Repair, cost, true);
    if (stage == 2)
        return GetMissingResources(OperationKind::GetResource, cost, true);
    return false;
}

void cIceHouse::GetHintKeys(const char** title, const char** spend, const char** get)
{
    mapSetHintKeys(title, spend, get, "#OBJECT_HINT_GET", "#OBJECT_HINT_SPEND", nullptr);
}

const char* cIceHouse::GetHint()
{
    return CanActNow() ? nullptr : "#NO_PATH_TO_FIRE_BROTHER";
}

bool cIceHouse::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    // Both branches change the stage, so a further arrival during a fade matches neither and
    // cannot restart it.
    if (stage == 0) {
        StopEffect(0);
        StartFade(operationTable.ScaledTime(OperationKind::Repair));
        stage = 1;
    } else if (stage == 2) {
        const int32_t workMs = operationTable.ScaledTime(OperationKind::GetResource);
        if (gMap)
            gMap->SpawnEffect("RepairDust_big", economyEffectLayer(*this), workMs,
                              iceHousePoint(*this));
        StartFade(workMs);
        stage = 3;
        Close();
        soundSet.Play(1, static_cast<int32_t>(x), workMs, operationTable.speedFactor);
    }
    return true;
}

// Seven steps of 36 take alpha from 255 to 3. A work of 2100 ms gives a step every 300 ms; the
// division drops any remainder, so the last step may fall slightly before the end.
void cIceHouse::StartFade(int32_t workMs)
{
    stepTimer.SetPeriod(workMs / kIceHouseFadeSteps);
    stepTimer.Start(0);
    alpha = 255;
    step = kIceHouseFadeStep;
}

StartAnswer cIceHouse::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    if (answer != StartAnswer::Allowed || !byPlayer)
        return answer;
    // No operation is started here, hence Allowed and not Started, even when the fire brother has
    // been given the house as a target. The stage stays 0 until his person arrives.
    if (stage == 0) {
        if (!gResourceStore || !CanAfford(OperationKind::Repair) || !CanActNow())
            return StartAnswer::Allowed;
        Close();
        ActOnTarget();
        ShowSign(true);
        mapPostObjectEvent(GameEvent::IndirectStarted, *this);
        return StartAnswer::Allowed;
    }
    if (stage != 2)
        return StartAnswer::Allowed;
    if (!gResourceStore || !CanAfford(OperationKind::GetResource))
        return StartAnswer::Refused;
    operation.workersStay = false;
    operation.walkAction = kIceHouseRepairWalkAction;
    operation.workAction = kIceHouseRepairWorkAction;
    operation.releaseMode = kIceHouseRepairReleaseMode;
    StartOperation(OperationKind::GetResource);
    return StartAnswer::Started;
}

const char* cIceHouse::GetEffectName()
{
    return "";
}

bool cIceHouse::CanActNow()
{
    // Without a map, or with an object of another class, the cast gives null and the house cannot
    // be thawed.
    auto* brother = dynamic_cast<cFireBrother*>(FindFireBrother());
    return brother && brother->CanAct();
}

void cIceHouse::ActOnTarget()
{
    if (auto* brother = dynamic_cast<cFireBrother*>(FindFireBrother()))
        brother->AddTarget(this);
}

void cIceHouse::SetWorkActions()
{
    operation.walkAction = kIceHouseThawWalkAction;
    operation.workAction = kIceHouseThawWorkAction;
    operation.releaseMode = kIceHouseThawReleaseMode;
}

cObject* cIceHouse::FindFireBrother() const
{
    return gMap ? gMap->FindByType("firebrother", "firebrother") : nullptr;
}

} // namespace Map
