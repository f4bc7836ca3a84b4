// Game::cOperationsQueue: the subjects the player ordered (and those that queue themselves), in
// order, waiting for workers. Each model update hands every queued subject its workers once
// workers of its kind are free and it can be reached; a subject leaves the queue when its
// operation has all its workers, when it is cancelled or removed, or when the queue is cleared.
// Reached through gOperationsQueue (null outside a level). Items hold ids; the map owns the
// objects. Game-loop thread only.
#pragma once

#include "engine/base/gSmallArray.h"
#include "game/rules/cObserver.h"

#include <cstdint>

namespace Map {
class cSubjectObject;
}

namespace Game {

struct sQueueItem {
    int32_t objectId = -1;
    bool calledHome = false; // a worker was called home for this subject
};
static_assert(sizeof(sQueueItem) == 8, "an item is 8 bytes");

class cOperationsQueue final : public cObserver {
public:
    cOperationsQueue() = default;
    cOperationsQueue(const cOperationsQueue&) = delete;
    cOperationsQueue& operator=(const cOperationsQueue&) = delete;

    // GameEvent::ObjectRemoved removes the first item of the removed object; other events are
    // ignored.
    void OnEvent(const cEvent& event) override;

    // Queues the object: nothing for -1 or, unless duplicates are allowed, when it is queued.
    // A subject that needs more than one worker goes to the front, others to the front with
    // front set, else to the back.
    void Add(int32_t objectId, bool front, bool allowDuplicate);
    // Whether the id is queued; false for -1.
    bool Contains(int32_t objectId) const;
    bool Find(int32_t objectId) const { return Contains(objectId); }
    // Whether some item holds the id (-1 included).
    bool IsQueued(int32_t objectId) const;
    // The first item of an existing object: its operation is cancelled and the item leaves.
    void Cancel(int32_t objectId);
    void Clear() { items.Clear(); }
    // Hands the queued subjects their workers (once per model update).
    void Update();

    int Count() const { return items.Count(); }
    const sQueueItem& At(int index) const { return items.At(static_cast<unsigned>(index)); }

    // ---- Data ---------------------------------------------------------------------------------
    gSmallArray<sQueueItem, 30> items;

private:
    // The subject's RequestWorkers; once its operation holds all its workers (Walking) the
    // subject's item leaves. Whether the list got shorter.
    bool RequestAndRemove(Map::cSubjectObject* subject);
    // An idle Worker at home that can reach the subject: the item's calledHome cleared and
    // RequestAndRemove run (into removed). Whether such a Worker was found.
    bool SendIdleWorker(int index, Map::cSubjectObject* subject, bool* removed);
    // The first free Worker whose home exists and can be reached is sent home (not
    // redirectable) and the item's calledHome set.
    void CallWorkerHome(int index);
    // Removes the first item with the id; whether one left.
    bool RemoveFirst(int32_t objectId);
};

} // namespace Game

extern Game::cOperationsQueue* gOperationsQueue; // null outside a level
