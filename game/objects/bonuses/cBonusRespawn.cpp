// The bonus sphere: its use, the filled charge and the regrowing.
#include "game/objects/bonuses/cBonusRespawn.h"

#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/model/cBonusController.h"
#include "game/objects/buildings/economySources.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"

#include <cmath>

namespace Map {

namespace {

// Runs a bonus sphere through a loop of states: Ready, Used, Regrowing, Reappearing and Ready
// again. A player's order goes through TryStartOperation, the worker's arrival turns the sphere to
// Used, and Update takes the remaining steps as the operation and then stateTimer end. The methods
// share sphereState, which gates orders, the progress shown and the way Draw picks a frame. The
// charge is filled and the event posted at the step from Used to Regrowing.
constexpr int kSphereSlotReady = 0;
constexpr int kSphereSlotRegrow = 1;
constexpr int kSphereSlotUse = 2;
constexpr int kSphereWalkAction = 2;
constexpr int kSphereWorkAction = 8;
constexpr int kSphereReleaseMode = 2;

} // namespace

cBonusRespawn::cBonusRespawn()
{
    // Stopped from the start: Update advances this timer in Ready too and must not find a stage
    // ended before the first use.
    stateTimer.flags = Core::TIMER_STOPPED | Core::TIMER_KEEP_END;
}

bool cBonusRespawn::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    growingPeriod = iniGetInt(file, section, "growingPeriod", kSphereGrowingMs);
    return true;
}

OperationStatus cBonusRespawn::GetOperationStatus()
{
    return sphereState == SphereState::Ready ? cSubjectObject::GetOperationStatus()
                                             : OperationStatus::Busy;
}

void cBonusRespawn::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    soundSet.Load("data/obstacles/sounds.ini", "BonusSphere");
    SetAnimation(kSphereSlotReady, false);
}

bool cBonusRespawn::IsOperable()
{
    return sphereState == SphereState::Ready;
}

char16_t* cBonusRespawn::GetProgress(char16_t* text, float* fraction, bool* flag)
{
    // The flag is false in Reappearing as well, so the last 1000 ms before Ready show no progress.
    return economySourceProgress(stateTimer, sphereState == SphereState::Regrowing, text,
                                 fraction, flag);
}

const char* cBonusRespawn::GetHint()
{
    return "#BONUS_RESPAWN_HINT";
}

void cBonusRespawn::GetHintKeys(const char** title, const char** spend, const char** get)
{
    mapSetHintKeys(title, spend, get, "#OBJECT_HINT_GET", nullptr, nullptr);
}

bool cBonusRespawn::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return GetMissingResources(OperationKind::GetResource, cost, true);
}

StartAnswer cBonusRespawn::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    // A call that is not the player's gets the base answer as it is; the state and the price are
    // checked only for a player's order.
    if (answer != StartAnswer::Allowed || !byPlayer)
        return answer;
    if (sphereState != SphereState::Ready || !CanAfford(OperationKind::GetResource))
        return StartAnswer::Refused;
    operation.walkAction = kSphereWalkAction;
    operation.workAction = kSphereWorkAction;
    operation.releaseMode = kSphereReleaseMode;
    StartOperation(OperationKind::GetResource);
    return StartAnswer::Started;
}

bool cBonusRespawn::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    // A further arrival during the same use is accepted but must not restart the animation and
    // sound.
    if (sphereState != SphereState::Ready)
        return true;
    // Slot 2 serves both ways: backwards for the use, forwards for the reappearing, where Update
    // clears the flag again.
    anims[kSphereSlotUse].SetFlag(Core::ANIM_REVERSE, true);
    anims[kSphereSlotUse].timer.flags |= Core::TIMER_KEEP_END;
    SetAnimation(kSphereSlotUse, false);
    sphereState = SphereState::Used;
    soundSet.Play(0, static_cast<int32_t>(x), operationTable.ScaledTime(OperationKind::GetResource),
                  operationTable.speedFactor);
    return true;
}

bool cBonusRespawn::Update(int dt)
{
    cSubjectObject::Update(dt);
    soundSet.Update(dt);
    // The Used check makes this a single step: once the state is Regrowing, an operation that
    // still reads Finished cannot fill the charge again. The timer is advanced only in the other
    // branch, so regrowing starts from 0 without this dt.
    if (sphereState == SphereState::Used && operation.state == Game::OperationState::Finished) {
        if (gMap)
            gMap->SpawnEffect("BonusRespawnUse", layer + 2, -1,
                              gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
        sphereState = SphereState::Regrowing;
        SetAnimation(kSphereSlotRegrow, false);
        stateTimer.SetPeriod(growingPeriod);
        stateTimer.Start(0);
        if (gBonusController)
            gBonusController->FillCharge();
        const cObject& sphere = *this;
        gamePostEvent(GameEvent::RespawnBonusUsed, [&](Game::cEvent& e) {
            e.nameId = sphere.nameId;
            e.typeId = sphere.typeId;
            e.subTypeId = sphere.subTypeId;
            e.x = static_cast<int32_t>(sphere.x);
            e.y = static_cast<int32_t>(sphere.y);
            e.param0 = 1;
        });
    } else if (stateTimer.Update(dt)) {
        // One timer measures both stages, so the state tells which has ended. With the default
        // period the sphere is Ready about 10000 + 1000 = 11000 ms after the use finished.
        if (sphereState == SphereState::Regrowing) {
            sphereState = SphereState::Reappearing;
            stateTimer.SetPeriod(kSphereReappearMs);
            stateTimer.Start(0);
            anims[kSphereSlotUse].SetFlag(Core::ANIM_REVERSE, false);
            SetAnimation(kSphereSlotUse, false);
            soundSet.Play(1, static_cast<int32_t>(x), kSphereReappearMs, operationTable.speedFactor);
        } else if (sphereState == SphereState::Reappearing) {
            sphereState = SphereState::Ready;
            SetAnimation(kSphereSlotReady, false);
        }
    }
    return IsRemoved();
}

void cBonusRespawn::Draw(const sDrawContext* context)
{
    if (sphereState != SphereState::Regrowing || !mapContextUsable(context)) {
        cSubjectObject::Draw(context);
        return;
    }
    Core::cAnimationPlayer& player = CurrentPlayer();
    // growingPeriod comes from the level file and may be 0, hence the guard on the division.
    const float fraction = stateTimer.period > 0 ? static_cast<float>(stateTimer.value) /
                                                       static_cast<float>(stateTimer.period)
                                                 : 0.0f;
    // The frame follows the timer, not the animation's own clock, so the growth fits the level's
    // growingPeriod: with 20 frames, 2500 of 10000 ms gives 0.25 and frame 5.
    const int32_t frame = static_cast<int32_t>(static_cast<float>(player.FrameCount()) * fraction);
    const sFramePlacement placement = GetFramePlacement(*context, animDeltas[currentAnim].x,
                                                        animDeltas[currentAnim].y);
    player.DrawFrameAt(placement.point, frame);
}

} // namespace Map
