// The operations queue: adding, finding and removing items, and serving them each update.
#include "game/model/cOperationsQueue.h"

#include "game/map/cMap.h"
#include "game/map/cPerson.h"
#include "game/map/cSubjectObject.h"
#include "game/model/cWorkersController.h"
#include "game/model/smallArrayRemove.h"
#include "game/rules/gameEvents.h"

// Holds the ids of subjects waiting for workers and serves them from front to back on each Update.
// Add sets the order, and Update looks each id up on the map, tests its worker and reach
// conditions, then requests workers at once or first calls one home. That call spans several
// updates, with the item's calledHome flag as the memory between them. Requests and cancels can
// raise events that change the list in mid-call, so code that continues after one finds its item
// by id or compares counts.
Game::cOperationsQueue* gOperationsQueue = nullptr;

namespace {

// Null without a map, for an unknown id and for a map object that is not a subject, so callers
// need one test only.
Map::cSubjectObject* queueSubject(int32_t id)
{
    return gMap ? dynamic_cast<Map::cSubjectObject*>(gMap->FindById(id)) : nullptr;
}

// The operation holds all the workers it requires and they are walking (Walking).
bool queueHasAllWorkers(const Map::cSubjectObject* subject)
{
    return subject->operation.state == Game::OperationState::Walking &&
           subject->operation.workers.Count() == subject->operation.requiredWorkers;
}

} // namespace

namespace Game {

void cOperationsQueue::OnEvent(const cEvent& event)
{
    if (event.type == GameEvent::ObjectRemoved)
        RemoveFirst(event.objectId);
}

void cOperationsQueue::Add(int32_t objectId, bool front, bool allowDuplicate)
{
    // -1 is refused even when duplicates are allowed.
    if (objectId == -1 || (!allowDuplicate && IsQueued(objectId)))
        return;
    const sQueueItem item{objectId, false};
    const Map::cSubjectObject* subject = queueSubject(objectId);
    // Front insertion reverses arrival order: with A and B queued, adding X and then Y, both
    // needing two workers, gives Y, X, A, B.
    if ((subject && subject->requiredWorkers > 1) || front)
        items.PushFront(item);
    else
        items.PushBack(item);
}

bool cOperationsQueue::Contains(int32_t objectId) const
{
    return objectId != -1 && IsQueued(objectId);
}

bool cOperationsQueue::IsQueued(int32_t objectId) const
{
    for (const sQueueItem& item : items)
        if (item.objectId == objectId)
            return true;
    return false;
}

void cOperationsQueue::Cancel(int32_t objectId)
{
    Map::cObject* object = gMap ? gMap->FindById(objectId) : nullptr;
    if (!object || !IsQueued(objectId))
        return;
    object->CancelOperation();
    RemoveFirst(objectId); // by id: the cancel's events may have moved the items
}

// Takes out one entry per call: with ids 7, 9, 7 queued, removing 7 leaves one 7 behind. Returning
// right after the removal keeps the count read beforehand valid for the loop.
bool cOperationsQueue::RemoveFirst(int32_t objectId)
{
    const int count = items.Count();
    for (int i = 0; i < count; ++i)
        if (items.At(static_cast<unsigned>(i)).objectId == objectId)
            return gameRemoveAt(items, i);
    return false;
}

void cOperationsQueue::Update()
{
    if (!gWorkersController || !gMap)
        return;
    // Index i walks the items; after an item left the list the same index is served again.
    int i = 0;
    while (i < items.Count()) {
        // A copy, because serving the subject can shift or remove the entry in the list.
        const sQueueItem item = items.At(static_cast<unsigned>(i));
        Map::cSubjectObject* subject = queueSubject(item.objectId);
        // An id without a subject keeps its place and does not hold up the items behind it.
        if (!subject) {
            ++i;
            continue;
        }
        // A subject that waits for all its workers needs enough of them together; for others one
        // free worker of the kind will do.
        const bool ready = subject->WaitsForAllWorkers()
                               ? subject->HasEnoughWorkers(false)
                               : gWorkersController->CountFreeWorkers(subject->workerKindId,
                                                                      false) > 0;
        if (!ready) {
            ++i;
            continue;
        }
        bool removed = false;
        // A worker is already on the way home for this item, so it only waits for an idle one
        // there; calling again would send another worker on each update.
        if (item.calledHome) {
            SendIdleWorker(i, subject, &removed);
        } else if (subject->IsReachable(false, true)) {
            subject->SetUnreachableSign(false);
            if (subject->WantsWorkerFromHome()) {
                if (!SendIdleWorker(i, subject, &removed))
                    CallWorkerHome(i);
            } else {
                removed = RequestAndRemove(subject);
            }
        } else {
            subject->SetUnreachableSign(true);
        }
        if (!removed)
            ++i;
    }
}

bool cOperationsQueue::RequestAndRemove(Map::cSubjectObject* subject)
{
    // Comparing counts also catches an item that left through OnEvent during the request, not just
    // the removal below.
    const int before = items.Count();
    subject->RequestWorkers();
    if (queueHasAllWorkers(subject))
        RemoveFirst(subject->id);
    return items.Count() < before;
}

bool cOperationsQueue::SendIdleWorker(int index, Map::cSubjectObject* subject, bool* removed)
{
    const int count = gWorkersController->CountWorkers(0);
    for (int n = 0; n < count; ++n) {
        const Map::cPerson* person = gWorkersController->GetWorkerOfKind(0, n);
        if (!person || person->state != Map::PersonState::Free || !person->atHome ||
            !gWorkersController->KindCanReach(person->kind, subject->id))
            continue;
        // Cleared before the request, since afterwards the index may belong to another item.
        items.At(static_cast<unsigned>(index)).calledHome = false;
        *removed = RequestAndRemove(subject);
        return true;
    }
    return false;
}

void cOperationsQueue::CallWorkerHome(int index)
{
    const int32_t subjectId = items.At(static_cast<unsigned>(index)).objectId;
    const int count = gWorkersController->CountWorkers(0);
    for (int n = 0; n < count; ++n) {
        const Map::cPerson* person = gWorkersController->GetWorkerOfKind(0, n);
        // Being at home is not required here, unlike in SendIdleWorker, which has already failed
        // to find a suitable worker there.
        if (!person || !gWorkersController->IsFree(person) || !gWorkersController->CanReachHome(person))
            continue;
        gWorkersController->SendWorker(person->id, 2, false);
        // By id: the send's events may have moved the items.
        for (sQueueItem& item : items)
            if (item.objectId == subjectId) {
                item.calledHome = true;
                break;
            }
        return;
    }
}

} // namespace Game
