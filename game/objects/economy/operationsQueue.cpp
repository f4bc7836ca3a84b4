// Stand-in for the operations queue: no queue exists yet.
#include "game/objects/economy/operationsQueue.h"

bool gameOperationsQueueEmpty()
{
    return true;
}

void gameOperationsQueueAdd(int32_t) {}
