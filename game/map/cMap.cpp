// The level map: creation and release, adding objects, lookups.
#include "game/map/cMap.h"

#include "core/util/cAllocator.h"
#include "core/util/debugSwitches.h"
#include "game/fx/cFireWorks.h"
#include "game/map/cObject.h"
#include "game/map/cObjectFactory.h"
#include "game/map/cPathFinder.h"
#include "game/map/mapLevel.h"
#include "game/rules/cEventRegistry.h"

using Map::cObject;

// Creates and tears down the level's map together with its path finder and arena, and keeps each
// object in two arrays, one in draw order and one sorted by id. Create and Destroy set the globals
// as a group, and the object factory is pointed at the arena only while it exists. Lookups by id
// use the sorted array, while the walk height follows draw order.
cMap* gMap = nullptr;
cArenaAllocator* gLevelArena = nullptr;

cMap::cMap() = default;

cMap::~cMap()
{
    DeleteAll();
}

void cMap::Create()
{
    if (gMap)
        Destroy();
    gMap = new cMap();
    gPathFinder = new cPathFinder();
    gLevelArena = new cArenaAllocator();
    if (gObjectFactory) {
        gObjectFactory->allocator = gLevelArena;
        // Ids start again at 1 for each map, so an id kept from an earlier level may name a
        // different object.
        gObjectFactory->nextId = 1;
    }
}

void cMap::Destroy()
{
    if (FxManager::gFireWorks)
        FxManager::gFireWorks->Stop(true);
    if (gMap) {
        gMap->DeleteAll(); // before the arena: arena objects are destroyed in its memory
        delete gMap;
        gMap = nullptr;
    }
    delete gPathFinder;
    gPathFinder = nullptr;
    delete gLevelArena;
    gLevelArena = nullptr;
    if (gObjectFactory)
        gObjectFactory->allocator = nullptr;
    // Cleared so that it does not outlive the level's objects.
    gNightObject = nullptr;
}

void cMap::DeleteAll()
{
    // Taken out of the arrays first, so that a destructor looking at the map finds neither.
    gArray<cObject*> objects = drawOrder;
    drawOrder.Clear();
    idOrder.Clear();
    for (cObject* object : objects)
        Discard(object);
}

int32_t cMap::AddObject(cObject* object)
{
    if (!object)
        return -1;
    drawOrder.PushBack(object);
    // Both arrays hold the object before the event is posted, so a handler can already find it by
    // id.
    InsertById(object);
    int32_t bits = 0;
    if (gameDebugSwitch(DebugSwitch::Game_Map_Show_Object_Bound))
        bits |= 1;
    if (gameDebugSwitch(DebugSwitch::Game_Map_Show_Object_Support_Point))
        bits |= 2;
    if (gameDebugSwitch(DebugSwitch::Game_Map_Show_Object_Id))
        bits |= 4;
    // The switches add up: bound and id together give 5.
    object->debugDraw = bits;
    gamePostEvent(GameEvent::ObjectJoinedMap, [object](Game::cEvent& e) { e.objectId = object->id; });
    return object->id;
}

cObject* cMap::FindById(int32_t id) const
{
    if (id == -1)
        return nullptr;
    const int index = IndexOfId(id);
    return index < 0 ? nullptr : idOrder[index];
}

cObject* cMap::FindByType(const char* type, const char* subType) const
{
    return FindByTypeHash(Map::mapNameId(type), Map::mapNameId(subType));
}

cObject* cMap::FindByName(const char* name) const
{
    return FindByNameHash(Map::mapNameId(name));
}

float cMap::GetWalkHeightAt(gPoint point) const
{
    // The object query's order: draw order, any sub-type.
    static const int32_t brokenPathId = Map::mapNameId("brokenPath");
    // Where several such objects take the point, the first in draw order decides.
    for (cObject* object : drawOrder)
        if (object->typeId == brokenPathId && object->HitTest(point))
            return object->GetHeightOffsetAt(point);
    return 0.0f;
}

void cMap::MarkObstacle(int32_t id, bool set)
{
    const cObject* object = FindById(id);
    if (!object || !gPathFinder)
        return;
    // Every cell of the rectangle that lies in the grid, side bands included, whatever the
    // screen's width.
    const int x = static_cast<int>(object->x) + object->obstacleX;
    const int y = static_cast<int>(object->y) + object->obstacleY;
    gPathFinder->MarkArea(gPoint{x - object->obstacleXS, y - object->obstacleYS},
                          gPoint{x + object->obstacleXS, y + object->obstacleYS}, id, set,
                          object->obstacleLayer);
}
