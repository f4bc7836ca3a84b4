// Stand-in for the operations queue (the queue's issue brings Game::cOperationsQueue): what the
// buildings ask of it.
#pragma once

#include <cstdint>

// Whether no subject waits for workers; true while the level has no queue.
bool gameOperationsQueueEmpty();
// Appends the object to the queue, also when it is queued already; nothing without a queue.
void gameOperationsQueueAdd(int32_t objectId);
