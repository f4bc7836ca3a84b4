// The model's clicks and hints: the click on an object, the hint marker, the sources of missing
// resources, the obstacle that blocks a path and the hut of a missing worker kind; the flying
// messages.
#include "game/model/cGameModel.h"

#include "core/anim/cAnimationManager.h"
#include "core/util/dbgLog.h"
#include "core/util/debugSwitches.h"
#include "engine/base/gSmallArray.h"
#include "game/fx/cFlyingMessage.h"
#include "game/interface/cObjectHintMarker.h"
#include "game/map/cMap.h"
#include "game/map/cObjectFactory.h"
#include "game/map/cPathFinder.h"
#include "game/map/cSubjectObject.h"
#include "game/model/cOperationsQueue.h"
#include "game/model/cWorkersController.h"
#include "game/objects/economyResourceKind.h"
#include "game/model/modelRules.h"
#include "game/rules/cEventRegistry.h"

#include <algorithm>

namespace {

// Handles clicks on objects and shows the player where to look, by highlighting objects, by
// pointing the hint marker at one, or both. Missing resources, a blocked path and a missing worker
// kind each search the map for their targets and end in gameShowHintMarker. For resources,
// gameShowResourceSources collects the candidates, gameFindPathToObjects splits them into two
// groups, and hintPointAtNearest picks by path length. The functions return quietly when the map
// or another global they need is null.
struct sHintCandidate {
    Map::cObject* object = nullptr;
    int length = 0;
};

gPoint hintPosition(const Map::cObject* object)
{
    return gPoint{static_cast<int32_t>(object->x), static_cast<int32_t>(object->y)};
}

// The reachable objects of [first, last) from start with their path lengths, the shortest first;
// the shortest is pointed at. Whether one was reachable.
template <int Inline>
bool hintPointAtNearest(gPoint start, const gArray<Map::cObject*>& objects, int first, int last)
{
    gSmallArray<sHintCandidate, Inline> reachable;
    for (int i = first; i < last; ++i) {
        const int length = gPathFinder->PathLength(start, hintPosition(objects[i]), PATH_MODE_ALL);
        // A negative length means no path; 0 is a valid length.
        if (length >= 0)
            reachable.PushBack(sHintCandidate{objects[i], length});
    }
    if (reachable.Count() == 0)
        return false;
    // The sort is stable, so equal lengths keep the order of the input: of 7, 4 and 4 the first 4
    // is chosen.
    std::stable_sort(
        reachable.begin(), reachable.end(),
        [](const sHintCandidate& a, const sHintCandidate& b) { return a.length < b.length; });
    // The marker's own result is ignored: true here means that an object was reachable, even if
    // the map has no marker.
    gameShowHintMarker(reachable.begin()->object->id, false);
    return true;
}

} // namespace

void gameClickObject(int32_t objectId)
{
    Map::cObject* object = gMap ? gMap->FindById(objectId) : nullptr;
    if (!object)
        return;
    // Read before OnClick, and used again after it: a queued object that cannot be cancelled still
    // gets its click but is not added a second time.
    const bool queued = gOperationsQueue && gOperationsQueue->Contains(objectId);
    if (queued && object->CanCancelByClick()) {
        gOperationsQueue->Cancel(objectId);
        return;
    }
    if (!object->OnClick(true) || queued || !gOperationsQueue)
        return;
    const auto* subject = dynamic_cast<const Map::cSubjectObject*>(object);
    // The second argument is true only for a subject that needs more than one worker; other
    // objects pass false.
    gOperationsQueue->Add(objectId, subject && subject->requiredWorkers > 1, false);
}

bool gameShowHintMarker(int32_t objectId, bool flag)
{
    if (!gMap || !gMap->FindById(objectId))
        return false;
    // The marker is looked up, not created: a map without one gives null, which the cast passes
    // on, and the hint is dropped.
    auto* marker =
        dynamic_cast<Icon::cObjectHintMarker*>(gMap->FindByType("icon", "objectHintMarker"));
    if (!marker)
        return false;
    marker->AddTarget(objectId, flag);
    return true;
}

void gameShowResourceSources(const Game::cResources& missing)
{
    if (!gMap)
        return;
    const int32_t buildingId = Map::mapNameId("building");
    const int32_t bonusId = Map::mapNameId("bonus");
    gArray<Map::cObject*> buildings; // producing buildings: the preferred first group
    gArray<Map::cObject*> bonuses;
    for (const int kind : {ResourceKind::Food, ResourceKind::Ore, ResourceKind::Gold}) {
        // Kinds with nothing missing are passed over, without highlight or event.
        if (missing[kind] <= 0)
            continue;
        for (const bool building : {false, true}) {
            for (int i = 0; i < gMap->idOrder.Count(); ++i) {
                Map::cObject* object = gMap->idOrder[i];
                if (object->typeId != (building ? buildingId : bonusId) ||
                    economySourceResourceKind(object) != kind)
                    continue;
                // All sources of a missing kind light up, while the marker later goes to one of
                // them.
                object->SetHighlight(true);
                (building ? buildings : bonuses).PushBack(object);
            }
        }
        // Posted once for each missing kind, also when no source was found.
        gamePostEvent(GameEvent::ShowResourceSource,
                      [kind](Game::cEvent& e) { e.resourceKind = kind; });
    }
    const Map::cObject* barn = gameFindBarn();
    // Paths are measured from the barn; without it the highlights stay but no marker is set.
    if (!barn)
        return;
    // Taken before the bonuses are appended: with 3 buildings and 5 bonuses, places 0 to 2 are the
    // first group and 3 to 7 the second.
    const int firstGroup = buildings.Count();
    for (Map::cObject* bonus : bonuses)
        buildings.PushBack(bonus);
    gameFindPathToObjects(barn->GetSupportPoint(0), buildings, firstGroup);
}

