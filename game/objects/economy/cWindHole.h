// Map::cWindHole: a hole blowing wind that slows the workers walking through it. This class is
// the person's side of the link only: the wind area is the bound box. Its own wind-area keys,
// effect and the closing operation are not here yet.
#pragma once

#include "game/map/cObject.h"

namespace Map {

class cWindHole : public cObject {
public:
    // Whether a walker at the point is in the wind: the bound-box hit test.
    bool ContainsPoint(gPoint point) const { return HitTest(point); }
};

} // namespace Map
