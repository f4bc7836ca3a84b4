// The resource kind of a bonus or producing building, read from its level section.
#include "game/model/modelResourceSources.h"

#include "game/map/cObject.h"
#include "game/model/gameLevel.h"
#include "game/rules/cResources.h"

int modelSourceResourceKind(const Map::cObject* object, int level)
{
    if (!object || object->name.Length() == 0)
        return ResourceKind::None;
    return gameReadResourceKey(gameLevelMapPath(level, false), object->name.c_str()).kind;
}
