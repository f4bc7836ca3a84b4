// The stone and spring: the removal, the fading stone and the spring's fog.
#include "game/objects/obstacles/cStoneAndSpring.h"

#include "core/fx/cSimplePyro.h"
#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/economyShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"

#include <cstring>

namespace Map {

namespace {

// Removes a stone through a single repair order and reveals the spring under it. TryStartOperation
// starts the order, OnWorkerArrived starts the dust timer by which UpdateAnimation lowers
// stoneAlpha, and Update clears the stone when the order is Finished. They share the blocking
// flag: while it is set the object can be ordered and is drawn in two layers, and once it is 0 the
// spring alone is drawn. OnLevelLoaded has to run before play, since it sets the flag and the fog
// delay.
constexpr const char* kStoneSoundsFile = "data/obstacles/sounds.ini";
constexpr int kStoneWalkAction = 2;
constexpr int kStoneReleaseMode = 2;

bool stoneIsEvil(const char* subType)
{
    return std::strcmp(subType, "evilstone") == 0;
}

} // namespace

bool cStoneAndSpring::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    blocking = iniGetInt(file, section, "isBroken", 0);
    // A repeated load builds new effects, so the old ones are released first.
    if (effects[0])
        effects[0]->Delete();
    effects[0] = new FxManager::cSimplePyro(iniGetString(file, section, "effname", ""));
    if (effects[1])
        effects[1]->Delete();
    effects[1] = stoneIsEvil(subType.c_str()) ? new FxManager::cSimplePyro("EvilStone") : nullptr;
    soundSet.Load(kStoneSoundsFile, subType.c_str());
    return true;
}

void cStoneAndSpring::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    workerKindId = mapNameId(workerType.c_str());
    // Replaces the value read from isBroken, so the stone stands at the start of the level
    // whatever the key says.
    blocking = 1;
    if (stoneIsEvil(subType.c_str())) {
        StartEffect(1);
        fogDelay = kStoneEvilFogDelayMs;
    } else {
        fogDelay = kStoneFogDelayMs;
    }
    closed = false;
}

bool cStoneAndSpring::UpdateAnimation(int dt)
{
    // The timer is started again after each step, so the fade goes on until Update stops it at the
    // end of the work.
    if (dustTimer.Update(dt)) {
        stoneAlpha -= alphaStep;
        dustTimer.Start(0);
    }
    return cSubjectObject::UpdateAnimation(dt);
}

bool cStoneAndSpring::Update(int dt)
{
    cSubjectObject::Update(dt);
    // The subject's update ran first, so an order that it finishes is handled in the same call.
    // Clearing blocking below makes this block run once, even if the state stays Finished.
    if (blocking && operation.state == Game::OperationState::Finished) {
        mapPostObjectEvent(GameEvent::ObjectCompleted, *this);
        soundSet.Play(2, static_cast<int32_t>(x), 0, operationTable.speedFactor);
        SetObstacle(false);
        obstacleRunTimer(fogTimer, fogDelay);
        StartEffect(0);
        dustTimer.Stop();
        SetFlag(OBJECT_CLICKABLE, false);
        stoneAlpha = 255;
        blocking = 0;
        Close();
    }
    if (fogTimer.Update(dt))
        OpenFogArea(2000, 50);
    soundSet.Update(dt);
    return IsRemoved();
}

void cStoneAndSpring::Draw(const sDrawContext* context)
{
    if (!mapContextUsable(context))
        return;
    if (!blocking) {
        currentAnim = 0;
        cSubjectObject::Draw(context);
        return;
    }
    // The two alphas add up to 255: after two fade steps the stone has 183 and the spring 72. The
    // spring is drawn first so that the stone lies over it.
    sDrawContext spring = *context;
    spring.alpha = 255 - stoneAlpha;
    DrawFrame(&spring, &anims[0], animDeltas[0].x, animDeltas[0].y);
    sDrawContext stone = *context;
    stone.alpha = stoneAlpha;
    currentAnim = 1;
    cSubjectObject::Draw(&stone);
}

bool cStoneAndSpring::OnMouseOver(gPoint point)
{
    return blocking && cSubjectObject::OnMouseOver(point);
}

bool cStoneAndSpring::IsOperable()
{
    return blocking != 0;
}

bool cStoneAndSpring::IsBlocking()
{
    return blocking != 0;
}

bool cStoneAndSpring::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    // Once the stone is cleared the test stops at the flag and cost is left untouched.
    return !blocking || GetMissingResources(OperationKind::Repair, cost, true);
}

void cStoneAndSpring::GetHintKeys(const char** title, const char** spend, const char** get)
{
    obstacleSpendHintKeys(title, spend, get);
}

const char* cStoneAndSpring::GetBlockedHint()
{
    return operation.state == Game::OperationState::Working ? "#OBJECT_HINT_REPAIR"
                                                            : cSubjectObject::GetBlockedHint();
}

bool cStoneAndSpring::OnWorkerArrived(int32_t personId)
{
    // If the subject does not accept the arrival, no event is posted and neither the fade nor the
    // sound starts.
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    // One duration feeds the event, the dust, the fade and the sound, which keeps them in step
    // with the work.
    const int32_t workMs = operationTable.ScaledTime(OperationKind::Repair);
    gamePostEvent(GameEvent::TimedWorkStarted, [&](Game::cEvent& e) {
        e.objectId = id;
        e.objectId2 = id;
        e.typeId = subTypeId;
        e.param0 = workMs;
    });
    StopEffect(1);
    if (gMap)
        gMap->SpawnEffect("RepairDust_small", economyEffectLayer(*this), workMs,
                          gPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)});
    // The division drops the remainder: 5000 ms of work gives a period of 714 ms, and seven steps
    // take 4998 ms. They lower stoneAlpha by 7 * 36 = 252, from 255 to 3, and the last trace goes
    // when Update clears the stone.
    obstacleRunTimer(dustTimer, workMs / kStoneFadeSteps);
    alphaStep = kStoneAlphaStep;
    soundSet.Play(0, static_cast<int32_t>(x), workMs, operationTable.speedFactor);
    return true;
}

StartAnswer cStoneAndSpring::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    if (!byPlayer || answer != StartAnswer::Allowed)
        return answer;
    if (!gResourceStore || !CanAfford(OperationKind::Repair))
        return StartAnswer::Refused;
    operation.walkAction = kStoneWalkAction;
    operation.workAction = workAction;
    operation.releaseMode = kStoneReleaseMode;
    StartOperation(OperationKind::Repair);
    return StartAnswer::Started;
}

} // namespace Map
