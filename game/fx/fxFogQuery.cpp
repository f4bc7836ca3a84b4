// The fog query of the effect objects.
#include "game/fx/fxFogQuery.h"

#include "game/map/cObject.h"

bool fxFogExists() { return false; }

bool fxFogClearAt(const Map::cObject&) { return false; }
