// Stand-in for the workers controller's CreatePerson (the controller's issue completes
// Game::cWorkersController): a person of a kind made at a point with a home, on the roster.
#pragma once

#include "engine/base/gPoint.h"

#include <cstdint>

namespace Map {
class cPerson;
}

// Without a workers controller or a map null. A person loaded from section kind + "1" of
// "data/person/persons.ini" is moved to the point, hidden, added to the map, subscribed and told
// that the level is loaded. Home -1: the barn becomes its home (when one exists), the store's
// Worker amount rises by 1 (events 78 and 79) and event 72 follows; another id is the home. It
// is marked at home, its kind set from the kind name and its id appended to the roster.
Map::cPerson* gameCreatePerson(gPoint point, const char* kindName, int32_t homeId, bool start);
