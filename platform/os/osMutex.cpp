// Timed recursive mutex: owner and depth under a plain mutex, waiters on a condition.
#include "platform/os/osMutex.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>

// Lets one thread at a time own an osMutex and take it again without blocking itself. The inner
// lock is held only inside the calls here; ownership lives in owner and depth, so other threads
// sleep on freed until the last unlock brings depth back to 0.
struct osMutex {
    std::mutex lock;
    std::condition_variable freed;
    std::thread::id owner;
    unsigned depth = 0;
};

osMutex* osMutexCreate()
{
    return new (std::nothrow) osMutex;
}

void osMutexDestroy(osMutex* mutex)
{
    delete mutex;
}

bool osMutexLock(osMutex* mutex, int timeoutMs)
{
    if (!mutex)
        return false;
    std::thread::id self = std::this_thread::get_id();
    std::unique_lock<std::mutex> guard(mutex->lock);
    if (mutex->depth > 0 && mutex->owner == self) {
        ++mutex->depth;
        return true;
    }
    // The wait tests this again after each wake-up, so a spurious wake-up or a thread that got in
    // first does not end it.
    auto isFree = [&] { return mutex->depth == 0; };
    if (timeoutMs < 0)
        mutex->freed.wait(guard, isFree);
    else if (!mutex->freed.wait_for(guard, std::chrono::milliseconds(timeoutMs), isFree))
        return false;
    mutex->owner = self;
    mutex->depth = 1;
    return true;
}

bool osMutexUnlock(osMutex* mutex)
{
    if (!mutex)
        return false;
    std::unique_lock<std::mutex> guard(mutex->lock);
    if (mutex->depth == 0 || mutex->owner != std::this_thread::get_id())
        return false;
    if (--mutex->depth == 0) {
        mutex->owner = {};
        guard.unlock();
        mutex->freed.notify_one();
    }
    return true;
}
