// The tavern: drinks for the creatures' workers, one requester at a time.
#include "game/objects/buildings/cTavern.h"

#include "game/fx/cEffect.h"
#include "game/map/cMap.h"
#include "game/map/cPerson.h"
#include "game/model/cOperationsQueue.h"
#include "game/objects/creatures/sea/cSuperBonus.h"

namespace Map {

namespace {

// Pairs each requesting creature with a worker who has had a drink. AddRequest queues the
// requester's id and the worker kind it wants, Update starts a drink for the oldest request, and
// OnWorkerArrived notes who came. Once the operation reaches FinishedKept, HandOver gives the
// first drinker to the first served requester. The busy flag is set when a drink starts and
// cleared at the handover, and Update starts no new drink while it is set.
constexpr int kTavernWalkAction = 2;
constexpr int kTavernWorkAction = 31;
constexpr int kTavernReleaseMode = 32;

template <class List> void tavernDropFirst(List& list)
{
    list.PopFront();
}

} // namespace

void cTavern::AddRequest(cSuperBonus* requester, int32_t workerKind)
{
    if (!requester)
        return;
    // The id and the kind are appended together and later popped together, so entry n of one list
    // belongs to entry n of the other.
    waiting.PushBack(requester->id);
    wantedKinds.PushBack(workerKind);
}

bool cTavern::IsBuilt()
{
    return state == BuildingState::Built;
}

bool cTavern::Update(int dt)
{
    // The handover comes first because it clears busy: the next waiting request can then start its
    // drink in this same update.
    if (state == BuildingState::Built && operation.state == Game::OperationState::FinishedKept &&
        served.Count() > 0)
        HandOver();
    if (waiting.Count() > 0 && !busy)
        StartNextDrink();
    return cBuilding::Update(dt);
}

void cTavern::HandOver()
{
    operation.DispatchWorkers(0, 0);
    // Leaving FinishedKept keeps the next update from handing over the same drink again.
    operation.state = Game::OperationState::Idle;
    // A requester gone from the map gets nobody; the drinker was released with the others.
    auto* requester = gMap ? dynamic_cast<cSuperBonus*>(gMap->FindById(served.At(0))) : nullptr;
    if (requester && drinkers.Count() > 0)
        requester->QueueWarriorOperation(drinkers.At(0));
    tavernDropFirst(served);
    tavernDropFirst(drinkers);
    busy = false;
}

void cTavern::StartNextDrink()
{
    const int32_t requesterId = waiting.At(0);
    // Popped before the lookup, so a requester that has left the map does not block the queue. Its
    // kind is popped below too, and the next request gets its turn on a later update.
    tavernDropFirst(waiting);
    const int32_t kind = wantedKinds.Count() > 0 ? wantedKinds.At(0) : 0;
    tavernDropFirst(wantedKinds);
    auto* requester = gMap ? dynamic_cast<cSuperBonus*>(gMap->FindById(requesterId)) : nullptr;
    if (!requester)
        return; // left the map while it waited
    workerKindId = kind;
    operation.workersStay = true;
    operation.deliver = false;
    operation.walkAction = kTavernWalkAction;
    operation.workAction = kTavernWorkAction;
    operation.releaseMode = kTavernReleaseMode;
    // The record times the work by the subject's table: the drink's kind lasts the drink.
    operationTable.times[OperationKind::GetResource] = kTavernDrinkMs;
    operation.Start(-1, OperationKind::GetResource, kTavernDrinkMs,
                    requester->operationTable.Cost(OperationKind::GetResource));
    if (gOperationsQueue)
        gOperationsQueue->Add(id, false, true); // at the back, also when queued
    served.PushBack(requesterId);
    busy = true;
}

bool cTavern::OnWorkerArrived(int32_t personId)
{
    if (!IsBuilt())
        return cBuilding::OnWorkerArrived(personId);
    // An arrival the subject does not count must not enter drinkers, since HandOver takes that
    // list's first entry as the one to hand on.
    if (!cSubjectObject::OnWorkerArrived(personId))
        return false;
    drinkers.PushBack(personId);
    PlaySound("TavernDrink");
    if (gMap)
        if (cObject* drinker = gMap->FindById(personId))
            gMap->SpawnEffect("TavernTransform", layer + 1, 0,
                              gPoint{static_cast<int32_t>(drinker->x),
                                     static_cast<int32_t>(drinker->y)});
    return true;
}

void cTavern::OnRepaired()
{
    cBuilding::OnRepaired();
    if (!effects[1])
        effects[1] = mapMakeObjectEffect(*this, "TavernGeneratorSmoke");
    StartEffect(1);
}

bool cTavern::GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                               Game::cResources* third)
{
    // In the other states the answer is true and the three resource outputs stay as the caller
    // passed them.
    if (state == BuildingState::Broken || state == BuildingState::NotBuilt)
        return cBuilding::GetOperationCost(gain, cost, third);
    return true;
}

} // namespace Map
