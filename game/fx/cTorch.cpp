// The torch that burns out (see cTorch.h).
#include "game/fx/cTorch.h"

#include "engine/config/iniApi.h"

namespace Map {

int32_t cTorch::ReadState(const char* file, const char* section)
{
    return iniGetInt(file, section, "state", 0);
}

void cTorch::PrepareFire()
{
    StopEffect(0);
}

} // namespace Map
