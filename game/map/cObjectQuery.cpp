// Object queries over the map and the map-to-screen conversion.
#include "game/map/cObjectQuery.h"

#include "core/util/gameScreen.h"
#include "game/map/cMap.h"
#include "game/map/cObject.h"

using Map::cObject;

// Names are turned into ids once here, so the walk compares only numbers.
cObjectQuery::cObjectQuery(const char* type, const char* subType)
    : typeId(Map::mapNameId(type)), subTypeId(Map::mapNameId(subType))
{
}

cObject* cObjectQuery::Next()
{
    if (!gMap)
        return nullptr;
    // The index moves past an object before it is tested, so the next call resumes behind the last
    // match. It counts draw-order places: sorting or removing objects during a walk can skip or
    // repeat some.
    while (next >= 0 && next < gMap->Count()) {
        cObject* const object = gMap->At(next++);
        if (object->typeId == typeId && (subTypeId == 0 || object->subTypeId == subTypeId))
            return object;
    }
    return nullptr;
}

cObject* cObjectQuery::NextAfter()
{
    ++next;
    return Next();
}

cObject* mapChildQuery::Next()
{
    if (!gMap)
        return nullptr;
    while (next >= 0 && next < gMap->Count()) {
        cObject* const object = gMap->At(next++);
        if (object->parentId == parentId)
            return object;
    }
    return nullptr;
}

gPoint mapToScreen(const Map::sDrawContext& context, gPoint point)
{
    return gPoint{point.x + gameSideOffset() + context.x, point.y + context.y};
}

gPoint mapToScreen(const Map::sDrawContext& context, gPointF point)
{
    // Rounding comes before the whole-number offsets are added.
    return mapToScreen(context, point.Round());
}
