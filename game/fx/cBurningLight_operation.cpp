// The lights the fire brother lights: clicks, the lighting operation and its completion (see
// cBurningLight.h).
#include "core/util/strHash.h"
#include "game/fx/cBurningLight.h"
#include "game/fx/cDarkFog.h"
#include "game/map/cObjectQuery.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/model/cOperationsQueue.h"
#include "game/objects/creatures/errands/cFireBrother.h"
#include "game/rules/cEventRegistry.h"

namespace Map {

namespace {

// Takes the light from a player's click to its full light. TryStartOperation closes it and hands
// it to the fire brother, QueueIndirectOperation starts the timed work for a person, and
// OnOperationComplete lights it. The state decides what is possible: unlit and burning-out lights
// are operable, a burning one is not. The fire brother is looked up afresh each time, so no
// pointer to him is kept here.
constexpr int32_t kLightWalkAction = 26;
constexpr int32_t kLightWorkAction = 27;
constexpr int32_t kLightReleaseMode = 2;

// Null when the map has no such object or when it is not a cFireBrother, so callers test once for
// both.
cFireBrother* lightFireBrother(cBurningLight& light)
{
    return dynamic_cast<cFireBrother*>(light.GetFireBrother());
}

} // namespace

bool cBurningLight::OnOperationComplete()
{
    cSubjectObject::OnOperationComplete();
    if (state == LIGHT_UNLIT) {
        if (!registered) {
            // Its spot was never lit: the light joins the night layer now.
            FillLight(intensity, static_cast<float>(radius));
            registered = RegisterLight(); // its flicker restarts there
            // With no night layer there was no AddLight to restart the flicker, so it happens
            // here.
            if (!registered)
                lightRestartFlicker(&light);
        } else {
            // Already in the night layer, as after Update's weak light, so the fields are raised
            // in place without a second AddLight.
            light.baseIntensity = intensity;
            light.radius = static_cast<float>(radius);
            lightRestartFlicker(&light);
        }
        timeoutTimer.SetPeriod(timeout);
        timeoutTimer.Restart();
        state = LIGHT_BURNING;
        gamePostEvent(GameEvent::ObjectCompleted, [&](Game::cEvent& e) {
            e.nameId = nameId;
            e.typeId = typeId;
            e.subTypeId = subTypeId;
            e.x = static_cast<int32_t>(x);
            e.y = static_cast<int32_t>(y);
            e.param0 = 1;
        });
        glow.Restart();
        return true;
    }
    // While this timer runs, Update recomputes the radius at each step and would overwrite the
    // full one set next.
    burnOutTimer.Stop();
    light.radius = static_cast<float>(radius);
    timeoutTimer.SetPeriod(timeout);
    timeoutTimer.Restart();
    if (state == LIGHT_BURNING_OUT) {
        // Lit again: burning at full radius, so the glow shows and it is no longer on offer.
        state = LIGHT_BURNING;
        Close();
    }
    return true;
}

OperationStatus cBurningLight::GetOperationStatus()
{
    const OperationStatus status = cSubjectObject::GetOperationStatus();
    // Only Ready is turned down; any other status from the subject passes through.
    return status == OperationStatus::Ready && !IsOperable() ? OperationStatus::Impossible : status;
}

bool cBurningLight::IsOperable()
{
    return state == LIGHT_UNLIT || state == LIGHT_BURNING_OUT;
}

bool cBurningLight::GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                                     Game::cResources* third)
{
    (void)gain;
    (void)third;
    // Returns before cost is written, so callers must not count on it being filled while the light
    // burns.
    if (state == LIGHT_BURNING)
        return true;
    const int kind =
        state == LIGHT_BURNING_OUT ? OperationKind::GetResource : OperationKind::Repair;
    return GetMissingResources(kind, cost, true);
}

void cBurningLight::GetHintKeys(const char** title, const char** spend, const char** get)
{
    mapSetHintKeys(title, spend, get, nullptr, "#OBJECT_HINT_SPEND", nullptr);
}

bool cBurningLight::OnWorkerArrived(int32_t personId)
{
    const bool taken = cIndirectSubjectObject::OnWorkerArrived(personId);
    if (taken)
        PlaySound("TurnTorch");
    return taken;
}

StartAnswer cBurningLight::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    if (answer != StartAnswer::Allowed || !byPlayer || state == LIGHT_BURNING)
        return answer;
    // Checked before Close, so a click refused here leaves the light's children as they were.
    if (!CanAfford(OperationKind::Repair))
        return StartAnswer::Refused;
    Close();
    ActOnTarget();
    ShowSign(true);
    return StartAnswer::Allowed;
}

bool cBurningLight::QueueIndirectOperation(int32_t personId)
{
    const int kind =
        state == LIGHT_BURNING_OUT ? OperationKind::GetResource : OperationKind::Repair;
    // The base time must be in the table before ScaledTime is asked for the same kind below.
    operationTable.times[kind] = kLightOperationMs;
    SetWorkActions();
    const bool started =
        operation.Start(personId, kind, operationTable.ScaledTime(kind), Game::cResources{});
    // Queued whatever Start answered, but not twice; the result tells of the start alone.
    if (gOperationsQueue && !gOperationsQueue->IsQueued(id))
        gOperationsQueue->Add(id, false, false);
    return started;
}

bool cBurningLight::CanActNow()
{
    cFireBrother* brother = lightFireBrother(*this);
    return brother && brother->CanAct();
}

void cBurningLight::ActOnTarget()
{
    if (cFireBrother* brother = lightFireBrother(*this))
        brother->AddTarget(this);
}

void cBurningLight::SetWorkActions()
{
    operation.walkAction = kLightWalkAction;
    operation.workAction = kLightWorkAction;
    operation.releaseMode = kLightReleaseMode;
}

cObject* cBurningLight::GetFireBrother()
{
    cObjectQuery query("firebrother", "firebrother");
    return query.Next();
}

} // namespace Map
