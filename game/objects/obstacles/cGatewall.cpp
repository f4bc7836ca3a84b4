// The gate wall: the repair fades the broken wall out, then the gate opens.
#include "game/objects/obstacles/cGatewall.h"

#include "core/fx/cSimplePyro.h"
#include "game/map/cMap.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/obstacles/barrierShared.h"
#include "game/objects/economyShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// Turns a wall repair into a stepped cross-fade followed by the opening of a gate. OnWorkerArrived
// sets wallFadeTimer from the work time, Update lowers alpha at each expiry, and Draw picks the
// slots and their opacity from wallState and alpha. The same timer then measures the pause before
// the gate opens. Hovering and IsOperable depend on GATEWALL_BROKEN, so both end as soon as the
// repair begins.
constexpr int32_t kGatewallWalkAction = 2;
constexpr int32_t kGatewallWorkAction = 7;
constexpr int kGatewallWallSlot = 0;
constexpr int kGatewallRepairedSlot = 1;
constexpr int kGatewallGateSlot = 2;

} // namespace

bool cGatewall::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    wallSounds.Load(kBarrierSoundsFile, subType.c_str());
    return true;
}

bool cGatewall::UpdateAnimation(int dt)
{
    return cSubjectObject::UpdateAnimation(dt);
}

bool cGatewall::Update(int dt)
{
    cSubjectObject::Update(dt);
    if (wallFadeTimer.Update(dt)) {
        if (wallState == GATEWALL_REPAIRING) {
            alpha -= fadeStep;
            // The test is for less than 1, not for 0, because the step need not divide 255: a step
            // of 40 would go from 15 to -25. A negative alpha is not drawn, since the state
            // changes in the same step and Draw then uses fixed opacities.
            if (alpha < 1) {
                wallState = GATEWALL_REPAIRED;
                // Set before the shared Start below, which thus begins either another fade step or
                // the pause before the gate.
                wallFadeTimer.SetPeriod(kGateOpenDelayMs);
                mapPostObjectEvent(GameEvent::ObjectCompleted, *this);
            }
            wallFadeTimer.Start(0);
        } else if (wallState == GATEWALL_REPAIRED) {
            Core::cAnimationPlayer& gate = anims[kGatewallGateSlot];
            // Both flags are set before the slot is played, so that the gate holds its last frame
            // and stays open. This branch does not start the timer again, which keeps the opening
            // from repeating.
            gate.SetFlag(Core::ANIM_STICK_ON_END, true);
            gate.timer.flags |= Core::TIMER_KEEP_END;
            SetAnimation(kGatewallGateSlot, false);
            PlaySound("GateOpen");
        }
    }
    wallSounds.Update(dt);
    // The subject's own result is not used; removal is read at the end, so one that happens during
    // this update is reported by the same call.
    return IsRemoved();
}

void cGatewall::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    switch (wallState) {
    case GATEWALL_BROKEN:
        barrierDrawSlot(*this, *context, kGatewallWallSlot, 255, true);
        break;
    case GATEWALL_REPAIRING:
        // The opacities add up to 255: at alpha 155 the broken wall is drawn with 155, the
        // repaired wall and the gate with 100.
        barrierDrawSlot(*this, *context, kGatewallWallSlot, alpha, false);
        barrierDrawSlot(*this, *context, kGatewallRepairedSlot, 255 - alpha, false);
        barrierDrawSlot(*this, *context, kGatewallGateSlot, 255 - alpha, false);
        break;
    default:
        barrierDrawSlot(*this, *context, kGatewallRepairedSlot, 255, false);
        barrierDrawSlot(*this, *context, kGatewallGateSlot, 255, false);
        break;
    }
    if (effects[0])
        effects[0]->Render();
    DrawSign(barrierDrawPoint(*this, *context));
}

void cGatewall::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
}

bool cGatewall::OnMouseOver(gPoint point)
{
    return wallState == GATEWALL_BROKEN && cSubjectObject::OnMouseOver(point);
}

bool cGatewall::IsOperable()
{
    return wallState == GATEWALL_BROKEN;
}

bool cGatewall::CanBeRepaired()
{
    return IsOperable();
}

bool cGatewall::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    // Only cost is handed on; the other two arguments are left untouched.
    return barrierCost(*this, wallState, cost);
}

void cGatewall::GetHintKeys(const char** title, const char** spend, const char** get)
{
    barrierHintKeys(title, spend, get);
}

const char* cGatewall::GetHint()
{
    return nullptr;
}

const char* cGatewall::GetBlockedHint()
{
    return barrierBlockedHint(*this, cSubjectObject::GetBlockedHint());
}

bool cGatewall::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    wallState = GATEWALL_REPAIRING;
    // Taken once and used for the event, the dust, the fade and the sound, so that they cover the
    // same span.
    const int32_t workMs = barrierWorkTime(*this);
    economyPostWorkStarted(*this, workMs);
    if (gMap)
        gMap->SpawnEffect("RepairDust_big", layer + 1, workMs,
                          gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
    // Whole-number division drops the remainder, so the fade can end slightly before the work:
    // 3000 ms in seven steps gives 428 ms each, 2996 ms in all.
    obstacleRunTimer(wallFadeTimer, workMs / kBarrierFadeSteps);
    fadeStep = kBarrierFadeStep;
    wallSounds.Play(0, static_cast<int32_t>(x), workMs, 1.0f);
    return true;
}

bool cGatewall::OnOperationComplete()
{
    // Ends the hover with an empty point; OnMouseOver does not bring it back while the wall is no
    // longer broken.
    OnMouseOut(gPoint{});
    return cSubjectObject::OnOperationComplete();
}

StartAnswer cGatewall::TryStartOperation(bool byPlayer)
{
    return barrierTryStart(*this, cSubjectObject::TryStartOperation(byPlayer), byPlayer,
                           kGatewallWalkAction, kGatewallWorkAction);
}

} // namespace Map
