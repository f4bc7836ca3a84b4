// Timed recursive mutex: the owning thread may lock it again; each lock needs its unlock.
#pragma once

struct osMutex;

// A new unlocked mutex; null when none can be made.
osMutex* osMutexCreate();
// Frees the mutex (null ignored); it must not be held or waited for.
void osMutexDestroy(osMutex* mutex);
// Locks within timeoutMs milliseconds (0: try once; negative: wait without limit);
// true when the calling thread now holds it, false on time-out or for null.
bool osMutexLock(osMutex* mutex, int timeoutMs);
// Undoes one lock of the calling thread; false when that thread does not hold the mutex.
bool osMutexUnlock(osMutex* mutex);
