// The creation table of the object factory: which class a level section's type and sub-type
// names make, and whether it comes from the level arena. Rows are tried in order and the first
// match wins; a row without a sub-type takes every sub-type of its type (the "any" and "other"
// rows). A type or sub-type that no row takes makes a plain heap Map::cObject.
//
// A row whose class is not built yet has no creator: until that class's code arrives it makes a
// plain heap Map::cObject too. mapPendingCreationRows lists those rows.
#pragma once

#include <cstdint>
#include <vector>

class cAllocator;
namespace Map {
class cObject;
}

// Builds the object: from the allocator when it is given (an arena row while a level's arena
// exists), else from the heap. Null when the allocation failed.
using tObjectCreator = Map::cObject* (*)(cAllocator* allocator);

struct sCreationRow {
    const char* type;
    const char* subType; // null: every sub-type
    const char* className;
    bool arena;             // allocated from the level arena while it exists
    tObjectCreator creator; // null: the class is not built yet
};

// The table in its order.
const std::vector<sCreationRow>& mapCreationRows();
// Computes the name ids of every row (once; later calls do nothing).
void mapHashCreationRows();
// The first row whose ids match (sub-type 0 matches only rows without a sub-type); null when none.
// Hashes the table first when that has not happened yet.
const sCreationRow* mapFindCreationRow(uint32_t typeId, uint32_t subTypeId);
// "type/sub-type -> class" of every row that has no creator yet, in table order.
std::vector<const sCreationRow*> mapPendingCreationRows();
