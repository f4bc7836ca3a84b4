// The castle: its stages, the roses it waits for, its orders and its looks.
#include "game/objects/creatures/builders/cCastle.h"

#include "core/util/valueLimits.h"
#include "engine/base/strText.h"
#include "engine/config/iniApi.h"
#include "engine/config/locText.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/obstacles/economyStepOrder.h"
#include "game/objects/obstacles/stepLooks.h"
#include "game/rules/cEvent.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"
#include "game/rules/gameText.h"

namespace Map {

namespace {

// Drives the castle by adding one to the stage: a worker's arrival moves it from a waiting stage
// to a working one, the operation's completion moves it on. SetStage picks the order kind and the
// animation for the stage reached, and the cost, hint, drawing and start methods all read that
// stage. One timer with one alpha pair serves the cross-fade of the working stages and later the
// flicker of the finished castle. Rose events arrive independently and only gate the second order.
constexpr const char* kCastleSoundsFile = "data/obstacles/sounds.ini";
constexpr const char* kCastleChildScript = "data/obstacles/icons.ini";
constexpr const char* kCastleHintKey = "#CASTLE_NEEDS_ROSES";
constexpr const char* kCastleBag = "roses_bush";
constexpr int kCastleWalkAction = 2;
constexpr int kCastleRosesWalkAction = 3;

} // namespace

void cCastle::OnEvent(const Game::cEvent& event)
{
    cSubjectObject::OnEvent(event);
    if (event.type != GameEvent::RosesBroughtHome)
        return;
    // Deliveries count in every stage, so roses brought home during the first repair already
    // reduce what the second order waits for.
    ++rosesDelivered;
    SetHintText(RosesMissing());
}

void cCastle::SetHintText(int32_t missing)
{
    // Nothing missing means an empty hint; a negative count, from more deliveries than asked for,
    // ends here too.
    if (missing <= 0) {
        hintText.Clear();
        return;
    }
    char text[100];
    gameTextWithCount(text, sizeof text, locGetTextUtf8(kCastleHintKey, ""), missing);
    hintText.Set(text);
}

int32_t cCastle::RosesMissing() const
{
    // The delivery count is not capped, so the difference is clamped: with 3 wanted and 5
    // delivered the answer is 0, not -2.
    const int32_t missing = maxRoses - rosesDelivered;
    return missing > 0 ? missing : 0;
}

bool cCastle::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    castleSounds.Load(kCastleSoundsFile, "castle");
    maxRoses = Core::LimitCount(iniGetInt(file, section, "max_roses_count", kCastleDefaultRoses));
    return true;
}

void cCastle::OnLevelLoaded()
{
    SetStage(CASTLE_RUIN);
    SetHintText(maxRoses - rosesDelivered);
    cObject::OnLevelLoaded();
    // The load above is cObject's, not the subject's, so the worker kind has to be resolved from
    // its name here.
    workerKindId = mapNameId(workerType.c_str());
}

void cCastle::SetStage(int32_t s)
{
    // The two working stages match no branch below: they keep the order kind and animation of the
    // waiting stage before them, which the running work still refers to.
    stage = s;
    if (s == CASTLE_RUIN) {
        operationKind = OperationKind::Repair;
        currentAnim = CASTLE_SLOT_RUIN;
    } else if (s == CASTLE_WAITING_ROSES) {
        operationKind = OperationKind::Upgrade;
        currentAnim = CASTLE_SLOT_HALF;
    } else if (s == CASTLE_FINISHED) {
        Finish();
    }
}

void cCastle::Finish()
{
    currentAnim = CASTLE_SLOT_FINISHED;
    Close();
    SetObstacle(false);
    // Takes over the timer and alpha pair the cross-fade used; from here on Update treats a firing
    // as a flicker step, because the stage is already CASTLE_FINISHED.
    stepStartFlicker(stepTimer, alpha, alphaStep);
    mapPostObjectEvent(GameEvent::ObjectCompleted, *this);
}

