// Map::cBarn (building, sub-type barn): the workers' home. Each upgrade done during play creates
// one more Worker; its worker point is where the workers controller places new workers.
#pragma once

#include "game/objects/buildings/cBuilding.h"

#include <cstdint>

namespace Map {

class cBarn : public cBuilding {
public:
    cBarn(); // never breaks

    // The building's keys, then iconsX, iconsY, workerX and workerY.
    bool LoadFromIni(const char* file, const char* section) override;
    InfoKind GetInfoKind() override;     // Dwelling
    int32_t GetLevelGain(int) override;  // 1
    int GetGainKind() override;          // 0: workers
    // Without a workers controller false. Built: gain the Workers counted and, with an upgrade
    // left, the next gain one more and the answer whether the upgrade can be paid.
    bool GetOperationCost(Game::cResources* gain, Game::cResources* cost,
                          Game::cResources* next) override;
    // Unless silent (the replay of stored levels), one Worker at the first barn's support point;
    // then the building's step.
    void OnUpgraded(bool silent) override;
    // The building's; a worker coming home (an arrival that does not count) while the queue is
    // empty plays sound entry 2.
    bool OnWorkerArrived(int32_t personId) override;
    // The building's step; the children "barnWorkers" and "upgradeLevel" move by the icons
    // offset.
    void OnLevelLoaded() override;
    // The object's marks; with the debug flag a 10 x 10 magenta square around the worker point.
    void DrawDebug(const sDrawContext* context) override;

    // The offset of the point where new workers appear ((0, 0): none).
    gPoint WorkerPoint() const { return gPoint{workerX, workerY}; }

    int32_t iconsX = 0;
    int32_t iconsY = 0;
    int32_t workerX = 0;
    int32_t workerY = 0;
};

} // namespace Map
