// What the level map showed last, kept for the whole run: the total stars and the map progress
// (0: not yet known). Forgotten when a player is selected or the game mode changes, so the next
// visit shows no reveal and no growing map track.
#pragma once

namespace Menu {

extern int gLevelMapStarsShown;
extern int gLevelMapProgressShown;

void levelMapForgetShown(); // both 0

} // namespace Menu
