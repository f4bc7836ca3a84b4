// Map::cMultiply: a level object of type "simple", sub-type "multiply"; the base object's
// behaviour, made in the level arena by the object factory.
#pragma once

#include "game/map/cObject.h"

namespace Map {

class cMultiply : public cObject {};

} // namespace Map
