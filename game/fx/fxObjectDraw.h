// Drawing helpers of the decoration objects.
#pragma once

#include "engine/base/gPoint.h"

namespace FxManager {
class cSimplePyro;
}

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
// Renders an effect whose particles are born at its object's map point: placed by the side
// offset plus the context's offset (the map's shake), as the effect object places its own.
void fxRenderAtMapPoint(FxManager::cSimplePyro* effect, const Map::sDrawContext& context);
// Renders an effect whose particles are born at its object's screen point (a subject's started
// effect): placed by the context's offset and the shift only.
void fxRenderAtScreenPoint(FxManager::cSimplePyro* effect, const Map::sDrawContext& context,
                           gPoint shift = {});
