/*
 * Checks a mutex that belongs to a thread and counts its owner's locks. A small holder creates and
 * destroys the mutex in every test, and a helper shows how another thread sees it by trying the
 * lock on a thread that is joined before the helper returns. Time-outs are in milliseconds: 0
 * tries once, -1 waits without end.
 */
#include "platform/os/osClock.h"
#include "platform/os/osMutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

struct MutexHolder {
    osMutex* mutex = osMutexCreate();
    ~MutexHolder() { osMutexDestroy(mutex); }
};

// The unlock has to happen on the thread that took the lock. The join orders the write to the
// plain bool before the read.
bool lockFromOtherThread(osMutex* mutex, int timeoutMs)
{
    bool locked = false;
    std::thread([&] {
        locked = osMutexLock(mutex, timeoutMs);
        if (locked)
            osMutexUnlock(mutex);
    }).join();
    return locked;
}

TEST(OsMutex, OwnerLocksAgainAndEveryLockNeedsItsUnlock)
{
    MutexHolder m;
    ASSERT_NE(m.mutex, nullptr);
    ASSERT_TRUE(osMutexLock(m.mutex, -1));
    ASSERT_TRUE(osMutexLock(m.mutex, 0));
    // Asked from another thread because the owner itself would get the lock again.
    EXPECT_FALSE(lockFromOtherThread(m.mutex, 0));
    EXPECT_TRUE(osMutexUnlock(m.mutex));
    EXPECT_FALSE(lockFromOtherThread(m.mutex, 0)) << "still held once";
    EXPECT_TRUE(osMutexUnlock(m.mutex));
    EXPECT_TRUE(lockFromOtherThread(m.mutex, 0));
}

TEST(OsMutex, UnlockByAThreadThatDoesNotHoldItFails)
{
    MutexHolder m;
    EXPECT_FALSE(osMutexUnlock(m.mutex)) << "not locked at all";
    ASSERT_TRUE(osMutexLock(m.mutex, 0));
    // Starts as true, so the expected false can only come from the call.
    bool unlocked = true;
    std::thread([&] { unlocked = osMutexUnlock(m.mutex); }).join();
    EXPECT_FALSE(unlocked);
    EXPECT_FALSE(lockFromOtherThread(m.mutex, 0)) << "the failed unlock changed nothing";
    EXPECT_TRUE(osMutexUnlock(m.mutex));
    EXPECT_FALSE(osMutexLock(nullptr, 0));
    EXPECT_FALSE(osMutexUnlock(nullptr));
}

TEST(OsMutex, TimedLockGivesUpAfterTheTimeOut)
{
    MutexHolder m;
    ASSERT_TRUE(osMutexLock(m.mutex, -1));
    uint64_t start = osPerfCounter();
    EXPECT_FALSE(lockFromOtherThread(m.mutex, 30));
    // At 1,000,000,000 ticks a second this is 1,000,000 * 30 ticks. Only the lower bound is
    // checked, as a busy machine may wake the thread later.
    EXPECT_GE(osPerfCounter() - start, osPerfFrequency() / 1000 * 30);
    osMutexUnlock(m.mutex);
}

TEST(OsMutex, EndlessWaitGetsTheMutexOnceReleased)
{
    MutexHolder m;
    std::atomic<bool> holding{false};
    std::thread holder([&] {
        osMutexLock(m.mutex, -1);
        holding = true;
        osSleep(20);
        osMutexUnlock(m.mutex);
    });
    // Without this wait the test could take the mutex before the holder does, and nothing would be
    // waited for.
    while (!holding)
        osSleep(1);
    EXPECT_TRUE(osMutexLock(m.mutex, -1));
    EXPECT_TRUE(osMutexUnlock(m.mutex));
    holder.join();
}

TEST(OsMutex, KeepsThreadsOutOfEachOthersWay)
{
    MutexHolder m;
    int counter = 0; // plain int: only the mutex protects it
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 2000; ++i) {
                osMutexLock(m.mutex, -1);
                // The second lock makes the first unlock leave the mutex held, so the nesting is
                // tested under contention too.
                osMutexLock(m.mutex, -1);
                ++counter;
                osMutexUnlock(m.mutex);
                osMutexUnlock(m.mutex);
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(counter, 8000);
}

} // namespace
