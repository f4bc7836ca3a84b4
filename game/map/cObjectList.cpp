// The map's two object arrays: lookups by id, type and name, and taking objects out.
#include "game/map/cObjectList.h"

#include "game/map/cObject.h"
#include "game/rules/cEventRegistry.h"

using Map::cObject;

namespace {

// The first index in idOrder whose id is not below id (binary search).
int objectListLowerBound(const gArray<cObject*>& idOrder, int32_t id)
{
    int low = 0;
    int high = idOrder.Count();
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (idOrder[mid]->id < id)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

} // namespace

cObjectList::cObjectList()
{
    drawOrder.Reserve(kReserved);
    idOrder.Reserve(kReserved);
}

int cObjectList::IndexOfId(int32_t id) const
{
    const int index = objectListLowerBound(idOrder, id);
    return index < idOrder.Count() && idOrder[index]->id == id ? index : -1;
}

cObject* cObjectList::FindByTypeHash(int32_t typeId, int32_t subTypeId) const
{
    if (typeId == 0 || subTypeId == 0)
        return nullptr;
    for (cObject* object : drawOrder)
        if (object->typeId == typeId && object->subTypeId == subTypeId)
            return object;
    return nullptr;
}

cObject* cObjectList::FindByNameHash(int32_t nameId) const
{
    for (cObject* object : drawOrder)
        if (object->nameId == nameId)
            return object;
    return nullptr;
}

void cObjectList::InsertById(cObject* object)
{
    // After every object with an id not above the new one: the order of equal ids is the
    // order of insertion.
    int index = objectListLowerBound(idOrder, object->id);
    while (index < idOrder.Count() && idOrder[index]->id == object->id)
        ++index;
    idOrder.Insert(index, object);
}

void cObjectList::Discard(cObject* object)
{
    if (gEventRegistry)
        gEventRegistry->Unsubscribe(object);
    Map::mapDeleteObject(object);
}

int cObjectList::RemoveById(int32_t id)
{
    if (id == -1)
        return -1;
    int index = -1;
    for (int i = 0; i < drawOrder.Count(); ++i)
        if (drawOrder[i]->id == id) {
            index = i;
            break;
        }
    if (index < 0)
        return -1;
    RemoveAt(index);
    return index;
}

void cObjectList::RemoveAt(int index)
{
    if (index < 0 || index >= drawOrder.Count())
        return;
    cObject* const object = drawOrder[index];
    int entry = -1;
    for (int i = objectListLowerBound(idOrder, object->id);
         i < idOrder.Count() && idOrder[i]->id == object->id; ++i)
        if (idOrder[i] == object) {
            entry = i;
            break;
        }
    for (int i = 0; entry < 0 && i < idOrder.Count(); ++i) // its id changed after it joined
        if (idOrder[i] == object)
            entry = i;
    idOrder.RemoveAt(entry);
    drawOrder.RemoveAt(index);
    Discard(object);
}
