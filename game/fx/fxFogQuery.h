// The fog of war as the effect objects ask it: whether a fog exists and covers an object's map
// point.
#pragma once

namespace Map {
class cObject;
}

// True when the level has a fog and it no longer covers the object's point (truncated, taken to
// game coordinates).
bool fxFogClearAt(const Map::cObject& object);
// Whether the fog exists.
bool fxFogExists();
