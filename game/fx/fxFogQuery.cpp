// The fog query of the effect objects.
#include "game/fx/fxFogQuery.h"

#include "core/util/gameScreen.h"
#include "game/map/cFog.h"
#include "game/map/cObject.h"

// Answers fog questions from the global fog object, which may be null. fxFogClearAt returns false
// both for a covered point and for a level without fog, so callers that must tell these apart need
// fxFogExists too.
bool fxFogExists() { return gFog != nullptr; }

bool fxFogClearAt(const Map::cObject& object)
{
    if (!gFog)
        return false;
    const gPoint point{static_cast<int>(object.x) + gameSideOffset(), static_cast<int>(object.y)};
    return !gFog->IsFogged(point);
}
