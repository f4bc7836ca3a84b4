// The fountain: its repair with the cross-fade of its two looks, then its water.
#include "game/objects/buildings/cFountain.h"

#include "core/fx/cSimplePyro.h"
#include "core/util/gameScreen.h"
#include "game/map/cMap.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/economyShared.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Map {

namespace {

// Leads the fountain through a single repair and cross-fades its two looks meanwhile.
// TryStartOperation places the order, OnWorkerArrived enters stage 1 and starts the fade, the dust
// and the sound, and OnOperationComplete enters stage 2 with the water and the fog area. Update
// lowers alpha step by step, and Draw turns stage and alpha into one or two frames. The stage only
// moves forward, so a repaired fountain takes no second order.
constexpr const char* kFountainSoundsFile = "data/obstacles/sounds.ini";
constexpr const char* kFountainChildScript = "data/obstacles/icons.ini";
constexpr const char* kFountainEffect = "Fountain";
constexpr int kFountainWalkAction = 2;
constexpr int kFountainWorkAction = 7;
constexpr int kFountainReleaseMode = 2;
constexpr int kFountainFadeSteps = 7;
// Seven steps of 36 take 252 off 255, so alpha goes 255, 219, 183 and so on down to 3; stage 2
// then shows the working look in full.
constexpr int kFountainFadeStep = 36;
constexpr int kFountainFogA = 2000;
constexpr int kFountainFogB = 50;

} // namespace

cFountain::cFountain()
{
    // Created here but started only by OnOperationComplete.
    effects[0] = new FxManager::cSimplePyro(kFountainEffect);
}

void cFountain::GetChildScriptIni(char* out, int size)
{
    if (!out || size <= 0)
        return;
    std::strncpy(out, kFountainChildScript, static_cast<size_t>(size) - 1);
    // strncpy writes no terminator when the path fills the space, so the last byte is set by hand.
    out[size - 1] = 0;
}

bool cFountain::Update(int dt)
{
    // The step first: the last one falls in the update in which the work ends.
    if (stage == 1 && stepTimer.Update(dt)) {
        // The floor of 0 also keeps 255 - alpha in Draw from going above 255.
        alpha = std::max(0, alpha - step);
        stepTimer.Start(0);
    }
    cSubjectObject::Update(dt);
    soundSet.Update(dt);
    return IsRemoved();
}

void cFountain::Draw(const sDrawContext* context)
{
    if (mapContextUsable(context)) {
        if (stage == 1) {
            sDrawContext faded = *context;
            // At alpha 183 the broken look is drawn with 183 and the working one over it with 72.
            faded.alpha = alpha;
            DrawFrame(&faded, &anims[0], animDeltas[0].x, animDeltas[0].y);
            faded.alpha = 255 - alpha;
            DrawFrame(&faded, &anims[1], animDeltas[1].x, animDeltas[1].y);
        } else {
            const int slot = stage == 2 ? 1 : 0;
            DrawFrame(context, &anims[slot], animDeltas[slot].x, animDeltas[slot].y);
        }
    }
    // Stands outside the context check, so the effect renders even when the context is not usable.
    if (effects[0])
        effects[0]->Render();
    if (mapContextUsable(context) && !IsHidden())
        DrawSign(gPoint{static_cast<int>(std::lround(x)) + gameSideOffset() + context->x + boundX -
                            boundXS,
                        static_cast<int>(std::lround(y)) + context->y + boundY - boundYS});
}

void cFountain::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    soundSet.Load(kFountainSoundsFile, subType.c_str());
}

bool cFountain::OnMouseOver(gPoint point)
{
    return stage == 0 && cSubjectObject::OnMouseOver(point);
}

bool cFountain::IsOperable()
{
    return stage == 0;
}

bool cFountain::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    // Once repaired, the answer is true and cost is left untouched; during the repair the cost is
    // still worked out.
    return stage == 2 || GetMissingResources(OperationKind::Repair, cost, true);
}

void cFountain::GetHintKeys(const char** title, const char** spend, const char** get)
{
    mapSetHintKeys(title, spend, get, nullptr, "#OBJECT_HINT_SPEND", nullptr);
}

const char* cFountain::GetHint()
{
    return nullptr;
}

const char* cFountain::GetBlockedHint()
{
    const char* hint = cSubjectObject::GetBlockedHint();
    // A hint from the subject takes precedence; the repair text only fills an empty one.
    if ((!hint || !*hint) && operation.state == Game::OperationState::Working)
        return "#OBJECT_HINT_REPAIR";
    return hint;
}

bool cFountain::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    stage = 1;
    // One scaled time feeds the event, the dust, the fade and the sound, so that they run
    // alongside the work.
    const int32_t workMs = operationTable.ScaledTime(OperationKind::Repair);
    economyPostWorkStarted(*this, workMs);
    if (gMap)
        gMap->SpawnEffect("RepairDust_big", economyEffectLayer(*this), workMs,
                          gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
    // Rounding down lets the seven steps fit into the work: 10000 ms gives 1428 ms a step, 9996 ms
    // in all.
    stepTimer.SetPeriod(workMs / kFountainFadeSteps);
    stepTimer.Start(0);
    step = kFountainFadeStep;
    soundSet.Play(0, static_cast<int32_t>(x), workMs, operationTable.speedFactor);
    return true;
}

bool cFountain::OnOperationComplete()
{
    // Set before the calls below, so whatever they trigger already finds the fountain repaired.
    stage = 2;
    StartEffect(0);
    OnMouseOut(gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
    mapPostObjectEvent(GameEvent::ObjectCompleted, *this);
    OpenFogArea(kFountainFogA, kFountainFogB);
    return cSubjectObject::OnOperationComplete();
}

StartAnswer cFountain::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    // An order not made by the player ends here with the subject's answer and starts nothing.
    if (answer != StartAnswer::Allowed || !byPlayer)
        return answer;
    // Repaired once: a second order would be paid for and post GameEvent::ObjectCompleted again.
    if (!IsOperable() || !gResourceStore || !CanAfford(OperationKind::Repair))
        return StartAnswer::Refused;
    // The actions and release mode are filled in before StartOperation sets the order going.
    operation.walkAction = kFountainWalkAction;
    operation.workAction = kFountainWorkAction;
    operation.releaseMode = kFountainReleaseMode;
    StartOperation(OperationKind::Repair);
    return StartAnswer::Started;
}

} // namespace Map
