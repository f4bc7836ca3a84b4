// What the scene characters share (Ragnar of level 1, his horn, the Rollos, the merman): the
// scene events to the view, the walk to a named object that ends the scene when it cannot start,
// the update that goes on after the level's end, and the idle length.
// Game-loop thread only.
#pragma once

#include "game/map/operationAnswers.h"
#include "game/map/pathTypes.h"

#include <cstdint>

namespace Map {
class cObject;
class cSubjectObject;
class cCreatureWalker;
} // namespace Map

constexpr const char* kSceneChildScript = "data/obstacles/icons.ini";

// GameEvent::ScriptedSceneStarts: an open-ended scripted scene starts (value 0, flag 1).
void scenePostStart();
// GameEvent::ScriptedSceneEnds: the scripted scene ends (value 0, flag 1). Also posted when a
// scene's walk cannot start: an open-ended scene nothing else ends would take the player's orders
// for the rest of the level.
void scenePostEnd();

// The live object whose section name is name; null when none or removed.
Map::cObject* sceneFind(const char* name);

// A path for the walker to the target's work point 0 (mode); false without a path finder,
// target or path.
bool scenePathTo(cPath* out, const Map::cObject& walker, const Map::cObject* target, int mode);

// The walk started: the slot shown, the walker started on the path and effect 0 started.
void sceneStartWalk(Map::cSubjectObject& subject, Map::cCreatureWalker& walker, const cPath& path,
                    int slot);

// UpdateAnimation, Update, UpdateAnimation: the scene goes on after the level has ended.
bool sceneUpdateAfterLevelEnd(Map::cObject& object, int dt);

// The Rollos' order (kind): the creature order with the work order (2 for
// OperationKind::GetResource, else 3), 1, 2; started, the subject is closed. The creature order's
// answer.
Map::StartAnswer sceneRolloOrder(Map::cSubjectObject& subject, bool byPlayer, int kind);
// No title or gain key; "#OBJECT_HINT_SPEND" when any cost of the kind is above 0 (or always).
void sceneSpendKey(const Map::cSubjectObject& subject, int kind, bool always, const char** title,
                   const char** spend, const char** get);

// n runs of the slot, n drawn as low + 0..span (the game stream).
int32_t sceneIdleLength(const Map::cObject& object, int slot, int low, int span);
