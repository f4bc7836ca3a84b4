// Path points, paths and the path grid's layer record, shared by the path finder, its cache
// and the walkers.
#pragma once

#include "engine/base/gSmallArray.h"

#include <cstdint>

// A path point: map pixels, z = grid layer × 10.
struct sPathPoint {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
    bool operator==(const sPathPoint&) const = default;
};

// A walking path: 300 points inline, longer paths move to the heap.
using cPath = gSmallArray<sPathPoint, 300>;

// Walk-class bits of a layer record (the low 7 bits are used).
enum : uint8_t {
    PATH_WALK_TERRAIN = 1,  // blocked terrain (map.bin)
    PATH_WALK_OBSTACLE = 2, // covered by a standing obstacle object
    PATH_WALK_MASK = 0x7f,
};

// Walk modes: the walk-class bits that block a walker.
enum : int {
    PATH_MODE_TERRAIN = 1, // obstacles ignored
    PATH_MODE_ALL = 3,     // terrain and obstacles: every walker
};

// One cell on one layer, as the finder shows it: the walk data and the bookkeeping of the
// latest search (cost 0, no parent, not closed, not open where that search did not reach).
struct sPathLayerRecord {
    int32_t cost = 0;        // cost so far
    int32_t estimate = 0;    // truncated cell distance to the goal
    int32_t parent = -1;     // record index of the parent cell, -1 none
    int32_t obstacleId = -1; // object whose obstacle covers the cell, -1 none
    int32_t openSlot = -1;   // heap slot while in the open list
    uint8_t closed = 0;
    uint8_t walkClass = 0;
};
