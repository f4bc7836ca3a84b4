// The level map: the update step, removal with children, the purge and the shake.
#include "game/map/cMap.h"

#include "game/map/cObject.h"

using Map::cObject;

namespace {

bool mapVisitedHolds(const gArray<cObject*>& visited, const cObject* object)
{
    for (const cObject* seen : visited)
        if (seen == object)
            return true;
    return false;
}

} // namespace

void cMap::Update(int dt)
{
    StepShake(dt);
    // The count is read anew each step: objects added meanwhile are updated in this pass.
    // Nothing leaves drawOrder before the purge, so the indices hold for the whole pass.
    m_liveAfterTurn.clear(); // keeps its capacity from step to step
    for (int i = 0; i < drawOrder.Count(); ++i) {
        cObject* const object = drawOrder[i];
        m_liveAfterTurn.push_back(0);
        if (!object->IsRemoved() && !object->Update(dt) && !object->IsRemoved()) {
            m_liveAfterTurn[static_cast<size_t>(i)] = 1;
            continue;
        }
        if (object->id == -1)
            object->SetFlag(Map::OBJECT_REMOVED, true); // no id: no children to take along
        else
            DeleteWithChildren(object->id);
    }
    // Removed by another object after its own turn (Rollo taking the merman): its obstacle
    // cells and its children go with it too.
    for (size_t i = 0; i < m_liveAfterTurn.size() && static_cast<int>(i) < drawOrder.Count(); ++i) {
        cObject* const object = drawOrder[static_cast<int>(i)];
        if (m_liveAfterTurn[i] && object->IsRemoved() && object->id != -1)
            DeleteWithChildren(object->id);
    }
    PurgeRemoved();
}

void cMap::UpdateAnimations(int dt)
{
    for (int i = 0; i < drawOrder.Count(); ++i)
        if (!drawOrder[i]->IsRemoved())
            drawOrder[i]->UpdateAnimation(dt);
}

void cMap::UpdateAfterLevelEnd(int dt)
{
    for (int i = 0; i < drawOrder.Count(); ++i)
        if (!drawOrder[i]->IsRemoved())
            drawOrder[i]->UpdateAfterLevelEnd(dt);
}

void cMap::DeleteWithChildren(int32_t id)
{
    if (id == -1)
        return;
    // Visited objects are skipped: parent tags that form a cycle end here.
    gArray<cObject*> visited;
    DeleteWithChildrenVisit(id, visited);
}

void cMap::DeleteWithChildrenVisit(int32_t id, gArray<cObject*>& visited)
{
    if (cObject* const object = FindById(id)) {
        if (mapVisitedHolds(visited, object))
            return;
        visited.PushBack(object);
        if (object->HasFlag(Map::OBJECT_OBSTACLE))
            MarkObstacle(id, false);
        object->SetFlag(Map::OBJECT_REMOVED, true);
    }
    for (int i = 0; i < drawOrder.Count(); ++i) {
        cObject* const child = drawOrder[i];
        if (child->parentId != id || mapVisitedHolds(visited, child))
            continue;
        if (child->id == -1) {
            child->SetFlag(Map::OBJECT_REMOVED, true); // cannot be found by id; has no children
            visited.PushBack(child);
        } else {
            DeleteWithChildrenVisit(child->id, visited);
        }
    }
}

void cMap::PurgeRemoved()
{
    // Each removed entry is taken out by pointer, so objects without an id (and any that share
    // an id) go too, and the same index is examined again.
    for (int i = 0; i < drawOrder.Count();) {
        if (drawOrder[i]->IsRemoved())
            RemoveAt(i);
        else
            ++i;
    }
}

void cMap::StartShake(bool strong)
{
    shakeAmplitude = strong ? 15 : 3;
    shakeDamping = strong ? 0.9f : 0.8f;
    shakeTimer.SetPeriod(kShakePeriod);
    shakeTimer.Start(0);
}

void cMap::StepShake(int dt)
{
    if (!shakeTimer.Update(dt) || shakeAmplitude == 0)
        return;
    int32_t next = static_cast<int32_t>(-(shakeDamping * static_cast<float>(shakeAmplitude)));
    if (next >= -1 && next <= 1)
        next = 0;
    shakeAmplitude = next;
    if (next != 0) {
        shakeTimer.SetPeriod(kShakePeriod);
        shakeTimer.Start(0);
    }
}

int32_t cMap::GetShakeOffset() const
{
    if (shakeTimer.period == 0)
        return 0;
    return static_cast<int32_t>(static_cast<float>(shakeAmplitude) *
                                (static_cast<float>(shakeTimer.value) /
                                 static_cast<float>(shakeTimer.period)));
}
