// Drawing helpers of the decoration objects.
#pragma once

#include "engine/base/gPoint.h"

namespace Map {
class cObject;
struct sDrawContext;
} // namespace Map

// The object's map position on the game screen: side offset plus x rounded, y rounded, plus the
// context's offset.
gPoint fxObjectScreenPoint(const Map::cObject& object, const Map::sDrawContext& context);
// The current animation at the object's screen point with alpha, scaled by objectScale times
// the context's scales.
void fxDrawCurrentScaled(Map::cObject& object, const Map::sDrawContext& context, int alpha);
