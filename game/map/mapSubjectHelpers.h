// Helpers that act on a subject together with the objects around it: moving it with its
// children, and spawning a bonus from the bonus table at it.
#pragma once

#include "engine/base/gPoint.h"

#include <cstdint>

namespace Game {
struct cEvent;
}
namespace Map {
class cObject;
}

// Moves every map object whose parent is the subject by the subject's offset to the point, then
// the subject itself (SetPosition). Nothing for a null subject.
void mapMoveSubjectGroup(Map::cObject* subject, gPointF point);

// The objects of the section of "data/bonus/bonuses.ini" made at the point: the first (the
// bonus) is placed there and, with a subject, takes its three support offsets and its fog area;
// the bonus and then the others join the map and are told OnLevelLoaded. The bonus's id; -1 for
// an empty name; 0 without a map or factory, or when nothing was made.
int32_t mapSpawnBonus(const char* name, gPoint point, const Map::cObject* subject);

// Every hovered object of the map is told OnMouseOut at its position and loses its hovered
// flag; nothing without a map.
void mapEndHovers();

// The hint's three text keys into the outputs that are given (GetHintKeys).
void mapSetHintKeys(const char** title, const char** spend, const char** get, const char* titleKey,
                    const char* spendKey, const char* getKey);

// Fills the event with the object's id, name, type and sub-type ids and its point (integers).
void mapFillObjectEvent(Game::cEvent& event, const Map::cObject& object);
// Posts the event filled as mapFillObjectEvent does.
void mapPostObjectEvent(int type, const Map::cObject& object);
// Posts the event with the object's id, type and sub-type ids and its point (no name id): a
// picked item's report.
void mapPostItemEvent(int type, const Map::cObject& object);
