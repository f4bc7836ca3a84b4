// The barn: workers made by its upgrades, the worker point and the icons offset.
#include "game/objects/buildings/cBarn.h"

#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "engine/graphics/grDraw.h"
#include "game/map/cMap.h"
#include "game/model/cOperationsQueue.h"
#include "game/model/cWorkersController.h"

#include <cmath>

namespace Map {

namespace {
// Adds a worker to the village for an upgrade made during play and presents the barn's upgrades in
// terms of workers. The building class keeps the level and state; this class overrides the upgrade
// step, the cost and the arrival, and asks the global workers controller for counts and new
// people. The offsets read at load place the icons at level start and give the worker point.
constexpr uint32_t kBarnWorkerPointColour = 0xFFFF00FFu; // opaque magenta
constexpr int kBarnWorkerPointHalf = 5;
} // namespace

cBarn::cBarn()
{
    isBreak = false;
}

bool cBarn::LoadFromIni(const char* file, const char* section)
{
    if (!cBuilding::LoadFromIni(file, section))
        return false;
    // Offsets from the barn's place: in the window range, their sums with it never overflow.
    iconsX = Core::LimitCoord(iniGetInt(file, section, "iconsX", 0));
    iconsY = Core::LimitCoord(iniGetInt(file, section, "iconsY", 0));
    workerX = Core::LimitCoord(iniGetInt(file, section, "workerX", 0));
    workerY = Core::LimitCoord(iniGetInt(file, section, "workerY", 0));
    return true;
}

InfoKind cBarn::GetInfoKind()
{
    return InfoKind::Dwelling;
}

int32_t cBarn::GetLevelGain(int)
{
    return 1;
}

int cBarn::GetGainKind()
{
    return ResourceKind::Worker;
}

bool cBarn::GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                             Game::cResources* next)
{
    // The worker count comes from the controller, so without one there is no answer to give,
    // whatever the state.
    if (!gWorkersController)
        return false;
    if (state != BuildingState::Built)
        return cBuilding::GetOperationCost(gain, cost, next);
    // With 3 workers and an upgrade left, gain is 3 and next is 4, in step with GetLevelGain's 1.
    // At the top level next stays untouched and the answer is true, as there is nothing to pay.
    // The built case does not write cost.
    const int workers = gWorkersController->CountWorkers(Game::gameWorkerKind(0));
    if (gain)
        (*gain)[ResourceKind::Worker] = workers;
    if (upgradeLevel >= upgradeLevelMax)
        return true;
    if (next)
        (*next)[ResourceKind::Worker] = workers + 1;
    return CanAfford(UpgradeKind());
}

void cBarn::OnUpgraded(bool silent)
{
    // The replay of stored levels at load makes no workers: the level's start adds them.
    if (!silent && gWorkersController && gMap)
        if (cObject* barn = gMap->FindByType("building", "barn"))
            gWorkersController->CreatePerson(barn->GetSupportPoint(0), "Worker", -1, false);
    cBuilding::OnUpgraded(silent);
}

bool cBarn::OnWorkerArrived(int32_t personId)
{
    const bool counted = cBuilding::OnWorkerArrived(personId);
    // A missing queue is treated like an empty one, so the sound plays in both cases.
    if (!counted && (!gOperationsQueue || gOperationsQueue->Count() == 0))
        buildingSounds.Play(2, static_cast<int32_t>(x), 0, 1.0f);
    return counted;
}

void cBarn::OnLevelLoaded()
{
    cBuilding::OnLevelLoaded();
    for (const char* name : {"barnWorkers", "upgradeLevel"})
        if (cObject* child = FindChildByName(name))
            child->SetPosition(gPointF{child->x + static_cast<float>(iconsX),
                                       child->y + static_cast<float>(iconsY)});
}

void cBarn::DrawDebug(const sDrawContext* context)
{
    cBuilding::DrawDebug(context);
    if (!mapContextUsable(context) || debugDraw == 0)
        return;
    const gPoint p = ScreenPoint(*context);
    const int cx = p.x + workerX;
    const int cy = p.y + workerY;
    grDrawRect(cx - kBarnWorkerPointHalf, cy - kBarnWorkerPointHalf, cx + kBarnWorkerPointHalf,
               cy + kBarnWorkerPointHalf, kBarnWorkerPointColour);
}

} // namespace Map
