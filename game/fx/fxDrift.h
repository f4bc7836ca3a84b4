// The drift of a tiled light layer along a direction: one axis's share of the direction (its
// cosine or sine) sets how long that axis takes to drift one tile.
#pragma once

#include "core/util/cTimedValue.h"

#include <cstdint>

namespace Fx {

// The drift over n = round(period / share) ms, started: from 0 to 1, or from 1 to 0 over -n ms
// when n is negative. A share of 0 leaves the drift alone. A share only nearly 0 (as the cosine
// of pi / 2 in floating point) gives a length beyond 32 bits: the drift stays still at 0.
void fxSetupDrift(Core::cTimedValue& drift, int32_t period, float share);

} // namespace Fx
