// What the errand characters share (the girls in red hoods, the monks, the mushroom king and the
// sick deer): the idle length, the link, the idle cycle and the start of an errand.
// Game-loop thread only.
#pragma once

#include "core/util/cTimer.h"
#include "game/map/operationAnswers.h"

#include <cstdint>

namespace Map {
class cObject;
class cSubjectObject;
} // namespace Map

constexpr const char* kErrandChildScript = "data/bonus/icons.ini";

// n runs of slot 0, n drawn from 6..10.
int32_t errandIdleLength(const Map::cObject& object);

// The link: the idle timer (when given) runs errandIdleLength; effect 0, when there is one, repeats
// and starts; then the subject's link (the worker kind from workerType).
void errandLink(Map::cSubjectObject& subject, Core::cTimer* idle);

// The idle cycle when the timer fires: from any slot but 0 back to slot 0 for errandIdleLength;
// from slot 0 to slot 1 or 2 for its length.
void errandIdleStep(Map::cSubjectObject& subject, Core::cTimer& idle, int dt);

// The player's errand: the subject's answer unless it is Allowed to a player's click; Refused
// when the kind cannot be paid or its operation does not start; else errandOrder's.
Map::StartAnswer errandStart(Map::cSubjectObject& subject, bool byPlayer, int kind, int walkAction,
                             int workAction, int releaseMode, bool deliver);

// The errand itself: Refused when the kind cannot be paid or its operation does not start
// (nothing changed); else the record takes the walk action, work action, release mode and
// send-on flag and the answer is Started.
Map::StartAnswer errandOrder(Map::cSubjectObject& subject, int kind, int walkAction, int workAction,
                             int releaseMode, bool deliver);

// GameEvent::ObjectCompleted naming the subject by its ids and point (value 1), or by its name id
// alone.
void errandPostCompleted(const Map::cSubjectObject& subject, bool nameOnly);

// GameEvent::ShowQuestDialog asking for the quest dialog.
void errandShowDialog(int dialog);

// The child script's name into out (GetChildScriptIni).
void errandChildScript(const char* script, char* out, int size);
// The subject's section gets childScript = script (SaveToIni).
void errandSaveChildScript(const Map::cSubjectObject& subject, const char* file,
                           const char* script);
// The subject's keys, then flipX (default 0; non-zero mirrors it); the subject's answer.
bool errandLoadFlipped(Map::cSubjectObject& subject, const char* file, const char* section);
// The subject's section gets childScript = script and flipX.
void errandSaveFlipped(Map::cSubjectObject& subject, const char* file, const char* script);
