// The warehouse: its level as the store's extra capacity and the minute's reduction.
#include "game/objects/buildings/cWarehouse.h"

#include "core/util/valueLimits.h"
#include "engine/config/iniApi.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResourceStore.h"
#include "game/rules/gameEvents.h"

#include <cstdio>

namespace Map {

namespace {
// Turns the warehouse's upgrade level into two effects: extra capacity in the resource store and a
// WarehouseLevel event carrying the minute's reduction. LoadFromIni reads one reduction per level,
// and ApplyLevel publishes both effects from the current level. The built, upgraded, repaired and
// build-finished steps each run the building's own step first and then ApplyLevel, so it sees the
// level that step leaves behind.
constexpr int32_t kWarehouseCapacityStep = 5;
}

bool cWarehouse::LoadFromIni(const char* file, const char* section)
{
    // Read first: the replay of stored levels in the building's step announces them.
    for (int level = 0; level < 3; ++level) {
        // The longest key, "minuteReduce2", takes 13 characters and the terminator, so 24 is
        // enough.
        char key[24];
        std::snprintf(key, sizeof key, "minuteReduce%d", level);
        minuteReduce[level] = Core::LimitSignedTime(iniGetInt(file, section, key, 0));
    }
    return cBuilding::LoadFromIni(file, section);
}

bool cWarehouse::GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                                  Game::cResources* third)
{
    // This branch fills cost alone; gain and third stay untouched.
    if (state == BuildingState::Built && upgradeLevel < upgradeLevelMax)
        return GetMissingResources(UpgradeKind(), cost, true);
    return cBuilding::GetOperationCost(gain, cost, third);
}

void cWarehouse::ApplyLevel()
{
    // Sets a total worked out from the level: level 0 gives 5, level 1 gives 10, level 2 gives 15.
    if (gResourceStore)
        gResourceStore->SetExtraCapacity(kWarehouseCapacityStep * upgradeLevel +
                                         kWarehouseCapacityStep);
    // The table has three entries, so the range check keeps other levels from indexing outside it;
    // they announce 0.
    const int32_t reduce = upgradeLevel >= 0 && upgradeLevel <= 2 ? minuteReduce[upgradeLevel] : 0;
    gamePostEvent(GameEvent::WarehouseLevel, [this, reduce](Game::cEvent& e) {
        e.param0 = reduce;
        e.param1 = upgradeLevel;
    });
}

void cWarehouse::OnBuilt(bool flag)
{
    cBuilding::OnBuilt(flag);
    ApplyLevel();
}

void cWarehouse::OnUpgraded(bool silent)
{
    cBuilding::OnUpgraded(silent);
    ApplyLevel();
}

void cWarehouse::OnRepaired()
{
    cBuilding::OnRepaired();
    ApplyLevel();
}

void cWarehouse::OnBuildFinished(bool flag)
{
    cBuilding::OnBuildFinished(flag);
    ApplyLevel();
}

} // namespace Map
