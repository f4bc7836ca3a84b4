// Helpers shared by the obstacle classes (traps, wind holes, fires, totems, seids, stones):
// the events that name an object without its id, their points, hint keys and timers; and the
// crew subjects (the big ice, the big spider), which need a worker at each support point.
#pragma once

#include "core/util/cTimer.h"
#include "engine/base/gPoint.h"

#include <cstdint>

namespace Game {
struct cResources;
}
namespace Map {
class cObject;
class cSubjectObject;
} // namespace Map

// Posts the event with the object's name, type and sub-type ids, its point (truncated) and
// param0 = 1; objectId stays -1.
void obstaclePostNamedEvent(int type, const Map::cObject& object);
// The object's position rounded to the nearest integers.
gPoint obstacleRoundedPoint(const Map::cObject& object);
// The hint keys of the obstacles that show only what an order spends.
void obstacleSpendHintKeys(const char** title, const char** spend, const char** get);
// Starts the timer with the period.
void obstacleRunTimer(Core::cTimer& timer, int32_t period);

// ---- Crew subjects ----------------------------------------------------------------------------
// The repair's (OperationKind::Repair) missing resources into cost, its whole cost until the
// subject is ordered, when the Worker entry is the crew's size; whether the store can pay.
bool obstacleCrewCost(const Map::cSubjectObject& subject, Game::cResources* cost);
// No title or gain key; the spend key only when the repair costs anything.
void obstacleCrewHintKeys(const Map::cSubjectObject& subject, const char** title,
                          const char** spend, const char** get);
// A path on all layers from the point to every support point of the object.
bool obstacleReachesSupports(const Map::cObject& object, gPoint from);
// The same from the first support point of the home of the first worker of the subject's kind;
// false without such a worker or home.
bool obstacleHomeReachesSupports(const Map::cSubjectObject& subject);
