/*
 * Checks that the mutex is recursive for its owner, times out for another thread and wants one
 * Unlock for each Lock.
 */
#include "engine/base/gSynchMutex.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(gSynchMutex, RecursiveAndTimed)
{
    gSynchMutex m("sound");
    EXPECT_STREQ(m.GetName(), "sound");
    ASSERT_EQ(m.Lock(-1), kSynchWaitObject0);
    ASSERT_EQ(m.Lock(0), kSynchWaitObject0);   // the owner may lock again

    int other = -2;
    // A second thread has to try, because the owner's own Lock would succeed at once.
    std::thread t([&] { other = m.Lock(20); });
    t.join();
    EXPECT_EQ(other, kSynchWaitTimeout);

    EXPECT_TRUE(m.Unlock());
    EXPECT_TRUE(m.Unlock());
    EXPECT_FALSE(m.Unlock());                  // nothing left to release

    std::thread t2([&] {
        other = m.Lock(1000);
        m.Unlock();
    });
    t2.join();
    EXPECT_EQ(other, kSynchWaitObject0);
    EXPECT_STREQ(gSynchMutex(nullptr).GetName(), "");
}

} // namespace
