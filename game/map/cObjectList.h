// cObjectList: the map's objects held twice, in draw order and in id order (the base of cMap).
// Both arrays reserve 300 entries and grow by doubling; each object is held once in each.
#pragma once

#include "engine/base/gArray.h"

#include <cstdint>

namespace Map {
class cObject;
}

class cObjectList {
public:
    static constexpr int kReserved = 300;

    cObjectList();
    cObjectList(const cObjectList&) = delete;
    cObjectList& operator=(const cObjectList&) = delete;

    // Index in idOrder of an object with the id (binary search), or -1.
    int IndexOfId(int32_t id) const;
    // The first object in draw order with both ids; null when either id is 0.
    Map::cObject* FindByTypeHash(int32_t typeId, int32_t subTypeId) const;
    // The first object in draw order with the name id (0 finds the first one without a name).
    Map::cObject* FindByNameHash(int32_t nameId) const;
    // Takes the object with the id out of both arrays, unsubscribes and deletes it; its former
    // index in draw order, or -1 (id -1, or no such object).
    int RemoveById(int32_t id);
    // The same for the entry at a draw-order index, found by pointer (objects without an id).
    void RemoveAt(int index);

    int Count() const { return drawOrder.Count(); }
    Map::cObject* At(int index) const { return drawOrder[index]; }

    gArray<Map::cObject*> drawOrder; // drawing order (sorted before every draw)
    gArray<Map::cObject*> idOrder;   // ascending id, kept sorted on insertion

protected:
    void InsertById(Map::cObject* object);
    // Unsubscribes from the level's registry (when there is one) and deletes by ownership.
    static void Discard(Map::cObject* object);
};
