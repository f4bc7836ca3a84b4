// The broken path patch: keys, the repair order and its work, the broken and whole states.
#include "game/objects/obstacles/cBrokenPathPatch.h"

#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/map/mapDirection.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/model/cWorkersController.h"
#include "game/map/cPerson.h"
#include "game/objects/economyShared.h"
#include "game/rules/gameEvents.h"
#include "game/rules/cResourceStore.h"

#include <cmath>
#include <cstring>

namespace Map {

namespace {

// Takes a patch from its broken look to its whole one through a paid repair. TryStartOperation
// checks the price and gives the order, OnWorkerArrived starts the effects and the fade,
// UpdateAnimation lowers alpha step by step, and Update calls SetBroken once the operation has
// finished. isBroken is the state the rest turns on, and closed is kept as its opposite. Dragon
// workers and the "squidwardobstacle" sub-type have their own branches for time, effects and
// sound.
constexpr const char* kPatchSoundsFile = "data/obstacles/sounds.ini";
constexpr int kPatchWalkAction = 2;
constexpr int kPatchReleaseMode = 2;
constexpr int32_t kPatchDragonRepairMs = 2000;
constexpr int32_t kPatchSquidRepairMs = 1000;
constexpr int32_t kPatchSunShineLayer = 52;
constexpr int32_t kPatchBreathMs = 1200;

// Accepts exactly "statue1" to "statue5"; "statue6" and "statue12" fail. The order of the tests
// matters: the character at 7 is read only after the one at 6 has proved to be a digit, so a
// shorter string is not read past its end.
bool patchIsStatue(const char* subType)
{
    return std::strncmp(subType, "statue", 6) == 0 && subType[6] >= '1' && subType[6] <= '5' &&
           subType[7] == 0;
}

bool patchIsDragon(const cSubjectObject& subject)
{
    return std::strcmp(subject.workerType.c_str(), "Dragon") == 0;
}

} // namespace

cBrokenPathPatch::cBrokenPathPatch()
{
    SetFlag(OBJECT_CLICKABLE, true);
}

bool cBrokenPathPatch::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    isBroken = iniGetInt(file, section, "isBroken", 0) != 0;
    isHidden = iniGetInt(file, section, "isHidden", 0) != 0;
    SetHidden(isHidden);
    isDrawAfterRepair = iniGetInt(file, section, "isDrawAfterRepair", 0) != 0;
    angle = iniGetFloat(file, section, "angle", 0.0f);
    imageAngle = iniGetFloat(file, section, "imageAngle", 0.0f);
    heightMax = Core::LimitCoord(iniGetInt(file, section, "heightMax", 0));
    // A section without this key makes the patch sag, although the member starts as true.
    isConvex = iniGetInt(file, section, "isConvex", 0) != 0;
    isFlipY = iniGetInt(file, section, "isFlipY", 0) != 0;
    soundSet.Load(kPatchSoundsFile, subType.c_str());
    return true;
}

int32_t cBrokenPathPatch::ScaledRepairTime() const
{
    return operationTable.ScaledTime(OperationKind::Repair);
}

int32_t cBrokenPathPatch::AppearAlpha(int32_t a) const
{
    // The period test also keeps the division below from dividing by zero. With a at 255 and 300
    // of 1000 ms run, the result is 76; the product is formed in 64 bits so that long times cannot
    // overflow it.
    if (appearTimer.IsStopped() || appearTimer.period <= 0)
        return a;
    return static_cast<int32_t>(static_cast<int64_t>(a) * appearTimer.value / appearTimer.period);
}

bool cBrokenPathPatch::UpdateAnimation(int dt)
{
    appearTimer.Update(dt);
    // Each end of the timer takes one step off alpha and starts the timer again. From 255 in steps
    // of 36 the values run 219, 183 and so on to 3 after seven steps; an eighth would go below
    // zero and is held at 0.
    if (patchFadeTimer.Update(dt)) {
        alpha -= fadeStep;
        if (alpha < 0)
            alpha = 0;
        patchFadeTimer.Start(0);
    }
    return cSubjectObject::UpdateAnimation(dt);
}

bool cBrokenPathPatch::Update(int dt)
{
    cSubjectObject::Update(dt);
    // Tested after the subject's update, so a repair that finishes in this step takes effect in
    // it. SetBroken clears isBroken, which keeps a state that stays Finished from completing the
    // patch twice.
    if (isBroken && operation.state == Game::OperationState::Finished)
        SetBroken(false, true);
    soundSet.Update(dt);
    return IsRemoved();
}

void cBrokenPathPatch::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    // Overwrites the time loaded for the repair; ScaledRepairTime then works from this value.
    if (patchIsDragon(*this))
        operationTable.times[OperationKind::Repair] = kPatchDragonRepairMs;
    if (isBroken) {
        SetAnimation(1, false);
        SetObstacle(true);
    } else {
        SetAnimation(0, false);
    }
    // The children are hidden on the change from open to closed, so closed must be read here
    // before it is assigned below. SetBroken follows the same order.
    if (!isBroken && !closed)
        HideChildren();
    closed = !isBroken;
    SetFlipY(isFlipY);
}

