// Map::cSlowDown: the water-weed trap a walking worker may be caught in. This class is the
// person's side of the link only: asked to catch a worker, it holds nobody. Its catching,
// freeing clicks, effects and drawing are not here yet.
#pragma once

#include "game/map/cObject.h"

namespace Map {

class cPerson;

class cSlowDown : public cObject {
public:
    // Called by a walking person entering the trap; holds nobody.
    virtual void TryCatchWorker(cPerson* person);
};

} // namespace Map
