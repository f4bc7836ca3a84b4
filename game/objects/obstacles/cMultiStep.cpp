// The multi-step object: steps, orders, the cross-fade between looks and the finished glow.
#include "game/objects/obstacles/cMultiStep.h"

#include "engine/config/iniApi.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/obstacles/economyStepOrder.h"
#include "game/objects/obstacles/stepLooks.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// Runs an object through numbered steps, where even steps wait for an order and odd steps are
// being worked on. OnWorkerArrived moves an even step to the odd one and starts a fade as long as
// the work; OnOperationComplete moves on to the next even step. SetStep picks order and look and
// calls Finish at maxState. One timer with alpha and alphaStep drives both the fade and the
// finished glow, so Update and Draw must check for maxState first.
constexpr const char* kMultiStepSoundsFile = "data/buildings/sounds.ini";
constexpr int kMultiStepFinishedSlot = 3;
constexpr int kMultiStepGlowSlot = 4;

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
    // Odd steps match no branch, so they keep the kind and look of the order in progress, which
    // the cross-fade starts from.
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
    // Runs last so that Finish overrides the look chosen above. With maxState 4, step 4 first sets
    // Upgrade2 and slot 2, then Finish selects slot 3; the Upgrade2 order is waited for only when
    // maxState is higher, such as 6.
    if (n == maxState)
        Finish();
}

void cMultiStep::Finish()
{
    currentAnim = kMultiStepFinishedSlot;
    Close();
    SetObstacle(false);
    // Takes over the timer and alpha from the fade of the last step.
    stepStartFlicker(stepTimer, alpha, alphaStep);
    mapPostObjectEvent(GameEvent::ObjectCompleted, *this);
}

bool cMultiStep::IsOperable()
{
    // The cast to const selects the const overload; a plain IsOperable() would call this method
    // again without end.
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

StartAnswer cMultiStep::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    if (answer != StartAnswer::Allowed || !byPlayer)
        return answer;
    return economyStartStepOrder(*this, operationKind);
}

bool cMultiStep::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    // The returned work time is also the length of the fade below, so the next look is reached as
    // the work ends.
    const int32_t workMs = stepAnnounceWork(*this, operationKind, stepSounds);
    SetStep(step + 1);
    stepStartFade(stepTimer, alpha, alphaStep, workMs);
    return true;
}

bool cMultiStep::OnOperationComplete()
{
    OnMouseOut(gPoint{});
    // From the odd working step to the next even one, for example 1 to 2, before the subject
    // closes the order.
    SetStep(step + 1);
    return cSubjectObject::OnOperationComplete();
}

bool cMultiStep::Update(int dt)
{
    cSubjectObject::Update(dt);
    stepSounds.Update(dt);
    if (stepTimer.Update(dt)) {
        // Even steps short of maxState have no running effect, so a firing there is ignored.
        if (step == maxState)
            stepFlickerFired(stepTimer, alpha, alphaStep);
        else if (step == 1 || step == 3 || step == 5)
            stepFadeFired(stepTimer, alpha, alphaStep);
    }
    return IsRemoved();
}

void cMultiStep::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    const gPoint point = stepLookPoint(*this, *context);
    // Tested before the parity: the default maxState 4 is even and would otherwise be drawn as
    // waiting for an order.
    if (step == maxState)
        stepDrawFinished(*this, *context, point, kMultiStepFinishedSlot, kMultiStepGlowSlot,
                         stepTimer, alpha, alphaStep);
    else if (step % 2 == 0)
        stepDrawWaiting(*this, *context, point);
    else
        stepDrawCrossFade(*this, *context, point, alpha);
    DrawSign(point);
}

} // namespace Map