void cBrokenPathPatch::SetBroken(bool broken, bool byWork)
{
    if (broken) {
        SetAnimation(1, false);
        SetObstacle(true);
    } else {
        SetAnimation(0, false);
    }
    if (!broken && byWork) {
        if (patchIsStatue(subType.c_str()) && gMap)
            gMap->SpawnEffect("SunShine", kPatchSunShineLayer, -1,
                              gPoint{static_cast<int>(std::lround(x)),
                                     static_cast<int>(std::lround(y))});
        if (HasFlag(OBJECT_OBSTACLE))
            SetObstacle(false);
        // isBroken still holds its old value at this point, because it is assigned further down.
        // Code that runs during this call and reads it sees the patch as broken.
        mapPostObjectEvent(GameEvent::ObjectCompleted, *this);
        OpenFogArea(0, 0);
        patchFadeTimer.Stop();
        // The fade leaves alpha near zero, so a patch that stays on the map needs the full value
        // back to be visible in its whole look.
        alpha = 255;
        if (!isDrawAfterRepair)
            Remove();
        SetFlag(OBJECT_CLICKABLE, false);
    }
    isBroken = broken;
    if (!broken && !closed)
        HideChildren();
    closed = !broken;
}

void cBrokenPathPatch::SetFlipY(bool flip)
{
    isFlipY = flip;
    for (Core::cAnimationPlayer& player : anims)
        player.SetFlag(Core::ANIM_FLIP_Y, flip);
}

bool cBrokenPathPatch::OnMouseOver(gPoint point)
{
    // A whole patch answers false without asking the subject, so it takes no hover.
    return isBroken && cSubjectObject::OnMouseOver(point);
}

bool cBrokenPathPatch::IsOperable()
{
    return isBroken;
}

bool cBrokenPathPatch::GetOperationCost(Game::cResources*, Game::cResources* cost,
                                        Game::cResources*)
{
    // A whole patch costs nothing: the answer is true and cost is left untouched.
    return isBroken ? GetMissingResources(OperationKind::Repair, cost, true) : true;
}

void cBrokenPathPatch::GetHintKeys(const char** title, const char** spend, const char** get)
{
    mapSetHintKeys(title, spend, get, nullptr, "#OBJECT_HINT_SPEND", nullptr);
}

const char* cBrokenPathPatch::GetHint()
{
    return nullptr;
}

const char* cBrokenPathPatch::GetBlockedHint()
{
    const char* hint = cSubjectObject::GetBlockedHint();
    // The subject's own hint wins; the repair text fills in when that hint is null or empty and
    // work is under way.
    if ((!hint || !*hint) && operation.state == Game::OperationState::Working)
        return "#OBJECT_HINT_REPAIR";
    return hint;
}

bool cBrokenPathPatch::OnWorkerArrived(int32_t personId)
{
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    const bool dragon = patchIsDragon(*this);
    const bool squid = std::strcmp(subType.c_str(), "squidwardobstacle") == 0;
    // Read before the squid branch below changes the table, so this arrival's fade and sound keep
    // the earlier time.
    const int32_t workMs = ScaledRepairTime();
    if (!dragon && !squid)
        economyPostWorkStarted(*this, workMs);
    const int32_t layerOfEffect = economyEffectLayer(*this);
    if (dragon) {
        cPerson* person = gWorkersController ? gWorkersController->GetPerson(personId) : nullptr;
        if (person && gMap) {
            // The vector runs from the worker to the patch, so the breath points at the patch; the
            // effect itself is placed at the worker.
            const int direction = mapDirectionFromVector(
                static_cast<float>(static_cast<int32_t>(x) - static_cast<int32_t>(person->x)),
                static_cast<float>(static_cast<int32_t>(y) - static_cast<int32_t>(person->y)));
            gMap->SpawnEffect(economyDragonEffect(direction), layerOfEffect, kPatchBreathMs,
                              gPoint{static_cast<int32_t>(person->x),
                                     static_cast<int32_t>(person->y)});
        }
        economyPostPointEvent(GameEvent::DragonBreathesFire, *this);
        operation.deliver = true;
    } else if (!squid && gMap) {
        gMap->SpawnEffect("RepairDust_small", layerOfEffect, workMs,
                          gPoint{static_cast<int32_t>(x) + boundX,
                                 static_cast<int32_t>(y) + boundY});
    }
    StartFade(workMs);
    if (dragon)
        PlaySound("BabyDragonAttack");
    else
        soundSet.Play(0, static_cast<int32_t>(x), workMs, operationTable.speedFactor);
    // The first repair keeps the level's time; later ones are quicker.
    if (squid && operation.state == Game::OperationState::Arrived)
        operationTable.times[OperationKind::Repair] = kPatchSquidRepairMs;
    return true;
}

void cBrokenPathPatch::StartFade(int32_t workMs)
{
    // The division drops the remainder, so the steps fit inside the work: 2000 ms gives a period
    // of 285 ms, and seven of them make 1995 ms. alpha is not reset here and goes on from its
    // present value.
    patchFadeTimer.SetPeriod(workMs / kPatchFadeSteps);
    patchFadeTimer.Start(0);
    fadeStep = kPatchFadeStep;
}

bool cBrokenPathPatch::OnOperationComplete()
{
    return cSubjectObject::OnOperationComplete();
}

StartAnswer cBrokenPathPatch::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    if (answer != StartAnswer::Allowed || !byPlayer)
        return answer;
    // Without a resource store the price cannot be checked, so the order is refused.
    if (!gResourceStore || !CanAfford(OperationKind::Repair))
        return StartAnswer::Refused;
    // The actions and the release mode are filled in before StartOperation, so the order is
    // complete when the repair begins.
    operation.walkAction = kPatchWalkAction;
    operation.workAction = workAction;
    operation.releaseMode = kPatchReleaseMode;
    StartOperation(OperationKind::Repair);
    return StartAnswer::Started;
}

bool cBrokenPathPatch::IsActive()
{
    return isBroken;
}

} // namespace Map
