// The cave block: cleared by workers, it fades and leaves the map.
#include "game/objects/obstacles/cCaveBlock.h"

#include "core/fx/cSimplePyro.h"
#include "game/map/cMap.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/obstacles/barrierShared.h"
#include "game/objects/economyShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// Runs a clearable obstacle through standing, clearing and cleared, with blockState deciding what
// is drawn, hovered and operable. TryStartOperation passes the subject's answer to the shared
// barrier helper; OnWorkerArrived begins the clearing and sets up the fade; Update lowers alpha
// each time the fade timer fires; OnOperationComplete takes the object off the map. Costs, hints
// and slot drawing also go through the barrier helpers.
constexpr int32_t kCaveBlockWalkAction = 2;
constexpr int32_t kCaveBlockWorkAction = 10;

} // namespace

bool cCaveBlock::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    blockSounds.Load(kBarrierSoundsFile, type.c_str());
    return true;
}

bool cCaveBlock::UpdateAnimation(int dt)
{
    return cSubjectObject::UpdateAnimation(dt);
}

bool cCaveBlock::Update(int dt)
{
    cSubjectObject::Update(dt);
    // The state is tested first, so the timer advances only while clearing. One call takes at most
    // one step, however long dt is. The clamp covers an uneven last step: an alpha of 10 less a
    // step of 25 would give -15 and becomes 0.
    if (blockState == CAVEBLOCK_CLEARING && blockFadeTimer.Update(dt)) {
        alpha -= fadeStep;
        if (alpha < 0)
            alpha = 0;
        blockFadeTimer.Start(0);
    }
    blockSounds.Update(dt);
    return IsRemoved();
}

void cCaveBlock::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    Core::cAnimationPlayer& block = anims[0];
    // The mirroring is meant for this draw only. Without the restore below, the flip bit would
    // stay in the slot after isFlipX is turned off.
    const uint8_t savedFlags = block.flags;
    if (isFlipX)
        block.flags |= Core::ANIM_FLIP_X;
    if (blockState == CAVEBLOCK_STANDING)
        barrierDrawSlot(*this, *context, 0, 255, true);
    else if (blockState == CAVEBLOCK_CLEARING)
        barrierDrawSlot(*this, *context, 0, alpha, false);
    block.flags = savedFlags;
    if (effects[0])
        effects[0]->Render();
    DrawSign(barrierDrawPoint(*this, *context));
}

void cCaveBlock::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
}

bool cCaveBlock::OnMouseOver(gPoint point)
{
    return blockState == CAVEBLOCK_STANDING && cSubjectObject::OnMouseOver(point);
}

bool cCaveBlock::IsOperable()
{
    return blockState == CAVEBLOCK_STANDING;
}

bool cCaveBlock::CanBeRepaired()
{
    return IsOperable();
}

bool cCaveBlock::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return barrierCost(*this, blockState, cost);
}

void cCaveBlock::GetHintKeys(const char** title, const char** spend, const char** get)
{
    barrierHintKeys(title, spend, get);
}

const char* cCaveBlock::GetHint()
{
    return nullptr;
}

const char* cCaveBlock::GetBlockedHint()
{
    return barrierBlockedHint(*this, cSubjectObject::GetBlockedHint());
}

bool cCaveBlock::OnWorkerArrived(int32_t personId)
{
    // When the subject turns the arrival down, the state, fade and sound stay untouched.
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    blockState = CAVEBLOCK_CLEARING;
    // One duration feeds the event, the dust, the fade and the sound, which keeps them in step.
    const int32_t workMs = barrierWorkTime(*this);
    economyPostWorkStarted(*this, workMs);
    if (gMap)
        gMap->SpawnEffect("RepairDust_small", layer + 1, workMs,
                          gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
    // The whole-number division drops any remainder, so the steps' periods never add up to more
    // than the work time.
    obstacleRunTimer(blockFadeTimer, workMs / kBarrierFadeSteps);
    fadeStep = kBarrierFadeStep;
    blockSounds.Play(0, static_cast<int32_t>(x), workMs, operationTable.speedFactor);
    return true;
}

bool cCaveBlock::OnOperationComplete()
{
    OnMouseOut(gPoint{});
    blockState = CAVEBLOCK_CLEARED;
    // A cave cover tied to this block starts its own fade on this event.
    mapPostObjectEvent(GameEvent::ObjectCompleted, *this);
    Remove();
    // The subject closes the operation on an object already marked as removed; the next Update
    // reports the removal through its result.
    return cSubjectObject::OnOperationComplete();
}

StartAnswer cCaveBlock::TryStartOperation(bool byPlayer)
{
    return barrierTryStart(*this, cSubjectObject::TryStartOperation(byPlayer), byPlayer,
                           kCaveBlockWalkAction, kCaveBlockWorkAction);
}

} // namespace Map
