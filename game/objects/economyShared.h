// Helpers shared by the economy objects (patches and bonuses): the layer of a work effect by
// level, the dragon's breath names, the direction of a vector and the object events.
#pragma once

#include <cstdint>

namespace Map {
class cObject;
}

// Layer 91 on levels 5 to 9, 30, 31, 33, 35 and 36 (the profile's current level of its current
// mode); else the object's layer + 1.
int32_t economyEffectLayer(const Map::cObject& object);
// "Dragon_u" .. "Dragon_ul" for directions 0..7; "Dragon_l" for any other.
const char* economyDragonEffect(int direction);
// Posts GameEvent::TimedWorkStarted for the object (objectId and objectId2 its id) with the
// duration in param0.
void economyPostWorkStarted(const Map::cObject& object, int32_t durationMs);
// Posts the event with the object's point (truncated) only.
void economyPostPointEvent(int type, const Map::cObject& object);
