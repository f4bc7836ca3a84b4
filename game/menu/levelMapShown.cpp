// The level map's remembered values.
#include "game/menu/levelMapShown.h"

namespace Menu {

int gLevelMapStarsShown = 0;
int gLevelMapProgressShown = 0;

void levelMapForgetShown()
{
    gLevelMapStarsShown = 0;
    gLevelMapProgressShown = 0;
}

} // namespace Menu
