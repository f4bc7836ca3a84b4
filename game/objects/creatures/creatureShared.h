// The creature kit: what the creature, character and quest-object classes share.
//   - Stage helpers: the length of an animation slot (a stage that ends when a slot has run its
//     length) and a slot played once and held on its last frame. Timers restart through
//     obstacleRunTimer (game/objects/obstacleShared.h).
//   - Order policy: how a creature answers a click with an order of its own (creatureTryStartOrder).
//   - Hand-over: an order started with a person another object hands over (creatureHandOver).
// The walker that moves a creature along a path is Map::cCreatureWalker (cCreatureWalker.h).
// Game-loop thread only.
#pragma once

#include "game/map/operationAnswers.h"

#include <cstdint>

namespace Core {
class cTimer;
}

namespace Game {
struct cResources;
}
namespace Map {
class cObject;
class cSubjectObject;
struct sDrawContext;
} // namespace Map

// The period of the slot's frame timer (the length of one run of its animation); 0 for an
// empty slot or one outside the object's slots.
int32_t creatureSlotLength(const Map::cObject& object, int slot);

// The slot plays once and holds its last frame: loop cleared, stick on end set (the timer keeps
// its end), then selected from its start. Nothing for a slot outside the object's slots.
void creaturePlayOnceHeld(Map::cObject& object, int slot);

// Draws the current slot as the plain creatures do: its player's stick flag mirrored into its
// timer, the frame mirrored by the object's flip and scaled by objectScale on both axes, at the
// slot's offset (cObject::DrawFrame). Nothing for an unusable context.
void creatureDrawCurrent(Map::cObject& object, const Map::sDrawContext* context);

// The current slot's player started at a random phase of its length (the game stream's draw).
void creatureStartAtRandomPhase(Map::cObject& object);

// An idle turn: from slot 0 to slot 1 or 3 (the game stream's getPeriod(0, 1); 1 chooses 3) for
// that slot's length, from any other slot back to slot 0 for getPeriod(minMs, maxMs); the timer
// restarts with that period.
void creatureIdleTurn(Map::cObject& object, Core::cTimer& timer, int32_t minMs, int32_t maxMs);

// Posts the event with the object's name, type and sub-type ids, its point (truncated) and
// param0; its id too when withId is set (else -1).
void creaturePostEvent(int type, const Map::cObject& object, bool withId, int32_t param0);

// The answer to TryStartOperation for a creature that starts its own order (kind) on the
// player's click:
//   1. the subject's base answer (cSubjectObject::TryStartOperation); any answer but Allowed,
//      and every answer to a click not made by the player, is returned as it is;
//   2. Refused without a resource store or when the store is short of the kind's cost;
//   3. otherwise the operation record takes the walk action, work action and release mode,
//      StartOperation(kind) pays and starts it, and the answer is Started.
// Callers add their own sounds and flags around it.
Map::StartAnswer creatureTryStartOrder(Map::cSubjectObject& subject, bool byPlayer, int kind,
                                       int walkAction, int workAction, int releaseMode);

// GetOperationCost of a creature ordered with the repair (OperationKind::Repair): the store's
// shortfall per resource into cost (when given); whether the store can pay.
bool creatureRepairCost(const Map::cSubjectObject& subject, Game::cResources* cost);

// A picked quest item reports itself: GameEvent::QuestAddressesSubjects for the subjects named
// "WoodStone61", "Food17" and "Ore1" in turn (each goes away), then GameEvent::KeyPartTaken (the
// item's id, the picker as second id, type and sub-type ids, point).
void creaturePostPicked(const Map::cObject& item, int32_t pickerId);

// The subject at the front of the operations queue unless it is queued already (nothing without
// a queue or an id).
void creatureQueueFront(const Map::cSubjectObject& subject);
// The subject queued at the front or at the back, unless it is queued already.
void creatureQueue(const Map::cSubjectObject& subject, bool atFront);

// Starts the subject's order (kind) with a person handed over by another object: the record's
// keep-workers flag cleared, the walk action, work action and release mode set, the record
// started with that person at the kind's time divided by the subject's speed and nothing to pay;
// then the subject goes to the front (or the back) of the operations queue unless it is queued
// already. Whether the record started (a busy record starts nothing; the subject is still
// queued once).
bool creatureHandOver(Map::cSubjectObject& subject, int32_t personId, int kind, int walkAction,
                      int workAction, int releaseMode, bool atFront = true);

// The hint keys of a subject that shows only what its order of the kind spends: no title or
// gain key; "#OBJECT_HINT_SPEND" when any amount of the kind's cost is above 0.
void creatureSpendHintKeys(const Map::cSubjectObject& subject, int kind, const char** title,
                           const char** spend, const char** get);

// The whole cost of the subject's order of the kind into cost (when given); whether the store
// can pay it.
bool creatureKindCost(const Map::cSubjectObject& subject, int kind, Game::cResources* cost);
