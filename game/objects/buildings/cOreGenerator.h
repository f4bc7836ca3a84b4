// Map::cOreGenerator (building, sub-type OreGenerator): a production building with the
// building's five scripts (the work scripts by level, the idle one) and a smoke effect, bubbles
// on the underwater levels, that stops while it is built, upgraded or repaired.
#pragma once

#include "game/objects/buildings/cBuildingGenerator.h"

namespace Map {

class cOreGenerator : public cBuildingGenerator {
public:
    // The generator's keys, then effect 1: "OreGeneratorBubbles" on the underwater levels, else
    // "OreGeneratorSmoke".
    bool LoadFromIni(const char* file, const char* section) override;
    // "WorkerOperation" and "Idle", effect 1; "WorkerOperation2" from level 1,
    // "WorkerOperation3" from level 2.
    void StartWorkAnimation() override;
    // The building's; entering 2, 3 or 5 stops effect 1.
    void SetState(int newState, bool flag) override;
};

} // namespace Map
