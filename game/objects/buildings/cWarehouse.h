// Map::cWarehouse (building, sub-type warehouse): its level sets the store's extra capacity for
// Food, Ore and Gold and announces the game minute's reduction of that level
// (GameEvent::WarehouseLevel).
#pragma once

#include "game/objects/buildings/cBuilding.h"

#include <cstdint>

namespace Map {

class cWarehouse : public cBuilding {
public:
    // minuteReduce0..2, then the building's keys.
    bool LoadFromIni(const char* file, const char* section) override;
    // State 0 with an upgrade left: the missing resources of the upgrade; else the building's.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* third) override;
    void OnBuilt(bool flag) override;
    void OnUpgraded(bool silent) override;
    void OnRepaired() override;
    void OnBuildFinished(bool flag) override;

    // Extra capacity 5 x level + 5; GameEvent::WarehouseLevel (param0 the level's minute reduction,
    // 0 above level 2; param1 the level).
    void ApplyLevel();

    int32_t minuteReduce[3] = {0, 0, 0};
};

} // namespace Map
