// Map::cCrossingWatch: the persons whose paths lead through an object's obstacle rectangle (the
// arm door, the appearing obstacles) and their crossings. Persons are held by id: an id no
// longer on the map leaves every list at the next watch.
//
// A person on the way out that enters and leaves the rectangle moves to the way home; one on the
// way home that enters and leaves it leaves every list. Game-loop thread only.
#pragma once

#include "engine/base/gArray.h"

#include <cstdint>

namespace Map {

class cObject;

enum CrossingList : int {
    CROSSING_WAY_OUT = 0,
    CROSSING_WAY_HOME = 1,
    CROSSING_HOME = 2, // on the way home and inside the rectangle
    CROSSING_OUT = 3,  // on the way out and inside the rectangle
    CROSSING_LISTS = 4,
};

class cCrossingWatch {
public:
    // Appends the id to the list unless it is already there (or is -1).
    void Add(int32_t personId, int list);
    bool Contains(int32_t personId, int list) const; // false for a bad list
    // Takes the first occurrence off the list, the rest kept in order.
    void Remove(int32_t personId, int list);
    void RemoveEverywhere(int32_t personId);
    bool Empty(int list) const;
    bool WaysEmpty() const; // both the way-out and the way-home lists
    int Count(int list) const;
    int32_t At(int list, int index) const;

    // Whether the point (truncated) lies strictly inside the area's obstacle rectangle, whose
    // centre is the position plus the obstacle offset rounded to whole pixels.
    static bool Inside(const cObject& area, float px, float py);

    // Persons on the way out that are inside join the out-crossing; then the first of those
    // outside again moves to the way home. The id moved, or -1.
    int32_t WatchWayOut(const cObject& area);
    // Persons on the way home that are inside join the home-crossing; then the first of those
    // outside again leaves every list. The id that left, or -1.
    int32_t WatchWayHome(const cObject& area);
    // Ids no longer on the map leave every list.
    void DropMissing();

    gArray<int32_t> lists[CROSSING_LISTS];
};

} // namespace Map
