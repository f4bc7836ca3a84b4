// The dragon's egg: picked up, handed on with its carrier, gone.
#include "game/objects/creatures/dragons/cDragonEgg.h"

#include "engine/config/iniApi.h"
#include "game/map/cMap.h"
#include "game/map/cObjectQuery.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/creatures/dragons/cDragon23.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/objects/obstacleShared.h"

namespace Map {

namespace {

// Turns one pick-up order into a hand-over. TryStartOperation starts the order, OnWorkerArrived
// stores the carrier's id, and Update waits for the finished state to pass that id to the dragon.
// The order of these steps matters: carrierId stays -1 until an arrival has been accepted, and the
// hand-over relies on it.
constexpr const char* kDragonEggSoundsFile = "data/obstacles/sounds.ini";
constexpr int kDragonEggWalkAction = 2;
constexpr int kDragonEggWorkAction = 8;
constexpr int kDragonEggReleaseMode = 3;

} // namespace

bool cDragonEgg::LoadFromIni(const char* file, const char* section)
{
    if (!cSubjectObject::LoadFromIni(file, section))
        return false;
    soundKey.Set(iniGetString(file, section, "soundKey", ""));
    // With an empty key no sound set is loaded, and loading the egg still succeeds.
    if (soundKey.Length() > 0)
        sounds.Load(kDragonEggSoundsFile, soundKey.c_str());
    return true;
}

void cDragonEgg::OnLevelLoaded()
{
    cObject::OnLevelLoaded();
    workerKindId = mapNameId(workerType.c_str());
    SetAnimation(0, false);
    creatureStartAtRandomPhase(*this);
}

StartAnswer cDragonEgg::TryStartOperation(bool byPlayer)
{
    return creatureTryStartOrder(*this, byPlayer, OperationKind::GetResource,
                                 kDragonEggWalkAction, kDragonEggWorkAction,
                                 kDragonEggReleaseMode);
}

bool cDragonEgg::GetOperationCost(Game::cResources*, Game::cResources* cost, Game::cResources*)
{
    return GetMissingResources(OperationKind::GetResource, cost, true);
}

void cDragonEgg::GetHintKeys(const char** title, const char** spend, const char** get)
{
    const Game::cResources& cost = operationTable.Cost(OperationKind::GetResource);
    bool costs = false;
    // One positive entry among the four is enough: a cost of 0, 0, 3, 0 sets the flag, while four
    // zeros leave the spend key null.
    for (int kind = 0; kind < 4; ++kind)
        costs = costs || cost[kind] > 0;
    mapSetHintKeys(title, spend, get, "#OBJECT_HINT_GET", costs ? "#OBJECT_HINT_SPEND" : nullptr,
                   nullptr);
}

bool cDragonEgg::OnWorkerArrived(int32_t personId)
{
    // A refused arrival returns before any change, so carrierId keeps its earlier value.
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    operation.NotifyWorkers(subTypeId);
    operation.deliver = false;
    PlaySound("KeyFound");
    if (gMap)
        gMap->SpawnEffect("ResourceCollecting", layer + 1, -1, obstacleRoundedPoint(*this));
    carrierId = personId;
    return true;
}

bool cDragonEgg::Update(int dt)
{
    cSubjectObject::Update(dt);
    sounds.Update(dt);
    if (operation.state == Game::OperationState::Finished) {
        cObjectQuery dragons("dragon23", "dragon23");
        // A query without a match gives null, the cast passes null on, and the egg then goes on to
        // fade without a hand-over.
        if (auto* dragon = dynamic_cast<cDragon23*>(dragons.Next()))
            dragon->TakeWorkerFromEgg(carrierId);
        obstacleRunTimer(disappearTimer, kDragonEggFadeMs);
        Close();
        SetObstacle(false);
    }
    return IsRemoved();
}

} // namespace Map
