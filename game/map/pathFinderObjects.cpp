// cPathFinder's object-facing operations.
#include "game/map/cPathFinder.h"

void cPathFinder::GatherKeepBoxes(gArray<sPathKeepBox>&, gArray<sPathKeepBox>&) const {}

void cPathFinder::RevalidatePaths() {}
