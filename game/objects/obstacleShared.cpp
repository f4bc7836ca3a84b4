// Helpers shared by the obstacle classes.
#include "game/objects/obstacleShared.h"

#include "engine/base/gPoint.h"
#include "game/map/cSubjectObject.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/rules/cEventRegistry.h"

#include <cmath>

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
