// The level map: draw order, drawing and the click lookup.
#include "game/map/cMap.h"

#include "game/map/cFog.h"
#include "game/map/cObject.h"

#include <algorithm>

using Map::cObject;

bool mapDrawsBefore(const cObject* a, const cObject* b)
{
    const bool aHidden = a->IsHidden();
    const bool bHidden = b->IsHidden();
    if (aHidden || bHidden)
        return !aHidden; // hidden after visible; hidden objects keep no order among themselves
    if (a->layer != b->layer)
        return a->layer < b->layer;
    if (a->y - b->y != 0.0f)
        return a->y < b->y;
    if (a->x != b->x)
        return a->x < b->x;
    return a->id < b->id;
}

namespace {

void mapSortDrawOrder(gArray<cObject*>& drawOrder)
{
    if (drawOrder.Count() > 1)
        std::sort(drawOrder.begin(), drawOrder.end(), mapDrawsBefore);
}

} // namespace

void cMap::Sort()
{
    mapSortDrawOrder(drawOrder);
    for (int i = 0; i < drawOrder.Count(); ++i)
        if (drawOrder[i]->HasFlag(Map::OBJECT_OBSTACLE))
            MarkObstacle(drawOrder[i]->id, true);
}

void cMap::Draw()
{
    mapSortDrawOrder(drawOrder);
    Map::sDrawContext context;
    context.y = GetShakeOffset();
    if (gFog)
        gFog->SetDrawContext(&context); // the fog's mesh follows the draw offset
    for (int i = 0; i < drawOrder.Count(); ++i) {
        cObject* const object = drawOrder[i];
        if (!object->IsHidden() && !object->IsRemoved())
            object->Draw(&context);
    }
    for (int i = 0; i < drawOrder.Count(); ++i) // debug marks over every object, hidden too
        drawOrder[i]->DrawDebug(&context);
}

cObject* cMap::PickObject(gPoint point) const
{
    for (int i = drawOrder.Count() - 1; i >= 0; --i) {
        cObject* const object = drawOrder[i];
        if (object->HasFlag(Map::OBJECT_CLICKABLE) && object->HitTest(point))
            return object;
    }
    return nullptr;
}
