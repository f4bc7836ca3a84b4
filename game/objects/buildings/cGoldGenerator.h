// Map::cGoldGenerator (building, sub-type GoldGenerator): a production building whose script
// file fills the work scripts in reverse ("WorkerOperation" the third, "WorkerOperation2" the
// second, "WorkerOperation3" the first); the third runs from level 0, the second from level 1,
// and from level 2 the first blinks: stopped for a random 5 to 10 s, then run once.
#pragma once

#include "core/util/cTimer.h"
#include "game/objects/buildings/cBuildingGenerator.h"

#include <cstdint>

namespace Map {

class cGoldGenerator : public cBuildingGenerator {
public:
    cGoldGenerator(); // the timer stopped

    void LoadAnimScript(bool clear) override;
    void StartWorkAnimation() override;
    bool Update(int dt) override; // the generator's update, then the blinking column

    Core::cTimer blinkTimer;
    uint8_t blinkNextPause = 0; // 1: the first script stops next; 0: it runs next
};

} // namespace Map
