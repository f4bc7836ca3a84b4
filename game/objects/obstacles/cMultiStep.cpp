// The multi-step object: steps, orders, the cross-fade between looks and the finished glow.
#include "game/objects/obstacles/cMultiStep.h"

#include "core/util/Random.h"
#include "core/util/gameScreen.h"
#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/economyShared.h"
#include "game/objects/obstacles/economyStepOrder.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

#include <cmath>

namespace Map {

namespace {

constexpr const char* kMultiStepSoundsFile = "data/buildings/sounds.ini";
constexpr int kMultiStepFinishedSlot = 3;
constexpr int kMultiStepGlowSlot = 4;

int32_t multiStepClampAlpha(int32_t value)
{
    return value < 0 ? 0 : (value > 255 ? 255 : value);
}

} // namespace

bool cMultiStep::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    maxState = iniGetInt(file, section, "maxState", kMultiStepDefaultMax);
    return true;
}

void cMultiStep::SetMaxState(int32_t n)
{
    maxState = n;
}

int32_t cMultiStep::GetMaxState()
{
    return maxState;
}

void cMultiStep::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::RosesBroughtHome, this);
}

void cMultiStep::OnLevelLoaded()
{
    stepSounds.Load(kMultiStepSoundsFile, subType.c_str());
    SetStep(0);
    cObject::OnLevelLoaded();
    workerKindId = mapNameId(workerType.c_str());
}

void cMultiStep::SetStep(int32_t n)
{
    step = n;
    if (n == 0) {
        operationKind = OperationKind::Repair;
        currentAnim = 0;
    } else if (n == 2) {
        operationKind = OperationKind::Upgrade;
        currentAnim = 1;
    } else if (n == 4) {
        operationKind = OperationKind::Upgrade2;
        currentAnim = 2;
    }
    if (n == maxState)
        Finish();
}

void cMultiStep::Finish()
{
    currentAnim = kMultiStepFinishedSlot;
    Close();
    SetObstacle(false);
    stepTimer.SetPeriod(Random::getPeriod(200, 500, false));
    alpha = 0;
    alphaStep = Random::getPeriod(200, 255, false);
    mapPostObjectEvent(GameEvent::ObjectCompleted, *this);
}

bool cMultiStep::IsOperable()
{
    return static_cast<const cMultiStep*>(this)->IsOperable();
}

bool cMultiStep::IsOperable() const
{
    return step != maxState && step % 2 == 0;
}

bool cMultiStep::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    if (step % 2 == 0 && step != maxState)
        return GetMissingResources(operationKind, cost, true);
    return true;
}

void cMultiStep::GetHintKeys(const char** title, const char** spend, const char** get)
{
    mapSetHintKeys(title, spend, get, nullptr, "#OBJECT_HINT_SPEND", nullptr);
}

const char* cMultiStep::GetHint()
{
    return nullptr;
}

const char* cMultiStep::GetBlockedHint()
{
    return economyStepBlockedHint(*this);
}

int cMultiStep::TryStartOperation(bool byPlayer)
{
    const int answer = cSubjectObject::TryStartOperation(byPlayer);
    if (answer != 2 || !byPlayer)
        return answer;
    return economyStartStepOrder(*this, operationKind);
}

bool cMultiStep::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    const int32_t workMs = operationTable.ScaledTime(operationKind);
    economyPostWorkStarted(*this, workMs);
    if (gMap)
        gMap->SpawnEffect("RepairDust_verybig", layer + 1, workMs,
                          gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
    stepSounds.Play(0, static_cast<int32_t>(x), workMs, operationTable.speedFactor);
    SetStep(step + 1);
    stepTimer.SetPeriod(workMs / kMultiStepFadeSteps);
    stepTimer.Start(0);
    alpha = 255;
    alphaStep = kMultiStepFadeStep;
    return true;
}

bool cMultiStep::OnOperationComplete()
{
    OnMouseOut(gPoint{});
    SetStep(step + 1);
    return cSubjectObject::OnOperationComplete();
}

bool cMultiStep::Update(int dt)
{
    cSubjectObject::Update(dt);
    stepSounds.Update(dt);
    if (stepTimer.Update(dt)) {
        if (step == maxState) {
            alpha = multiStepClampAlpha(alpha + alphaStep);
            stepTimer.SetPeriod(Random::getPeriod(200, 500, false));
            stepTimer.Start(0);
            alphaStep = alpha <= 200 ? Random::getPeriod(245, 255, false) - alpha
                                     : Random::getPeriod(164, 199, false) - alpha;
        } else if (step == 1 || step == 3 || step == 5) {
            alpha = multiStepClampAlpha(alpha - alphaStep);
            stepTimer.Start(0);
        }
    }
    return IsRemoved();
}

gPoint cMultiStep::LookPoint(const sDrawContext& context) const
{
    return gPoint{static_cast<int32_t>(x) + gameSideOffset() + context.x,
                  static_cast<int32_t>(y) + context.y};
}

void cMultiStep::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    const gPoint point = LookPoint(*context);
    const float scaleX = objectScale * context->scaleX;
    const float scaleY = objectScale * context->scaleY;
    if (step == maxState) {
        anims[kMultiStepFinishedSlot].DrawScaledAlpha(point, 255, scaleX, scaleY);
        const gPoint glowAt{point.x + animDeltas[kMultiStepGlowSlot].x,
                            point.y + animDeltas[kMultiStepGlowSlot].y};
        const int32_t glow = static_cast<int32_t>(
            static_cast<float>(alphaStep) * stepTimer.GetProgress() + static_cast<float>(alpha));
        anims[kMultiStepGlowSlot].DrawScaledAlpha(glowAt, multiStepClampAlpha(glow), scaleX,
                                                  scaleY);
    } else if (step % 2 == 0) {
        Core::cAnimationPlayer& look = CurrentPlayer();
        look.DrawScaledAlpha(point, 255, scaleX, scaleY);
        if (IsHighlighted()) {
            Core::sAnimationDrawParams params;
            params.position = &point;
            params.state = drawState;
            params.color = overlayColor;
            params.frame = -1;
            params.scaleX = scaleX;
            params.scaleY = scaleY;
            look.DrawWithTransform(params);
        }
    } else {
        CurrentPlayer().DrawScaledAlpha(point, alpha, scaleX, scaleY);
        if (currentAnim + 1 < kObjectAnimSlots)
            anims[currentAnim + 1].DrawScaledAlpha(point, 255 - alpha, scaleX, scaleY);
    }
    DrawSign(point);
}

} // namespace Map