bool cCastle::Update(int dt)
{
    castleSounds.Update(dt);
    cSubjectObject::Update(dt);
    // The timer is shared, so the stage decides what a firing means. In the two waiting stages a
    // firing changes nothing.
    if (stepTimer.Update(dt)) {
        if (stage == CASTLE_FINISHED)
            stepFlickerFired(stepTimer, alpha, alphaStep);
        else if (stage == CASTLE_REPAIRING || stage == CASTLE_REBUILDING)
            stepFadeFired(stepTimer, alpha, alphaStep);
    }
    return IsRemoved();
}

void cCastle::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    const gPoint point = stepLookPoint(*this, *context);
    if (stage == CASTLE_FINISHED)
        stepDrawFinished(*this, *context, point, CASTLE_SLOT_FINISHED, CASTLE_SLOT_GLOW, stepTimer,
                         alpha, alphaStep);
    else if (stage == CASTLE_REPAIRING || stage == CASTLE_REBUILDING)
        stepDrawCrossFade(*this, *context, point, alpha);
    else
        stepDrawWaiting(*this, *context, point);
    // Drawn last, so the sign lies over whichever look was chosen.
    DrawSign(point);
}

void cCastle::RequestWorkers()
{
    cSubjectObject::RequestWorkers();
    // The bag is announced after the subject's own request, and only for the second order; the
    // first repair has the workers come without it.
    if (stage == CASTLE_WAITING_ROSES)
        operation.NotifyWorkers(mapNameId(kCastleBag));
}

void cCastle::RegisterInLists(Game::cEventRegistry* registry)
{
    cSubjectObject::RegisterInLists(registry);
    if (registry)
        registry->Subscribe(GameEvent::RosesBroughtHome, this);
}

void cCastle::GetChildScriptIni(char* out, int size)
{
    strCopyWholeChars(out, kCastleChildScript, size);
}

bool cCastle::IsOperable()
{
    return stage == CASTLE_RUIN || stage == CASTLE_WAITING_ROSES;
}

bool cCastle::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    // Without an order to pay for, the answer is true and cost is left untouched, so a caller must
    // not read it as filled in.
    if (stage != CASTLE_RUIN && stage != CASTLE_WAITING_ROSES)
        return true;
    return GetMissingResources(operationKind, cost, true);
}

void cCastle::GetHintKeys(const char** title, const char** spend, const char** get)
{
    mapSetHintKeys(title, spend, get, nullptr, "#OBJECT_HINT_SPEND", nullptr);
}

const char* cCastle::GetHint()
{
    // Uses the same condition as the refusal in TryStartOperation; keep both in step, or the hint
    // would not match what a click does.
    if (stage == CASTLE_WAITING_ROSES && RosesMissing() > 0)
        return hintText.c_str();
    return nullptr;
}

const char* cCastle::GetBlockedHint()
{
    return economyStepBlockedHint(*this);
}

bool cCastle::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    // Must precede the fade: its result is the work time over which the cross-fade is spread.
    const int32_t workMs = stepAnnounceWork(*this, operationKind, castleSounds);
    // From a waiting stage this gives the working one, 0 to 1 or 2 to 3.
    SetStage(stage + 1);
    stepStartFade(stepTimer, alpha, alphaStep, workMs);
    return true;
}

bool cCastle::OnOperationComplete()
{
    OnMouseOut(gPoint{});
    // Leaves the working stage, 1 to 2 or 3 to 4, before the subject completes the operation; the
    // step to 4 also runs Finish at this point.
    SetStage(stage + 1);
    return cSubjectObject::OnOperationComplete();
}

StartAnswer cCastle::TryStartOperation(bool byPlayer)
{
    // Checked before the subject is asked, so missing roses refuse the order whatever the
    // resources. With 3 wanted and 2 delivered, one is missing and the answer is Refused.
    if (stage == CASTLE_WAITING_ROSES && RosesMissing() > 0)
        return StartAnswer::Refused;
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    // Only a player's allowed request goes on to place the order; any other call just gets the
    // subject's answer.
    if (answer != StartAnswer::Allowed || !byPlayer)
        return answer;
    const int walk = stage == CASTLE_WAITING_ROSES ? kCastleRosesWalkAction : kCastleWalkAction;
    return economyStartStepOrder(*this, operationKind, walk);
}

} // namespace Map
