// Moving a subject with its children; spawning bonuses.
#include "game/map/mapSubjectHelpers.h"

#include "engine/base/gArray.h"
#include "game/map/cMap.h"
#include "game/map/cObject.h"
#include "game/map/cObjectFactory.h"
#include "game/map/cObjectQuery.h"
#include "game/objects/bonuses/cBonus.h"
#include "game/rules/cEventRegistry.h"

namespace {
// Moves a subject's group, spawns bonuses from this table, ends hovers and fills or posts object
// events. A spawned bonus passes through a fixed order: creation, placing, support and fog setup,
// joining the map, loading, then its effect. The event helpers share one filler, so the posted
// reports agree on ids and position.
constexpr const char* kBonusTableFile = "data/bonus/bonuses.ini";
}

void mapMoveSubjectGroup(Map::cObject* subject, gPointF point)
{
    if (!subject)
        return;
    // The offset is taken before anything moves. From (100, 50) to (130, 40) it is (30, -10), and
    // each child keeps its place relative to the subject.
    const float dx = point.x - subject->x;
    const float dy = point.y - subject->y;
    // A subject with id -1 has no children looked up and moves alone.
    if (subject->id != -1) {
        mapChildQuery children(subject->id);
        while (Map::cObject* child = children.Next())
            if (child != subject)
                child->SetPosition(gPointF{child->x + dx, child->y + dy});
    }
    subject->SetPosition(point);
}

int32_t mapSpawnBonus(const char* name, gPoint point, const Map::cObject* subject)
{
    if (!name || !*name)
        return -1;
    if (!gMap || !gObjectFactory)
        return 0;
    gArray<Map::cObject*> made;
    gObjectFactory->CreateFromSection(kBonusTableFile, name, &made, point);
    // The first made object is read below, so an empty result has to leave here.
    if (made.Count() == 0)
        return 0;
    Map::cObject* bonus = made[0];
    bonus->SetPositionInt(point);
    // An object of another class is still placed and added, but has no lifetime cleared and no
    // effect started.
    auto* taken = dynamic_cast<Map::cBonus*>(bonus);
    if (taken)
        taken->core.ClearLifetime(); // a spawned bonus stays whatever its lifeTime key says
    if (subject) {
        for (int i = 0; i < Map::kObjectSupports; ++i)
            bonus->SetSupportOffset(i, subject->GetSupportOffset(i));
        Map::mapCopyFogArea(subject, bonus);
    }
    for (int i = 0; i < made.Count(); ++i)
        gMap->AddObject(made[i]);
    // A second loop, so that the whole group is already in the map when the first OnLevelLoaded
    // runs.
    for (int i = 0; i < made.Count(); ++i)
        made[i]->OnLevelLoaded();
    if (taken)
        taken->StartEffect(0);
    return bonus->id;
}

void mapEndHovers()
{
    if (!gMap)
        return;
    for (int i = 0; i < gMap->Count(); ++i) {
        Map::cObject* object = gMap->At(i);
        if (!object->HasFlag(Map::OBJECT_HOVERED))
            continue;
        object->OnMouseOut(
            gPoint{static_cast<int32_t>(object->x), static_cast<int32_t>(object->y)});
        // Cleared after the call, so OnMouseOut still finds the object marked as hovered.
        object->SetFlag(Map::OBJECT_HOVERED, false);
    }
}

void mapSetHintKeys(const char** title, const char** spend, const char** get, const char* titleKey,
                    const char* spendKey, const char* getKey)
{
    if (title)
        *title = titleKey;
    if (spend)
        *spend = spendKey;
    if (get)
        *get = getKey;
}

void mapFillObjectEvent(Game::cEvent& event, const Map::cObject& object)
{
    event.objectId = object.id;
    event.nameId = object.nameId;
    event.typeId = object.typeId;
    event.subTypeId = object.subTypeId;
    // The cast drops the fraction toward zero: 12.9 becomes 12 and -0.5 becomes 0.
    event.x = static_cast<int32_t>(object.x);
    event.y = static_cast<int32_t>(object.y);
}

void mapPostObjectEvent(int type, const Map::cObject& object)
{
    gamePostEvent(type, [&](Game::cEvent& e) { mapFillObjectEvent(e, object); });
}

void mapPostItemEvent(int type, const Map::cObject& object)
{
    gamePostEvent(type, [&](Game::cEvent& e) {
        mapFillObjectEvent(e, object);
        // Has to follow the fill, which writes the object's own name id.
        e.nameId = 0;
    });
}
