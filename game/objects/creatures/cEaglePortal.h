// Map::cEaglePortal: a path link where an eagle carries a walking person to the portal's other
// point. This class sets the person down at the destination at once; the eagle, its flight and
// the portal's sounds are not here yet.
#pragma once

#include "engine/base/gPoint.h"
#include "game/map/cObject.h"

namespace Map {

class cPerson;

class cEaglePortal : public cObject {
public:
    // Puts the person at to (from is where it was picked up).
    void SendEagle(gPoint from, gPoint to, cPerson* person);
};

} // namespace Map
