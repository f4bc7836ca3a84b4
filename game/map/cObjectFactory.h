// cObjectFactory: builds map objects from level-description sections by their type and
// sub-type names (objectCreation.h), numbers them, subscribes them to the level's events and
// gives parents their children from the icons files' child lists. One exists for the whole run
// (gObjectFactory), from start-up stage 0 (cMap::Init) to cMap::ReleaseFactoryAndFog.
#pragma once

#include "engine/base/gArray.h"
#include "engine/base/gPoint.h"
#include "game/map/cChildObjectTable.h"

#include <cstdint>

class cAllocator;
namespace Icon {
class cHintInfo;
}
namespace Map {
class cObject;
}

class cObjectFactory {
public:
    // Hashes the creation table's names; makes the tooltip panel and loads it from section
    // "Main" of "data/hint/hint.ini".
    cObjectFactory();
    ~cObjectFactory(); // the panel, then the child tables with their templates
    cObjectFactory(const cObjectFactory&) = delete;
    cObjectFactory& operator=(const cObjectFactory&) = delete;

    // The class of the first matching row of the creation table (a plain heap object when no row
    // matches, the row's class is not built yet or its allocation fails); arena rows come from
    // the allocator while it is set. Hint icons get the tooltip panel. The object takes the next id, the type text and id and the
    // sub-type; under Game_Log_On_Playback "ObjectCreated. id:%d type:%s subtype:%s" is logged.
    Map::cObject* Create(const char* type, const char* subType);
    // With a level registry: bonus places hear GameEvent::ObjectGathered, icons "bar" and
    // "operation" GameEvent::TimedWorkStarted, icons "upgradeLevel" GameEvent::BuildingUpgraded;
    // then the object's own RegisterInLists.
    void RegisterObject(Map::cObject* object);
    // The object of the section (type, subType) registered, parentless, loaded from the section,
    // placed at its position plus offset and appended to list; then its children from the
    // section's childScript. The object.
    Map::cObject* CreateFromSection(const char* file, const char* section,
                                    gArray<Map::cObject*>* list, gPoint offset);
    // Clones of the templates of the list key in the icons file childScript, appended to list.
    // Nothing for a null parent, an empty childScript or a null key.
    void AttachChildren(const char* childScript, const char* key, gArray<Map::cObject*>* list,
                        Map::cObject* parent);
    // A registered clone of the template with the next id and the parent id, placed at the
    // template's offset from the parent point (the x offset mirrored for a mirrored parent).
    Map::cObject* CloneChild(Map::cObject* pattern, int32_t parentId, gPoint parentPoint,
                             bool mirrored);
    // Adds the child lists of an icons file to the child tables.
    void LoadChildTable(const char* file) { childTables.Load(file, *this); }

    cAllocator* allocator = nullptr; // the level arena while a level exists
    Icon::cHintInfo* hintInfo = nullptr;
    cChildObjectTable childTables;
    int32_t nextId = 1;
};

extern cObjectFactory* gObjectFactory; // null before start-up stage 0 and after shut-down
