// Walks over the map's objects in draw order: by type and sub-type name (cObjectQuery) or by
// parent (mapChildQuery); and the conversion of map points to screen points.
#pragma once

#include "engine/base/gPoint.h"
#include "game/map/sDrawContext.h"

#include <cstdint>

namespace Map {
class cObject;
}

// The objects of gMap whose type name id matches and, unless the sub-type id is 0 (an empty or
// null sub-type), whose sub-type id matches too. Without a map every answer is null.
class cObjectQuery {
public:
    cObjectQuery(const char* type, const char* subType);

    Map::cObject* Next();      // the next match; null at the end
    Map::cObject* NextAfter(); // skips one object, then as Next

    int32_t typeId;
    int32_t subTypeId; // 0: any sub-type
    int32_t next = 0;  // the draw-order index to look at next
};

// The objects of gMap whose parent id is the given one.
class mapChildQuery {
public:
    explicit mapChildQuery(int32_t parent) : parentId(parent) {}

    Map::cObject* Next(); // the next child; null at the end

    int32_t parentId;
    int32_t next = 0;
};

// (x + side offset + context x, y + context y); the float form rounds the point first.
gPoint mapToScreen(const Map::sDrawContext& context, gPoint point);
gPoint mapToScreen(const Map::sDrawContext& context, gPointF point);
