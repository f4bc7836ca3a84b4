// cObjectFactory.
#include "game/map/cObjectFactory.h"

#include "core/util/dbgLog.h"
#include "core/util/debugSwitches.h"
#include "core/util/strHash.h"
#include "engine/config/iniApi.h"
#include "game/interface/cHintInfo.h"
#include "game/interface/cObjectInfo.h"
#include "game/map/cObject.h"
#include "game/map/objectCreation.h"
#include "game/rules/cEventRegistry.h"

#include <string>

// Builds map objects from type and sub-type names and wires them into the level. CreateFromSection
// runs the whole path: Create picks the class and numbers the object, RegisterObject subscribes it
// by its type hashes, the section is loaded, the offset is applied, and AttachChildren clones the
// child templates around the final position. The order matters, because registration needs the
// hashes set by Create, and children need the parent's loaded position and key. Created objects
// and clones draw their ids from the same counter, nextId.
cObjectFactory* gObjectFactory = nullptr;

namespace {

struct sFactoryNames {
    uint32_t bonusPlace, icon, operation, bar, upgradeLevel;
};

const sFactoryNames& factoryNames()
{
    static const sFactoryNames names{strHashSafe("bonusPlace"), strHashSafe("icon"),
                                     strHashSafe("operation"), strHashSafe("bar"),
                                     strHashSafe("upgradeLevel")};
    return names;
}

} // namespace

cObjectFactory::cObjectFactory()
{
    mapHashCreationRows();
    // This first call fills the static hashes, so later calls from RegisterObject only read them.
    factoryNames();
    hintInfo = new Icon::cHintInfo();
    hintInfo->Load("data/hint/hint.ini", "Main");
}

cObjectFactory::~cObjectFactory()
{
    delete hintInfo;
    hintInfo = nullptr;
}

Map::cObject* cObjectFactory::Create(const char* type, const char* subType)
{
    if (!type)
        type = "";
    if (!subType)
        subType = "";
    const sCreationRow* row = mapFindCreationRow(strHashSafe(type), strHashSafe(subType));
    Map::cObject* object = nullptr;
    // A null allocator reaches the creator both for rows outside the arena and while no arena is
    // set. A null result falls through to the plain object below, so the code after it has an
    // object to fill.
    if (row && row->creator)
        object = row->creator(row->arena ? allocator : nullptr);
    if (!object)
        object = new Map::cObject();
    // The cast gives null for other classes, which leaves them untouched. Hint icons all point to
    // the one panel that the factory's destructor deletes, so none may use it after that.
    if (auto* info = dynamic_cast<Icon::cObjectInfo*>(object))
        info->panel = hintInfo;
    object->id = nextId++;
    object->type.Set(type);
    // The hash is kept as a signed number. RegisterObject casts it back to unsigned before
    // comparing, which restores the same bits.
    object->typeId = static_cast<int32_t>(strHashSafe(type));
    object->SetSubType(subType);
    if (gameDebugSwitch(DebugSwitch::Game_Log_On_Playback))
        dbgLogPrintf(0, "ObjectCreated. id:%d type:%s subtype:%s", object->id, type, subType);
    return object;
}

void cObjectFactory::RegisterObject(Map::cObject* object)
{
    // Without a registry the object gets neither the event subscriptions nor its RegisterInLists
    // call.
    if (!object || !gEventRegistry)
        return;
    const sFactoryNames& names = factoryNames();
    const uint32_t typeId = static_cast<uint32_t>(object->typeId);
    const uint32_t subTypeId = static_cast<uint32_t>(object->subTypeId);
    if (typeId == names.bonusPlace)
        gEventRegistry->Subscribe(GameEvent::ObjectGathered, object);
    if (typeId == names.icon && (subTypeId == names.operation || subTypeId == names.bar))
        gEventRegistry->Subscribe(GameEvent::TimedWorkStarted, object);
    if (typeId == names.icon && subTypeId == names.upgradeLevel)
        gEventRegistry->Subscribe(GameEvent::BuildingUpgraded, object);
    object->RegisterInLists(gEventRegistry);
}

Map::cObject* cObjectFactory::CreateFromSection(const char* file, const char* section,
                                                gArray<Map::cObject*>* list, gPoint offset)
{
    // Each name kept in 100 characters.
    const std::string type = std::string(iniGetString(file, section, "type", "")).substr(0, 99);
    const std::string subType =
        std::string(iniGetString(file, section, "subType", "")).substr(0, 99);
    Map::cObject* object = Create(type.c_str(), subType.c_str());
    RegisterObject(object);
    object->parentId = -1;
    object->LoadFromIni(file, section);
    // The offset is added to the position just loaded, with fractions cut: x 100 with offset 20
    // gives 120. Loading afterwards would overwrite it.
    object->SetPositionInt(
        gPoint{static_cast<int>(object->x) + offset.x, static_cast<int>(object->y) + offset.y});
    // Appended before its children, so a parent precedes them in the list.
    if (list)
        list->PushBack(object);
    const std::string childScript =
        std::string(iniGetString(file, section, "childScript", "")).substr(0, 99);
    // childsKey is filled by the load above; an object without one finds its children under its
    // sub-type.
    const char* key =
        object->childsKey.Length() > 0 ? object->childsKey.c_str() : object->subType.c_str();
    AttachChildren(childScript.c_str(), key, list, object);
    return object;
}

void cObjectFactory::AttachChildren(const char* childScript, const char* key,
                                    gArray<Map::cObject*>* list, Map::cObject* parent)
{
    if (!parent || !childScript || !*childScript || !key)
        return;
    const uint32_t fileId = strHashSafe(childScript);
    const uint32_t listId = strHashSafe(key);
    // Taken after the caller has placed the parent, so children follow the section's offset too.
    const gPoint parentPoint{static_cast<int>(parent->x), static_cast<int>(parent->y)};
    const int count = childTables.Count(fileId, listId);
    for (int i = 0; i < count; ++i) {
        Map::cObject* pattern = childTables.Get(fileId, listId, i);
        if (!pattern)
            continue;
        Map::cObject* child = CloneChild(pattern, parent->id, parentPoint, parent->isFlipX);
        if (list)
            list->PushBack(child);
    }
}

Map::cObject* cObjectFactory::CloneChild(Map::cObject* pattern, int32_t parentId,
                                         gPoint parentPoint, bool mirrored)
{
    Map::cObject* child = pattern->Clone();
    RegisterObject(child);
    child->id = nextId++;
    child->parentId = parentId;
    // A template's x and y are distances from the parent. With the parent at 200 and a distance of
    // 30, the child lands at 230, or at 170 when mirrored; y is never mirrored.
    const int offsetX = static_cast<int>(child->x);
    const int offsetY = static_cast<int>(child->y);
    child->SetPositionInt(
        gPoint{(mirrored ? -offsetX : offsetX) + parentPoint.x, offsetY + parentPoint.y});
    return child;
}
