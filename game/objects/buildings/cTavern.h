// Map::cTavern (building, sub-type tavern): once built, serves the requests of the creatures
// that need a worker who has drunk (Map::cSuperBonus): one requester at a time, in request
// order, a worker of the wanted kind comes, drinks and is handed to the creature.
#pragma once

#include "engine/base/gSmallArray.h"
#include "game/objects/buildings/cBuilding.h"

#include <cstdint>

namespace Map {

class cSuperBonus;

constexpr int32_t kTavernDrinkMs = 1500;

class cTavern : public cBuilding {
public:
    // (1) Built, with the drink over and the workers kept: the workers are released and the
    // served requester gets the first drinker; (2) with requesters waiting and none served: the
    // next drink starts and the tavern joins the operations queue. Then the building's update.
    bool Update(int dt) override;
    // Before it is built the building's arrival; once built a counted arrival records the
    // drinker, plays "TavernDrink" and shows "TavernTransform" at the drinker.
    bool OnWorkerArrived(int32_t personId) override;
    // The building's step; effect 1 "TavernGeneratorSmoke" made and started.
    void OnRepaired() override;
    // As the building's, without an upgrade cost.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;

    // ---- Virtual operations added, in order ---------------------------------------------------
    // Appends the requester and the worker kind it wants to the waiting lists.
    virtual void AddRequest(cSuperBonus* requester, int32_t workerKind);
    virtual bool IsBuilt(); // state 0

    // The same under the creatures' names.
    void LinkSuperBonus(cSuperBonus* requester, int32_t workerKind)
    {
        AddRequest(requester, workerKind);
    }
    bool IsReady() { return IsBuilt(); }

    bool busy = false;
    // Requesters are kept by id and looked up when needed: one may leave the map meanwhile.
    gSmallArray<int32_t, 4> waiting;
    gSmallArray<int32_t, 4> served;
    gSmallArray<int32_t, 4> drinkers;    // person ids in arrival order
    gSmallArray<int32_t, 4> wantedKinds; // one per waiting requester

private:
    void HandOver();
    void StartNextDrink();
};

} // namespace Map
