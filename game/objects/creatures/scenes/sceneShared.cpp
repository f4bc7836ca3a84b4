// The scene characters' shared pieces.
#include "game/objects/creatures/scenes/sceneShared.h"

#include "core/util/Random.h"
#include "game/map/cMap.h"
#include "game/map/cPathFinder.h"
#include "game/map/cSubjectObject.h"
#include "game/map/mapSubjectHelpers.h"
#include "game/objects/creatures/wild/cCreatureWalker.h"
#include "game/objects/creatures/creatureShared.h"
#include "game/rules/cEventRegistry.h"
#include "game/rules/gameEvents.h"

// Gives scene characters free functions that keep no state of their own, from posting the scene
// events to starting walks and orders. The walk pieces chain: sceneFind yields a target or null,
// scenePathTo accepts that null and answers false, and sceneStartWalk checks nothing, so it needs
// a path that scenePathTo has reported true for.
void scenePostStart()
{
    gamePostEvent(GameEvent::ScriptedSceneStarts, [](Game::cEvent& e) { e.param1 = 1; });
}

void scenePostEnd()
{
    gamePostEvent(GameEvent::ScriptedSceneEnds, [](Game::cEvent& e) { e.param1 = 1; });
}

Map::cObject* sceneFind(const char* name)
{
    Map::cObject* found = gMap ? gMap->FindByName(name) : nullptr;
    // A removed object counts as not found, so a caller needs to test for null alone.
    return found && !found->IsRemoved() ? found : nullptr;
}

bool scenePathTo(cPath* out, const Map::cObject& walker, const Map::cObject* target, int mode)
{
    if (!gPathFinder || !target)
        return false;
    // A path that is found but empty is a failure too, so true means there is at least one point
    // to walk.
    return gPathFinder->FindPathToSubject(out, &walker, target, mode, 0) && out->Count() > 0;
}

void sceneStartWalk(Map::cSubjectObject& subject, Map::cCreatureWalker& walker, const cPath& path,
                    int slot)
{
    subject.SetAnimation(slot, false);
    walker.Start(subject, path);
    subject.StartEffect(0);
}

Map::StartAnswer sceneRolloOrder(Map::cSubjectObject& subject, bool byPlayer, int kind)
{
    const int walkAction = kind == OperationKind::GetResource ? 2 : 3;
    const Map::StartAnswer answer =
        creatureTryStartOrder(subject, byPlayer, kind, walkAction, 1, 2);
    // Any other answer leaves the subject unclosed here, so a refused order does not block a later
    // one.
    if (answer == Map::StartAnswer::Started)
        subject.Close();
    return answer;
}

void sceneSpendKey(const Map::cSubjectObject& subject, int kind, bool always, const char** title,
                   const char** spend, const char** get)
{
    const bool costs = always || !subject.operationTable.Cost(kind).IsZero();
    mapSetHintKeys(title, spend, get, nullptr, costs ? "#OBJECT_HINT_SPEND" : nullptr, nullptr);
}

bool sceneUpdateAfterLevelEnd(Map::cObject& object, int dt)
{
    object.UpdateAnimation(dt);
    const bool answer = object.Update(dt);
    object.UpdateAnimation(dt);
    return answer;
}

int32_t sceneIdleLength(const Map::cObject& object, int slot, int low, int span)
{
    // Whole runs of the slot keep the idle from ending in mid-animation: low 2, a draw of 1 and a
    // slot of 800 ms give 3 * 800 = 2400 ms.
    const int32_t n = Random::getPeriod(0, span, false) + low;
    return n * creatureSlotLength(object, slot);
}
