// Helpers shared by the obstacle classes.
#include "game/objects/obstacleShared.h"

#include "engine/base/gPoint.h"
#include "game/map/cMap.h"
#include "game/map/cPathFinder.h"
#include "game/map/cPerson.h"
#include "game/map/cSubjectObject.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/model/cWorkersController.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/cResources.h"

#include <cmath>

// Serves the obstacles in two groups: small helpers for events, points, hints and timers, and the
// checks for subjects that need a crew. obstacleHomeReachesSupports only finds the starting point,
// then leaves the path tests to obstacleReachesSupports. Both answer false when a global they need
// is null.
void obstaclePostNamedEvent(int type, const Map::cObject& object)
{
    gamePostEvent(type, [&](Game::cEvent& e) {
        e.nameId = object.nameId;
        e.typeId = object.typeId;
        e.subTypeId = object.subTypeId;
        e.x = static_cast<int32_t>(object.x);
        e.y = static_cast<int32_t>(object.y);
        e.param0 = 1;
    });
}

gPoint obstacleRoundedPoint(const Map::cObject& object)
{
    // Halves round away from zero. The result can differ by one from the point in
    // obstaclePostNamedEvent, which truncates: x = 10.6 is 11 here and 10 there.
    return gPoint{static_cast<int32_t>(std::lround(object.x)),
                  static_cast<int32_t>(std::lround(object.y))};
}

void obstacleSpendHintKeys(const char** title, const char** spend, const char** get)
{
    mapSetHintKeys(title, spend, get, nullptr, "#OBJECT_HINT_SPEND", nullptr);
}

void obstacleRunTimer(Core::cTimer& timer, int32_t period)
{
    timer.SetPeriod(period);
    timer.Start(0);
}

bool obstacleCrewCost(const Map::cSubjectObject& subject, Game::cResources* cost)
{
    const bool payable = subject.GetMissingResources(OperationKind::Repair, cost, true);
    // Written after GetMissingResources has used cost, so the crew's size is not overwritten;
    // payable is already settled and does not depend on it.
    if (cost && !subject.clicked)
        (*cost)[ResourceKind::Worker] = subject.requiredWorkers;
    return payable;
}

void obstacleCrewHintKeys(const Map::cSubjectObject& subject, const char** title,
                          const char** spend, const char** get)
{
    const Game::cResources& cost = subject.operationTable.Cost(OperationKind::Repair);
    bool costs = false;
    // One positive entry is enough to show the spend key.
    for (int kind = 0; kind < kResourceKinds; ++kind)
        costs = costs || cost[kind] > 0;
    mapSetHintKeys(title, spend, get, nullptr, costs ? "#OBJECT_HINT_SPEND" : nullptr, nullptr);
}

bool obstacleReachesSupports(const Map::cObject& object, gPoint from)
{
    if (!gPathFinder)
        return false;
    // The first support that cannot be reached ends the search. An object without supports passes,
    // since the loop never runs.
    for (int i = 0; i < object.supportsAmount; ++i) {
        cPath path;
        // A path without points counts as no path, even when FindPath reports success.
        if (!gPathFinder->FindPath(&path, from, object.GetSupportPoint(i), PATH_MODE_ALL,
                                   nullptr) ||
            path.Count() == 0)
            return false;
    }
    return true;
}

bool obstacleHomeReachesSupports(const Map::cSubjectObject& subject)
{
    const Map::cPerson* first =
        gWorkersController ? gWorkersController->GetWorkerOfKind(subject.workerKindId, 0) : nullptr;
    const Map::cObject* home = first && gMap ? gMap->FindById(first->homeId) : nullptr;
    // A missing controller, worker, map or home leaves home null, and the && then stops before it
    // is used.
    return home && obstacleReachesSupports(subject, home->GetSupportPoint(0));
}
