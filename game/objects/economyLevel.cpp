// Helpers the economy objects share.
#include "game/objects/economyLevel.h"

#include "game/model/cProfile.h"

namespace {
// Chooses the layer for work effects from the profile's current level: a fixed one on the listed
// levels, otherwise one above the object, so 12 gives 13.
constexpr int32_t kEconomyUnderwaterLayer = 91;
}

bool economyIsUnderwaterLevel()
{
    const int level = cProfile::Instance()->GetCurrentLevel();
    switch (level) {
    case 5: case 6: case 7: case 8: case 9:
    case 30: case 31: case 33: case 35: case 36:
        return true;
    default:
        return false;
    }
}

int32_t economyWorkLayer(int32_t layer)
{
    return economyIsUnderwaterLevel() ? kEconomyUnderwaterLayer : layer + 1;
}