void gameFindPathToObjects(gPoint start, const gArray<Map::cObject*>& objects, int firstGroup)
{
    if (!gPathFinder)
        return;
    // The clamp keeps both ranges inside the array; a firstGroup above the count puts everything
    // in the first group.
    const int split = std::clamp(firstGroup, 0, objects.Count());
    // The second group is tried only when nothing in the first is reachable, so a building at
    // length 40 is preferred to a bonus at 5.
    if (!hintPointAtNearest<10>(start, objects, 0, split))
        hintPointAtNearest<20>(start, objects, split, objects.Count());
}

// Points at the obstacle whose removal looks cheapest: the path finder lists the ids of the
// obstacles between barn and target, and each is rated by the terrain path from the barn to it
// plus the one from it to the target.
void gameReportPathNotFound(int32_t targetId)
{
    Map::cObject* barn = gameFindBarn();
    Map::cObject* target = gMap ? gMap->FindById(targetId) : nullptr;
    if (!barn || !gPathFinder || !target)
        return;
    const bool logged = gameDebugSwitch(DebugSwitch::Game_Log_On_Playback) != 0;
    gArray<int> obstacles;
    gPathFinder->PrecomputePaths(barn, target, &obstacles);
    if (logged)
        dbgLogPrintf(0, "********** PATH NOT FOUND (%d obstacles) ************", obstacles.Count());
    Map::cObject* best = nullptr;
    int bestCost = 0;
    for (const int id : obstacles) {
        Map::cObject* obstacle = gMap->FindById(id);
        // An id that is no longer on the map is skipped.
        if (!obstacle)
            continue;
        const int toTarget = gPathFinder->PathLength(hintPosition(obstacle), hintPosition(target),
                                                     PATH_MODE_TERRAIN);
        const int fromBarn =
            gPathFinder->PathLength(hintPosition(barn), hintPosition(obstacle), PATH_MODE_TERRAIN);
        const int cost = toTarget + fromBarn;
        if (logged)
            dbgLogPrintf(0, "%s - %d (%d + %d)", obstacle->name.c_str(), cost, toTarget, fromBarn);
        // Legs of 12 and 8 cost 20 and beat 15 and 9 with 24; at equal cost the earlier obstacle
        // stays.
        if (cost > 0 && (!best || cost < bestCost)) {
            best = obstacle;
            bestCost = cost;
        }
    }
    if (!best)
        return;
    // Another object may be the one picked at that spot. It takes the hint only if it is an
    // obstacle itself.
    Map::cObject* top = gMap->PickObject(hintPosition(best));
    if (top && top->HasFlag(Map::OBJECT_OBSTACLE))
        best = top;
    best->SetHighlight(true);
    gameShowHintMarker(best->id, false);
}

void gameHighlightTaskObjects(int32_t objectTypeId, int32_t objectTagId)
{
    if (!gMap)
        return;
    // A tag decides alone: when no object has that name, the type is not tried instead.
    if (objectTagId != 0) {
        if (Map::cObject* object = gMap->FindByNameHash(objectTagId))
            object->SetHighlight(true);
        return;
    }
    if (objectTypeId == 0)
        return;
    for (int i = 0; i < gMap->idOrder.Count(); ++i) {
        Map::cObject* object = gMap->idOrder[i];
        // The one id is tried against both the type and the sub-type, so a task can name either.
        if (object->typeId == objectTypeId || object->subTypeId == objectTypeId)
            object->SetHighlight(true);
    }
}

void gameHighlightHut(int32_t kindId)
{
    static const struct {
        const char* kind;
        const char* hut;
    } kHuts[] = {{"Warrior", "WarriorHut"},
                 {"Exorcist", "ExorcistHut"},
                 {"Cracksman", "CracksmanHut"},
                 {"Aquaman", "AquamanHut"}};
    if (!gMap)
        return;
    for (const auto& entry : kHuts) {
        // A kind that is not in the table fits no entry, and nothing happens.
        if (Map::mapNameId(entry.kind) != kindId)
            continue;
        for (int i = 0; i < gMap->idOrder.Count(); ++i) {
            Map::cObject* object = gMap->idOrder[i];
            if (object->typeId != Map::mapNameId("building") ||
                object->nameId != Map::mapNameId(entry.hut))
                continue;
            object->SetHighlight(true);
            gameShowHintMarker(object->id, false);
            // The first fitting hut in idOrder gets the hint; further ones stay unlit.
            return;
        }
        return;
    }
}

void gameSpawnFlyingMessage(const char* textKey, gPoint point, int kind, int32_t amount)
{
    if (!gMap || !gObjectFactory)
        return;
    Map::cObject* made = gObjectFactory->Create("fx", "flyingMessage");
    auto* message = dynamic_cast<Fx::cFlyingMessage*>(made);
    if (!message) {
        // The object was not given to the map, so it has to be deleted here.
        Map::mapDeleteObject(made);
        return;
    }
    const char* iconName = nullptr;
    const char16_t* text = modelFlyingMessageText(textKey, kind, amount, &iconName);
    message->SetPositionInt(point);
    // The icon name points into a static buffer, so it is turned into an animation at once.
    // Without an amount it is null and the message is text alone.
    message->SetText(text, iconName ? Core::gAnimationManager.Get(iconName) : nullptr);
    // Added last, so that the map receives a message with its position and text already set.
    gMap->AddObject(message);
}
