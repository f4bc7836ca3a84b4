// The generator state and the seeding.
#include "core/util/Random.h"

namespace Random {

uint32_t gGameState = 0;
uint32_t gSilentState = 0;
int32_t gLogTime = 0;

void Init(int32_t seed)
{
    gGameState = static_cast<uint32_t>(seed);
    gSilentState = static_cast<uint32_t>(seed);
    gLogTime = 0;
    dbgLogPrintf(0, "[Random]:Init %d", seed);
}

void AdvanceLogTime()
{
    gLogTime += 25;
}

} // namespace Random
