// What the witch's scripted scenes share: their sound file, the particle effects they own and
// the balls' two-record flights, and the cast event naming an object.
// Game-loop thread only.
#pragma once

#include "engine/base/gPoint.h"

#include <cstdint>

namespace FxManager {
class cSimplePyro;
class cBezierPyro;
} // namespace FxManager

namespace Map {
class cObject;
}

constexpr const char* kWitchSoundsFile = "data/flyingwitch/sounds.ini";

// Destroys an owned effect through the Delete of the class it was made as; null afterwards.
void witchDeleteEffect(FxManager::cSimplePyro*& effect);
void witchDeleteFlight(FxManager::cBezierPyro*& flight);

// The screen point of a map point (the side offset added to x).
gPointF witchScreenPoint(gPointF mapPoint);

// The flight takes two records: from start over the control point to end (map points placed
// at their screen points), flown in ms. Nothing for a null flight.
void witchSetFlight(FxManager::cBezierPyro* flight, gPointF start, gPointF control, gPointF end,
                    int32_t ms);

// The control point between a and b lifted by lift pixels.
gPointF witchMidPoint(gPointF a, gPointF b, float lift);

// The effect born and drawn at the object's screen point, then started.
void witchStartEffectAt(FxManager::cSimplePyro* effect, gPointF mapPoint);

// GameEvent::WitchCasts with the name id of the text as its first value (only while a registry
// exists).
void witchPostCast(const char* targetName);

// The map point of the object whose section has the name; (0, 0) when there is none.
gPointF witchObjectPoint(const char* name);
