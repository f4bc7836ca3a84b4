// The barricade: the bomb, the fuse and the explosion.
#include "game/objects/obstacles/cBarrikade.h"

#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/obstacles/barrierShared.h"
#include "game/objects/obstacleShared.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"

namespace Map {

namespace {

// Removes a barricade by a bomb in a chain of delayed steps. The worker's arrival closes it to
// orders and shows smoke, the finished operation lights the fuse, and the fuse's end calls
// Explode, which reports completion, frees the path and starts the disappear timer. Update drives
// the chain and returns IsRemoved, ignoring the result of the subject's update.
constexpr int32_t kBarricadeWalkAction = 3;
constexpr int32_t kBarricadeWorkAction = 28;
constexpr int32_t kBarricadeSmokeMs = 2000;
constexpr int32_t kBarricadeEffectLayers = 2;

gPoint barricadePoint(const cObject& object)
{
    // The casts cut the fraction towards zero, so 12.9 becomes 12.
    return gPoint{static_cast<int32_t>(object.x), static_cast<int32_t>(object.y)};
}

} // namespace

bool cBarrikade::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    soundKey.Set(iniGetString(file, section, "soundKey", ""));
    barricadeSounds.Load(kBarrierSoundsFile, soundKey.c_str());
    return true;
}

OperationStatus cBarrikade::GetOperationStatus()
{
    return cSubjectObject::GetOperationStatus();
}

bool cBarrikade::Update(int dt)
{
    cSubjectObject::Update(dt);
    barricadeSounds.Update(dt);
    if (fuseTimer.Update(dt))
        Explode();
    // Checked after the fuse's own update, so a fuse lit in this step loses none of its time to
    // the current dt.
    if (operation.state == Game::OperationState::Finished)
        obstacleRunTimer(fuseTimer, kBarricadeFuseMs);
    return IsRemoved();
}

void cBarrikade::Explode()
{
    mapPostObjectEvent(GameEvent::ObjectCompleted, *this);
    Close();
    // The path is free from the blast on, without waiting for the disappear timer.
    SetObstacle(false);
    disappearTimer.SetPeriod(kBarricadeFadeMs);
    disappearTimer.Start(0);
    PlaySound("BombExplosion");
    if (gMap)
        gMap->SpawnEffect("Explosion_Boom", layer + kBarricadeEffectLayers, -1,
                          barricadePoint(*this));
}

void cBarrikade::Draw(const sDrawContext* context)
{
    if (mapContextUsable(context))
        cSubjectObject::Draw(context);
}

void cBarrikade::OnLevelLoaded()
{
    cSubjectObject::OnLevelLoaded();
    SetAnimation(0, true);
}

void cBarrikade::RequestWorkers()
{
    cSubjectObject::RequestWorkers();
}

void cBarrikade::CancelOperation()
{
    operation.Cancel();
    // The sign belongs to the order, so it must not stay on after the cancel.
    SetUnreachableSign(false);
}

bool cBarrikade::IsOperable()
{
    return true;
}

bool cBarrikade::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return GetMissingResources(OperationKind::Repair, cost, true);
}

void cBarrikade::GetHintKeys(const char** title, const char** spend, const char** get)
{
    const Game::cResources& price = operationTable.Cost(OperationKind::Repair);
    bool costs = false;
    // One positive price among the four is enough: 0, 0, 3, 0 gives the spend key, while four
    // zeros give null.
    for (int kind = 0; kind < 4; ++kind)
        costs = costs || price[kind] > 0;
    if (title)
        *title = "#OBJECT_HINT_GET";
    if (spend)
        *spend = costs ? "#OBJECT_HINT_SPEND" : nullptr;
    if (get)
        *get = nullptr;
}

const char* cBarrikade::GetBlockedHint()
{
    return cSubjectObject::GetBlockedHint();
}

bool cBarrikade::OnWorkerArrived(int32_t personId)
{
    // When the subject rejects the arrival, no bomb is set and the barricade stays open to orders.
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    PlaySound("SetupBomb");
    bomber = personId;
    Close();
    if (gMap)
        gMap->SpawnEffect("Explosion_Smoke", layer + kBarricadeEffectLayers, kBarricadeSmokeMs,
                          barricadePoint(*this));
    return true;
}

StartAnswer cBarrikade::TryStartOperation(bool byPlayer)
{
    const StartAnswer answer = cSubjectObject::TryStartOperation(byPlayer);
    if (answer == StartAnswer::Allowed && byPlayer && gResourceStore &&
        CanAfford(OperationKind::Repair)) {
        // The work time is overwritten just before the start, so a time loaded for the repair does
        // not count. The conditions keep both settings untouched for orders that are not the
        // player's or cannot be paid; barrierTryStart receives the subject's answer in either
        // case.
        operationTable.times[OperationKind::Repair] = kBarricadeWorkMs;
        operation.deliver = true;
    }
    return barrierTryStart(*this, answer, byPlayer, kBarricadeWalkAction, kBarricadeWorkAction);
}

} // namespace Map
